#include "platform/paths/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace avimor::platform {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

fs::path XdgFolder(const VariableLookup& variable, const char* name, const fs::path& home,
                   const char* underHome) {
  if (const char* folder = variable(name); folder != nullptr && folder[0] == '/') {
    return folder;
  }
  return home.empty() ? fs::path() : home / underHome;
}

fs::path AccountHome() {
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && IsSet(user->pw_dir) ? fs::path(user->pw_dir) : fs::path();
}

}  // namespace

fs::path DefaultWinePrefix(const fs::path& home, const fs::path& winePrefix) {
  if (!winePrefix.empty()) {
    return winePrefix;
  }
  return home.empty() ? fs::path() : home / ".wine";
}

fs::path OrRootFolder(const fs::path& folder) {
  return folder.empty() ? fs::path("/") : folder;
}

EnvironmentFolders EnvironmentFolders::Read(const VariableLookup& variable, const fs::path& accountHome) {
  EnvironmentFolders folders;
  const char* home = variable("HOME");
  folders.home = IsSet(home) ? fs::path(home) : accountHome;
  if (const char* prefix = variable("WINEPREFIX"); IsSet(prefix)) {
    folders.winePrefix = prefix;
  }
  folders.configHome = XdgFolder(variable, "XDG_CONFIG_HOME", folders.home, ".config");
  folders.dataHome = XdgFolder(variable, "XDG_DATA_HOME", folders.home, ".local/share");
  folders.cacheHome = XdgFolder(variable, "XDG_CACHE_HOME", folders.home, ".cache");
  return folders;
}

EnvironmentFolders EnvironmentFolders::Current() {
  const char* home = std::getenv("HOME");
  // The user database is asked only when $HOME does not answer.
  return Read([](const char* name) { return std::getenv(name); }, IsSet(home) ? fs::path() : AccountHome());
}

}  // namespace avimor::platform
