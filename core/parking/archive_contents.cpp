/*
 * Turns an archive's entry list into a map keyed by unpacked name, then compares it with a
 * recorded folder tree in both directions. FirstDifference looks for recorded items the archive
 * lacks or holds differently, reading the files on disk for their CRCs; FirstMissingFile looks for
 * archived files the record lacks and needs no disk access.
 */
#include "core/parking/archive_contents.h"

#include <algorithm>
#include <set>

#include "core/parking/file_crc.h"
#include "core/text_compare.h"

namespace fs = std::filesystem;

namespace avimor {

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

std::string PlacedName(std::string_view entryName) {
  // A colon in second place marks a drive, so "C:\a\b" is searched from index 2 and gives "a\b". A
  // name of nothing but backslashes gives an empty result, which the listing skips.
  const std::size_t start = entryName.find_first_not_of('\\', entryName.find(':') == 1 ? 2 : 0);
  return start == std::string_view::npos ? std::string() : std::string(entryName.substr(start));
}

ArchiveContents ListArchiveContents(platform::ZipArchive& zip) {
  ArchiveContents contents;
  const int count = zip.ZipEntryCount();
  for (int i = 0; i < count; ++i) {
    const platform::ZipEntryInfo info = zip.ZipEntry(i);
    const std::string name = PlacedName(info.name);
    if (name.empty()) {
      continue;
    }
    // A later entry of the same name, in any capitals, replaces the values of the earlier one.
    contents[name] = ArchivedItem{info.isFolder, info.size, info.crc};
    // Walks up the parents: "a\b\c.cfg" marks "a\b", then "a".
    for (std::size_t at = name.rfind('\\'); at != std::string::npos && at > 0;
         at = name.rfind('\\', at - 1)) {
      contents[name.substr(0, at)].folder = true;
    }
  }
  return contents;
}

std::string FirstDifference(const fs::path& base, const FolderRecord& record, const ArchiveContents& contents,
                            const std::function<bool(std::size_t)>& fileChecked) {
  for (const std::string& folder : record.folders) {
    const auto found = contents.find(folder);
    if (found == contents.end() || !found->second.folder) {
      return folder;
    }
  }
  std::size_t checked = 0;
  for (const std::string& file : record.files) {
    const auto found = contents.find(file);
    // The size test comes first, so a file of another size is never read for its CRC. Each
    // recorded file found here needs its entry in fileSizes, as at() throws without one.
    if (found == contents.end() || found->second.folder || found->second.size != record.fileSizes.at(file)) {
      return file;
    }
    const std::optional<std::uint32_t> crc = FileCrc32(HostPath(base, file));
    if (!crc || *crc != found->second.crc) {
      return file;
    }
    if (fileChecked && !fileChecked(++checked)) {
      return file;
    }
  }
  return {};
}

std::string FirstMissingFile(const FolderRecord& record, const ArchiveContents& contents) {
  const std::set<std::string, NoCaseLess> files(record.files.begin(), record.files.end());
  // Goes in the map's name order, not the order of entries in the archive.
  for (const auto& [name, item] : contents) {
    if (!item.folder && !files.contains(name)) {
      return name;
    }
  }
  return {};
}

}  // namespace avimor
