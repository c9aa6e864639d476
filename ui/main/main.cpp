// Avimor: the aircraft manager's window.
#include <csignal>

#include "ui/main/avimor_app.h"

int main(int argc, char** argv) {
  // A write beyond a file-size limit must fail like a full disk, with its message, instead of
  // ending the window half-way through a command.
  std::signal(SIGXFSZ, SIG_IGN);
  avimor::ui::CAvimorApp app(argc, argv);
  if (!app.InitInstance()) {
    return 0;
  }
  return app.exec();
}
