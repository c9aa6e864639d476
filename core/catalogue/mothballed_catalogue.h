// The mothballed list: the titles held by the mothball archives of the current archive folder, and
// the way back from a title to its archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/lists/aircraft_list.h"
#include "core/workspace.h"

namespace avimor {

// The modes of GetZippedAcftNames.
inline constexpr int kZippedLookupMode = 10000;
inline constexpr int kZippedListMode = 10001;

// The most of an archive's configuration entry that is read. Real files are a few kilobytes and
// only the part before the "[forcefeedback]" marker counts.
inline constexpr std::size_t kMaxConfigEntryBytes = std::size_t{4} << 20;

// Empties `mothballed`, then goes through the "*.zip" files of m_Cur's archive folder in the order
// the file system lists them. An archive B.zip holds the aircraft folder B, whose configuration
// file is the entry B\aircraft.cfg (matched without regard to case); it is read in memory.
// List mode (any mode but kZippedLookupMode): adds every title of every archive; returns "".
// Lookup mode: returns B of the first archive holding `title` exactly (capitals count) and sets
// m_FolderTitleCount, m_SelTitleIndex and m_PanelLines; the list is left holding the titles met
// before the match. "" with the lookup fields untouched when no archive holds it.
// An archive without that entry is passed over; an entry that cannot be read, a file without
// titles and an archive the zip kit cannot read are each reported through the workspace's
// messages, and the other archives are still read.
std::string GetZippedAcftNames(Workspace& workspace, AircraftList& mothballed, int mode,
                               std::string_view title = {});

// Unpacks the entry named `entryName` (matched without regard to case) of the archive at the
// Windows-form path `archivePath` under m_TempFolder, keeping its folder part. Only a file entry
// declaring at most `maxBytes` is unpacked. 0 when the archive holds such an entry, whether or not
// it was written (the caller then finds no file); -1 when it holds none. Zip kit failures are
// thrown; the archive object is closed in every case.
int ExtractArchiveEntry(Workspace& workspace, std::string_view archivePath, std::string_view entryName,
                        std::uint64_t maxBytes);

// The text of the configuration entry B\aircraft.cfg (matched without regard to case) of the
// archive at the Windows-form path `archivePath` of aircraft folder B, `folderName`, read in memory
// up to kMaxConfigEntryBytes; nothing when the archive holds no such entry. Zip kit failures are
// thrown; the archive object is closed in every case.
std::optional<std::string> ReadArchiveConfig(Workspace& workspace, std::string_view archivePath,
                                             std::string_view folderName);

}  // namespace avimor
