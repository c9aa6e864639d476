// Opening, closing and looking into an archive.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "platform/zip/zip_deflate_ahead.h"
#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_names.h"
#include "platform/zip/zip_time_zone.h"

namespace avimor::platform {
namespace {

std::string Shown(const std::filesystem::path& path) {
  return path.string();
}

// A new archive is only written when it is closed; creating the file and removing it again tells
// now whether it can be created at all, before the caller starts adding files.
int ProbeCreate(const std::filesystem::path& archive) {
  const int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return errno;
  }
  ::close(fd);
  ::unlink(archive.c_str());
  return 0;
}

constexpr std::uint32_t kDosAttributeBits =
    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrArchive;

// DOS attributes from the external attributes: the low byte as DOS writers store them; Unix
// writers often leave it empty and give a Unix mode in the high word instead.
std::uint32_t DosAttributesOf(std::uint8_t madeBy, std::uint32_t external) {
  std::uint32_t attributes = external & kDosAttributeBits;
  const std::uint32_t unixMode = external >> 16;
  if (madeBy == ZIP_OPSYS_UNIX && unixMode != 0) {
    if (S_ISDIR(unixMode)) {
      attributes |= kAttrDirectory;
    }
    if ((unixMode & S_IWUSR) == 0) {
      attributes |= kAttrReadOnly;
    }
  }
  return attributes;
}

// Each file flush waits for the disk; past a few files, one flush of each file system they are on
// costs far less than thousands of them (an aircraft can hold tens of thousands of files).
constexpr std::size_t kFilesFlushedOneByOne = 16;

// Flushes each file system that holds one of the folders; the first folder whose file system
// could not be flushed, or nothing.
std::optional<std::filesystem::path> FlushFileSystems(const std::set<std::filesystem::path>& folders) {
  std::set<dev_t> flushed;
  for (const auto& folder : folders) {
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0) {
      return folder;
    }
    if (flushed.count(status.st_dev) != 0) {
      continue;
    }
    if (!SyncFileSystemOf(folder)) {
      return folder;
    }
    flushed.insert(status.st_dev);
  }
  return std::nullopt;
}

}  // namespace

void ZipArchive::ArchiveDiscarder::operator()(zip* archive) const {
  zip_discard(archive);
}

// Only entries ended early are closed here, so there is no CRC to check.
void ZipArchive::EntryCloser::operator()(zip_file* entry) const {
  zip_fclose(entry);
}

ZipArchive::ZipArchive()
    : wholeBuffers_(std::make_unique<WholeEntryBuffers>()),
      readFailure_(std::make_unique<ZipReadFailure>()),
      folderNames_(std::make_unique<FolderNames>()) {
  KeepLocalTimeZone();
}

ZipArchive::~ZipArchive() {
  Discard();
}

void ZipArchive::OpenZip(const std::filesystem::path& archive, ZipMode mode) {
  Discard();
  path_ = archive;
  if (IsReadOnly(archive)) {
    Fail("Unable to open the archive " + Shown(archive) + ": it is read-only.");
  }
  int flags = mode == ZipMode::Listing ? 0 : ZIP_CHECKCONS;
  if (mode == ZipMode::New) {
    flags = ZIP_CREATE | ZIP_TRUNCATE;
    std::error_code error;
    const auto status = std::filesystem::symlink_status(archive, error);
    const int problem = !std::filesystem::exists(status)        ? ProbeCreate(archive)
                        : std::filesystem::is_directory(status) ? EISDIR
                                                                : 0;
    if (problem != 0) {
      Fail("Unable to create the archive " + Shown(archive) + ": " + std::strerror(problem) + ".", {},
           archive, 0, problem);
    }
  }

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(archive.c_str(), 0, -1, &error);
  zip* opened = source ? zip_open_from_source(source, flags, &error) : nullptr;
  if (!opened) {
    const ZipErrorCodes codes = CodesOf(error);
    zip_error_fini(&error);
    zip_source_free(source);
    Fail("Unable to open the archive " + Shown(archive) + ": " + DescribeZipError(codes) + ".", {}, {},
         codes.zipCode, codes.systemCode);
  }
  zip_error_fini(&error);
  archive_.reset(opened);
  changed_ = mode == ZipMode::New;
  RegisterProgress();
}

int ZipArchive::ZipEntryCount() const {
  if (!archive_) {
    return 0;
  }
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

std::string ZipArchive::ZipComment() const {
  if (!archive_) {
    return {};
  }
  int length = 0;
  const char* comment = zip_get_archive_comment(archive_.get(), &length, ZIP_FL_ENC_RAW);
  return comment == nullptr || length <= 0 ? std::string()
                                           : std::string(comment, static_cast<std::size_t>(length));
}

int ZipArchive::FindZipEntry(std::string_view name) {
  const std::string wanted = WindowsEntryName(name);
  const int count = ZipEntryCount();
  std::uint8_t madeBy = 0;
  std::uint32_t external = 0;
  for (int i = 0; i < count; ++i) {
    if (EqualWithoutCase(WindowsEntryName(StoredName(static_cast<std::uint64_t>(i), madeBy, external)),
                         wanted)) {
      return i;
    }
  }
  return -1;
}

const char* ZipArchive::StoredName(std::uint64_t entry, std::uint8_t& madeBy, std::uint32_t& external) {
  zip& archive = Archive();
  if (zip_file_get_external_attributes(&archive, entry, 0, &madeBy, &external) != 0) {
    FailFromLibzip("Unable to read the archive " + Shown(path_) + ": ");
  }
  // Names without the UTF-8 flag are in the OEM code page when DOS or Windows wrote them, and
  // libzip converts them. A Unix writer (Avimor too, for a name that is not UTF-8) stores the
  // host's own bytes, which are taken as they are, so the name comes back byte for byte.
  const char* stored =
      zip_get_name(&archive, entry, madeBy == ZIP_OPSYS_UNIX ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_GUESS);
  if (!stored) {
    FailFromLibzip("Unable to read the archive " + Shown(path_) + ": ");
  }
  return stored;
}

std::vector<std::pair<std::string, std::string>> ZipArchive::StoredAndReadNames() {
  zip& archive = Archive();
  std::vector<std::pair<std::string, std::string>> names;
  for (int i = 0; i < ZipEntryCount(); ++i) {
    const auto entry = static_cast<zip_uint64_t>(i);
    const char* stored = zip_get_name(&archive, entry, ZIP_FL_ENC_RAW);
    if (!stored) {
      FailFromLibzip("Unable to read the archive " + Shown(path_) + ": ");
    }
    std::string raw = stored;
    std::uint8_t madeBy = 0;
    std::uint32_t external = 0;
    names.emplace_back(std::move(raw), StoredName(entry, madeBy, external));
  }
  return names;
}

ZipEntryInfo ZipArchive::ZipEntry(int index) {
  zip& archive = Archive();
  if (index < 0 || index >= ZipEntryCount()) {
    throw std::out_of_range("no zip entry " + std::to_string(index));
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(&archive, entry, 0, &stat) != 0) {
    FailFromLibzip("Unable to read the archive " + Shown(path_) + ": ");
  }
  std::uint8_t madeBy = 0;
  std::uint32_t external = 0;
  const char* stored = StoredName(entry, madeBy, external);
  ZipEntryInfo info;
  info.name = WindowsEntryName(stored);
  info.attributes = DosAttributesOf(madeBy, external);
  info.isFolder = EndsWithSeparator(stored) || (info.attributes & kAttrDirectory) != 0;
  if (info.isFolder) {
    info.attributes |= kAttrDirectory;
  }
  info.isLink = ((external >> 16) & S_IFMT) == S_IFLNK;
  info.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
  info.crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
  info.modified = (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0;
  return info;
}

void ZipArchive::CloseZip() {
  if (!archive_) {
    return;
  }
  entry_.reset();
  *readFailure_ = {};
  const bool archiveWritten = changed_;
  if (zip_close(archive_.get()) != 0) {
    const ZipErrorCodes codes = CodesOf(*zip_get_error(archive_.get()));
    const ZipReadFailure unread = *readFailure_;
    if (!unread.file.empty()) {
      Fail("Unable to read " + Shown(unread.file) + " while writing the archive " + Shown(path_) + ": " +
               DescribeZipError({codes.zipCode, unread.systemCode}) + ".",
           {}, unread.file, codes.zipCode, unread.systemCode);
    }
    Fail("Unable to write the archive " + Shown(path_) + ": " + DescribeZipError(codes) + ".", {}, {},
         codes.zipCode, codes.systemCode);
  }
  static_cast<void>(archive_.release());  // zip_close has freed it
  deflateAhead_.reset();
  SyncWritten(archiveWritten);
  // libzip leaves out a last step smaller than its precision.
  if (archiveWritten && progress_) {
    progress_(1.0);
  }
}

void ZipArchive::SyncWritten(bool archiveWritten) {
  std::set<std::filesystem::path> folders = std::move(foldersWritten_);
  std::vector<std::filesystem::path> files = std::move(filesWritten_);
  foldersWritten_.clear();
  filesWritten_.clear();
  folderNames_->Clear();
  *wholeBuffers_ = {};
  if (files.size() <= kFilesFlushedOneByOne) {
    for (const auto& file : files) {
      if (!SyncPath(file)) {
        Fail("Unable to write " + Shown(file) + " from the archive " + Shown(path_) + " to disk.", {}, file);
      }
    }
  } else if (const auto unflushed = FlushFileSystems(folders)) {
    Fail("Unable to write the files unpacked into " + Shown(*unflushed) + " from the archive " +
             Shown(path_) + " to disk.",
         {}, *unflushed);
  }
  if (archiveWritten) {
    std::error_code error;
    if (std::filesystem::exists(path_, error) && !SyncPath(path_)) {
      Fail("Unable to write the archive " + Shown(path_) + " to disk.", {}, path_);
    }
    const std::filesystem::path folder = path_.parent_path();
    folders.insert(folder.empty() ? std::filesystem::path(".") : folder);
  }
  for (const auto& folder : folders) {
    if (!SyncPath(folder)) {
      Fail("Unable to write the folder " + Shown(folder) + " to disk.", {}, folder);
    }
  }
}

void ZipArchive::Discard() {
  entry_.reset();
  archive_.reset();
  // After the archive, whose sources hand their jobs back as they are freed.
  deflateAhead_.reset();
  changed_ = false;
  foldersWritten_.clear();
  filesWritten_.clear();
  folderNames_->Clear();
  *wholeBuffers_ = {};
}

void ZipArchive::SetProgress(std::function<void(double)> progress) {
  progress_ = std::move(progress);
  if (archive_) {
    RegisterProgress();
  }
}

void ZipArchive::SetCancel(std::function<bool()> cancel) {
  cancel_ = std::move(cancel);
  if (archive_) {
    RegisterProgress();
  }
}

void ZipArchive::RegisterProgress() {
  auto report = [](zip*, double share, void* self) { static_cast<ZipArchive*>(self)->progress_(share); };
  zip_register_progress_callback_with_state(archive_.get(), 0.01, progress_ ? +report : nullptr, nullptr,
                                            this);
  auto cancel = [](zip*, void* self) { return static_cast<ZipArchive*>(self)->cancel_() ? 1 : 0; };
  zip_register_cancel_callback_with_state(archive_.get(), cancel_ ? +cancel : nullptr, nullptr, this);
}

void ZipArchive::ReportEntryDone(int index) {
  if (progress_) {
    progress_(static_cast<double>(index + 1) / ZipEntryCount());
  }
}

zip& ZipArchive::Archive() {
  if (!archive_) {
    throw std::logic_error("no zip archive is open");
  }
  return *archive_;
}

void ZipArchive::Fail(const std::string& message, const std::string& entry, const std::filesystem::path& file,
                      int zipCode, int systemCode) {
  ZipError error(message, path_, entry, file, zipCode, systemCode);
  Discard();
  throw error;
}

void ZipArchive::FailFromLibzip(const std::string& message, const std::string& entry) {
  const ZipErrorCodes codes = CodesOf(*zip_get_error(archive_.get()));
  Fail(message + DescribeZipError(codes) + ".", entry, {}, codes.zipCode, codes.systemCode);
}

}  // namespace avimor::platform
