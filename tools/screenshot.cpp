// Takes a picture of Avimor's main window for the developers' documentation:
//
//   avimor-screenshot OUT.png [ENTRY]
//
// The window opens on the installation of the environment ($WINEPREFIX, $XDG_CONFIG_HOME), as
// avimor does; ENTRY (the first available aircraft when not given) is selected the way a click
// selects it, then the whole window is drawn into OUT.png. Use tools/screenshot.sh.
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "resources/resource_ids.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fputs("usage: avimor-screenshot OUT.png [ENTRY]\n", stderr);
    return 2;
  }
  if (!app.InitInstance()) {
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString entry = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  int status = 1;
  QTimer::singleShot(500, [&] {
    avimor::ui::CMainFrame* frame = app.MainFrame();
    auto* list = avimor::ui::FindControl<QListWidget>(frame->View().Form(), avimor::resources::IDC_AVAILABLE);
    if (list != nullptr && list->count() > 0) {
      const QList<QListWidgetItem*> found =
          entry.isEmpty() ? QList<QListWidgetItem*>{list->item(0)} : list->findItems(entry, Qt::MatchExactly);
      if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
      }
    }
    QTimer::singleShot(300, [&, frame] {
      status = frame->grab().save(out) ? 0 : 1;
      frame->close();
    });
  });
  app.exec();
  return status;
}
