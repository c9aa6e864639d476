// How the window obeys a quit signal (SIGTERM from the session's end or `systemctl --user stop`,
// SIGINT, SIGHUP): within moments, whatever message box or dialog is up.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace avimor::ui {

// On a quit signal, what the window keeps at its end is stored, every open message box and modal
// dialog is closed as its close box closes it (a Mothball, Roll Out or Install that can still stop
// is stopped by its progress dialog's close and leaves everything as it was), and every event
// loop is told to end, the nested loops of dialogs with them, so Avimor ends as soon as the
// command in progress returns. A command past its point of no return (deleting the aircraft
// folder, moving the aircraft into place) runs to its end first: its progress dialog refuses to
// close, and a message box it shows afterwards is not waited for, its text written to the
// standard error instead, where the session's log keeps it. Until Avimor has ended, whatever
// becomes modal is closed again: a command on several aircraft stops at the next one, which
// changes nothing.
class SignalEnding : public QObject {
  Q_OBJECT

 public:
  explicit SignalEnding(std::function<void()> storeAtEnd, QObject* parent = nullptr);

  // True once a quit signal came. One that came before the main event loop ran (while start-up
  // showed a message) cannot end that loop: the caller must not start it then.
  bool Requested() const { return requested_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void End();

  std::function<void()> storeAtEnd_;
  bool requested_ = false;
  QTimer closing_;
};

}  // namespace avimor::ui
