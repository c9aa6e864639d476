// Avimor: the aircraft manager's window.
#include "ui/main/avimor_app.h"

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  if (!app.InitInstance()) {
    return 0;
  }
  return app.exec();
}
