/*
 * Finds own panels by a recursive walk that carries two forms of each folder: the host path, used
 * to list it, and the relative Windows-form name, used to build the path IsPanelFile opens and
 * recorded as the result.
 */
#include "core/panels/panel_scan.h"

#include "core/panels/panel_config.h"
#include "core/text_compare.h"
#include "platform/files/files.h"

namespace avimor {
namespace {

struct PanelWalk {
  const platform::DriveMap& drives;
  std::string_view aircraftFolder;
  std::vector<std::string> panels;

  // `relative` is the folder's path below the aircraft folder, empty or ending with a backslash.
  void Scan(const std::filesystem::path& hostFolder, const std::string& relative) {
    const auto entries = platform::ListFolder(hostFolder);
    if (!entries) {
      return;
    }
    for (const platform::FolderEntry& entry : *entries) {
      if (entry.isFolder) {
        // The added backslash keeps the name ready for joining: "Glider\" and "panel" give
        // "Glider\panel\".
        Scan(hostFolder / entry.name, relative + entry.name + '\\');
        continue;
      }
      if (!EqualsNoCase(entry.name, kPanelCfgName)) {
        continue;
      }
      const std::optional<bool> ownPanel =
          IsPanelFile(drives, std::string(aircraftFolder) + relative + entry.name);
      // Leaves only this folder's call; panels already found stay, and the caller's loop
      // continues.
      if (!ownPanel) {
        return;
      }
      if (*ownPanel) {
        panels.push_back(relative);
      }
    }
  }
};

}  // namespace

std::vector<std::string> ScanPanels(const platform::DriveMap& drives, std::string_view aircraftFolder) {
  const std::filesystem::path host = drives.ToHost(aircraftFolder);
  if (host.empty()) {
    return {};
  }
  PanelWalk walk{drives, aircraftFolder, {}};
  walk.Scan(host, "");
  // A member is not moved implicitly on return, so without the move the vector would be copied.
  return std::move(walk.panels);
}

}  // namespace avimor
