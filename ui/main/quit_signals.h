// SIGTERM and SIGINT (kill, the desktop's logout, Ctrl+C in a terminal) end Avimor the way File,
// Exit does, instead of at once: the signal is passed from its handler through a pipe to the event
// loop, where Received is emitted.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace avimor::ui {

class QuitSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; there is one QuitSignals at a time, and its end restores the signals'
  // default actions.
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
};

}  // namespace avimor::ui
