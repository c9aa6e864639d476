// Starts Avimor's window on the installation of the environment ($WINEPREFIX, $XDG_CONFIG_HOME) as
// avimor does, draws it once with both lists filled and ends: the time a user waits for a usable
// window, measured from outside by bench/compare.
#include <QTimer>

#include "ui/main/avimor_app.h"
#include "ui/main/main_frame.h"

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  if (!app.InitInstance()) {
    return 1;
  }
  // Posted behind the start's own events, so every delayed layout has run when the window is drawn.
  QTimer::singleShot(0, &app, [&app] {
    const bool drawn = !app.MainFrame()->grab().isNull();
    app.MainFrame()->close();
    app.exit(drawn ? 0 : 1);
  });
  return app.exec();
}
