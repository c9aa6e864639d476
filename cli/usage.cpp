#include "cli/usage.h"

#include <algorithm>

#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace avimor::cli {
namespace {

constexpr std::string_view kProgram = "avimor-cli";
constexpr std::string_view kCommandOptions = "[--sim ID] [--multiple] [--csl]";

std::string Joined(std::string_view first, std::string_view second) {
  std::string text(first);
  if (!second.empty()) {
    text += ' ';
    text += second;
  }
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// Two blanks, the left column padded to the widest entry, two blanks, the description.
template <class Row, class Left>
std::string Columns(std::span<const Row> rows, Left left) {
  std::size_t width = 0;
  for (const Row& row : rows) {
    width = std::max(width, left(row).size());
  }
  std::string text;
  for (const Row& row : rows) {
    text += "  " + Padded(left(row), width) + "  " + std::string(row.description) + '\n';
  }
  return text;
}

}  // namespace

std::string UsageText() {
  return "usage: " + Joined(kProgram, kCommandOptions) + " COMMAND [ARGUMENT...]\n       " +
         std::string(kProgram) + " --help | --version\n";
}

std::string CommandUsage(const Command& command) {
  return "usage: " + Joined(Joined(Joined(kProgram, kCommandOptions), command.name), command.arguments) +
         '\n';
}

std::string HelpText() {
  return UsageText() +
         "\n"
         "Avimor's aircraft lists, Mothball, Roll Out, pictures and panels from a terminal, on the\n"
         "simulators and settings the window uses ($WINEPREFIX, default ~/.wine, and $XDG_CONFIG_HOME).\n"
         "ENTRY is the text of an available list entry, TITLE a mothballed aircraft's title, PANEL a\n"
         "panel name such as Trainer\\panel\\, FILE a path on this machine or in Windows form.\n"
         "\n"
         "commands:\n" +
         Columns(AllCommands(),
                 [](const Command& command) { return Joined(command.name, command.arguments); }) +
         "\n"
         "options:\n" +
         Columns(AllOptions(), [](const OptionHelp& option) { return std::string(option.usage); }) +
         "\n"
         "Exit status: 0 the command did its work; 1 Avimor had something to say, printed on standard\n"
         "error as \"caption: text\"; 2 wrong usage.\n";
}

std::string VersionText() {
  return std::string(kProgram) + ' ' + std::string(resources::LoadString(resources::IDS_VERSION)) + '\n';
}

}  // namespace avimor::cli
