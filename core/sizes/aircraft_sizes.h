// How much space each aircraft takes: an aircraft folder's size on disk, an archive's size and what
// it unpacks to. Measuring only reads, never follows a symbolic link, and may run on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/sizes/size_cache.h"
#include "platform/paths/paths.h"

namespace avimor {

// One aircraft folder or archive, with the list entries (titles) it stands for.
struct SizedAircraft {
  std::string name;                 // the folder's or the archive file's name
  std::vector<std::string> titles;  // in the order its configuration file gives them
  AircraftSize size;
};

// The bytes a tree takes on disk (the blocks its files and folders hold). A symbolic link counts
// as the link itself; what it points to is never measured.
std::uint64_t SizeOnDisk(const std::filesystem::path& path);

// The archive's size on disk, the sum of its entries' unpacked sizes and what they would take on
// disk rolled out into a folder of the same file system. Throws ZipError when the archive cannot
// be opened.
AircraftSize MeasureArchive(const std::filesystem::path& archive);

// Every aircraft folder of the simulator, root after root, that the available list lists (one
// holding an aircraft.cfg or aircraft.csl, the "CSL" folder only `withCsl`), in listing order,
// measured through the cache: a folder that has not changed since it was measured is not walked
// again. Once `stop` is requested, what has been measured is given without measuring the rest (a
// window that closes does not wait for ten thousand folders).
std::vector<SizedAircraft> MeasureAircraftFolders(const platform::DriveMap& drives, const SimPaths& sim,
                                                  bool withCsl, SizeCache& cache,
                                                  const std::stop_token& stop = {});

// Every archive of the archive folder holding its aircraft's aircraft.cfg, the same way. An
// archive that cannot be read is left out (the mothballed list reports it).
std::vector<SizedAircraft> MeasureArchives(const std::filesystem::path& archiveFolder, SizeCache& cache,
                                           const std::stop_token& stop = {});

// The folder or archive behind each row of a list, given the titles the rows stand for in list
// order: the k-th row of a title stands for the k-th folder or archive, in measuring order, that
// holds it, as the lists add each folder's titles in listing order and keep equal titles in the
// order added. So two folders of one title each give their own size. nullptr for a row that
// nothing measured holds.
std::vector<const SizedAircraft*> AircraftOfRows(const std::vector<SizedAircraft>& measured,
                                                 const std::vector<std::string>& rowTitles);

struct SizeTotals {
  std::uint64_t onDisk = 0;
  std::uint64_t unpacked = 0;
  // The space the archives save: what their files would take on disk rolled out less what the
  // archives take, both counted in the file system's blocks.
  std::int64_t saved = 0;
};
// The totals of the aircraft behind the rows: each folder or archive counted once, however many
// of its titles are rows.
SizeTotals TotalOf(const std::vector<const SizedAircraft*>& rows);

// A size for people: "512 bytes", "14.2 KB", "3.0 MB", "1.25 GB" (1 KB = 1024 bytes).
std::string SizeText(std::uint64_t bytes);
// The status bar's or the list's text for an aircraft: "12.3 MB" for a folder, "4.1 MB, unpacks to
// 9.8 MB" for an archive.
std::string AircraftSizeText(const AircraftSize& size);

}  // namespace avimor
