#include "core/panels/panel_users.h"

#include <algorithm>
#include <set>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/available_scan.h"
#include "core/panels/panel_config.h"
#include "core/parking/folder_tree.h"
#include "core/text_compare.h"

namespace avimor {

std::string PanelHolderFolder(std::string_view panelName) {
  return std::string(panelName.substr(0, panelName.find('\\')));
}

std::vector<PanelUser> PanelUsersOf(const Workspace& workspace, const std::string& root,
                                    const std::vector<std::string>& folders) {
  const auto packed = [&](std::string_view folder) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& candidate) { return EqualsNoCase(candidate, folder); });
  };
  const std::string& aircraftFolder = root;
  std::vector<PanelUser> users;
  ForEachAircraftFolderIn(
      workspace, root,
      [&](const std::string& folder, const std::vector<std::string>& titles,
          const std::vector<std::string>& panelLines) {
        if (packed(folder)) {
          return true;
        }
        for (std::size_t k = 0; k < titles.size(); ++k) {
          const std::string panelCfg =
              OwnPanelFolder(aircraftFolder + folder + "\\", PanelLineAt(panelLines, static_cast<int>(k))) +
              std::string(kPanelCfgName);
          if (ReadPanelKind(workspace.drives, panelCfg) != PanelKind::kAlias) {
            continue;
          }
          const std::string panel = ResolvePanel(workspace.drives, panelCfg, aircraftFolder);
          if (panel != panelCfg && packed(PanelHolderFolder(panel))) {
            users.push_back({titles[k], panel});
          }
        }
        return true;
      });
  return users;
}

std::vector<std::string> FoldersOfTitles(const Workspace& workspace, const std::string& root,
                                         const std::vector<std::string>& titles) {
  std::set<std::string> wanted(titles.begin(), titles.end());
  std::vector<std::string> folders;
  ForEachAircraftFolderIn(workspace, root,
                          [&](const std::string& folder, const std::vector<std::string>& folderTitles,
                              const std::vector<std::string>&) {
                            bool holds = false;
                            for (const std::string& title : folderTitles) {
                              holds = wanted.erase(title) != 0 || holds;
                            }
                            if (holds) {
                              folders.push_back(folder);
                            }
                            return !wanted.empty();
                          });
  return folders;
}

std::string PanelLossQuestion(const std::vector<PanelUser>& users) {
  std::string text;
  for (const PanelUser& user : users) {
    text += user.title + " uses the panel " + user.panel + ".\n";
  }
  return text +
         "Mothball packs that panel away with its aircraft: until it is rolled out again, the simulator "
         "shows no "
         "panel for " +
         (users.size() == 1 ? "that aircraft" : "these aircraft") + ".\n\nMothball anyway?";
}

std::string ArchiveHoldingPanel(const std::filesystem::path& archiveFolder, std::string_view panelName) {
  const std::string folder = PanelHolderFolder(panelName);
  return folder.empty() ? std::string() : ExistingName(archiveFolder, ArchiveFileName(folder));
}

}  // namespace avimor
