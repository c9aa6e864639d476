// Reading downloads: zip, 7z, RAR (4 and 5) and tar archives through libarchive, and plain folders,
// entry by entry in one pass. Nothing is unpacked to list what a download holds.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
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
  // As stored, UTF-8, parts separated by "/" (a folder's trailing "/" dropped). A "\" stays a
  // character of the name, as it is on this machine.
  std::string name;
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

// The entries of a download in their stored order, each with its data readable once, while it is
// the current entry.
class DownloadSource {
 public:
  virtual ~DownloadSource() = default;
  // The next entry; false at the end. Throws DownloadError.
  virtual bool NextEntry(DownloadEntry& entry) = 0;
  // Hands the current file entry's data to `sink` piece by piece and gives the number of bytes.
  // Throws DownloadError when the data is damaged (the format's CRC where it has one), when it
  // differs from the declared size, or when it runs past `maxBytes` (nothing more is read then).
  virtual std::uint64_t ReadData(const std::function<void(std::string_view)>& sink,
                                 std::uint64_t maxBytes) = 0;
};

// A folder is read as a download of its own tree (its own name is not part of the entry names;
// links are reported as links, never followed); any other file as an archive. Throws DownloadError
// when it cannot be opened or is no archive this reader knows.
std::unique_ptr<DownloadSource> OpenDownload(const std::filesystem::path& download);

// Every entry of a download, data skipped.
std::vector<DownloadEntry> ListDownload(const std::filesystem::path& download);

// The name a download gives what it holds: the file name less its archive extensions
// ("Cub.tar.gz" -> "Cub"), or a folder's name.
std::string DownloadBaseName(const std::filesystem::path& download);

}  // namespace avimor::platform
