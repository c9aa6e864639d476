// The run command: a command line started as the window's launcher starts it, not waited for.
#include "cli/command_handlers.h"
#include "core/launcher/launcher.h"

namespace avimor::cli {

int RunCommand(Session& session) {
  SystemProgramStarter starter(session.drives());
  return RunProgram(session.options().arguments[0], starter, session.messages()) ? 0 : 1;
}

}  // namespace avimor::cli
