#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/files/dir_handle.h"
#include "platform/files/dos_attributes.h"

namespace avimor::platform {
namespace fs = std::filesystem;

std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& folder) {
  std::vector<FolderEntry> entries;
  const bool listed = ForEachFolderEntry(folder, [&](int folderFd, const dirent& found) {
    struct stat status;
    if (fstatat(folderFd, found.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return;  // an entry that went away since the folder was read is not there
    }
    FolderEntry& entry = entries.emplace_back();
    entry.name = found.d_name;
    entry.isFolder = S_ISDIR(status.st_mode);
    entry.isLink = S_ISLNK(status.st_mode);
    entry.isFile = S_ISREG(status.st_mode);
    entry.attributes = DosAttributesOf(folder / entry.name, status);
    entry.modified = status.st_mtime;
    entry.size = entry.isFile ? static_cast<std::uint64_t>(status.st_size) : 0;
  });
  if (!listed) {
    return std::nullopt;
  }
  return entries;
}

bool DeleteFile(const fs::path& file) {
  struct stat status;
  if (lstat(file.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
    return false;
  }
  // A link's own mode is never read-only, so a link is removed whatever its target is.
  if (!S_ISLNK(status.st_mode) && IsReadOnlyMode(status.st_mode)) {
    return false;
  }
  return unlink(file.c_str()) == 0;
}

bool RenamePath(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return false;
  }
  // A file system that cannot refuse by itself: look first.
  struct stat status;
  return lstat(to.c_str(), &status) != 0 && errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFolder(const fs::path& folder) {
  struct stat status;
  return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && rmdir(folder.c_str()) == 0;
}

RemovalBlock WhatBlocksRemoval(const fs::path& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) {
    return RemovalBlock::kMissing;
  }
  if (!S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode) && IsReadOnlyMode(status.st_mode)) {
    return RemovalBlock::kReadOnly;
  }
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  struct stat parentStatus;
  // Removing an entry takes write and search access to its folder; access() also answers for
  // root, and says so for a read-only file system.
  if (lstat(parent.c_str(), &parentStatus) != 0 || access(parent.c_str(), W_OK | X_OK) != 0) {
    return RemovalBlock::kFolderForbids;
  }
  if (S_ISDIR(status.st_mode) && status.st_dev != parentStatus.st_dev) {
    return RemovalBlock::kMountPoint;
  }
  return RemovalBlock::kNone;
}

bool MakeFolderPath(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

bool SetModified(const fs::path& file, std::time_t modified) {
  const timespec times[2] = {{0, UTIME_OMIT}, {modified, 0}};
  return utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SyncPath(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

bool SyncFileSystemOf(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = syncfs(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace avimor::platform
