// Writes the fuzzer's seed corpus into the folder given: the program's own main window
// description and every refused description of the reader's tests, one file each, so the
// corpus grows with the table.

#include "shared/cases.h"
#include "vcl/backend.h"

#include <fstream>
#include <iostream>
#include <string_view>

namespace {

bool Write(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::optional<std::string_view> description = vcl::backend::FindResourceData("TFORM1");
  if (!description || !Write(folder + "/main_window.form", *description)) {
    std::cerr << "fuzz_seeds: cannot write the main window's description into " << folder << '\n';
    return 1;
  }
  for (const xlist_test::BrokenDescription& broken : xlist_test::BrokenDescriptions()) {
    if (!Write(folder + "/" + broken.Name, broken.Text)) {
      std::cerr << "fuzz_seeds: cannot write " << broken.Name << " into " << folder << '\n';
      return 1;
    }
  }
  return 0;
}
