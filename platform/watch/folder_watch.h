// Changes to folders and files, through one inotify instance of the kernel. A watched folder tells
// of entries made, removed, renamed or written in it (so a file saved in place or an archive copied
// in whole is seen through its folder), a watched file of its contents and its going. Each path is
// added in constant time and all of them share one descriptor, so twenty thousand folders cost
// twenty thousand watches, however many there are already. Safe to share between threads: one may
// add paths while another reads the changes.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files/file_descriptor.h"

namespace avimor::platform {

class FolderWatch {
 public:
  // Throws std::system_error when the kernel gives no instance (its limit per user reached).
  FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Readable while changes wait to be read; never blocks a read.
  int Descriptor() const { return fd_.Get(); }

  // False, with errno set, when the path cannot be watched: gone, unreadable, or the kernel's limit
  // of watches reached.
  bool Add(const std::filesystem::path& path);
  void Remove(const std::filesystem::path& path);
  // A round of arming: every path not added since BeginRound stops being watched at EndRound, with
  // no second list of the paths wanted held meanwhile.
  void BeginRound();
  void EndRound();
  // Every watch ends; Add starts again from nothing.
  void Clear();
  bool Watches(const std::filesystem::path& path) const;
  // In no particular order. A path that was removed or renamed away is left out once its going has
  // been read.
  std::vector<std::filesystem::path> Watched() const;

  struct Changes {
    bool any = false;  // something changed in what is watched
    // The kernel's queue overflowed and dropped changes: which paths are still watched is no longer
    // known, so the watch is to be cleared and armed again.
    bool overflowed = false;
  };
  // Reads what waits, without blocking.
  Changes Read();

 private:
  struct Watch {
    int id = -1;
    unsigned round = 0;  // the round that last added it
  };
  void RemoveLocked(const std::string& path);
  void Forget(int id);

  mutable std::mutex mutex_;
  FileDescriptor fd_;
  unsigned round_ = 0;
  std::unordered_map<std::string, Watch> byPath_;
  // Two paths naming one folder (through a link) share the kernel's watch. The names are byPath_'s
  // own keys, which stay where they are while their entry lives.
  std::unordered_map<int, std::vector<const std::string*>> byId_;
};

}  // namespace avimor::platform
