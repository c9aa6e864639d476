// Comparing a folder tree on disk with the archive that holds it, file by file, by size and CRC-32.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/parking/folder_tree.h"
#include "platform/zip/zip.h"

namespace avimor {

struct ArchivedItem {
  bool folder = false;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
// By the name an entry is unpacked under (Windows form, without drive or leading backslashes), in
// any capitals, as unpacking matches names. Every folder above an entry counts as a folder of the
// archive, also when the archive has no entry of its own for it.
using ArchiveContents = std::map<std::string, ArchivedItem, NoCaseLess>;

// The name an entry is unpacked under: its stored name less any drive and leading backslashes.
std::string PlacedName(std::string_view entryName);

// What the open archive declares. Read it through first (VerifyAllEntries) for the sizes and CRCs
// to be those of its data.
ArchiveContents ListArchiveContents(platform::ZipArchive& zip);

// The first item of the recorded tree under `base` that the archive does not hold as it is (a file
// with another size or CRC-32 or none in the archive, a folder the archive does not have); empty
// when the archive holds every one. `fileChecked` runs after each file; when it answers false the
// check stops there and gives that file.
std::string FirstDifference(const std::filesystem::path& base, const FolderRecord& record,
                            const ArchiveContents& contents,
                            const std::function<bool(std::size_t checked)>& fileChecked = {});

// The first file of the archive that the recorded tree lacks; empty when it has them all.
std::string FirstMissingFile(const FolderRecord& record, const ArchiveContents& contents);

}  // namespace avimor
