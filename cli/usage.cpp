#include "cli/usage.h"

#include <algorithm>

#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace avimor::cli {
namespace {

constexpr std::string_view kProgram = "avimor-cli";
constexpr std::string_view kCommandOptions = "[--sim ID] [--multiple] [--csl] [--prefix DIR] [--verbose]";
constexpr std::string_view kAbout =
    "Avimor's aircraft lists, Mothball, Roll Out, pictures and panels from a terminal, on the\n"
    "simulators and settings the window uses ($WINEPREFIX, default ~/.wine, and $XDG_CONFIG_HOME;\n"
    "another prefix, given with --prefix, keeps its settings under\n"
    "$XDG_CONFIG_HOME/avimor/prefixes/).\n"
    "ENTRY is the text of an available list entry, TITLE a mothballed aircraft's title, PANEL a\n"
    "panel name such as Trainer\\panel\\, FILE a path on this machine or in Windows form.\n";
constexpr std::string_view kExitStatus =
    "0 the command did its work; 1 it was refused or failed, and Avimor said why on standard\n"
    "error as \"caption: text\" (a note, such as a gauge kept, fails nothing); 2 wrong usage.\n";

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

// Text as roff shows it literally: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) {
      out += "\\&";
    }
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

// A tagged paragraph: the tag in bold, the text below it indented.
std::string TaggedParagraph(std::string_view tag, std::string_view text) {
  return ".TP\n\\fB" + Roff(tag) + "\\fR\n" + Roff(text) + "\n";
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
  return UsageText() + "\n" + std::string(kAbout) +
         "\n"
         "commands:\n" +
         Columns(AllCommands(),
                 [](const Command& command) { return Joined(command.name, command.arguments); }) +
         "\n"
         "options:\n" +
         Columns(AllOptions(), [](const OptionHelp& option) { return std::string(option.usage); }) + "\n" +
         "Exit status: " + std::string(kExitStatus);
}

std::string VersionText() {
  return std::string(kProgram) + ' ' + std::string(resources::LoadString(resources::IDS_VERSION)) + '\n';
}

std::string ManualPage() {
  const std::string version(resources::LoadString(resources::IDS_VERSION));
  std::string page = ".TH AVIMOR\\-CLI 1 \"\" \"Avimor " + Roff(version) + "\" \"User Commands\"\n" +
                     ".SH NAME\n" + Roff(kProgram) + " \\- Avimor's aircraft manager from a terminal\n" +
                     ".SH SYNOPSIS\n.B " + Roff(kProgram) + "\n" + Roff(kCommandOptions) +
                     " \\fICOMMAND\\fR [\\fIARGUMENT\\fR...]\n.br\n.B " + Roff(kProgram) +
                     "\n\\-\\-help | \\-\\-version\n" + ".SH DESCRIPTION\n" + Roff(kAbout) + ".SH COMMANDS\n";
  for (const Command& command : AllCommands()) {
    page += TaggedParagraph(Joined(command.name, command.arguments), command.description);
  }
  page += ".SH OPTIONS\n";
  for (const OptionHelp& option : AllOptions()) {
    page += TaggedParagraph(option.usage, option.description);
  }
  return page + ".SH EXIT STATUS\n" + Roff(kExitStatus);
}

}  // namespace avimor::cli
