#include "cli/entry_names.h"

#include <algorithm>

#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/sorted_list.h"
#include "core/shown_text.h"

namespace avimor::cli {
namespace {

// Only a text with a byte past ASCII can show otherwise than it is stored, so the lists are read
// only for such an argument.
bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The list is read only to look: what it would report, the command's own lookup reports.
class QuietMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

// The stored bytes of the entry of the list `fill` makes that the argument names.
template <typename Fill>
std::string Named(Session& session, const std::string& argument, Fill fill) {
  if (IsAscii(argument)) {
    return argument;
  }
  Settings settings = session.settings();
  LookupFields lookup;
  QuietMessages quiet;
  Workspace looking{settings, lookup, session.drives(), quiet, session.workspace().zip};
  SortedList list;
  fill(looking, list);
  const std::string* entry = EntryNamed(list.Entries(), argument);
  return entry != nullptr ? *entry : argument;
}

}  // namespace

std::string AvailableEntryNamed(Session& session, const std::string& argument) {
  return Named(session, argument,
               [](Workspace& workspace, SortedList& list) { ScanAvailableAcft(workspace, list); });
}

std::string MothballedTitleNamed(Session& session, const std::string& argument) {
  return Named(session, argument, [](Workspace& workspace, SortedList& list) {
    GetZippedAcftNames(workspace, list, kZippedListMode);
  });
}

}  // namespace avimor::cli
