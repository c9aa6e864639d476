#include "core/prefixes/prefix_places.h"

#include <system_error>

#include "platform/paths/environment.h"

namespace fs = std::filesystem;

namespace avimor {

PrefixPlaces PrefixPlaces::FromEnvironment() {
  const platform::EnvironmentFolders environment = platform::EnvironmentFolders::Current();
  return {environment.home, environment.winePrefix};
}

fs::path PrefixPlaces::EnvironmentPrefix() const {
  return platform::DefaultWinePrefix(home, winePrefix);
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
