#include "core/preferences/program_path.h"

#include <array>

#include "core/text_compare.h"

namespace avimor {

std::string_view ProgramFileName(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

bool IsWindowsProgramName(std::string_view fileName) {
  constexpr std::array<std::string_view, 3> kExtensions = {".exe", ".com", ".bat"};
  for (const std::string_view extension : kExtensions) {
    if (EndsWithNoCase(fileName, extension)) {
      return true;
    }
  }
  return false;
}

std::string ProgramPathFromHost(const platform::DriveMap& drives, const std::filesystem::path& hostPath) {
  if (IsWindowsProgramName(ProgramFileName(hostPath.string()))) {
    return drives.ToWindows(hostPath);
  }
  return hostPath.string();
}

}  // namespace avimor
