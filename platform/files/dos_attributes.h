// Inside the files layer: DOS attributes from what the file system says about a file.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

namespace avimor::platform {

// Read-only is the owner write bit, also for root (who could write anyway).
inline bool IsReadOnlyMode(mode_t mode) {
  return (mode & S_IWUSR) == 0;
}

// The attributes of `path`, whose lstat is `status`.
std::uint32_t DosAttributesOf(const std::filesystem::path& path, const struct stat& status);

// The permission bits a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

}  // namespace avimor::platform
