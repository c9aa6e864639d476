#include "platform/archive/download_source.h"

#include <array>

#include "platform/archive/source_kinds.h"
#include "platform/zip/zip_names.h"

namespace fs = std::filesystem;

namespace avimor::platform {

std::unique_ptr<DownloadSource> OpenDownload(const fs::path& download) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(download, error);
  if (fs::is_directory(status)) {
    return OpenFolderSource(download);
  }
  if (!fs::is_regular_file(status)) {
    throw DownloadError("Unable to open " + download.string() + ": it is not an archive or a folder.");
  }
  return OpenArchiveSource(download);
}

std::string TooManyEntriesText(const fs::path& download) {
  return download.string() + " holds more than " + std::to_string(kMaxDownloadEntries) +
         " entries, the most Avimor reads from one download.";
}

std::vector<DownloadEntry> ListDownload(const fs::path& download) {
  const std::unique_ptr<DownloadSource> source = OpenDownload(download);
  std::vector<DownloadEntry> entries;
  DownloadEntry entry;
  while (source->NextEntry(entry)) {
    entries.push_back(entry);
  }
  return entries;
}

DownloadListing ListDownloadWithData(const fs::path& download,
                                     const std::function<bool(const DownloadEntry&)>& wanted,
                                     std::uint64_t maxBytes) {
  DownloadListing listing;
  std::vector<std::size_t> later;
  {
    const std::unique_ptr<DownloadSource> source = OpenDownload(download);
    DownloadEntry entry;
    while (source->NextEntry(entry)) {
      if (wanted(entry)) {
        if (source->ListsWithoutDecoding()) {
          later.push_back(listing.entries.size());
        } else {
          std::string& text = listing.data[listing.entries.size()];
          source->ReadData([&](std::string_view piece) { text.append(piece); }, maxBytes);
        }
      }
      listing.entries.push_back(entry);
    }
  }
  if (later.empty()) {
    return listing;
  }
  const std::unique_ptr<DownloadSource> source = OpenDownload(download);
  DownloadEntry entry;
  auto next = later.begin();
  for (std::size_t index = 0; next != later.end(); ++index) {
    if (!source->NextEntry(entry) || index >= listing.entries.size() ||
        entry.name != listing.entries[index].name) {
      throw DownloadError(download.string() + " changed while Avimor read it.");
    }
    if (index == *next) {
      std::string& text = listing.data[index];
      source->ReadData([&](std::string_view piece) { text.append(piece); }, maxBytes);
      ++next;
    }
  }
  return listing;
}

std::string DownloadBaseName(const fs::path& download) {
  static constexpr std::array<std::string_view, 11> kExtensions = {
      ".zip", ".7z", ".rar", ".tar", ".gz", ".tgz", ".bz2", ".tbz2", ".xz", ".txz", ".zst"};
  std::string name = download.filename().string();
  if (name.empty()) {
    name = download.parent_path().filename().string();
  }
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (std::string_view extension : kExtensions) {
      if (name.size() > extension.size() &&
          EqualWithoutCase(std::string_view(name).substr(name.size() - extension.size()), extension)) {
        name.resize(name.size() - extension.size());
        stripped = true;
      }
    }
  }
  return name;
}

}  // namespace avimor::platform
