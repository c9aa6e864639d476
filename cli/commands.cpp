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

}  // namespace avimor::cli
