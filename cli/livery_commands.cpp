// Liveries from the terminal: an aircraft's [fltsim.N] sections listed, a repaint added from a
// download, a livery parked in its own archive.
#include <algorithm>
#include <optional>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "cli/entry_names.h"
#include "core/catalogue/available_scan.h"
#include "core/liveries/add_livery.h"
#include "core/liveries/cfg_replacement.h"
#include "core/liveries/livery_aircraft.h"
#include "core/liveries/livery_list.h"
#include "core/liveries/remove_livery.h"
#include "core/shown_text.h"

namespace avimor::cli {
namespace {

// The title an ENTRY argument stands for, by its stored bytes.
std::string TitleNamed(Session& session, const std::string& argument) {
  return StripMultiPrefix(AvailableEntryNamed(session, argument), session.settings().m_ShowMultiple);
}

}  // namespace

int LiveriesCommand(Session& session) {
  const std::string title = TitleNamed(session, session.options().arguments[0]);
  const std::optional<LiveryAircraft> aircraft = FindLiveryAircraft(session.workspace(), title);
  if (!aircraft) {
    return NotFound(session, title, ListName::Available);
  }
  const std::optional<std::string> text = ReadAircraftCfg(aircraft->Cfg());
  if (!text) {
    session.messages().Show("Unable to read " + aircraft->Cfg().string() + ".");
    return 1;
  }
  for (const Livery& livery : ListLiveries(aircraft->Folder(), *text)) {
    PrintLine(std::to_string(livery.number) + '\t' + ShownText(livery.title) + '\t' +
              ShownText(livery.textureFolder) + '\t' + (livery.present ? "present" : "missing"));
  }
  return 0;
}

int AddLiveryCommand(Session& session) {
  const std::vector<std::string>& arguments = session.options().arguments;
  const std::string title = TitleNamed(session, arguments[0]);
  // Each download in turn; one refused or failed fails the command, the others are still added.
  int status = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const LiveryOutcome outcome = AddLiveries(session.workspace(), title, HostPathOf(session, arguments[i]));
    for (const std::string& added : outcome.titles) {
      PrintLine(ShownText(added));
    }
    status = std::max(status, session.StatusOf(outcome.result));
  }
  return status;
}

int RemoveLiveryCommand(Session& session) {
  const std::string title = TitleNamed(session, session.options().arguments[0]);
  return session.StatusOf(RemoveLivery(session.workspace(), title).result);
}

}  // namespace avimor::cli
