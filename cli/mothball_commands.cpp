// Mothball and Roll Out from the terminal: the entry given is selected in its list, then the
// command runs as the window's button runs it.
#include <algorithm>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/sorted_list.h"
#include "core/parking/mothball.h"
#include "core/parking/rollout.h"

namespace avimor::cli {
namespace {

// Selects the entry with exactly this text; false when the list has none.
bool SelectEntry(SortedList& list, const std::string& text) {
  const auto& entries = list.Entries();
  const auto found = std::find(entries.begin(), entries.end(), text);
  if (found == entries.end()) {
    return false;
  }
  list.Select(static_cast<int>(found - entries.begin()));
  return true;
}

}  // namespace

int MothballCommand(Session& session) {
  Workspace& workspace = session.workspace();
  const std::string& entry = session.options().arguments[0];
  SortedList available;
  SortedList mothballed;
  ScanAvailableAcft(workspace, available);
  if (!SelectEntry(available, entry)) {
    return NotFound(session, entry, ListName::Available);
  }
  OnButtonMothball(workspace, available, mothballed);
  return 0;
}

int RollOutCommand(Session& session) {
  Workspace& workspace = session.workspace();
  const std::string& title = session.options().arguments[0];
  SortedList available;
  SortedList mothballed;
  GetZippedAcftNames(workspace, mothballed, kZippedListMode);
  if (!SelectEntry(mothballed, title)) {
    return NotFound(session, title, ListName::Mothballed);
  }
  OnButtonRollOut(workspace, available, mothballed);
  return 0;
}

}  // namespace avimor::cli
