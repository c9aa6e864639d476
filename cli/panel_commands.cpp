// The panel commands: the panel an aircraft uses, the Available Panels with their gauges and
// comments, and the Panels dialog's ASSIGN and Restore Previous.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "cli/entry_names.h"
#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/available_scan.h"
#include "core/lists/sorted_list.h"
#include "core/panels/panel_assignment.h"
#include "core/panels/panel_config.h"
#include "core/panels/panel_scan.h"
#include "core/text_compare.h"

namespace avimor::cli {
namespace {

constexpr std::string_view kNoBackupOption = "--no-backup";

// The Panels dialog's inputs for the aircraft of an available entry, as the main view makes them.
struct AircraftPanels {
  PanelsInputs inputs;
  std::string currentPanel;
};

// Finds the aircraft of the first argument; a title in no folder is told as Mothball tells it.
std::optional<AircraftPanels> FindAircraftPanels(Session& session) {
  const std::string title = StripMultiPrefix(AvailableEntryNamed(session, session.options().arguments[0]),
                                             session.settings().m_ShowMultiple);
  const std::optional<std::string> folder = FindAcftFolder(session.workspace(), title);
  if (!folder) {
    NotFound(session, title, ListName::Available);
    return std::nullopt;
  }
  const LookupFields& lookup = session.workspace().lookup;
  const std::string& aircraftFolder = lookup.m_AircraftRoot;
  std::string ownPanelFolder = OwnPanelFolder(aircraftFolder + *folder + '\\',
                                              PanelLineAt(lookup.m_PanelLines, lookup.m_SelTitleIndex));
  std::string currentPanel =
      ResolvePanel(session.drives(), ownPanelFolder + std::string(kPanelCfgName), aircraftFolder);
  return AircraftPanels{{session.drives(), session.messages(), aircraftFolder, std::move(ownPanelFolder)},
                        std::move(currentPanel)};
}

void PrintSorted(const std::vector<std::string>& items) {
  SortedList list;
  for (const std::string& item : items) {
    list.Add(item);
  }
  for (const std::string& item : list.Entries()) {
    PrintLine(item);
  }
}

std::string PanelCfgOf(Session& session, const std::string& panel) {
  return session.settings().m_Cur.m_AircraftFolder + panel + std::string(kPanelCfgName);
}

}  // namespace

// As the Panels dialog's Current Panel box: a panel that Available Panels does not list is no panel.
int PanelCommand(Session& session) {
  const auto aircraft = FindAircraftPanels(session);
  if (!aircraft) {
    return 1;
  }
  if (!OpenPanels(aircraft->inputs, aircraft->currentPanel).selectedPanel) {
    std::fprintf(stderr, "%s\n", kNoPanelText.data());
    return 1;
  }
  PrintLine(aircraft->currentPanel);
  return 0;
}

int PanelsCommand(Session& session) {
  PrintSorted(ScanPanels(session.drives(), session.settings().m_Cur.m_AircraftFolder));
  return 0;
}

// The gauges dialog's list: sorted without regard to case, equal entries all shown.
int GaugesCommand(Session& session) {
  const std::string path = PanelCfgOf(session, session.options().arguments[0]);
  const auto gauges = ReadGaugeNames(session.drives(), path);
  if (!gauges) {
    session.messages().Show(ErrorOpeningText(path));
    return 1;
  }
  PrintSorted(*gauges);
  return 0;
}

// The File Comments list, in file order.
int CommentsCommand(Session& session) {
  const std::string path = PanelCfgOf(session, session.options().arguments[0]);
  const auto comments = ReadFileComments(session.drives(), path);
  if (!comments) {
    session.messages().Show(ErrorOpeningText(path));
    return 1;
  }
  for (const std::string& comment : *comments) {
    PrintLine(comment);
  }
  return 0;
}

// As the dialog does it: PANEL is chosen among the Available Panels, then ASSIGN pressed with
// Backup Current checked unless --no-backup. A panel the aircraft uses already is left as it is.
int AssignCommand(Session& session) {
  const auto& arguments = session.options().arguments;
  if (arguments.size() == 3 && arguments[2] != kNoBackupOption) {
    return WrongUse(session);
  }
  const auto aircraft = FindAircraftPanels(session);
  if (!aircraft) {
    return 1;
  }
  PanelsState state = OpenPanels(aircraft->inputs, aircraft->currentPanel);
  const auto listed = std::find_if(state.panels.begin(), state.panels.end(), [&](const std::string& panel) {
    return EqualsNoCase(panel, arguments[1]);
  });
  if (listed == state.panels.end()) {
    std::fprintf(stderr, "avimor-cli: %s is not in Available Panels\n", arguments[1].c_str());
    return WrongUse(session);
  }
  std::string panel = *listed;
  state = SelectPanel(aircraft->inputs, std::move(state), std::move(panel));
  return session.StatusOf(AssignPanel(aircraft->inputs, std::move(state), arguments.size() < 3).outcome);
}

int RestoreCommand(Session& session) {
  const auto aircraft = FindAircraftPanels(session);
  if (!aircraft) {
    return 1;
  }
  return session.StatusOf(
      RestorePreviousPanel(aircraft->inputs, OpenPanels(aircraft->inputs, aircraft->currentPanel)).outcome);
}

}  // namespace avimor::cli
