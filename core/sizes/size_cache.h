// Sizes measured once and kept until their folder or archive changes. Safe to share between the
// thread that measures and the one that shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace avimor {

struct AircraftSize {
  std::uint64_t onDisk = 0;               // a folder's size on disk, or an archive's bytes
  std::optional<std::uint64_t> unpacked;  // an archive's unpacked size; nothing for a folder

  bool operator==(const AircraftSize&) const = default;
};

// What tells a change cheaply: for an archive its size and modification time; for a folder its
// own, each entry's size and time, and each subfolder's time (so a file added, removed or renamed
// at either level, or rewritten at the first, changes it). A file rewritten deeper down in place
// keeps the stamp: Refresh drops the cache for that.
std::string ChangeStamp(const std::filesystem::path& path);

class SizeCache {
 public:
  // The size kept for the path, when its stamp is still the one it was measured with.
  std::optional<AircraftSize> Find(const std::filesystem::path& path, const std::string& stamp) const;
  void Store(const std::filesystem::path& path, const std::string& stamp, const AircraftSize& size);
  void Clear();

 private:
  struct Entry {
    std::string stamp;
    AircraftSize size;
  };
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace avimor
