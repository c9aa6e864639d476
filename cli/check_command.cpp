// The aircraft check from the terminal: one finding a line, and an exit status that says whether
// anything was found.
#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "core/check/aircraft_check.h"
#include "core/shown_text.h"

namespace avimor::cli {

int CheckCommand(Session& session) {
  const std::vector<Finding> findings = CheckAircraft(session.drives(), session.settings().m_Cur);
  for (const Finding& finding : findings) {
    // As the check report shows them.
    PrintLine(std::string(FindingKindName(finding.kind)) + '\t' + ShownText(finding.aircraft) + '\t' +
              ShownText(finding.advice));
  }
  return findings.empty() ? 0 : 1;
}

}  // namespace avimor::cli
