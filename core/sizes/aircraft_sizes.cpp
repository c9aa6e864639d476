#include "core/sizes/aircraft_sizes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/archive_titles.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/windows_names.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/files/folder_names.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Deeper than any aircraft folder: a bound against a tree that never ends.
constexpr int kMaxDepth = 64;

std::uint64_t BlocksOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_blocks) * 512 : 0;
}

// How the file system an archive lies on holds files and folders, to count what its entries
// would take there rolled out.
struct Allocation {
  std::uint64_t block = 4096;  // a file takes whole blocks of this size
  std::uint64_t folder = 0;    // what a small folder takes
};

Allocation AllocationIn(const fs::path& folder) {
  Allocation allocation;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    allocation.block = info.st_blksize > 0 ? static_cast<std::uint64_t>(info.st_blksize) : allocation.block;
    // A file system that gives folders blocks gives a small one a single block; some give none.
    allocation.folder = info.st_blocks > 0 ? allocation.block : 0;
  }
  return allocation;
}

// The folders an entry's name lies in, and the entry itself when it is one.
void AddFolders(const platform::ZipEntryInfo& entry, std::set<std::string>& folders) {
  for (std::size_t end = entry.name.find('\\'); end != std::string::npos;
       end = entry.name.find('\\', end + 1)) {
    folders.insert(ToLowerAscii(entry.name.substr(0, end)));
  }
  if (entry.isFolder) {
    folders.insert(ToLowerAscii(entry.name));
  }
}

std::uint64_t TreeSize(const fs::path& path, int depth) {
  std::uint64_t bytes = BlocksOf(path);
  if (depth >= kMaxDepth) {
    return bytes;
  }
  // The kind comes with the names; the one stat an entry needs is its own blocks.
  if (const auto entries = platform::ListFolderNames(path)) {
    for (const platform::NamedEntry& entry : *entries) {
      bytes += entry.kind == platform::EntryKind::Folder ? TreeSize(path / entry.name, depth + 1)
                                                         : BlocksOf(path / entry.name);
    }
  }
  return bytes;
}

std::vector<std::string> TitlesOf(LineSource& lines) {
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  titles.resize(static_cast<std::size_t>(GetAcftNames(lines, titles, panelLines)));
  return titles;
}

// The titles of an aircraft folder, as the available list has them; nothing when it has no
// configuration file to read.
std::optional<std::vector<std::string>> FolderTitles(const platform::DriveMap& drives,
                                                     const std::string& folder) {
  FileLines file;
  if (!OpenTitleFile([&](std::string_view name) {
        return file.Open(drives.ToHost(folder + "\\" + std::string(name)));
      })) {
    return std::nullopt;
  }
  try {
    return TitlesOf(file);
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
}

// The archive's size on disk, what the open archive's entries declare they unpack to, and what
// they would take on disk.
AircraftSize SizeOfOpenArchive(platform::ZipArchive& zip, const fs::path& archive,
                               const Allocation& allocation) {
  std::uint64_t unpacked = 0;
  std::uint64_t unpackedOnDisk = 0;
  std::set<std::string> folders;
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const platform::ZipEntryInfo entry = zip.ZipEntry(i);
    AddFolders(entry, folders);
    if (!entry.isFolder) {
      unpacked += entry.size;
      unpackedOnDisk += (entry.size + allocation.block - 1) / allocation.block * allocation.block;
    }
  }
  unpackedOnDisk += folders.size() * allocation.folder;
  return AircraftSize{BlocksOf(archive), unpacked, unpackedOnDisk};
}

// Adds the aircraft folders of one aircraft root to `measured`, in listing order; false when `stop`
// was requested before the root was done.
bool MeasureAircraftRoot(const platform::DriveMap& drives, const std::string& root, bool withCsl,
                         SizeCache& cache, const std::stop_token& stop,
                         std::vector<SizedAircraft>& measured) {
  const fs::path host = drives.ToHost(root);
  const auto entries = host.empty() ? std::nullopt : platform::ListFolder(host);
  if (!entries) {
    return true;
  }
  for (const platform::FolderEntry& entry : *entries) {
    if (stop.stop_requested()) {
      return false;
    }
    std::error_code error;
    if (!entry.isFolder && !(entry.isLink && fs::is_directory(host / entry.name, error))) {
      continue;
    }
    // Only what the list lists: a row of a title stands for the k-th folder holding it.
    if (!IsWindowsFileName(entry.name) || (entry.name == kCslFolderName && !withCsl)) {
      continue;
    }
    auto titles = FolderTitles(drives, root + entry.name);
    if (!titles) {
      continue;
    }
    const fs::path folder = host / entry.name;
    const std::string stamp = ChangeStamp(folder);
    std::optional<AircraftSize> size = cache.Find(folder, stamp);
    if (!size) {
      size = AircraftSize{SizeOnDisk(folder), std::nullopt, std::nullopt};
      cache.Store(folder, stamp, *size);
    }
    measured.push_back({entry.name, std::move(*titles), *size});
  }
  return true;
}

}  // namespace

std::uint64_t SizeOnDisk(const fs::path& path) {
  return TreeSize(path, 0);
}

AircraftSize MeasureArchive(const fs::path& archive) {
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  const AircraftSize size = SizeOfOpenArchive(zip, archive, AllocationIn(archive.parent_path()));
  zip.Discard();
  return size;
}

std::vector<SizedAircraft> MeasureAircraftFolders(const platform::DriveMap& drives, const SimPaths& sim,
                                                  bool withCsl, SizeCache& cache,
                                                  const std::stop_token& stop) {
  std::vector<SizedAircraft> measured;
  for (const std::string& root : AircraftRoots(sim)) {
    if (!MeasureAircraftRoot(drives, root, withCsl, cache, stop, measured)) {
      break;
    }
  }
  return measured;
}

std::vector<SizedAircraft> MeasureArchives(const fs::path& archiveFolder, SizeCache& cache,
                                           const std::stop_token& stop) {
  std::vector<SizedAircraft> measured;
  const auto entries = archiveFolder.empty() ? std::nullopt : platform::ListFolder(archiveFolder);
  if (!entries) {
    return measured;
  }
  const Allocation allocation = AllocationIn(archiveFolder);
  for (const platform::FolderEntry& entry : *entries) {
    if (stop.stop_requested()) {
      break;
    }
    if (entry.isFolder || !IsArchiveFileName(entry.name)) {
      continue;
    }
    const fs::path archive = archiveFolder / entry.name;
    try {
      // One opening gives the titles and, unless the cache has it, the size.
      platform::ZipArchive zip;
      zip.OpenZip(archive, platform::ZipMode::Existing);
      std::optional<std::vector<std::string>> titles = ArchiveTitles(zip, entry.name);
      if (!titles) {
        zip.Discard();
        continue;
      }
      const std::string stamp = ChangeStamp(archive);
      std::optional<AircraftSize> size = cache.Find(archive, stamp);
      if (!size) {
        size = SizeOfOpenArchive(zip, archive, allocation);
        cache.Store(archive, stamp, *size);
      }
      zip.Discard();
      measured.push_back({entry.name, std::move(*titles), *size});
    } catch (const platform::FileError&) {
      // The mothballed list tells of an archive it cannot read.
    }
  }
  return measured;
}

std::vector<const SizedAircraft*> AircraftOfRows(const std::vector<SizedAircraft>& measured,
                                                 const std::vector<std::string>& rowTitles) {
  // Each title's holders in measuring order, a folder holding it twice counted twice; rows take
  // them one after the other.
  std::map<std::string_view, std::vector<const SizedAircraft*>> holders;
  for (const SizedAircraft& aircraft : measured) {
    for (const std::string& title : aircraft.titles) {
      holders[title].push_back(&aircraft);
    }
  }
  std::map<std::string_view, std::size_t> taken;
  std::vector<const SizedAircraft*> rows;
  rows.reserve(rowTitles.size());
  for (const std::string& title : rowTitles) {
    const auto found = holders.find(title);
    std::size_t& next = taken[title];
    rows.push_back(found != holders.end() && next < found->second.size() ? found->second[next++] : nullptr);
  }
  return rows;
}

SizeTotals TotalOf(const std::vector<const SizedAircraft*>& rows) {
  SizeTotals totals;
  std::set<const SizedAircraft*> counted;
  for (const SizedAircraft* aircraft : rows) {
    if (aircraft == nullptr || !counted.insert(aircraft).second) {
      continue;
    }
    const AircraftSize& size = aircraft->size;
    totals.onDisk += size.onDisk;
    totals.unpacked += size.unpacked.value_or(0);
    if (size.unpackedOnDisk) {
      totals.saved +=
          static_cast<std::int64_t>(*size.unpackedOnDisk) - static_cast<std::int64_t>(size.onDisk);
    }
  }
  return totals;
}

std::string SizeText(std::uint64_t bytes) {
  if (bytes < 1024) {
    return std::to_string(bytes) + " bytes";
  }
  constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit >= 2 ? "%.2f %s" : "%.1f %s", value, kUnits[unit]);
  return text;
}

std::string AircraftSizeText(const AircraftSize& size) {
  std::string text = SizeText(size.onDisk);
  if (size.unpacked) {
    text += ", unpacks to " + SizeText(*size.unpacked);
  }
  return text;
}

}  // namespace avimor
