// Takes a picture of the Panels dialog for the developers' documentation:
//
//   avimor-panels-screenshot OUT.png [ENTRY]
//
// The window opens on the installation of the environment ($WINEPREFIX, $XDG_CONFIG_HOME), as
// avimor does; ENTRY (an available aircraft's title, "Piper J-3 Cub" when not given) is selected
// the way a click selects it, the Panels button is pressed, and the dialog is drawn into OUT.png;
// when Show Gauges is on, the gauges dialog it opens is drawn into OUT-gauges.png.
// Run it on a display, or on a virtual one, in the demo installation:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" build/ui/avimor-panels-screenshot OUT.png
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace {

// shot.png -> shot-gauges.png
QString GaugesPicturePath(const QString& out) {
  const QFileInfo file(out);
  return file.dir().filePath(file.completeBaseName() + "-gauges." + file.suffix());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace avimor;
  ui::CAvimorApp app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fputs("usage: avimor-panels-screenshot OUT.png [ENTRY]\n", stderr);
    return 2;
  }
  if (!app.InitInstance()) {
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString entry = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString("Piper J-3 Cub");
  int status = 1;
  QTimer::singleShot(500, [&] {
    ui::CMainFrame* frame = app.MainFrame();
    const QWidget& form = frame->View().Form();
    auto* list = ui::FindControl<QListWidget>(form, resources::IDC_AVAILABLE);
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) {
      std::fprintf(stderr, "no available aircraft %s\n", argv[2]);
      frame->close();
      return;
    }
    list->setCurrentItem(found.first());
    QTimer::singleShot(600, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        return;
      }
      status = dialog->grab().save(out) ? 0 : 1;
      auto* showGauges = ui::FindControl<QPushButton>(*dialog, resources::IDC_SHOW_GAUGES);
      if (status == 0 && showGauges->isEnabled()) {
        QTimer::singleShot(400, [&] {
          if (auto* gauges = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            status = gauges->grab().save(GaugesPicturePath(out)) ? 0 : 1;
            gauges->accept();
          }
        });
        showGauges->click();
      }
      dialog->accept();
    });
    ui::FindControl<QPushButton>(form, resources::IDC_PANELS)->click();
    frame->close();
  });
  app.exec();
  return status;
}
