#include "core/catalogue/listed_config.h"

#include "core/text_compare.h"

namespace avimor {

std::string ListedConfigEntry(std::string_view base) {
  return std::string(base) + '\\' + std::string(kListedConfigName);
}

bool IsListedConfig(std::string_view relative) {
  return EqualsNoCase(relative, kListedConfigName);
}

std::string UnlistedFolderProblem(std::string_view folder) {
  const std::string name(folder);
  return name + " holds no aircraft.cfg of its own. The mothballed list shows only the archives whose " +
         "folder holds one, so once mothballed " + name +
         " would be in neither list and could never be rolled out.";
}

}  // namespace avimor
