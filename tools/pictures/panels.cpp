// avimor-pictures panels OUT.png [ENTRY]
//
// ENTRY (an available aircraft's title, "Piper J-3 Cub" when not given) is selected the way a
// click selects it, the Panels button is pressed, and the dialog is drawn into OUT.png; when Show
// Gauges is on, the gauges dialog it opens is drawn into OUT-gauges.png. Run it on a display, or
// on a virtual one, in the demo installation:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" build/ui/avimor-pictures panels OUT.png
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "tools/pictures/pictures.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace avimor::pictures {
namespace {

// shot.png -> shot-gauges.png
QString GaugesPicturePath(const QString& out) {
  const QFileInfo file(out);
  return file.dir().filePath(file.completeBaseName() + "-gauges." + file.suffix());
}

}  // namespace

int TakePanels(ui::CAvimorApp& app, const QStringList& arguments) {
  if (!app.InitInstance()) {
    return 1;
  }
  const QString out = arguments.value(0);
  const QString entry = arguments.value(1, "Piper J-3 Cub");
  int status = 1;
  QTimer::singleShot(500, [&] {
    ui::CMainFrame* frame = app.MainFrame();
    const QWidget& form = frame->View().Form();
    auto* list = ui::FindControl<QListWidget>(form, resources::IDC_AVAILABLE);
    const QList<QListWidgetItem*> found = FindEntry(list, entry);
    if (found.isEmpty()) {
      Complain("panels", NoAircraft(entry, "available list"));
      frame->close();
      return;
    }
    list->setCurrentItem(found.first());
    QTimer::singleShot(600, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        Complain("panels", "the Panels dialog did not open");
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

}  // namespace avimor::pictures
