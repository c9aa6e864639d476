#include "platform/files/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/files/dos_attributes.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/files.h"
#include "platform/files/link_target.h"

namespace avimor::platform {
namespace fs = std::filesystem;
namespace {

// The code of the failure just met; a write that wrote nothing sets none of its own.
int LastFailure() {
  return errno != 0 ? errno : EIO;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string TemporaryTemplate(const fs::path& target, PendingFileOptions::TemporaryName naming) {
  const std::string name = target.filename().string();
  switch (naming) {
    case PendingFileOptions::TemporaryName::kHidden:
      return (FolderOf(target) / ("." + name + ".XXXXXX")).string();
    case PendingFileOptions::TemporaryName::kSuffixed:
      return (FolderOf(target) / (name + ".tmp-XXXXXX")).string();
    case PendingFileOptions::TemporaryName::kWorkFile:
      break;
  }
  return (FolderOf(target) / ".avimor-XXXXXX").string();
}

}  // namespace

PendingFile::PendingFile(fs::path target, PendingFileOptions options)
    : options_(options), target_(options.followLinks ? FollowLinks(target) : std::move(target)) {
  struct stat status;
  const bool keepAny = options_.keepMode || options_.keepAttributes;
  const bool regular = keepAny && lstat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  mode_ =
      regular && options_.keepMode ? status.st_mode & 07777 : options_.newFileMode.value_or(NewFileMode());
  if (regular && options_.keepAttributes) {
    attributes_ = GetDosAttributes(target_);
  }
  std::string name = TemporaryTemplate(target_, options_.temporaryName);
  fd_ = mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  temporary_ = std::move(name);
}

PendingFile::PendingFile(fs::path target, std::string_view bytes, PendingFileOptions options)
    : PendingFile(std::move(target), options) {
  static_cast<void>(Add(bytes));  // a failed piece makes Finish fail
  Finish();
}

PendingFile::~PendingFile() {
  Remove();
}

void PendingFile::Remove() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool PendingFile::Add(std::string_view piece) {
  if (fd_ < 0 || error_ != 0) {
    return false;
  }
  errno = 0;
  if (!WriteAll(fd_, piece)) {
    error_ = LastFailure();
    return false;
  }
  return true;
}

bool PendingFile::Finish() {
  if (fd_ < 0 || error_ != 0) {
    Remove();
    return false;
  }
  bool done = fchmod(fd_, mode_) == 0;
  if (options_.flush) {
    done = done && fsync(fd_) == 0;
  } else {
    // The disk starts on the data now, while the caller writes its next files.
    static_cast<void>(sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE));
  }
  if (!done) {
    error_ = LastFailure();
  }
  const int closed = close(fd_);
  fd_ = -1;
  if (closed != 0 && error_ == 0) {
    error_ = LastFailure();
  }
  errno = 0;
  if (error_ == 0 && attributes_ && !SetDosAttributes(temporary_, *attributes_)) {
    error_ = LastFailure();
  }
  if (error_ != 0) {
    Remove();
    return false;
  }
  finished_ = true;
  return true;
}

bool PendingFile::Commit() {
  if (!Written()) {
    return false;
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  temporary_.clear();
  // The new file is in place whatever the folder's flush says: some file systems cannot flush a
  // folder at all, and a failure then would tell of a write that did happen.
  if (options_.flush) {
    SyncPath(FolderOf(target_));
  }
  return true;
}

}  // namespace avimor::platform
