// What an aircraft's files are called: its mothballed archive "B.zip", and the configuration file
// of its folder that the lists read titles from ("aircraft.cfg", else "aircraft.csl"). The
// catalogue, the sizes, the check and Install all name these files through here.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/catalogue/listed_config.h"

namespace avimor {

inline constexpr std::string_view kArchiveExtension = ".zip";
// The configuration file of a folder that holds no aircraft.cfg, as the CSL library.
inline constexpr std::string_view kLibraryConfigName = "aircraft.csl";
// The files a folder's titles are read from, in the order they are tried: the first that opens.
inline constexpr std::array<std::string_view, 2> kTitleFileNames = {kListedConfigName, kLibraryConfigName};
// Both names have this length, so a configuration file's path less it is the aircraft folder.
inline constexpr std::size_t kTitleFileNameLength = kListedConfigName.size();
static_assert(kLibraryConfigName.size() == kTitleFileNameLength);

// The archive a folder is mothballed to: "B" gives "B.zip".
std::string ArchiveFileName(std::string_view base);
// The folder an archive holds, its file name less the extension: "B.zip" gives "B". `fileName`
// must be an archive name.
std::string ArchiveBaseName(std::string_view fileName);
// True when `name` is an archive's file name: something before ".zip", in any capitals.
bool IsArchiveFileName(std::string_view name);
// True when `name` is one of kTitleFileNames, in any capitals.
bool IsTitleFileName(std::string_view name);

// Which file holds a folder's titles: `open` is given each of kTitleFileNames in turn until it
// opens one (true); false when it opens none.
template <class Open>
bool OpenTitleFile(Open&& open) {
  return std::any_of(kTitleFileNames.begin(), kTitleFileNames.end(), open);
}

}  // namespace avimor
