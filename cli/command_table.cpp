// The command table of avimor-cli. A new command is one row here, with its handler declared in
// cli/command_handlers.h; the usage lines, --help and the manual page all follow from the table.
#include <algorithm>
#include <array>
#include <limits>

#include "cli/command_handlers.h"
#include "cli/commands.h"

namespace avimor::cli {
namespace {

// No bound on the number of arguments.
constexpr int kAnyCount = std::numeric_limits<int>::max();

constexpr auto kCommands = std::to_array<Command>({
    {"sims", "", "each simulator with its installation and folders", 0, 0, SimsCommand},
    {"settings", "", "the settings after start-up, one name=value a line", 0, 0, SettingsCommand},
    {"available", "[--filter TEXT] [--sizes]",
     "the available list, or its titles containing TEXT; sizes on disk (in blocks, as du) and a total", 0, 3,
     AvailableCommand},
    {"mothballed", "[--filter TEXT] [--sizes]",
     "the mothballed list, or its titles containing TEXT; sizes on disk, unpacked, and a total", 0, 3,
     MothballedCommand},
    {"folder", "ENTRY", "folder, title count and title index of an available entry", 1, 1, FolderCommand},
    {"archive", "TITLE", "archive, title count and title index of a mothballed title", 1, 1, ArchiveCommand},
    {"mothball", "ENTRY...", "pack available aircraft into their archives, delete their folders", 1,
     kAnyCount, MothballCommand},
    {"rollout", "TITLE...", "unpack mothballed aircraft, delete their archives", 1, kAnyCount,
     RollOutCommand},
    {"decode", "FILE [OUT]", "decode a picture: WIDTHxHEIGHT BITS; OUT gets it as a PPM", 1, 2,
     DecodeCommand},
    {"pictures", "ENTRY", "the aircraft and panel pictures an available entry shows", 1, 1, PicturesCommand},
    {"mothballed-picture", "TITLE", "the archive entry a mothballed title shows as its picture", 1, 1,
     MothballedPictureCommand},
    {"panel", "ENTRY", "the panel an available aircraft uses", 1, 1, PanelCommand},
    {"panels", "", "the Available Panels list", 0, 0, PanelsCommand},
    {"gauges", "PANEL", "the gauges of a panel, sorted", 1, 1, GaugesCommand},
    {"comments", "PANEL", "the comment lines of a panel's panel.cfg", 1, 1, CommentsCommand},
    {"assign", "ENTRY PANEL [--no-backup]", "give an aircraft that panel, backing its own up first", 2, 3,
     AssignCommand},
    {"restore", "ENTRY", "give an aircraft back its previous panel from the backup", 1, 1, RestoreCommand},
    {"install", "[--mothballed] [--dry-run] FILE...",
     "install the aircraft and gauges of downloads; --dry-run lists what each holds", 1, 1000,
     InstallCommand},
    {"run", "COMMANDLINE", "start a command line as the window starts programs, without waiting", 1, 1,
     RunCommand},
    {"check", "", "what would trouble the simulator or Avimor: kind, aircraft, what to do; status 1 if any",
     0, 0, CheckCommand},
});

constexpr auto kOptions = std::to_array<OptionHelp>({
    {"--sim ID", "work on FS98, CFS, FS2K, CFS2, FS2002, FS2004 or FSX instead of the current simulator"},
    {"--multiple", "show aircraft sharing a folder with their !M prefix"},
    {"--csl", "list the CSL library aircraft too"},
    {"--prefix DIR", "work on that Wine prefix instead of $WINEPREFIX, with its own settings"},
    {"--verbose", "when a failure ends the command, print the error codes behind it too"},
    {"--help", "print this help and end"},
    {"--version", "print the version and end"},
});

}  // namespace

std::span<const Command> AllCommands() {
  return kCommands;
}

std::span<const OptionHelp> AllOptions() {
  return kOptions;
}

const Command* FindCommand(std::string_view name) {
  const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                  [&](const Command& command) { return command.name == name; });
  return found == kCommands.end() ? nullptr : &*found;
}

}  // namespace avimor::cli
