#include "cli/commands.h"

#include <cstdio>

#include "cli/usage.h"

namespace avimor::cli {

int NotFound(Session& session, std::string_view title, ListName list) {
  const char* where =
      list == ListName::Available ? " in available aircraft list." : " in mothballed aircraft list.";
  session.messages().Show("Couldn't find " + std::string(title) + where);
  return 1;
}

int WrongUse(const Command& command) {
  std::fputs(CommandUsage(command).c_str(), stderr);
  return 2;
}

int WrongUse(Session& session) {
  return WrongUse(*FindCommand(session.options().command));
}

}  // namespace avimor::cli
