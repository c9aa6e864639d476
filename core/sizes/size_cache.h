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

// Sizes on disk are the blocks the file system gives the files and folders (what du counts), for
// a folder and for an archive file alike.
struct AircraftSize {
  std::uint64_t onDisk = 0;               // a folder's or an archive file's size on disk
  std::optional<std::uint64_t> unpacked;  // the bytes an archive's files hold; nothing for a folder
  // What an archive's files and folders would take on disk once rolled out, counted as a folder's
  // size on disk is: each file in whole blocks, each folder as the file system holds one.
  std::optional<std::uint64_t> unpackedOnDisk;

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
