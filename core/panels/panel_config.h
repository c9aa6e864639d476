// The "panel.cfg" files: which panel an aircraft uses, what a panel file is, its gauges and
// comments, and the one form Avimor writes (the alias file the simulators read).
//
// Paths are full Windows-form paths; panel names are panel folders relative to the aircraft
// folder, ending with a backslash ("Glider\panel\"), compared without regard to case. A function
// that gives nothing (std::nullopt) could not open its file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths/paths.h"

namespace avimor {

inline constexpr std::string_view kPanelCfgName = "panel.cfg";
inline constexpr std::string_view kPanelBackupName = "panel.bak";

// What a panel file holds.
enum class PanelKind { kOwnPanel, kAlias, kNeither };

struct PanelBackup {
  PanelKind kind = PanelKind::kNeither;
  std::string aliasPanel;  // the panel name an alias backup names, with its final backslash
};

// The panel folder an aircraft brings along: its folder (ending with a backslash) + "panel", or
// "panel." + the panel value of the selected variation when that is not empty, + a backslash.
std::string OwnPanelFolder(std::string_view aircraftFolder, std::string_view panelValue);

// The name of the panel the aircraft uses, from its own panel.cfg: the alias's panel name, or
// the own panel folder relative to `aircraftFolder`. The path itself, unchanged, when the file
// cannot be opened or tells neither (such a value matches no panel name).
std::string ResolvePanel(const platform::DriveMap& drives, std::string_view ownPanelCfg,
                         std::string_view aircraftFolder);

// The panel file whose gauges `panelCfg` stands for: for an alias file, the panel.cfg of the panel
// it names (as the simulator follows it); for any other file, or an alias naming nothing, the file
// itself.
std::string GaugesPanelCfg(const platform::DriveMap& drives, std::string_view panelCfg,
                           std::string_view aircraftFolder);

// The kind by whichever whole-line header comes first: "[Window Titles]" an own panel,
// "[fltsim]" an alias, no header neither.
std::optional<PanelKind> ReadPanelKind(const platform::DriveMap& drives, std::string_view panelCfg);
// True for an own panel; false for an alias or a file with neither header.
std::optional<bool> IsPanelFile(const platform::DriveMap& drives, std::string_view panelCfg);

// A backup by its own, looser rule: the first line beginning "alias=" makes an alias (no
// "[fltsim]" needed), the first beginning "[Window Titles]" an own panel.
std::optional<PanelBackup> ReadPanelBackup(const platform::DriveMap& drives, std::string_view panelBak);

// The "//" lines, whole, in file order.
std::optional<std::vector<std::string>> ReadFileComments(const platform::DriveMap& drives,
                                                         std::string_view panelCfg);

// The gauge references of the lines that begin exactly "gauge", in file order: the text from
// the ninth character up to the first comma, empty when there is no comma.
std::optional<std::vector<std::string>> ReadGaugeNames(const platform::DriveMap& drives,
                                                       std::string_view panelCfg);

// Replaces the file by one holding "[fltsim]", CR LF, "alias=" and the panel name without its
// final backslash, with no line end after it. The new file is written and flushed beside the old
// one first; then `beforeReplacing` runs (a backup of the old file) and only when it succeeds is
// the new file put in place. A symbolic link in its place is replaced, not written through. False,
// with the old file as it was unless `beforeReplacing` moved it, when the file cannot be written:
// its folder is missing (it is never created), a folder stands in its place, it is read-only, the
// disk is full, or `beforeReplacing` failed.
bool WritePanelAlias(
    const platform::DriveMap& drives, std::string_view panelCfg, std::string_view panelName,
    const std::function<bool()>& beforeReplacing = [] { return true; });

// The message for a panel file that cannot be opened or created.
std::string ErrorOpeningText(std::string_view path);

}  // namespace avimor
