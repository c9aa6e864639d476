// Adding files and folders to an archive being written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "platform/zip/zip_deflate_ahead.h"
#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_names.h"

namespace avimor::platform {
namespace {

bool CanOpenForReading(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

bool ZipArchive::AddZipEntry(const std::filesystem::path& hostBase, std::string_view relativeName) {
  zip& archive = Archive();
  const auto parts = EntryNameParts(relativeName);
  if (!parts || ZipEntryCount() >= kMaxZipEntries) {
    return false;
  }
  std::string stored;
  std::filesystem::path file = hostBase;
  for (const auto& part : *parts) {
    stored += (stored.empty() ? "" : "/") + part;
    file /= part;
  }
  struct stat status;
  if (::lstat(file.c_str(), &status) != 0) {
    return false;
  }
  const auto attributes = GetDosAttributes(file);
  if (!attributes) {
    return false;
  }
  const bool isFolder = S_ISDIR(status.st_mode);
  if (!isFolder &&
      !(S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) <= kMaxZipEntrySize &&
        CanOpenForReading(file))) {
    return false;
  }

  // A name that is not UTF-8 (a file named in another code page) is stored as its bytes, without
  // the flag, in an entry made by Unix: readers then take the bytes as they are instead of reading
  // them as the OEM code page of DOS archives.
  const bool utf8 = IsValidUtf8(stored);
  const zip_flags_t encoding = utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
  const std::string name(relativeName);
  const std::string failure = "Unable to add " + name + " to the archive " + path_.string() + ": ";
  zip_int64_t index = -1;
  if (isFolder) {
    index = zip_dir_add(&archive, stored.c_str(), encoding);
  } else if (zip_source_t* source = NewSource(archive, file, status)) {
    index = zip_file_add(&archive, stored.c_str(), source, encoding);
    if (index < 0) {
      zip_source_free(source);
    }
  }
  if (index < 0) {
    FailFromLibzip(failure, name);
  }
  changed_ = true;

  const auto entry = static_cast<zip_uint64_t>(index);
  const std::uint32_t dosAttributes =
      isFolder ? (*attributes | kAttrDirectory) : (*attributes & ~kAttrDirectory);
  // A Unix entry keeps the DOS attributes in the low byte and gives its mode in the high word.
  const std::uint32_t external =
      (dosAttributes & 0xFF) | (utf8 ? 0 : static_cast<std::uint32_t>(status.st_mode & 0xFFFF) << 16);
  if ((!isFolder && zip_set_file_compression(&archive, entry, ZIP_CM_DEFLATE, 9) != 0) ||
      zip_file_set_mtime(&archive, entry, status.st_mtime, 0) != 0 ||
      zip_file_set_external_attributes(&archive, entry, 0, utf8 ? ZIP_OPSYS_DOS : ZIP_OPSYS_UNIX, external) !=
          0) {
    FailFromLibzip(failure, name);
  }
  return true;
}

void ZipArchive::DeflateInParallel() {
  static_cast<void>(Archive());
  Ahead().SetWorkerCount(std::thread::hardware_concurrency());
}

DeflateAhead& ZipArchive::Ahead() {
  if (!deflateAhead_) {
    deflateAhead_ = std::make_unique<DeflateAhead>(1);
  }
  return *deflateAhead_;
}

zip_source_t* ZipArchive::NewSource(zip& archive, const std::filesystem::path& file,
                                    const struct stat& status) {
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size <= DeflateAhead::kMaxFileBytes) {
    DeflateAhead& ahead = Ahead();
    return NewDeflatedSource(archive, ahead, ahead.Add(file, size), file, status.st_mtime, *readFailure_);
  }
  return NewFileSource(archive, file, size, status.st_mtime, *readFailure_);
}

void ZipArchive::SetZipComment(std::string_view text) {
  zip& archive = Archive();
  if (text.size() > UINT16_MAX) {
    Fail("Unable to set the comment of the archive " + path_.string() + ": it is too long.");
  }
  if (zip_set_archive_comment(&archive, text.data(), static_cast<zip_uint16_t>(text.size())) != 0) {
    FailFromLibzip("Unable to set the comment of the archive " + path_.string() + ": ");
  }
  changed_ = true;
}

}  // namespace avimor::platform
