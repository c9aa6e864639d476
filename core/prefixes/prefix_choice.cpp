#include "core/prefixes/prefix_choice.h"

#include <string>
#include <system_error>

#include "core/prefixes/prefix_places.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {

fs::path PrefixChoiceFile(const fs::path& defaultSettingsFile) {
  return defaultSettingsFile.parent_path() / "wine-prefix";
}

std::optional<fs::path> ReadPrefixChoice(const fs::path& choiceFile) {
  platform::TextReader reader;
  std::string line;
  try {
    if (!reader.Open(choiceFile) || !reader.ReadLine(line) || line.empty()) {
      return std::nullopt;
    }
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
  return fs::path(line);
}

bool WritePrefixChoice(const fs::path& choiceFile, const fs::path& prefix) {
  return platform::MakeFolderPath(choiceFile.parent_path()) &&
         platform::WriteTextFile(choiceFile, {CanonicalFolder(prefix).string()});
}

fs::path WindowStartPrefix(const fs::path& choiceFile, const PrefixPlaces& places) {
  if (!places.winePrefix.empty()) {
    return places.winePrefix;
  }
  const std::optional<fs::path> remembered = ReadPrefixChoice(choiceFile);
  std::error_code error;
  if (remembered && remembered->is_absolute() && fs::is_directory(*remembered, error)) {
    return *remembered;
  }
  return places.EnvironmentPrefix();
}

}  // namespace avimor
