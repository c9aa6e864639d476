// The file handling behind the per-user registry: bounded reads, an advisory lock, replacement
// through a synced temporary file, and moving a damaged file out of the way.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/registry_format.h"

namespace avimor::platform::reg {

// Larger files are not registry files Avimor can use; the bound keeps a hostile file from
// taking all memory.
inline constexpr std::size_t kMaxRegistryFileSize = 256u << 20;

struct FileContents {
  enum class State { kMissing, kRead, kUnreadable };
  State state = State::kMissing;
  std::string bytes;
};

// Reads a whole regular file. Anything else (a folder, a pipe, a device) and a file above
// kMaxRegistryFileSize is unreadable; opening never waits for a pipe's writer.
FileContents ReadRegistryFile(const std::filesystem::path& file);

// An exclusive advisory lock (flock) on a lock file of its own, created when missing, held until
// destruction. A lock file beside the data file keeps working while the data file is renamed.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Creates every missing folder of the path with mode 0700; true when the path is a folder then.
// An empty path is the current folder.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Writes the bytes to a new temporary file beside `file`, syncs it, renames it over `file` and
// syncs the folder. The new file keeps the permissions of the one it replaces; a new one is 0600.
// On failure `file` is untouched and the temporary file is gone.
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

// Renames `file` to "<name>.damaged-YYYYMMDD-HHMMSS" in the same folder (local time; "-2", "-3"
// and so on when that name is taken) and gives the new path. The caller holds the lock, so no
// other copy of Avimor picks the same name.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, Clock::time_point now);

}  // namespace avimor::platform::reg
