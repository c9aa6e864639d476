// Inside the platform layer: an open folder listing that closes itself.
#pragma once

#include <dirent.h>

#include <cerrno>
#include <string_view>

#include <filesystem>
#include <memory>

namespace avimor::platform {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Opens a folder for listing; empty when it cannot be read.
inline DirHandle OpenFolder(const std::filesystem::path& folder) {
  return DirHandle(opendir(folder.c_str()));
}

// Hands `each(folderFd, entry)` every entry of `folder` but "." and "..", in the order the file
// system returns them; false when the folder cannot be opened or read.
template <typename Each>
bool ForEachFolderEntry(const std::filesystem::path& folder, Each&& each) {
  const DirHandle dir = OpenFolder(folder);
  if (!dir) {
    return false;
  }
  for (;;) {
    errno = 0;
    const dirent* found = readdir(dir.get());
    if (!found) {
      return errno == 0;
    }
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") {
      each(dirfd(dir.get()), *found);
    }
  }
}

}  // namespace avimor::platform
