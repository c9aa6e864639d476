#include "core/simulators/host_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files/files.h"
#include "platform/paths/environment.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kProgramFolder = "C:\\Program Files\\Avimor";

// Creates a folder that only its owner may enter; an existing one is tightened to that.
bool MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder.parent_path(), error);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return false;
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    return false;
  }
  return ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

bool MakeSureFolderPathExists(const platform::DriveMap& drives, std::string_view windowsPath) {
  const std::size_t lastBackslash = windowsPath.rfind('\\');
  if (lastBackslash == std::string_view::npos) {
    return true;
  }
  const fs::path host = drives.ToHost(windowsPath.substr(0, lastBackslash + 1));
  return !host.empty() && platform::MakeFolderPath(host);
}

std::string WindowsFolder(const platform::DriveMap& drives) {
  if (drives.HasPrefix()) {
    const fs::path windows = drives.ToHost("C:\\windows");
    std::error_code error;
    if (!windows.empty() && fs::is_directory(windows, error)) {
      return "C:\\windows";
    }
  }
  const fs::path privateWindows =
      platform::OrRootFolder(platform::EnvironmentFolders::Current().cacheHome) / "avimor" / "windows";
  MakePrivateFolder(privateWindows.parent_path());
  MakePrivateFolder(privateWindows);
  MakePrivateFolder(privateWindows / "TEMP");
  return drives.ToWindows(privateWindows);
}

std::string TempFolder(const platform::DriveMap& drives) {
  return WindowsFolder(drives) + "\\TEMP";
}

std::string ProgramFolder(const platform::DriveMap& drives) {
  const fs::path driveC = drives.DriveTarget('C');
  std::error_code error;
  if (!driveC.empty() && fs::is_directory(driveC, error)) {
    platform::MakeFolderPath(drives.ToHost(kProgramFolder));
    return std::string(kProgramFolder);
  }
  const fs::path data = platform::OrRootFolder(platform::EnvironmentFolders::Current().dataHome) / "avimor";
  platform::MakeFolderPath(data);
  return drives.ToWindows(data);
}

}  // namespace avimor
