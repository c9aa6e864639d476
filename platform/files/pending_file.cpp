#include "platform/files/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string TemporaryTemplate(const fs::path& target, PendingFileOptions::TemporaryName naming) {
  const std::string name = target.filename().string();
  const std::string temporary =
      naming == PendingFileOptions::TemporaryName::kHidden ? "." + name + ".XXXXXX" : name + ".tmp-XXXXXX";
  return (FolderOf(target) / temporary).string();
}

}  // namespace

PendingFile::PendingFile(fs::path target, std::string_view bytes, PendingFileOptions options)
    : target_(options.followLinks ? FollowLinks(target) : std::move(target)) {
  struct stat status;
  const bool regular = lstat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  const std::optional<std::uint32_t> attributes =
      regular && options.keepAttributes ? GetDosAttributes(target_) : std::optional<std::uint32_t>();
  std::string name = TemporaryTemplate(target_, options.temporaryName);
  FileDescriptor fd(mkostemp(name.data(), O_CLOEXEC));
  if (fd.Get() < 0) {
    return;
  }
  const mode_t mode = regular ? status.st_mode & 07777 : options.newFileMode.value_or(NewFileMode());
  const bool written = fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
  if (!fd.Close() || !written || (attributes && !SetDosAttributes(name, *attributes))) {
    unlink(name.c_str());
    return;
  }
  temporary_ = std::move(name);
}

PendingFile::~PendingFile() {
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
  }
}

bool PendingFile::Commit() {
  if (temporary_.empty() || rename(temporary_.c_str(), target_.c_str()) != 0) {
    return false;
  }
  temporary_.clear();
  // The new file is in place whatever the folder's flush says: some file systems cannot flush a
  // folder at all, and a failure then would tell of a write that did happen.
  SyncPath(FolderOf(target_));
  return true;
}

}  // namespace avimor::platform
