// The Wine prefix chosen in the window, remembered across starts in a small file of Avimor's own
// beside the default settings file ($XDG_CONFIG_HOME/avimor/wine-prefix).
#pragma once

#include <filesystem>
#include <optional>

#include "core/prefixes/prefix_places.h"

namespace avimor {

std::filesystem::path PrefixChoiceFile(const std::filesystem::path& defaultSettingsFile);

// The remembered prefix; nothing when none is remembered or the file cannot be read.
std::optional<std::filesystem::path> ReadPrefixChoice(const std::filesystem::path& choiceFile);

// Remembers the prefix, replacing the file through a synced temporary file so that a crash
// leaves the old choice or the new one. False when it cannot be written.
bool WritePrefixChoice(const std::filesystem::path& choiceFile, const std::filesystem::path& prefix);

// The prefix the window starts on: $WINEPREFIX when it is set, as for Wine itself and avimor-cli;
// else the remembered one while it is still a folder; else ~/.wine. So a desktop entry or a
// terminal that names a prefix always gets it, and a plain start gets the last one chosen.
std::filesystem::path WindowStartPrefix(const std::filesystem::path& choiceFile, const PrefixPlaces& places);

}  // namespace avimor
