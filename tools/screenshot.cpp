// Takes a picture of Avimor's main window for the developers' documentation:
//
//   avimor-screenshot OUT.png [ENTRY [WIDTHxHEIGHT]]
//
// The window opens on the installation of the environment ($WINEPREFIX, $XDG_CONFIG_HOME), as
// avimor does, at the size given (its own first size when none is given or the size is empty);
// ENTRY (the first available aircraft when not given or empty) is selected the way a click selects
// it (a mothballed aircraft's when the available list has no such entry), then the whole window
// is drawn into OUT.png, in the screen's own pixels. An ENTRY that is in neither list is reported
// and no picture is taken. With AVIMOR_SCREENSHOT_PALETTE=dark
// the window is drawn in Qt's Fusion style with a dark palette, as a dark desktop theme shows it.
// Use tools/screenshot.sh.
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

#include "resources/resource_ids.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace {

// A dark desktop theme's colours.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
  dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(0x6a, 0xb0, 0xff));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  return dark;
}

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
  if (qgetenv("AVIMOR_SCREENSHOT_PALETTE") == "dark") {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(DarkPalette());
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
    QList<QListWidgetItem*> found = list == nullptr || list->count() == 0 ? QList<QListWidgetItem*>()
                                    : entry.isEmpty() ? QList<QListWidgetItem*>{list->item(0)}
                                                      : list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty() && !entry.isEmpty()) {
      // A mothballed aircraft, whose panel has no picture to show.
      list = avimor::ui::FindControl<QListWidget>(frame->View().Form(), avimor::resources::IDC_MOTHBALLED);
      found = list != nullptr ? list->findItems(entry, Qt::MatchExactly) : QList<QListWidgetItem*>();
    }
    if (found.isEmpty()) {
      std::fprintf(
          stderr,
          "avimor-screenshot: no aircraft \"%s\" in the available or mothballed list; no picture taken\n",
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
