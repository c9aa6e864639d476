// avimor-pictures features OUTDIR [FIND-TEXT]
//
// Writes OUTDIR/features-find.png (FIND-TEXT, default "cessna", typed into the find field),
// features-sizes.png (View, "Show Sizes" on and the first aircraft selected),
// features-check.png (the check report of the current simulator) and features-prefix-menu.png
// (File, Wine Prefix opened on the prefixes found from $HOME). Run it on a display, or on a
// virtual one (tools/feature-pictures).
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <vector>

#include "core/check/aircraft_check.h"
#include "resources/resource_ids.h"
#include "tools/pictures/pictures.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/check/check_report_dialog.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace avimor::pictures {
namespace {

// The window with its open menus drawn over it where the screen shows them.
QPixmap WithPopups(QWidget& window, const std::vector<QWidget*>& popups) {
  QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
  for (const QWidget* popup : popups) {
    area |= popup->geometry();
  }
  QPixmap picture(area.size());
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawPixmap(window.mapToGlobal(QPoint(0, 0)) - area.topLeft(), window.grab());
  for (QWidget* popup : popups) {
    painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
  }
  return picture;
}

}  // namespace

int TakeFeatures(ui::CAvimorApp& app, const QStringList& arguments) {
  const QDir out(arguments.value(0));
  const QString findText = arguments.value(1, "cessna");
  if (!QDir().mkpath(out.path()) || !app.InitInstance()) {
    return 1;
  }
  ui::CMainFrame* frame = app.MainFrame();
  auto* field = frame->findChild<QLineEdit*>("findField");
  auto* available = ui::FindControl<QListWidget>(frame->View().Form(), resources::IDC_AVAILABLE);
  int status = 0;
  const auto save = [&](QWidget& widget, const char* name) {
    if (!widget.grab().save(out.filePath(name))) {
      status = 1;
    }
  };
  QTimer::singleShot(500, [&] {
    field->setText(findText);
    QTimer::singleShot(300, [&] {
      save(*frame, "features-find.png");
      field->clear();
      frame->Command(resources::ID_VIEW_SHOWSIZES)->trigger();
      if (available->count() > 0) {
        available->setCurrentRow(0);
      }
      QTimer::singleShot(1500, [&] {
        save(*frame, "features-sizes.png");
        const auto drives = platform::DriveMap::ForPrefix(frame->Prefix());
        auto* report =
            new ui::CheckReportDialog(frame, CheckAircraft(drives, frame->View().GetSettings().m_Cur));
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->show();
        QTimer::singleShot(400, [&, report] {
          save(*report, "features-check.png");
          report->close();
          QMenu* file = frame->Popup(0);
          QMenuBar* bar = frame->menuBar();
          file->popup(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).bottomLeft()));
          QAction* prefixItem = frame->Command(resources::ID_FILE_PREFIX);
          file->setActiveAction(prefixItem);
          QMenu* prefixes = frame->SubmenuOf(resources::ID_FILE_PREFIX);
          prefixes->popup(file->mapToGlobal(file->actionGeometry(prefixItem).topRight()));
          QTimer::singleShot(400, [&, file, prefixes] {
            if (!WithPopups(*frame, {file, prefixes}).save(out.filePath("features-prefix-menu.png"))) {
              status = 1;
            }
            prefixes->hide();
            file->hide();
            frame->close();
          });
        });
      });
    });
  });
  app.exec();
  return status;
}

}  // namespace avimor::pictures
