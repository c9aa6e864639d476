// A file written in full and flushed beside the one it will replace, put in place only when the
// caller says so: until then the old file is untouched, and a failed write leaves nothing behind.
#pragma once

#include <filesystem>
#include <string_view>

namespace avimor::platform {

class PendingFile {
 public:
  // Writes `bytes` to a new temporary file in the folder of `target` and flushes it. The file
  // takes the permissions and DOS attributes of `target` when that is a regular file.
  PendingFile(std::filesystem::path target, std::string_view bytes);
  // Removes the temporary file unless it was put in place.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // False when the bytes could not be written (a full disk, a missing folder).
  bool Written() const { return !temporary_.empty(); }
  // Renames the written file over the target (a symbolic link there is replaced itself, never
  // written through) and flushes the folder as far as it can. False when it was not written or
  // the rename fails.
  bool Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

}  // namespace avimor::platform
