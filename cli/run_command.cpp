// The run command: a command line started as the window's launcher starts it, not waited for.
#include "cli/commands.h"
#include "core/launcher/launcher.h"

namespace avimor::cli {
namespace {

int Run(Session& session) {
  SystemProgramStarter starter(session.drives());
  return RunProgram(session.options().arguments[0], starter, session.messages()) ? 0 : 1;
}

constexpr Command kCommands[] = {
    {"run", "COMMANDLINE", 1, 1, Run},
};

const CommandRegistrar registrar(kCommands);

}  // namespace
}  // namespace avimor::cli
