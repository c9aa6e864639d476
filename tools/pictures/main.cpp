// Takes pictures of Avimor's window for the user guide and the developers' documentation, one
// command for each set:
//
//   avimor-pictures window OUT.png [ENTRY [WIDTHxHEIGHT]]   the main window (window.cpp)
//   avimor-pictures features OUTDIR [FIND-TEXT]             find, sizes, check, prefix menu (features.cpp)
//   avimor-pictures guide OUTDIR [ENTRY [DOWNLOAD]]         the user guide's pictures (guide.cpp)
//   avimor-pictures panels OUT.png [ENTRY]                  the Panels dialog (panels.cpp)
//
// Each opens the window on the installation of the environment ($WINEPREFIX, $XDG_CONFIG_HOME), as
// avimor does. tools/screenshot.sh, tools/feature-pictures and tools/guide-pictures run them on the
// demo installation.
#include <cstdio>
#include <cstring>

#include "tools/pictures/pictures.h"
#include "ui/main/avimor_app.h"

namespace {

struct Command {
  const char* name;
  const char* arguments;
  int most;  // arguments after the name; at least one (where the pictures go) is always needed
  int (*take)(avimor::ui::CAvimorApp&, const QStringList&);
};

constexpr Command kCommands[] = {
    {"window", "OUT.png [ENTRY [WIDTHxHEIGHT]]", 3, avimor::pictures::TakeWindow},
    {"features", "OUTDIR [FIND-TEXT]", 2, avimor::pictures::TakeFeatures},
    {"guide", "OUTDIR [ENTRY [DOWNLOAD]]", 3, avimor::pictures::TakeGuide},
    {"panels", "OUT.png [ENTRY]", 2, avimor::pictures::TakePanels},
};

void PrintUsage(const Command* only) {
  for (const Command& command : kCommands) {
    if (only == nullptr || only == &command) {
      std::fprintf(stderr, "usage: avimor-pictures %s %s\n", command.name, command.arguments);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  const Command* command = nullptr;
  for (const Command& each : kCommands) {
    if (argc >= 2 && std::strcmp(argv[1], each.name) == 0) {
      command = &each;
    }
  }
  if (command == nullptr || argc < 3 || argc > 2 + command->most) {
    PrintUsage(command);
    return 2;
  }
  QStringList arguments;
  for (int at = 2; at < argc; ++at) {
    arguments.append(QString::fromLocal8Bit(argv[at]));
  }
  return command->take(app, arguments);
}
