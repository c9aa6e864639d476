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
