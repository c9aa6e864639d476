// Archives through libarchive: headers are read one after the other, data only when asked for.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/archive/entry_name_text.h"
#include "platform/archive/source_kinds.h"
#include "platform/text/windows_1252.h"
#include "platform/zip/zip.h"
#include "platform/zip/zip_names.h"

namespace fs = std::filesystem;

namespace avimor::platform {
namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

struct ArchiveFreer {
  void operator()(archive* handle) const { archive_read_free(handle); }
};

DownloadEntryType TypeOf(archive_entry* entry) {
  if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) {
    return DownloadEntryType::Link;
  }
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
      return DownloadEntryType::File;
    case AE_IFDIR:
      return DownloadEntryType::Folder;
    case AE_IFLNK:
      return DownloadEntryType::Link;
    default:
      return DownloadEntryType::Other;
  }
}

std::string WithoutTrailingSlashes(std::string name) {
  while (!name.empty() && name.back() == '/') {
    name.pop_back();
  }
  return name;
}

std::string LinkOf(archive_entry* entry) {
  const char* target = archive_entry_symlink(entry);
  if (target == nullptr) {
    target = archive_entry_hardlink(entry);
  }
  return target == nullptr ? std::string() : std::string(target);
}

class ArchiveSource : public DownloadSource {
 public:
  explicit ArchiveSource(const fs::path& path) : path_(path), handle_(archive_read_new()) {
    const Utf8ThreadLocale utf8;
    if (!handle_) {
      throw DownloadError("Unable to read " + path_.string() + ": out of memory.");
    }
    archive* a = handle_.get();
    archive_read_support_filter_all(a);
    // Only the formats downloads come in: "all" would also take any text file for an mtree list.
    archive_read_support_format_zip(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    if (archive_read_open_filename(a, path_.c_str(), kBlockSize) != ARCHIVE_OK) {
      Fail("Unable to open");
    }
  }

  bool NextEntry(DownloadEntry& result) override {
    const Utf8ThreadLocale utf8;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(handle_.get(), &entry);
    if (status == ARCHIVE_EOF) {
      return false;
    }
    if (status < ARCHIVE_WARN) {
      Fail("Unable to read");
    }
    if (++count_ > kMaxDownloadEntries) {
      throw DownloadError(TooManyEntriesText(path_));
    }
    ReadName(entry, result);
    result.type = TypeOf(entry);
    result.sizeKnown = archive_entry_size_is_set(entry) != 0;
    result.size = result.sizeKnown ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
    result.linkTarget = LinkOf(entry);
    result.encrypted = archive_entry_is_encrypted(entry) != 0;
    result.modified = archive_entry_mtime(entry);
    current_ = result;
    return true;
  }

  std::uint64_t ReadData(const std::function<void(std::string_view)>& sink, std::uint64_t maxBytes) override {
    const Utf8ThreadLocale utf8;
    // An entry inflating past what it declares is stopped there, not when it has filled the disk.
    const std::uint64_t bound = current_.sizeKnown ? std::min(maxBytes, current_.size) : maxBytes;
    std::vector<char> buffer(kBlockSize);
    std::uint64_t total = 0;
    for (;;) {
      const la_ssize_t got = archive_read_data(handle_.get(), buffer.data(), buffer.size());
      if (got == 0) {
        break;
      }
      if (got < 0) {
        Fail("Damaged data in", current_.name);
      }
      total += static_cast<std::uint64_t>(got);
      if (total > bound) {
        throw DownloadEntryTooLarge(
            current_.name + " in " + path_.string() +
            (total > maxBytes
                 ? std::string(" is larger than Avimor unpacks.")
                 : " holds more than the " + std::to_string(current_.size) + " bytes it declares."));
      }
      sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (current_.sizeKnown && total != current_.size) {
      throw DownloadError(current_.name + " in " + path_.string() + " does not hold the " +
                          std::to_string(current_.size) + " bytes it declares.");
    }
    return total;
  }

  bool ListsWithoutDecoding() const override {
    return (archive_format(handle_.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_7ZIP;
  }

 private:
  // The name as the locale scope made it (UTF-8), or for a zip entry that is not UTF-8 the name the
  // zip kit reads from the same bytes.
  void ReadName(archive_entry* entry, DownloadEntry& result) {
    const char* stored = archive_entry_pathname(entry);
    result.nameReadable = stored != nullptr;
    if (stored == nullptr) {
      result.name = "entry " + std::to_string(count_);
      return;
    }
    std::string name = stored;
    if (!IsValidUtf8(name)) {
      const auto read = (archive_format(handle_.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP
                            ? ZipNames().find(name)
                            : ZipNames().end();
      result.nameReadable = read != ZipNames().end();
      name = result.nameReadable ? read->second : Windows1252ToUtf8(name);
    }
    result.name = WithoutTrailingSlashes(std::move(name));
  }

  // Read once, when the first zip name that is no UTF-8 asks for them; none when the zip kit cannot
  // read the archive.
  const std::map<std::string, std::string>& ZipNames() {
    if (!zipNames_) {
      zipNames_.emplace();
      try {
        ZipArchive zip;
        zip.OpenZip(path_, ZipMode::Listing);
        for (auto& [stored, read] : zip.StoredAndReadNames()) {
          zipNames_->emplace(std::move(stored), std::move(read));
        }
      } catch (const ZipError&) {
        zipNames_->clear();
      }
    }
    return *zipNames_;
  }

  [[noreturn]] void Fail(const std::string& what, const std::string& entry = {}) {
    const char* detail = archive_error_string(handle_.get());
    throw DownloadError(what + " " + (entry.empty() ? std::string() : entry + " in ") + path_.string() +
                            (detail == nullptr ? std::string(".") : ": " + std::string(detail) + "."),
                        "libarchive error " + std::to_string(archive_errno(handle_.get())));
  }

  fs::path path_;
  std::unique_ptr<archive, ArchiveFreer> handle_;
  DownloadEntry current_;
  std::size_t count_ = 0;
  std::optional<std::map<std::string, std::string>> zipNames_;
};

}  // namespace

std::unique_ptr<DownloadSource> OpenArchiveSource(const fs::path& archive) {
  return std::make_unique<ArchiveSource>(archive);
}

}  // namespace avimor::platform
