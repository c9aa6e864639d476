// The catalogue commands: the available and mothballed lists and the lookups behind them.
#include <optional>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "cli/entry_names.h"
#include "cli/list_options.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/filter/title_filter.h"
#include "core/lists/sorted_list.h"
#include "core/shown_text.h"
#include "core/sizes/aircraft_sizes.h"

namespace avimor::cli {
namespace {

std::string Bytes(std::uint64_t bytes) {
  return '\t' + std::to_string(bytes);
}

// The titles the list's rows stand for, in list order.
std::vector<std::string> RowTitles(const SortedList& list, bool multiple) {
  std::vector<std::string> titles;
  for (const std::string& entry : list.Entries()) {
    titles.push_back(StripMultiPrefix(entry, multiple));
  }
  return titles;
}

// The list as the window shows it with the find field holding the filter; with --sizes each entry
// is followed by the size in bytes of its folder or archive (an archive's, then what it unpacks
// to), and a last line gives the totals of the aircraft listed, for archives also the space they
// save.
void PrintList(Session& session, const SortedList& list, const ListOptions& options,
               const std::vector<SizedAircraft>& measured, ListName listName) {
  const bool multiple = session.settings().m_ShowMultiple;
  const std::vector<const SizedAircraft*> owners = options.sizes
                                                       ? AircraftOfRows(measured, RowTitles(list, multiple))
                                                       : std::vector<const SizedAircraft*>();
  std::vector<const SizedAircraft*> listed;
  for (const int index : MatchingEntries(list, options.filter, multiple)) {
    std::string line = ShownText(list.Text(index));
    if (const SizedAircraft* owner = options.sizes ? owners[static_cast<std::size_t>(index)] : nullptr) {
      line += Bytes(owner->size.onDisk) + (owner->size.unpacked ? Bytes(*owner->size.unpacked) : "");
      listed.push_back(owner);
    }
    PrintLine(line);
  }
  if (options.sizes) {
    const SizeTotals totals = TotalOf(listed);
    const bool archives = listName == ListName::Mothballed;
    PrintLine("total" + Bytes(totals.onDisk) +
              (archives ? Bytes(totals.unpacked) + '\t' + std::to_string(totals.saved) : std::string()));
  }
}

// The list command's options; nothing, with the usage line shown, for a wrong use.
std::optional<ListOptions> ListCommandOptions(Session& session) {
  auto options = ParseListOptions(session.options().arguments);
  if (!options) {
    WrongUse(session);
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
  SizeCache cache;
  PrintList(session, available, *options,
            options->sizes ? MeasureAircraftFolders(session.drives(), session.settings().m_Cur,
                                                    session.settings().m_ShowCsl, cache)
                           : std::vector<SizedAircraft>(),
            ListName::Available);
  return 0;
}

int MothballedCommand(Session& session) {
  const auto options = ListCommandOptions(session);
  if (!options) {
    return 2;
  }
  SortedList mothballed;
  GetZippedAcftNames(session.workspace(), mothballed, kZippedListMode);
  SizeCache cache;
  PrintList(session, mothballed, *options,
            options->sizes
                ? MeasureArchives(session.drives().ToHost(session.settings().m_Cur.m_ArchiveFolder), cache)
                : std::vector<SizedAircraft>(),
            ListName::Mothballed);
  return 0;
}

// A lookup that finds nothing is told the way Mothball tells it, and fails the command.
int FolderCommand(Session& session) {
  const std::string title = StripMultiPrefix(AvailableEntryNamed(session, session.options().arguments[0]),
                                             session.settings().m_ShowMultiple);
  const auto folder = FindAcftFolder(session.workspace(), title);
  if (!folder) {
    return NotFound(session, title, ListName::Available);
  }
  PrintLookup(*folder, session.workspace().lookup);
  return 0;
}

int ArchiveCommand(Session& session) {
  const std::string title = MothballedTitleNamed(session, session.options().arguments[0]);
  SortedList mothballed;
  const std::string base = GetZippedAcftNames(session.workspace(), mothballed, kZippedLookupMode, title);
  if (base.empty()) {
    return NotFound(session, title, ListName::Mothballed);
  }
  PrintLookup(base, session.workspace().lookup);
  return 0;
}

}  // namespace avimor::cli
