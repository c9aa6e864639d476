// The catalogue commands: the available and mothballed lists and the lookups behind them.
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/sorted_list.h"

namespace avimor::cli {
namespace {

void PrintList(const SortedList& list) {
  for (const std::string& entry : list.Entries()) {
    PrintLine(entry);
  }
}

void PrintLookup(const std::string& name, const LookupFields& lookup) {
  PrintLine(name + '\t' + std::to_string(lookup.m_FolderTitleCount) + '\t' +
            std::to_string(lookup.m_SelTitleIndex));
}

}  // namespace

int AvailableCommand(Session& session) {
  SortedList available;
  ScanAvailableAcft(session.workspace(), available);
  PrintList(available);
  return 0;
}

int MothballedCommand(Session& session) {
  SortedList mothballed;
  GetZippedAcftNames(session.workspace(), mothballed, kZippedListMode);
  PrintList(mothballed);
  return 0;
}

// A lookup that finds nothing is told the way Mothball tells it, and fails the command.
int FolderCommand(Session& session) {
  const std::string title =
      StripMultiPrefix(session.options().arguments[0], session.settings().m_ShowMultiple);
  const auto folder = FindAcftFolder(session.workspace(), title);
  if (!folder) {
    return NotFound(session, title, ListName::Available);
  }
  PrintLookup(*folder, session.workspace().lookup);
  return 0;
}

int ArchiveCommand(Session& session) {
  const std::string& title = session.options().arguments[0];
  SortedList mothballed;
  const std::string base = GetZippedAcftNames(session.workspace(), mothballed, kZippedLookupMode, title);
  if (base.empty()) {
    return NotFound(session, title, ListName::Mothballed);
  }
  PrintLookup(base, session.workspace().lookup);
  return 0;
}

}  // namespace avimor::cli
