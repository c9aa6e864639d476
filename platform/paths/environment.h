// The folders the environment points Avimor to, read in this one place so that the settings, the
// data and the Wine prefix are always found from the same home folder.
#pragma once

#include <filesystem>
#include <functional>

namespace avimor::platform {

// What an environment variable holds; nullptr when it is not set.
using VariableLookup = std::function<const char*(const char* name)>;

// The prefix Wine itself works on: `winePrefix` ($WINEPREFIX), else `home`/.wine; empty when both
// are empty.
std::filesystem::path DefaultWinePrefix(const std::filesystem::path& home,
                                        const std::filesystem::path& winePrefix);

// `folder`, or the root folder when it is empty (there is no home at all): Avimor's own folders
// then go where a user cannot write rather than into the working folder a relative path names.
std::filesystem::path OrRootFolder(const std::filesystem::path& folder);

struct EnvironmentFolders {
  // $HOME, else the home folder the user database gives for the user; empty when neither has one.
  std::filesystem::path home;
  // $WINEPREFIX as set; empty when it is unset or empty.
  std::filesystem::path winePrefix;
  // The XDG base folders: the variable when it holds an absolute path (a relative one is invalid
  // and ignored, as the XDG base directory rules say), else their place in `home`; empty when
  // `home` is.
  std::filesystem::path configHome;  // $XDG_CONFIG_HOME, else ~/.config
  std::filesystem::path dataHome;    // $XDG_DATA_HOME, else ~/.local/share
  std::filesystem::path cacheHome;   // $XDG_CACHE_HOME, else ~/.cache

  std::filesystem::path WinePrefix() const { return DefaultWinePrefix(home, winePrefix); }

  // The folders that `variable` and, without $HOME, the user database's `accountHome` give.
  static EnvironmentFolders Read(const VariableLookup& variable, const std::filesystem::path& accountHome);
  // The folders of this process's environment as it is now.
  static EnvironmentFolders Current();
};

}  // namespace avimor::platform
