#include "core/sizes/aircraft_sizes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/memory_lines.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/files/folder_names.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kArchiveExtension = ".zip";
// Deeper than any aircraft folder: a bound against a tree that never ends.
constexpr int kMaxDepth = 64;

std::uint64_t BlocksOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_blocks) * 512 : 0;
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
  if (!file.Open(drives.ToHost(folder + "\\aircraft.cfg")) &&
      !file.Open(drives.ToHost(folder + "\\aircraft.csl"))) {
    return std::nullopt;
  }
  try {
    return TitlesOf(file);
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
}

// The titles of the open archive as the mothballed list has them; nothing when it lacks its
// configuration entry.
std::optional<std::vector<std::string>> ArchiveTitles(platform::ZipArchive& zip,
                                                      const std::string& fileName) {
  const std::string base = fileName.substr(0, fileName.size() - kArchiveExtension.size());
  const int config = zip.FindZipEntry(base + "\\aircraft.cfg");
  if (config < 0) {
    return std::nullopt;
  }
  const std::string text = zip.ReadZipEntry(config, kMaxConfigEntryBytes).value_or(std::string());
  MemoryLines lines(text);
  return TitlesOf(lines);
}

// The archive's own bytes and what the open archive's entries declare they unpack to.
AircraftSize SizeOfOpenArchive(platform::ZipArchive& zip, const fs::path& archive) {
  std::uint64_t unpacked = 0;
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    unpacked += zip.ZipEntry(i).size;
  }
  std::error_code error;
  const std::uintmax_t bytes = fs::file_size(archive, error);
  return AircraftSize{error ? 0 : static_cast<std::uint64_t>(bytes), unpacked};
}

}  // namespace

std::uint64_t SizeOnDisk(const fs::path& path) {
  return TreeSize(path, 0);
}

AircraftSize MeasureArchive(const fs::path& archive) {
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  const AircraftSize size = SizeOfOpenArchive(zip, archive);
  zip.Discard();
  return size;
}

std::vector<SizedAircraft> MeasureAircraftFolders(const platform::DriveMap& drives, const SimPaths& sim,
                                                  SizeCache& cache) {
  std::vector<SizedAircraft> measured;
  const fs::path host = drives.ToHost(sim.m_AircraftFolder);
  const auto entries = host.empty() ? std::nullopt : platform::ListFolder(host);
  if (!entries) {
    return measured;
  }
  for (const platform::FolderEntry& entry : *entries) {
    std::error_code error;
    if (!entry.isFolder && !(entry.isLink && fs::is_directory(host / entry.name, error))) {
      continue;
    }
    auto titles = FolderTitles(drives, sim.m_AircraftFolder + entry.name);
    if (!titles) {
      continue;
    }
    const fs::path folder = host / entry.name;
    const std::string stamp = ChangeStamp(folder);
    std::optional<AircraftSize> size = cache.Find(folder, stamp);
    if (!size) {
      size = AircraftSize{SizeOnDisk(folder), std::nullopt};
      cache.Store(folder, stamp, *size);
    }
    measured.push_back({entry.name, std::move(*titles), *size});
  }
  return measured;
}

std::vector<SizedAircraft> MeasureArchives(const fs::path& archiveFolder, SizeCache& cache) {
  std::vector<SizedAircraft> measured;
  const auto entries = archiveFolder.empty() ? std::nullopt : platform::ListFolder(archiveFolder);
  if (!entries) {
    return measured;
  }
  for (const platform::FolderEntry& entry : *entries) {
    const std::string extension = fs::path(entry.name).extension().string();
    if (entry.isFolder || !EqualsNoCase(extension, kArchiveExtension)) {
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
        size = SizeOfOpenArchive(zip, archive);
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

const SizedAircraft* AircraftOfTitle(const std::vector<SizedAircraft>& measured, std::string_view title) {
  const auto found = std::find_if(measured.begin(), measured.end(), [&](const SizedAircraft& aircraft) {
    return std::find(aircraft.titles.begin(), aircraft.titles.end(), title) != aircraft.titles.end();
  });
  return found == measured.end() ? nullptr : &*found;
}

std::optional<AircraftSize> SizeOfTitle(const std::vector<SizedAircraft>& measured, std::string_view title) {
  const SizedAircraft* aircraft = AircraftOfTitle(measured, title);
  return aircraft != nullptr ? std::optional(aircraft->size) : std::nullopt;
}

std::int64_t SpaceSaved(const std::vector<SizedAircraft>& archives) {
  std::int64_t saved = 0;
  for (const SizedAircraft& archive : archives) {
    saved += static_cast<std::int64_t>(archive.size.unpacked.value_or(archive.size.onDisk)) -
             static_cast<std::int64_t>(archive.size.onDisk);
  }
  return saved;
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
