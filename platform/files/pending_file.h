// A file written in full and flushed beside the one it will replace, put in place only when the
// caller says so: until then the old file is untouched, and a failed write leaves nothing behind.
// Every "write beside, flush, rename" of Avimor goes through here: settings, panel and text files,
// the work records of the archive folder and the files unpacked from an archive.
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
    kWorkFile,  // ".avimor-XXXXXX", which the outside-changes watch passes over
  };
  TemporaryName temporaryName = TemporaryName::kHidden;
  // The permissions of a file that replaces no regular file; nothing for 0666 less the umask.
  std::optional<mode_t> newFileMode = std::nullopt;
  // Whether the regular file replaced passes its permissions and its DOS attributes on.
  bool keepMode = true;
  bool keepAttributes = true;
  // A symbolic link at the target: false replaces the link itself, true writes through it to the
  // file it finally names (which a dangling link creates).
  bool followLinks = false;
  // False only starts the file's way to disk and leaves its folder unflushed, for a caller that
  // writes many files and flushes them all at its end.
  bool flush = true;
};

class PendingFile {
 public:
  // Opens a new temporary file in the folder of the target, for pieces given to Add.
  PendingFile(std::filesystem::path target, PendingFileOptions options);
  // Writes `bytes` to a new temporary file in the folder of the target and finishes it.
  PendingFile(std::filesystem::path target, std::string_view bytes, PendingFileOptions options = {});
  // Removes the temporary file unless it was put in place.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // False when the temporary file could not be made (a missing folder, no permission).
  bool Opened() const { return !temporary_.empty(); }
  // Appends to the temporary file; false when it is not open or the write fails (a full disk).
  [[nodiscard]] bool Add(std::string_view piece);
  // Flushes and closes the temporary file and gives it its permissions and attributes; false,
  // with the file removed, when that fails or an Add failed.
  bool Finish();
  // False until Finish has succeeded.
  bool Written() const { return finished_ && Opened(); }
  // Renames the finished file over the target and flushes the folder as far as it can. False when
  // it was not written or the rename fails.
  bool Commit();

  // The file that Commit replaces: the one given, or where its links lead when they are followed.
  const std::filesystem::path& Target() const { return target_; }
  // The file written so far, for details set before Commit (a modification time); empty when
  // none is open.
  const std::filesystem::path& Temporary() const { return temporary_; }
  // The system's code for the first failure; 0 when there was none.
  int Error() const { return error_; }

 private:
  void Remove();

  PendingFileOptions options_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool finished_ = false;
  mode_t mode_ = 0;
  std::optional<std::uint32_t> attributes_;
};

}  // namespace avimor::platform
