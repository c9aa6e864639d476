// What the Panels dialog does to files and lists: opening on an aircraft, choosing a panel,
// ASSIGN (with or without Backup Current) and Restore Previous. Each step takes what the dialog
// shows and gives what it shows next; the dialog only binds its widgets to the result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/outcome.h"
#include "platform/paths/paths.h"

namespace avimor {

inline constexpr std::string_view kNoPanelText = "No panel.";

// One showing's fixed inputs. Folders are Windows-form and end with a backslash.
struct PanelsInputs {
  const platform::DriveMap& drives;
  MessageSink& messages;
  std::string aircraftFolder;  // the current simulator's aircraft folder
  std::string ownPanelFolder;  // the selected aircraft's own panel folder
};

// After OpenPanels and RestorePreviousPanel a selected panel is a new choice: the dialog shows
// its picture and comments. After AssignPanel it keeps showing what it showed.
struct PanelsState {
  std::string currentPanel;  // the panel name the aircraft uses (may be an unresolved path)
  // Available Panels, as the scan found them; the list shows them sorted.
  std::vector<std::string> panels;
  std::optional<std::string> selectedPanel;  // the list's selection
  std::string panelText;                     // the Current Panel box
  std::string panelCfgPath;                  // what Show Gauges and Edit open
  bool gaugesAndEditEnabled = false;
  bool assignEnabled = true;  // ASSIGN and Backup Current
  bool restoreEnabled = false;
  bool assigned = false;  // the main view takes over the panel picture the dialog shows last
  // What the last step did. It made the selected panel a new choice, whose picture and comments
  // the dialog shows: OpenPanels and SelectPanel, and RestorePreviousPanel when it restored a
  // listed panel. It changed the aircraft's panel: AssignPanel and RestorePreviousPanel when they
  // did their work; the dialog then keeps the picture it shows for the main view.
  bool newSelection = false;
  bool panelChanged = false;
  // What ASSIGN or Restore Previous did: done, or refused with the message shown (a backup or
  // panel file that could not be written or removed leaves every file as it was).
  Outcome outcome = Outcome::Done();
};

// The dialog's opening: the scan, the current panel selected when listed ("No panel." when
// not), and Restore Previous on when the own panel folder's panel.bak can be read.
PanelsState OpenPanels(const PanelsInputs& inputs, std::string currentPanel);

// A choice in Available Panels: ASSIGN and Backup Current are on exactly while the chosen panel
// differs from the current one. The dialog then shows the panel's picture and comments.
PanelsState SelectPanel(const PanelsInputs& inputs, PanelsState shown, std::string panel);

// ASSIGN: the own panel.cfg becomes the alias file naming the selected panel. With
// `backupCurrent` the old panel.cfg becomes panel.bak first, except that an older panel.bak
// stays when there is no panel.cfg to move aside, or when it holds an own panel and panel.cfg is
// only an alias, so that own panel stays restorable. Nothing happens with no selection or while
// ASSIGN is off; a failure is shown and leaves the current panel as it was. No file outside the
// own panel folder is touched.
PanelsState AssignPanel(const PanelsInputs& inputs, PanelsState shown, bool backupCurrent);

// Restore Previous: panel.bak becomes the own panel.cfg again and the aircraft uses what it
// holds. A backup that cannot be read, or a panel.cfg that cannot be deleted, is shown and
// changes no file. When the restored panel is listed, the dialog shows it as a new selection.
PanelsState RestorePreviousPanel(const PanelsInputs& inputs, PanelsState shown);

}  // namespace avimor
