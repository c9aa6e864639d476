// avimor-pictures window OUT.png [ENTRY [WIDTHxHEIGHT]]
//
// The window opens at the size given (its own first size when none is given or the size is empty);
// ENTRY (the first available aircraft when not given or empty) is selected the way a click selects
// it (a mothballed aircraft's when the available list has no such entry), then the whole window
// is drawn into OUT.png, in the screen's own pixels. An ENTRY that is in neither list is reported
// and no picture is taken. With AVIMOR_SCREENSHOT_PALETTE=dark the window is drawn in Qt's Fusion
// style with a dark palette, as a dark desktop theme shows it.
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTimer>

#include "resources/resource_ids.h"
#include "tools/pictures/pictures.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace avimor::pictures {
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

int TakeWindow(ui::CAvimorApp& app, const QStringList& arguments) {
  const QString out = arguments.value(0);
  const QString entry = arguments.value(1);
  const QString sizeText = arguments.value(2);
  const QSize size = ParseSize(sizeText);
  if (!sizeText.isEmpty() && size.isEmpty()) {
    Complain("window", sizeText + " is no size; give WIDTHxHEIGHT, for instance 1200x900");
    return 2;
  }
  if (qgetenv("AVIMOR_SCREENSHOT_PALETTE") == "dark") {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(DarkPalette());
  }
  if (!app.InitInstance()) {
    return 1;
  }
  ui::CMainFrame* frame = app.MainFrame();
  if (!size.isEmpty()) {
    frame->resize(size);
  }
  int status = 1;
  QTimer::singleShot(500, [&] {
    auto* list = ui::FindControl<QListWidget>(frame->View().Form(), resources::IDC_AVAILABLE);
    QList<QListWidgetItem*> found = FindEntry(list, entry);
    if (found.isEmpty() && !entry.isEmpty()) {
      // A mothballed aircraft, whose panel has no picture to show.
      list = ui::FindControl<QListWidget>(frame->View().Form(), resources::IDC_MOTHBALLED);
      found = FindEntry(list, entry);
    }
    if (found.isEmpty()) {
      Complain("window", NoAircraft(entry, "available or mothballed list"));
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

}  // namespace avimor::pictures
