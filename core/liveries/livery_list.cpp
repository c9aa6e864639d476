#include "core/liveries/livery_list.h"

#include "core/catalogue/fltsim_sections.h"
#include "core/liveries/texture_folder.h"
#include "core/parking/folder_tree.h"

namespace avimor {

bool HoldsFolder(const std::filesystem::path& folder, std::string_view name) {
  const std::string existing = ExistingName(folder, name);
  std::error_code error;
  return !existing.empty() &&
         std::filesystem::is_directory(std::filesystem::symlink_status(folder / existing, error));
}

std::vector<Livery> ListLiveries(const std::filesystem::path& aircraftFolder, std::string_view cfgText) {
  std::vector<Livery> liveries;
  for (const FltsimSection& section : ReadFltsimSections(cfgText)) {
    const std::string folder = TextureFolderName(section.texture);
    liveries.push_back({section.number, section.title, folder, HoldsFolder(aircraftFolder, folder)});
  }
  return liveries;
}

}  // namespace avimor
