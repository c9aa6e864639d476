// The commands of avimor-cli. Each returns the exit status: 0 done, 1 refused or failed (a message
// was shown), 2 wrong usage.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "cli/session.h"

namespace avimor::cli {

// One row of the command table (cli/command_table.cpp), from which the usage lines, --help and
// the manual page are made.
struct Command {
  std::string_view name;
  std::string_view arguments;    // as the usage line shows them
  std::string_view description;  // one line, for --help
  int minArguments;
  int maxArguments;
  int (*run)(Session& session);
};

// One option before the command, for --help.
struct OptionHelp {
  std::string_view usage;
  std::string_view description;
};

// Every command, in the order --help lists them.
std::span<const Command> AllCommands();
// The options, in the order --help lists them.
std::span<const OptionHelp> AllOptions();
// The command with that name; nothing when there is none.
const Command* FindCommand(std::string_view name);

enum class ListName { Available, Mothballed };
// A title that no list entry or folder answers to, told in the words Mothball uses:
// "Couldn't find T in available aircraft list." (or "... mothballed aircraft list.").
std::string NotFoundText(std::string_view title, ListName list);
// Shows NotFoundText and gives 1.
int NotFound(Session& session, std::string_view title, ListName list);

// A FILE argument on this machine: "C:\..." or anything with a backslash is a Windows-form path,
// anything else a host path.
std::filesystem::path HostPathOf(Session& session, const std::string& argument);

// Wrong use of one command: its usage line on standard error. Gives 2.
int WrongUse(const Command& command);
// Wrong use of the command this session runs.
int WrongUse(Session& session);

}  // namespace avimor::cli
