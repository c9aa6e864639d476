// Feeds arbitrary bytes to the reader of fsx.cfg's SimObjectPaths lines, and each value it gives to
// the folder it names: a value is never empty nor begins or ends with a blank, and a folder is
// empty or a backslash-ended Windows form without forward slashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/simulators/fsx_config.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor;
  static const fuzz::InputFile input("fsx.cfg");
  const std::vector<std::string> values = ReadSimObjectPaths(input.Write(data, size));
  for (const std::string& value : values) {
    if (value.empty() || value.front() == ' ' || value.back() == ' ' || value.back() == '\t') {
      std::abort();
    }
    const std::string folder = SimObjectFolder("C:\\FSX\\", value);
    if (!folder.empty() && (folder.back() != '\\' || folder.find('/') != std::string::npos)) {
      std::abort();
    }
  }
  return 0;
}
