// Takes a picture of Avimor's main window for the developers' documentation:
//
//   avimor-screenshot OUT.png [ENTRY [WIDTHxHEIGHT]]
//
// The window opens on the installation of the environment ($WINEPREFIX, $XDG_CONFIG_HOME), as
// avimor does, at the size given (its own first size when none is given or the size is empty);
// ENTRY (the first available aircraft when not given or empty) is selected the way a click selects
// it, then the whole window is drawn into OUT.png, in the screen's own pixels. An ENTRY that is not
// in the available list is reported and no picture is taken. Use tools/screenshot.sh.
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

#include "resources/resource_ids.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace {

// "1200x900" as a size; an empty size for anything else.
QSize ParseSize(const QString& text) {
  const QRegularExpressionMatch match = QRegularExpression("^(\\d+)x(\\d+)$").match(text);
  return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

}  // namespace

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  if (argc < 2 || argc > 4) {
    std::fputs("usage: avimor-screenshot OUT.png [ENTRY [WIDTHxHEIGHT]]\n", stderr);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString entry = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  const QString sizeText = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  const QSize size = ParseSize(sizeText);
  if (!sizeText.isEmpty() && size.isEmpty()) {
    std::fprintf(stderr, "avimor-screenshot: %s is no size; give WIDTHxHEIGHT, for instance 1200x900\n",
                 argv[3]);
    return 2;
  }
  if (!app.InitInstance()) {
    return 1;
  }
  avimor::ui::CMainFrame* frame = app.MainFrame();
  if (!size.isEmpty()) {
    frame->resize(size);
  }
  int status = 1;
  QTimer::singleShot(500, [&] {
    auto* list = avimor::ui::FindControl<QListWidget>(frame->View().Form(), avimor::resources::IDC_AVAILABLE);
    const QList<QListWidgetItem*> found = list == nullptr || list->count() == 0 ? QList<QListWidgetItem*>()
                                          : entry.isEmpty() ? QList<QListWidgetItem*>{list->item(0)}
                                                            : list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) {
      std::fprintf(stderr, "avimor-screenshot: no aircraft \"%s\" in the available list; no picture taken\n",
                   entry.isEmpty() ? "(any)" : qPrintable(entry));
      frame->close();
      return;
    }
    list->setCurrentItem(found.first());
    QTimer::singleShot(300, [&] {
      status = frame->grab().save(out) ? 0 : 1;
      frame->close();
    });
  });
  app.exec();
  return status;
}
