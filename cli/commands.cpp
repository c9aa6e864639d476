#include "cli/commands.h"

namespace avimor::cli {
namespace {

std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

CommandRegistrar::CommandRegistrar(std::span<const Command> commands) {
  Registry().insert(Registry().end(), commands.begin(), commands.end());
}

std::span<const Command> AllCommands() {
  return Registry();
}

int NotFound(Session& session, std::string_view title, ListName list) {
  const char* where =
      list == ListName::Available ? " in available aircraft list." : " in mothballed aircraft list.";
  session.messages().Show("Couldn't find " + std::string(title) + where);
  return 1;
}

}  // namespace avimor::cli
