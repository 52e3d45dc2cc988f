// The GUI tests start the toolkit the way the program does, once, before any test runs.

#include "vcl/application.h"

#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  try {
    vcl::Application->Initialize();
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "the toolkit did not start: %s\n", e.Message.c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
