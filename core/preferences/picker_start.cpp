#include "core/preferences/picker_start.h"

#include <system_error>

namespace avimor {

namespace fs = std::filesystem;

fs::path PickerStartFolder(const platform::DriveMap& drives, std::string_view value,
                           const fs::path& fallback) {
  // A bare name or a relative path would lead to Avimor's own working folder, which means nothing
  // to the user.
  const bool hostPath = value.starts_with('/');
  if (!hostPath && (value.size() < 2 || value[1] != ':')) {
    return fallback;
  }
  // Walking up also passes over a program's file name and any arguments after it.
  fs::path path = hostPath ? fs::path(value) : drives.ToHost(value);
  std::error_code error;
  while (!path.empty()) {
    if (fs::is_directory(path, error)) {
      return path;
    }
    const fs::path parent = path.parent_path();
    if (parent == path) {
      break;
    }
    path = parent;
  }
  return fallback;
}

}  // namespace avimor
