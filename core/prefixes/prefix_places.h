// Where Wine prefixes are looked for: the home folder and the environment's prefix, given
// explicitly so that discovery and the settings file rule run the same on a test's folders.
#pragma once

#include <filesystem>

namespace avimor {

struct PrefixPlaces {
  std::filesystem::path home;
  // $WINEPREFIX as set; empty when it is not.
  std::filesystem::path winePrefix;

  // $HOME and $WINEPREFIX of this process.
  static PrefixPlaces FromEnvironment();
  // The prefix Avimor works on when nothing else is chosen: $WINEPREFIX, else ~/.wine.
  std::filesystem::path EnvironmentPrefix() const;
};

// The folder with its links resolved, for comparing two prefixes; made absolute and normal when
// it cannot be resolved (it does not exist).
std::filesystem::path CanonicalFolder(const std::filesystem::path& folder);

// True when the folder is a Wine prefix: it has a dosdevices folder and a system.reg.
bool IsWinePrefix(const std::filesystem::path& folder);

}  // namespace avimor
