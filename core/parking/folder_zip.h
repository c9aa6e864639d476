// Putting a folder of an aircraft into a zip archive as Mothball packs it: each entry under its
// name relative to the base, folders with their own entries.
#pragma once

#include <filesystem>
#include <string>

#include "platform/zip/zip.h"

namespace avimor {

// Adds the files of base/folder in enumeration order, then each subfolder's entry followed by its
// own entries (not the entry of the folder itself). False, with `failed` set, at the first item the
// kit cannot take.
bool AddFolderToZip(platform::ZipArchive& zip, const std::filesystem::path& base, const std::string& folder,
                    std::string& failed);

}  // namespace avimor
