// The commands of avimor-cli. Each returns the exit status: 0 done, 1 a message was shown.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/session.h"

namespace avimor::cli {

struct Command {
  std::string_view name;
  std::string_view arguments;  // for the usage line
  int minArguments;
  int maxArguments;
  int (*run)(Session& session);
};

std::span<const Command> SettingsCommands();

}  // namespace avimor::cli
