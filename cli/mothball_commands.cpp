// Mothball and Roll Out from the terminal: the entry given is selected in its list, then the
// command runs as the window's button runs it. Several entries are done one after the other, each
// exactly as alone; the first that fails ends the run with its message, and those done stay done.
#include <cstdio>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "core/batch/one_after_another.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/sorted_list.h"
#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "core/shown_text.h"

namespace avimor::cli {
namespace {

// Selects the entry the argument names, by its stored bytes or its shown text; false when the
// list has none.
bool SelectEntry(SortedList& list, const std::string& argument) {
  const std::string* entry = EntryNamed(list.Entries(), argument);
  if (entry == nullptr) {
    return false;
  }
  list.Select(static_cast<int>(entry - list.Entries().data()));
  return true;
}

// Runs `one` for each argument in turn until one is refused or fails; its outcome is the command's.
int EachArgument(Session& session, Outcome (*one)(Session&, const std::string&)) {
  Outcome last = Outcome::Done();
  OneAfterAnother(session.options().arguments, [&](const std::string& argument) {
    last = one(session, argument);
    return last;
  });
  if (!last.Shown()) {
    std::fprintf(stderr, "avimor-cli: %s\n", last.message().c_str());
  }
  return session.StatusOf(last);
}

Outcome MothballOne(Session& session, const std::string& entry) {
  Workspace& workspace = session.workspace();
  SortedList available;
  SortedList mothballed;
  ScanAvailableAcft(workspace, available);
  if (!SelectEntry(available, entry)) {
    return ShowRefusal(session.messages(), NotFoundText(entry, ListName::Available));
  }
  return OnButtonMothball(workspace, available, mothballed);
}

Outcome RollOutOne(Session& session, const std::string& title) {
  Workspace& workspace = session.workspace();
  SortedList available;
  SortedList mothballed;
  GetZippedAcftNames(workspace, mothballed, kZippedListMode);
  if (!SelectEntry(mothballed, title)) {
    return ShowRefusal(session.messages(), NotFoundText(title, ListName::Mothballed));
  }
  return OnButtonRollOut(workspace, available, mothballed);
}

}  // namespace

int MothballCommand(Session& session) {
  return EachArgument(session, MothballOne);
}

int RollOutCommand(Session& session) {
  return EachArgument(session, RollOutOne);
}

}  // namespace avimor::cli
