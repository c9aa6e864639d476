// A file written in full and flushed beside the one it will replace, put in place only when the
// caller says so: until then the old file is untouched, and a failed write leaves nothing behind.
// Every "write beside, flush, rename" of Avimor goes through here: settings, panel and text files,
// the work records of the archive folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace avimor::platform {

struct PendingFileOptions {
  // How the temporary file beside the target is named; the work records' leftovers are known by
  // theirs, so each kind of file keeps the name its readers expect.
  enum class TemporaryName {
    kHidden,    // ".<name>.XXXXXX"
    kSuffixed,  // "<name>.tmp-XXXXXX"
  };
  TemporaryName temporaryName = TemporaryName::kHidden;
  // The permissions of a file that replaces no regular file; nothing for 0666 less the umask. One
  // that replaces a regular file always keeps that file's permissions.
  std::optional<mode_t> newFileMode = std::nullopt;
  // Whether the DOS attributes of the regular file replaced pass to the new one.
  bool keepAttributes = true;
  // A symbolic link at the target: false replaces the link itself, true writes through it to the
  // file it finally names (which a dangling link creates).
  bool followLinks = false;
};

class PendingFile {
 public:
  // Writes `bytes` to a new temporary file in the folder of the target and flushes it.
  PendingFile(std::filesystem::path target, std::string_view bytes, PendingFileOptions options = {});
  // Removes the temporary file unless it was put in place.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // The file that Commit replaces: the one given, or where its links lead when they are followed.
  const std::filesystem::path& Target() const { return target_; }
  // False when the bytes could not be written (a full disk, a missing folder).
  bool Written() const { return !temporary_.empty(); }
  // Renames the written file over the target and flushes the folder as far as it can. False when
  // it was not written or the rename fails.
  bool Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

}  // namespace avimor::platform
