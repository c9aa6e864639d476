#include "platform/files/disk_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace avimor::platform {

std::optional<DiskSpace> DiskSpaceOf(const std::filesystem::path& path) {
  struct statvfs space {};
  struct stat status {};
  if (::statvfs(path.c_str(), &space) != 0 || ::stat(path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  // f_bavail, not f_bfree: the blocks kept for root are not the user's to fill.
  return DiskSpace{static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize,
                   static_cast<std::uint64_t>(status.st_dev)};
}

}  // namespace avimor::platform
