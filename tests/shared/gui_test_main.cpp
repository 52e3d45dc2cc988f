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
  const int status = RUN_ALL_TESTS();
  // The toolkit goes before the exit handlers destroy its static data, as in the program.
  vcl::Application->Finalize(status);
  return status;
}
