// SIGTERM, SIGINT and SIGHUP (kill, the desktop's logout, Ctrl+C in a terminal, the terminal
// closing) end Avimor the way File, Exit does, instead of at once: the signal is passed from its
// handler through a pipe to the event loop, where Received is emitted.
#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <utility>
#include <vector>

namespace avimor::ui {

class QuitSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers, except for a signal that is ignored, which stays ignored; there is one
  // QuitSignals at a time, and its end gives the signals back the actions they had before.
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 signals:
  // On the event loop's thread, once for every signal that arrived.
  void Received(int signalNumber);

 private:
  void ReadSignals();

  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  std::vector<std::pair<int, struct sigaction>> before_;
};

}  // namespace avimor::ui
