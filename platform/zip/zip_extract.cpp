// Unpacking an entry under a destination folder, never outside it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_names.h"

namespace avimor::platform {
namespace {

// A file written beside its final name and renamed into place once complete, so that an entry that
// fails half-way never replaces a file; removed again unless it was renamed.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& folder) {
    static unsigned long serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder / (".avimor-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp");
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      error_ = fd_ < 0 ? errno : 0;
      if (error_ != EEXIST) {
        break;
      }
    }
    created_ = fd_ >= 0;
  }
  ~TempFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    if (created_) {
      ::unlink(path_.c_str());
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool Created() const { return created_; }
  const std::filesystem::path& Path() const { return path_; }
  int Error() const { return error_; }

  bool Write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t written = ::write(fd_, data.data(), data.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written < 0) {
        error_ = errno;
        return false;
      }
      data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }
  bool Close() {
    // The disk starts on the data now, while the next entries unpack; CloseZip waits for it all.
    static_cast<void>(::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE));
    const int result = ::close(fd_);
    fd_ = -1;
    error_ = result != 0 ? errno : 0;
    return result == 0;
  }
  bool RenameTo(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      error_ = errno;
      return false;
    }
    created_ = false;
    return true;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int error_ = 0;
  bool created_ = false;
};

}  // namespace

bool ZipArchive::ExtractZipEntry(int index, const std::filesystem::path& destFolder) {
  const ZipEntryInfo info = ZipEntry(index);
  const auto parts = EntryNameParts(info.name);
  if (!parts || info.isLink) {
    return false;
  }
  // Each part is matched without regard to case against what the folder already holds, as Windows
  // would find it; parts that do not exist keep their case.
  const std::filesystem::path target = folderNames_->Resolve(destFolder, *parts);
  if (info.isFolder) {
    if (!MakeFolderPath(target)) {
      Fail("Unable to create the folder " + target.string() + " from the archive " + path_.string() + ".",
           info.name, target);
    }
  } else {
    if (!OpenEntry(index, info)) {
      return false;
    }
    WriteEntryFile(info, target);
  }
  NoteFoldersWritten(target, parts->size());
  ReportEntryDone(index);
  return true;
}

void ZipArchive::WriteEntryFile(const ZipEntryInfo& info, const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  if (!MakeFolderPath(folder)) {
    Fail("Unable to create the folder " + folder.string() + " from the archive " + path_.string() + ".",
         info.name, folder);
  }
  const std::string failure =
      "Unable to write " + target.string() + " from the archive " + path_.string() + ": ";
  TempFile temp(folder);
  auto failWrite = [&] {
    Fail(failure + std::strerror(temp.Error()) + ".", info.name, target, 0, temp.Error());
  };
  if (!temp.Created()) {
    failWrite();
  }
  PumpEntry(info, [&](std::string_view piece) {
    if (!temp.Write(piece)) {
      failWrite();
    }
    return true;
  });
  if (!temp.Close()) {
    failWrite();
  }
  // Time and attributes are details of a file whose data is safe by now: a file system that cannot
  // keep them does not stop the unpacking.
  static_cast<void>(SetModified(temp.Path(), info.modified));
  static_cast<void>(SetDosAttributes(temp.Path(), info.attributes & ~kAttrDirectory));
  if (!temp.RenameTo(target)) {
    failWrite();
  }
  filesWritten_.push_back(target);
}

void ZipArchive::NoteFoldersWritten(const std::filesystem::path& target, std::size_t depth) {
  std::filesystem::path folder = target;
  for (std::size_t i = 0; i < depth; ++i) {
    folder = folder.parent_path();
    foldersWritten_.insert(folder);
  }
}

}  // namespace avimor::platform
