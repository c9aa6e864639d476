// How much a disk can still take.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace avimor::platform {

struct DiskSpace {
  std::uint64_t freeBytes = 0;  // what a user's files may still take there
  std::uint64_t disk = 0;       // the same for two paths on one disk
};

// The disk holding `path` (an existing file or folder); nothing when it cannot be looked at.
std::optional<DiskSpace> DiskSpaceOf(const std::filesystem::path& path);

}  // namespace avimor::platform
