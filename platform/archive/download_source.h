// Reading downloads: zip, 7z, RAR (4 and 5) and tar archives through libarchive, and plain folders,
// entry by entry in one pass. Nothing is unpacked to list what a download holds.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace avimor::platform {

// The most entries read from one download; anything beyond is treated as hostile.
inline constexpr std::size_t kMaxDownloadEntries = 100000;

enum class DownloadEntryType { File, Folder, Link, Other };

struct DownloadEntry {
  // As stored, parts separated by "/" (a folder's trailing "/" dropped), UTF-8 whatever the
  // program's locale; a zip entry without the UTF-8 flag as the zip kit reads it (its OEM code page
  // converted, or the bytes a Unix program stored), so that Install and Roll Out give one zip the
  // same names. A "\" stays a character of the name, as it is on this machine.
  std::string name;
  // False for a name that is none of those (a tar name that is no UTF-8, a name the format's own
  // encoding does not hold): `name` then only shows it, as Windows-1252, or as "entry N" (N
  // counting from 1 in the stored order) when nothing of it could be read.
  bool nameReadable = true;
  DownloadEntryType type = DownloadEntryType::File;
  std::uint64_t size = 0;  // as the archive declares it
  bool sizeKnown = true;   // some formats give no size until the data is read
  std::string linkTarget;  // for links (symbolic or hard)
  bool encrypted = false;
  std::time_t modified = 0;
};

// A download that cannot be opened or read: missing, not an archive, damaged, a CRC mismatch.
// `what()` is the text the user sees and names the download (and the entry, where there is one).
class DownloadError : public FileError {
 public:
  using FileError::FileError;
};

// A file entry whose data runs past what it declares or past the bound the reader was given; the
// rest of the download can still be read.
class DownloadEntryTooLarge : public DownloadError {
 public:
  using DownloadError::DownloadError;
};

// The refusal of a download holding more than kMaxDownloadEntries entries.
std::string TooManyEntriesText(const std::filesystem::path& download);

// The entries of a download in their stored order, each with its data readable once, while it is
// the current entry.
class DownloadSource {
 public:
  virtual ~DownloadSource() = default;
  // The next entry; false at the end. Throws DownloadError.
  virtual bool NextEntry(DownloadEntry& entry) = 0;
  // Hands the current file entry's data to `sink` piece by piece and gives the number of bytes.
  // Throws DownloadError when the data is damaged (the format's CRC where it has one) or falls
  // short of the declared size, and DownloadEntryTooLarge as soon as it runs past the declared size
  // or past `maxBytes` (nothing more is read then).
  virtual std::uint64_t ReadData(const std::function<void(std::string_view)>& sink,
                                 std::uint64_t maxBytes) = 0;
  // True, once an entry is read, when going past entries costs nothing as long as no data has been
  // read (7z: its solid data is decoded from the start to reach one entry's, so one entry read
  // early makes every later one cost its decoding).
  virtual bool ListsWithoutDecoding() const { return false; }
};

// A folder is read as a download of its own tree (its own name is not part of the entry names;
// links are reported as links, never followed); any other file as an archive. Throws DownloadError
// when it cannot be opened or is no archive this reader knows.
std::unique_ptr<DownloadSource> OpenDownload(const std::filesystem::path& download);

// Every entry of a download, data skipped.
std::vector<DownloadEntry> ListDownload(const std::filesystem::path& download);

// Every entry of a download, and the data of those `wanted` picks (at most `maxBytes` each, as
// ReadData), by their place in `entries`. Where listing costs nothing (ListsWithoutDecoding) the
// data is read in a second pass that ends at the last entry wanted; else in the one pass.
struct DownloadListing {
  std::vector<DownloadEntry> entries;
  std::map<std::size_t, std::string> data;
};
DownloadListing ListDownloadWithData(const std::filesystem::path& download,
                                     const std::function<bool(const DownloadEntry&)>& wanted,
                                     std::uint64_t maxBytes);

// The name a download gives what it holds: the file name less its archive extensions
// ("Cub.tar.gz" -> "Cub"), or a folder's name.
std::string DownloadBaseName(const std::filesystem::path& download);

}  // namespace avimor::platform
