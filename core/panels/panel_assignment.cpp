#include "core/panels/panel_assignment.h"

#include <algorithm>
#include <filesystem>

#include "core/lists/sorted_list.h"
#include "core/panels/panel_config.h"
#include "core/panels/panel_scan.h"
#include "core/parking/folder_claim.h"
#include "core/text_compare.h"
#include "platform/files/files.h"

namespace avimor {
namespace {

namespace fs = std::filesystem;

std::string OwnPanelCfg(const PanelsInputs& inputs) {
  return inputs.ownPanelFolder + std::string(kPanelCfgName);
}

std::string OwnPanelBackup(const PanelsInputs& inputs) {
  return inputs.ownPanelFolder + std::string(kPanelBackupName);
}

bool ExistsOnHost(const fs::path& host) {
  std::error_code error;
  return fs::exists(fs::symlink_status(host, error));
}

bool CanOpenForReading(const platform::DriveMap& drives, std::string_view path) {
  const fs::path host = drives.ToHost(path);
  platform::TextReader reader;
  return !host.empty() && reader.Open(host);
}

// The aircraft's folder name: the own panel folder's first part below the aircraft folder.
std::string AircraftFolderName(const PanelsInputs& inputs) {
  std::string_view own = inputs.ownPanelFolder;
  own.remove_prefix(std::min(inputs.aircraftFolder.size(), own.size()));
  return std::string(own.substr(0, own.find('\\')));
}

// Held for the whole of ASSIGN or Restore Previous, as Mothball holds it for its whole run: a
// Mothball, Roll Out or panel change of the same aircraft in another Avimor refuses meanwhile,
// and this one refuses while another holds it.
FolderClaim ClaimAircraftFolder(const PanelsInputs& inputs, std::string_view work) {
  const std::string folder = AircraftFolderName(inputs);
  return FolderClaim(inputs.drives.ToHost(inputs.aircraftFolder), folder, std::string(work) + folder);
}

// The item the sorted Available Panels list selects for a text: the first, in the list's order,
// that begins with it without regard to case.
std::optional<std::string> FirstPanelStartingWith(const std::vector<std::string>& panels,
                                                  std::string_view text) {
  SortedList list;
  for (const std::string& panel : panels) {
    list.Add(panel);
  }
  const int index = list.FindPrefix(text);
  return index < 0 ? std::nullopt : std::optional(list.Text(index));
}

// Whether the older backup must stay: replacing an own panel by an alias, or by nothing at all,
// would lose that panel for good.
bool KeepsOlderBackup(const PanelsInputs& inputs, const fs::path& cfg) {
  if (!ExistsOnHost(cfg)) {
    return true;
  }
  const std::optional<PanelBackup> backup = ReadPanelBackup(inputs.drives, OwnPanelBackup(inputs));
  return backup && backup->kind == PanelKind::kOwnPanel &&
         ReadPanelKind(inputs.drives, OwnPanelCfg(inputs)) == PanelKind::kAlias;
}

// Moves the own panel.cfg aside as panel.bak, replacing an older backup unless that one must
// stay. False when panel.cfg is still in place afterwards (a read-only backup in the way), so
// writing the alias would destroy it unbacked.
bool BackUpOwnPanelCfg(const PanelsInputs& inputs) {
  const fs::path cfg = inputs.drives.ToHost(OwnPanelCfg(inputs));
  if (KeepsOlderBackup(inputs, cfg)) {
    return true;
  }
  const fs::path bak = inputs.drives.ToHost(OwnPanelBackup(inputs));
  platform::DeleteFile(bak);  // a missing backup is no error
  platform::RenamePath(cfg, bak);
  return !ExistsOnHost(cfg);
}

// The list refilled after a step, with the current panel selected as the dialog selects it.
void Rescan(const PanelsInputs& inputs, PanelsState& state) {
  state.panels = ScanPanels(inputs.drives, inputs.aircraftFolder);
  state.selectedPanel = FirstPanelStartingWith(state.panels, state.currentPanel);
}

}  // namespace

PanelsState OpenPanels(const PanelsInputs& inputs, std::string currentPanel) {
  PanelsState state;
  state.currentPanel = std::move(currentPanel);
  Rescan(inputs, state);
  if (std::optional<std::string> panel = state.selectedPanel) {
    state = SelectPanel(inputs, std::move(state), std::move(*panel));
  } else {
    state.panelText = kNoPanelText;
  }
  state.restoreEnabled = CanOpenForReading(inputs.drives, OwnPanelBackup(inputs));
  return state;
}

PanelsState SelectPanel(const PanelsInputs& inputs, PanelsState shown, std::string panel) {
  shown.panelCfgPath = inputs.aircraftFolder + panel + std::string(kPanelCfgName);
  shown.assignEnabled = !EqualsNoCase(panel, shown.currentPanel);
  shown.gaugesAndEditEnabled = true;
  shown.newSelection = true;
  shown.panelChanged = false;
  shown.panelText = panel;
  shown.selectedPanel = std::move(panel);
  return shown;
}

PanelsState AssignPanel(const PanelsInputs& inputs, PanelsState shown, bool backupCurrent) {
  shown.newSelection = false;
  shown.panelChanged = false;
  if (!shown.selectedPanel || !shown.assignEnabled) {
    shown.outcome = Outcome::Done();  // nothing to change: no choice, or the panel already in use
    return shown;
  }
  const FolderClaim claim = ClaimAircraftFolder(inputs, "assigning " + *shown.selectedPanel + " to ");
  if (!claim.Held()) {
    shown.outcome = ShowRefusal(inputs.messages, claim.Refusal("ASSIGN has changed nothing."));
    return shown;
  }
  const std::string target = OwnPanelCfg(inputs);
  shown.panelCfgPath = target;
  bool backupFailed = false;
  const bool written = WritePanelAlias(inputs.drives, target, *shown.selectedPanel, [&] {
    if (!backupCurrent) {
      return true;
    }
    backupFailed = !BackUpOwnPanelCfg(inputs);
    // Made: Restore can bring it back whether or not the alias then takes its place.
    shown.restoreEnabled = shown.restoreEnabled || !backupFailed;
    return !backupFailed;
  });
  if (backupFailed) {
    shown.outcome = ShowRefusal(inputs.messages, ErrorOpeningText(OwnPanelBackup(inputs)));
    return shown;
  }
  if (!written) {
    shown.outcome = ShowRefusal(inputs.messages, ErrorOpeningText(target));
    return shown;
  }
  shown.currentPanel = *shown.selectedPanel;
  Rescan(inputs, shown);
  shown.assignEnabled = false;
  shown.assigned = true;
  shown.panelChanged = true;
  shown.outcome = Outcome::Done();
  return shown;
}

PanelsState RestorePreviousPanel(const PanelsInputs& inputs, PanelsState shown) {
  shown.newSelection = false;
  shown.panelChanged = false;
  const FolderClaim claim = ClaimAircraftFolder(inputs, "restoring the previous panel of ");
  if (!claim.Held()) {
    shown.outcome = ShowRefusal(inputs.messages, claim.Refusal("Restore Previous has changed nothing."));
    return shown;
  }
  const std::string backupPath = OwnPanelBackup(inputs);
  const std::optional<PanelBackup> backup = ReadPanelBackup(inputs.drives, backupPath);
  if (!backup) {
    shown.outcome = ShowRefusal(inputs.messages, ErrorOpeningText(backupPath));
    shown.restoreEnabled = false;
    return shown;
  }
  const std::string cfgPath = OwnPanelCfg(inputs);
  const fs::path cfg = inputs.drives.ToHost(cfgPath);
  platform::DeleteFile(cfg);  // a missing panel.cfg is no error
  if (ExistsOnHost(cfg)) {
    shown.outcome = ShowRefusal(inputs.messages, ErrorOpeningText(cfgPath));
    return shown;
  }
  shown.panelCfgPath = cfgPath;
  shown.restoreEnabled = false;
  shown.panels = ScanPanels(inputs.drives, inputs.aircraftFolder);
  const std::string ownPanel =
      inputs.ownPanelFolder.substr(std::min(inputs.aircraftFolder.size(), inputs.ownPanelFolder.size()));
  shown.currentPanel = ownPanel;
  if (backup->kind == PanelKind::kAlias) {
    shown.currentPanel = backup->aliasPanel;
  } else if (backup->kind == PanelKind::kOwnPanel) {
    shown.panels.push_back(ownPanel);
  }
  platform::RenamePath(inputs.drives.ToHost(backupPath), cfg);
  shown.panelText = shown.currentPanel;
  shown.selectedPanel = FirstPanelStartingWith(shown.panels, shown.currentPanel);
  if (std::optional<std::string> panel = shown.selectedPanel) {
    shown = SelectPanel(inputs, std::move(shown), std::move(*panel));
  }
  shown.assigned = true;
  shown.panelChanged = true;
  shown.outcome = Outcome::Done();
  return shown;
}

}  // namespace avimor
