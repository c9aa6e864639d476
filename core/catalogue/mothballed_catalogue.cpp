#include "core/catalogue/mothballed_catalogue.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/listed_config.h"
#include "core/catalogue/memory_lines.h"
#include "core/catalogue/windows_names.h"
#include "core/text_compare.h"
#include "platform/files/folder_names.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kRoutine = "GetZippedAcftNames()\n";

// Leaves the archive object closed however an operation on it ends.
class ZipCloser {
 public:
  explicit ZipCloser(platform::ZipArchive& zip) : zip_(zip) {}
  ZipCloser(const ZipCloser&) = delete;
  ZipCloser& operator=(const ZipCloser&) = delete;
  ~ZipCloser() {
    if (zip_.IsOpen()) {
      zip_.Discard();
    }
  }

 private:
  platform::ZipArchive& zip_;
};

bool IsFolderOrLinkToOne(const fs::path& folder, const platform::NamedEntry& entry) {
  if (entry.kind == platform::EntryKind::File || entry.kind == platform::EntryKind::Folder) {
    return entry.kind == platform::EntryKind::Folder;
  }
  std::error_code error;
  return fs::is_directory(folder / entry.name, error);
}

// The file names of the archive folder that "*.zip" matches, in listing order. A folder (or a
// link to one) is no archive, whatever its name, and neither is a name Windows cannot hold.
std::vector<std::string> ArchiveNames(const fs::path& archiveFolder) {
  std::vector<std::string> names;
  const auto entries = archiveFolder.empty() ? std::nullopt : platform::ListFolderNames(archiveFolder);
  if (!entries) {
    return names;
  }
  for (const platform::NamedEntry& entry : *entries) {
    if (IsArchiveFileName(entry.name) && IsWindowsFileName(entry.name) &&
        !IsFolderOrLinkToOne(archiveFolder, entry)) {
      names.push_back(entry.name);
    }
  }
  return names;
}

struct ConfigEntry {
  bool present = false;              // the archive holds an entry of that name
  std::optional<std::string> bytes;  // its text, nothing when it cannot be read
};

// Reads the configuration entry in memory, up to kMaxConfigEntryBytes. A text cut at that bound
// loses its last, partial line.
ConfigEntry ReadConfigEntry(platform::ZipArchive& zip, const fs::path& archive, std::string_view entryName) {
  const ZipCloser closer(zip);
  zip.OpenZip(archive, platform::ZipMode::Listing);
  ConfigEntry entry;
  const int index = zip.FindZipEntry(entryName);
  if (index >= 0) {
    entry.present = true;
    entry.bytes = zip.ReadZipEntry(index, kMaxConfigEntryBytes);
  }
  zip.CloseZip();
  if (entry.bytes && entry.bytes->size() >= kMaxConfigEntryBytes) {
    const std::size_t lastEnd = entry.bytes->rfind('\n');
    entry.bytes->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }
  return entry;
}

}  // namespace

std::string GetZippedAcftNames(Workspace& workspace, AircraftList& mothballed, int mode,
                               std::string_view title) {
  mothballed.Reset();
  const bool lookup = mode == kZippedLookupMode;
  const fs::path archiveFolder = workspace.drives.ToHost(workspace.settings.m_Cur.m_ArchiveFolder);
  std::vector<std::string> entries;
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  for (const std::string& fileName : ArchiveNames(archiveFolder)) {
    std::string base = ArchiveBaseName(fileName);
    const std::string shownName = base + " " + std::string(kListedConfigName);
    ConfigEntry entry;
    try {
      entry = ReadConfigEntry(workspace.zip, archiveFolder / fileName, ListedConfigEntry(base));
    } catch (const platform::ZipError& failure) {
      // One damaged archive must not hide the others.
      workspace.messages.Show(failure.what());
      continue;
    }
    if (!entry.present) {
      continue;
    }
    if (!entry.bytes) {
      workspace.messages.Show(std::string(kRoutine) + "Error opening " + shownName);
      continue;
    }
    MemoryLines lines(*entry.bytes);
    const int count = GetAcftNames(lines, titles, panelLines);
    for (int k = 0; k < count; ++k) {
      if (lookup && titles[k] == title) {
        workspace.lookup.m_FolderTitleCount = count;
        workspace.lookup.m_SelTitleIndex = k;
        workspace.lookup.m_PanelLines = std::move(panelLines);
        mothballed.AddAll(entries);
        return base;
      }
      entries.push_back(titles[k]);
    }
    if (count == 0) {
      workspace.messages.Show(std::string(kRoutine) + "Unable to extract names from " + shownName);
    }
  }
  mothballed.AddAll(entries);
  return {};
}

int ExtractArchiveEntry(Workspace& workspace, std::string_view archivePath, std::string_view entryName,
                        std::uint64_t maxBytes) {
  platform::ZipArchive& zip = workspace.zip;
  const ZipCloser closer(zip);
  zip.OpenZip(workspace.drives.ToHost(archivePath), platform::ZipMode::Listing);
  const int index = zip.FindZipEntry(entryName);
  if (index < 0) {
    zip.CloseZip();
    return -1;
  }
  // An entry that cannot be written shows as a missing file to the caller. So does one that is no
  // file (a folder would stay behind as one) or declares more than the caller reads: its bytes would
  // be written out in full before the caller could refuse them.
  const platform::ZipEntryInfo info = zip.ZipEntry(index);
  if (!info.isFolder && !info.isLink && info.size <= maxBytes) {
    static_cast<void>(zip.ExtractZipEntry(index, workspace.drives.ToHost(workspace.settings.m_TempFolder)));
  }
  zip.EndZipEntry();
  zip.CloseZip();
  return 0;
}

std::optional<std::string> ReadArchiveConfig(Workspace& workspace, std::string_view archivePath,
                                             std::string_view folderName) {
  platform::ZipArchive& zip = workspace.zip;
  const ZipCloser closer(zip);
  zip.OpenZip(workspace.drives.ToHost(archivePath), platform::ZipMode::Listing);
  const int config = zip.FindZipEntry(ListedConfigEntry(folderName));
  std::optional<std::string> text;
  if (config >= 0) {
    text = zip.ReadZipEntry(config, kMaxConfigEntryBytes).value_or(std::string());
  }
  zip.CloseZip();
  return text;
}

}  // namespace avimor
