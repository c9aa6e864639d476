#include "core/catalogue/fresh_lists.h"

#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"

namespace avimor {
namespace {

class NoMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

}  // namespace

FreshLists ScanListsQuietly(Workspace& workspace) {
  NoMessages silent;
  Workspace quiet{workspace.settings, workspace.lookup, workspace.drives, silent, workspace.zip};
  FreshLists lists;
  ScanAvailableAcft(quiet, lists.available);
  GetZippedAcftNames(quiet, lists.mothballed, kZippedListMode);
  return lists;
}

bool HoldsSameEntries(const AircraftList& list, const SortedList& fresh) {
  const std::vector<std::string>& entries = fresh.Entries();
  if (list.Count() != static_cast<int>(entries.size())) {
    return false;
  }
  for (int index = 0; index < list.Count(); ++index) {
    if (list.Text(index) != entries[static_cast<std::size_t>(index)]) {
      return false;
    }
  }
  return true;
}

}  // namespace avimor
