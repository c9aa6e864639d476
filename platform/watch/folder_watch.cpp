#include "platform/watch/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace avimor::platform {
namespace {

// Entries made, removed, renamed, written or given other attributes, in a folder or of a file, and
// the watched path itself gone or renamed. Opening and reading are left out: Avimor's own scans
// would wake the watch they are made for.
constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// Room for a few thousand changes at a read.
constexpr std::size_t kReadBytes = std::size_t{64} * 1024;

}  // namespace

FolderWatch::FolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_.Get() < 0) {
    throw std::system_error(errno, std::generic_category(), "inotify_init1");
  }
}

bool FolderWatch::Add(const std::filesystem::path& path) {
  // Held over the kernel's call as well, so that no change to the new watch is read before the
  // watch is known.
  const std::lock_guard lock(mutex_);
  if (const auto found = byPath_.find(path.native()); found != byPath_.end()) {
    found->second.round = round_;
    return true;
  }
  // IN_MASK_CREATE is not used: a second path to a folder already watched shares its watch.
  const int id = inotify_add_watch(fd_.Get(), path.c_str(), kChanges);
  if (id < 0) {
    return false;
  }
  const auto added = byPath_.emplace(path.native(), Watch{id, round_}).first;
  byId_[id].push_back(&added->first);
  return true;
}

bool FolderWatch::Watches(const std::filesystem::path& path) const {
  const std::lock_guard lock(mutex_);
  return byPath_.contains(path.native());
}

void FolderWatch::Remove(const std::filesystem::path& path) {
  const std::lock_guard lock(mutex_);
  RemoveLocked(path.native());
}

void FolderWatch::BeginRound() {
  const std::lock_guard lock(mutex_);
  ++round_;
}

void FolderWatch::EndRound() {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> gone;
  for (const auto& [path, watch] : byPath_) {
    if (watch.round != round_) {
      gone.push_back(path);
    }
  }
  for (const std::string& path : gone) {
    RemoveLocked(path);
  }
}

void FolderWatch::RemoveLocked(const std::string& path) {
  const auto found = byPath_.find(path);
  if (found == byPath_.end()) {
    return;
  }
  const int id = found->second.id;
  std::vector<const std::string*>& paths = byId_[id];
  std::erase(paths, &found->first);
  byPath_.erase(found);
  if (paths.empty()) {
    byId_.erase(id);
    // Fails only when the kernel has already ended the watch; its IN_IGNORED is then read and
    // finds nothing to forget.
    static_cast<void>(inotify_rm_watch(fd_.Get(), id));
  }
}

void FolderWatch::Clear() {
  const std::lock_guard lock(mutex_);
  for (const auto& [id, paths] : byId_) {
    static_cast<void>(inotify_rm_watch(fd_.Get(), id));
  }
  byId_.clear();
  byPath_.clear();
}

std::vector<std::filesystem::path> FolderWatch::Watched() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::filesystem::path> watched;
  watched.reserve(byPath_.size());
  for (const auto& [path, watch] : byPath_) {
    watched.emplace_back(path);
  }
  return watched;
}

void FolderWatch::Forget(int id) {
  const auto found = byId_.find(id);
  if (found == byId_.end()) {
    return;
  }
  const std::vector<const std::string*> paths = std::move(found->second);
  byId_.erase(found);
  for (const std::string* path : paths) {
    byPath_.erase(byPath_.find(*path));
  }
}

FolderWatch::Changes FolderWatch::Read() {
  const std::lock_guard lock(mutex_);
  Changes changes;
  alignas(inotify_event) std::array<char, kReadBytes> buffer;
  for (;;) {
    const ssize_t length = ::read(fd_.Get(), buffer.data(), buffer.size());
    if (length < 0 && errno == EINTR) {
      continue;
    }
    if (length <= 0) {
      return changes;
    }
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += static_cast<ssize_t>(sizeof event + event.len);
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        changes.any = changes.overflowed = true;
      } else if ((event.mask & IN_IGNORED) != 0) {
        // The path was deleted, or its file system unmounted: it is no longer watched, and may be
        // watched anew if it comes back.
        Forget(event.wd);
      } else if (byId_.contains(event.wd)) {
        changes.any = true;
        // A watched path renamed away: its watch would follow what now has another name.
        if ((event.mask & IN_MOVE_SELF) != 0) {
          std::vector<std::string> paths;
          for (const std::string* path : byId_.at(event.wd)) {
            paths.push_back(*path);
          }
          for (const std::string& path : paths) {
            RemoveLocked(path);
          }
        }
      }
    }
  }
}

}  // namespace avimor::platform
