// What avimor-cli prints about its own use: the usage lines, each command's usage line, --help and
// the manual page.
#pragma once

#include <string>

#include "cli/commands.h"

namespace avimor::cli {

// "usage: avimor-cli [--sim ID] [--multiple] [--csl] [--prefix DIR] [--verbose] COMMAND [ARGUMENT...]" and
// the --help line.
std::string UsageText();
// The usage line of one command.
std::string CommandUsage(const Command& command);
// The usage lines, what the arguments mean, each command with its description, the options and
// the exit status, made from the command table.
std::string HelpText();
// "avimor-cli" and the version the About box shows.
std::string VersionText();
// The manual page avimor-cli(1) in roff (man(7)), made from the same command table as --help;
// the build installs it.
std::string ManualPage();

}  // namespace avimor::cli
