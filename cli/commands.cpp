#include "cli/commands.h"

#include <cstdio>

#include "cli/usage.h"

namespace avimor::cli {

std::string NotFoundText(std::string_view title, ListName list) {
  const char* where =
      list == ListName::Available ? " in available aircraft list." : " in mothballed aircraft list.";
  return "Couldn't find " + std::string(title) + where;
}

int NotFound(Session& session, std::string_view title, ListName list) {
  session.messages().Show(NotFoundText(title, list));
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
