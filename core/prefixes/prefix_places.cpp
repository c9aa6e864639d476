#include "core/prefixes/prefix_places.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace avimor {

PrefixPlaces PrefixPlaces::FromEnvironment() {
  PrefixPlaces places;
  if (const char* home = std::getenv("HOME"); home && *home) {
    places.home = home;
  }
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
    places.winePrefix = prefix;
  }
  return places;
}

fs::path PrefixPlaces::EnvironmentPrefix() const {
  if (!winePrefix.empty()) {
    return winePrefix;
  }
  return home.empty() ? fs::path() : home / ".wine";
}

fs::path CanonicalFolder(const fs::path& folder) {
  std::error_code error;
  fs::path canonical = fs::canonical(folder, error);
  if (!error) {
    return canonical;
  }
  const fs::path absolute = fs::absolute(folder, error);
  return (error ? folder : absolute).lexically_normal();
}

bool IsWinePrefix(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "dosdevices", error) && fs::is_regular_file(folder / "system.reg", error);
}

}  // namespace avimor
