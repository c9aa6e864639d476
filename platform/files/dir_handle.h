// Inside the platform layer: an open folder listing that closes itself.
#pragma once

#include <dirent.h>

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

}  // namespace avimor::platform
