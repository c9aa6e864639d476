#include "ui/main/signal_ending.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include <cstdio>
#include <utility>

#include "ui/main/quit_signals.h"

namespace avimor::ui {
namespace {

void WriteToStandardError(const QMessageBox& box) {
  std::fprintf(stderr, "avimor: %s\n", qUtf8Printable(box.text()));
}

// Innermost first, so that a message over a dialog goes before the dialog. A dialog that refuses
// to close (the progress of work past its point of no return) stays, and so does what is under it.
void CloseModalWidgets() {
  QWidget* shown = QApplication::activeModalWidget();
  while (shown != nullptr) {
    if (!shown->close()) {
      return;
    }
    QWidget* next = QApplication::activeModalWidget();
    if (next == shown) {
      return;
    }
    shown = next;
  }
}

}  // namespace

SignalEnding::SignalEnding(std::function<void()> storeAtEnd, QObject* parent)
    : QObject(parent), storeAtEnd_(std::move(storeAtEnd)) {
  connect(new QuitSignals(this), &QuitSignals::Received, this, &SignalEnding::End);
  // Fires whenever the command in progress lets the window process events (its progress dialog
  // does so as its bar moves), so no step that can still stop begins unnoticed.
  closing_.setInterval(0);
  connect(&closing_, &QTimer::timeout, this, &CloseModalWidgets);
}

void SignalEnding::End() {
  if (!requested_) {
    requested_ = true;
    // What the boxes up now say, and those shown from now on, goes to the session's log.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (const auto* box = qobject_cast<const QMessageBox*>(window); box != nullptr && box->isVisible()) {
        WriteToStandardError(*box);
      }
    }
    qApp->installEventFilter(this);
    closing_.start();
  }
  storeAtEnd_();
  CloseModalWidgets();
  // Every event loop running now ends when control comes back to it, and one started from now on
  // returns at once, until the main loop has ended.
  QCoreApplication::exit(0);
}

bool SignalEnding::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
      WriteToStandardError(*box);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace avimor::ui
