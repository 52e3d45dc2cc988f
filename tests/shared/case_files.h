#pragma once

// The data files of tests/shared/cases/, embedded in every test program that links test_cases
// (the build generates the table), so a test reads no file at run time: the same program runs
// under Wine and in a browser.

#include "vcl/embedded_resource.h"

#include <span>

namespace xlist_test {

extern const std::span<const vcl::EmbeddedResource> CaseFiles;

} // namespace xlist_test
