// The few lines Avimor reads from game launchers' own files to find more Wine prefixes.
#pragma once

#include <filesystem>
#include <vector>

namespace avimor {

// The "prefix:" values of a Lutris game configuration (YAML), a leading "~/" taken as the home
// folder; quoted or plain, in any section. Nothing when the file cannot be read.
std::vector<std::filesystem::path> LutrisPrefixes(const std::filesystem::path& gameConfig,
                                                  const std::filesystem::path& home);

// The "path" values of Steam's libraryfolders.vdf: the folders of its game libraries. Nothing
// when the file cannot be read.
std::vector<std::filesystem::path> SteamLibraryFolders(const std::filesystem::path& libraryFolders);

}  // namespace avimor
