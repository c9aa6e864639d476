// Which aircraft use a panel that lives in another aircraft's folder (through an alias file), so
// that packing that folder away would leave them without a panel.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/workspace.h"

namespace avimor {

struct PanelUser {
  std::string title;  // the aircraft that uses the panel
  std::string panel;  // the panel name its alias names, such as "Trainer\panel\"
};

// The aircraft folder a panel name lies in: its first part ("Trainer" for "Trainer\panel\").
std::string PanelHolderFolder(std::string_view panelName);

// The titles of the aircraft root `root`, outside `folders`, whose panel is an alias naming a panel
// inside one of `folders` (aircraft folder names of that root, compared without regard to case), in
// listing order. Panel names are relative to the root, so an alias reaches only its own root.
std::vector<PanelUser> PanelUsersOf(const Workspace& workspace, const std::string& root,
                                    const std::vector<std::string>& folders);

// The folders of the aircraft root `root` that hold `titles` (each title's first folder in listing
// order, as Mothball finds it), in one pass over its aircraft folders; a title no folder holds adds
// none.
std::vector<std::string> FoldersOfTitles(const Workspace& workspace, const std::string& root,
                                         const std::vector<std::string>& titles);

// The question asked before a Mothball that would leave `users` without their panel.
std::string PanelLossQuestion(const std::vector<PanelUser>& users);

// The archive in `archiveFolder` that holds the aircraft folder of `panelName` (Mothball's archive,
// named after that folder, in any capitals); empty when there is none.
std::string ArchiveHoldingPanel(const std::filesystem::path& archiveFolder, std::string_view panelName);

}  // namespace avimor
