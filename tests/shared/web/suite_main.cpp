// The window suite's main in the page: the toolkit started as the program starts it, then every
// case, each one's result handed to the page for the runner outside (tests/web/run_suite.py)
// to read back, with its failures' texts.

#include "vcl/application.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

extern "C" {
void xlist_suite_started();
void xlist_suite_case_started(const char* name);
void xlist_suite_result(const char* name, int passed, int milliseconds, const char* failures);
void xlist_suite_finished(int status);
}

namespace {

std::string NameOf(const testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

class ResultsToThePage : public testing::EmptyTestEventListener {
  // So that a case that never returns is named by the runner.
  void OnTestStart(const testing::TestInfo& test) override {
    xlist_suite_case_started(NameOf(test).c_str());
  }

  void OnTestEnd(const testing::TestInfo& test) override {
    std::string failures;
    const testing::TestResult& result = *test.result();
    for (int i = 0; i < result.total_part_count(); ++i) {
      const testing::TestPartResult& part = result.GetTestPartResult(i);
      if (part.failed()) {
        failures += std::string(part.file_name() ? part.file_name() : "?") + ":" +
                    std::to_string(part.line_number()) + ": " + part.message() + "\n";
      }
    }
    // A case skipped (a row for a limit this build does not have) has not failed.
    xlist_suite_result(NameOf(test).c_str(), result.Failed() ? 0 : 1,
                       static_cast<int>(result.elapsed_time()), failures.c_str());
  }
};

} // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResultsToThePage);
  xlist_suite_started();
  int status = 1;
  try {
    vcl::Application->Initialize();
    status = RUN_ALL_TESTS();
    vcl::Application->Finalize(status);
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "the toolkit did not start: %s\n", e.Message.c_str());
  }
  xlist_suite_finished(status);
  return status;
}
