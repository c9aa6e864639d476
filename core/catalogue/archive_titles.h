// The titles an open mothball archive holds, read as the mothballed list reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip/zip.h"

namespace avimor {

// The titles of the archive file `fileName` (B.zip, holding B\aircraft.cfg), in file order;
// nothing when it lacks that entry. An entry that cannot be read gives no titles.
std::optional<std::vector<std::string>> ArchiveTitles(platform::ZipArchive& zip, std::string_view fileName);

}  // namespace avimor
