// Takes a picture of the install dialog for the user guide:
//
//   avimor-install-screenshot DOWNLOAD OUT.png
//
// shows what the download (an archive or a folder) holds, as File, Install Aircraft... shows it,
// and saves the dialog. Run it on a display, or on a virtual one:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" build/ui/avimor-install-screenshot DOWNLOAD
//   OUT.png
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "core/install/download_contents.h"
#include "ui/dialogs/install/install_dialog.h"
#include "ui/main/avimor_app.h"

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  if (argc != 3) {
    std::fputs("usage: avimor-install-screenshot DOWNLOAD OUT.png\n", stderr);
    return 2;
  }
  try {
    avimor::ui::InstallDialog dialog(avimor::FindDownloadContents(argv[1]), nullptr);
    int status = 0;
    QTimer::singleShot(600, [&] {
      status = dialog.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
      dialog.reject();
    });
    dialog.exec();
    return status;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "avimor-install-screenshot: %s\n", failure.what());
    return 1;
  }
}
