#include "core/sizes/size_cache.h"

#include <sys/stat.h>

#include "platform/files/files.h"

namespace avimor {
namespace {

std::string StatStamp(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return "-";
  }
  return std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
         std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ino);
}

}  // namespace

std::string ChangeStamp(const std::filesystem::path& path) {
  std::string stamp = StatStamp(path);
  if (const auto entries = platform::ListFolder(path)) {
    stamp += '#' + std::to_string(entries->size());
    for (const platform::FolderEntry& entry : *entries) {
      stamp += '|' + entry.name + ':' + std::to_string(entry.size) + ':' + std::to_string(entry.modified);
      if (entry.isFolder) {
        stamp += ':' + StatStamp(path / entry.name);
      }
    }
  }
  return stamp;
}

std::optional<AircraftSize> SizeCache::Find(const std::filesystem::path& path,
                                            const std::string& stamp) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(path);
  if (found == entries_.end() || found->second.stamp != stamp) {
    return std::nullopt;
  }
  return found->second.size;
}

void SizeCache::Store(const std::filesystem::path& path, const std::string& stamp, const AircraftSize& size) {
  const std::lock_guard lock(mutex_);
  entries_[path] = Entry{stamp, size};
}

void SizeCache::Clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace avimor
