// The catalogue commands: the available and mothballed lists and the lookups behind them.
#include <string>

#include "cli/commands.h"
#include "core/available_scan.h"
#include "core/mothballed_catalogue.h"
#include "core/sorted_list.h"
#include "core/workspace.h"
#include "platform/zip.h"

namespace avimor::cli {
namespace {

// What the main view owns and hands to the core operations, for one command.
class CommandWorkspace {
 public:
  explicit CommandWorkspace(Session& session)
      : workspace_{session.settings(), lookup_, session.drives(), session.messages(), zip_} {}
  Workspace& get() { return workspace_; }

 private:
  LookupFields lookup_;
  platform::ZipArchive zip_;
  Workspace workspace_;
};

void PrintList(const SortedList& list) {
  for (const std::string& entry : list.Entries()) {
    PrintLine(entry);
  }
}

void PrintLookup(const std::string& name, const LookupFields& lookup) {
  PrintLine(name + '\t' + std::to_string(lookup.m_FolderTitleCount) + '\t' +
            std::to_string(lookup.m_SelTitleIndex));
}

int Available(Session& session) {
  CommandWorkspace workspace(session);
  SortedList available;
  ScanAvailableAcft(workspace.get(), available);
  PrintList(available);
  return 0;
}

int Mothballed(Session& session) {
  CommandWorkspace workspace(session);
  SortedList mothballed;
  GetZippedAcftNames(workspace.get(), mothballed, kZippedListMode);
  PrintList(mothballed);
  return 0;
}

// A lookup that finds nothing is told the way Mothball tells it, and fails the command.
int Folder(Session& session) {
  CommandWorkspace workspace(session);
  const std::string title =
      StripMultiPrefix(session.options().arguments[0], session.settings().m_ShowMultiple);
  const auto folder = FindAcftFolder(workspace.get(), title);
  if (!folder) {
    session.messages().Show("Couldn't find " + title + " in available aircraft list.");
    return 1;
  }
  PrintLookup(*folder, workspace.get().lookup);
  return 0;
}

int Archive(Session& session) {
  CommandWorkspace workspace(session);
  const std::string& title = session.options().arguments[0];
  SortedList mothballed;
  const std::string base = GetZippedAcftNames(workspace.get(), mothballed, kZippedLookupMode, title);
  if (base.empty()) {
    session.messages().Show("Couldn't find " + title + " in mothballed aircraft list.");
    return 1;
  }
  PrintLookup(base, workspace.get().lookup);
  return 0;
}

constexpr Command kCommands[] = {
    {"available", "", 0, 0, Available},
    {"mothballed", "", 0, 0, Mothballed},
    {"folder", "ENTRY", 1, 1, Folder},
    {"archive", "TITLE", 1, 1, Archive},
};

const CommandRegistrar registrar(kCommands);

}  // namespace
}  // namespace avimor::cli
