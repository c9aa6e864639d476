// The catalogue commands: the available and mothballed lists and the lookups behind them.
#include <optional>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "cli/list_options.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/filter/title_filter.h"
#include "core/lists/sorted_list.h"

namespace avimor::cli {
namespace {

// The list as the window shows it with the filter field holding `filter`.
void PrintList(Session& session, const SortedList& list, const ListOptions& options) {
  for (const int index : MatchingEntries(list, options.filter, session.settings().m_ShowMultiple)) {
    PrintLine(list.Text(index));
  }
}

// The list command's options; nothing, with the usage line shown, for a wrong use.
std::optional<ListOptions> ListCommandOptions(Session& session) {
  auto options = ParseListOptions(session.options().arguments);
  if (!options) {
    WrongUse(*FindCommand(session.options().command));
  }
  return options;
}

void PrintLookup(const std::string& name, const LookupFields& lookup) {
  PrintLine(name + '\t' + std::to_string(lookup.m_FolderTitleCount) + '\t' +
            std::to_string(lookup.m_SelTitleIndex));
}

}  // namespace

int AvailableCommand(Session& session) {
  const auto options = ListCommandOptions(session);
  if (!options) {
    return 2;
  }
  SortedList available;
  ScanAvailableAcft(session.workspace(), available);
  PrintList(session, available, *options);
  return 0;
}

int MothballedCommand(Session& session) {
  const auto options = ListCommandOptions(session);
  if (!options) {
    return 2;
  }
  SortedList mothballed;
  GetZippedAcftNames(session.workspace(), mothballed, kZippedListMode);
  PrintList(session, mothballed, *options);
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
