// The names Mothball and Roll Out would leave in an aircraft folder, checked before anything is
// written: a Windows program, the simulator included, must see every file under its own name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace avimor::platform {
class ZipArchive;
}

namespace avimor {

// Why the tree below base/folder cannot be mothballed as it is, or nothing when it can: two
// names in one folder that differ only in capitals (Windows sees one of them), or a name holding
// a backslash (Windows and the archive take it for a folder). Names are given relative to base,
// in Windows form. Links are not followed.
std::optional<std::string> FolderNameProblem(const std::filesystem::path& base, std::string_view folder);

// Why the open archive cannot be rolled out, or nothing when it can: two entries that would
// unpack to one file or folder, their names differing only in capitals or not at all (one would
// overwrite or merge into the other).
std::optional<std::string> ArchiveNameProblem(platform::ZipArchive& zip);

}  // namespace avimor
