#include "ui/main/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <stdexcept>

namespace avimor::ui {
namespace {

// The session's end and `systemctl --user stop` (SIGTERM), Ctrl+C (SIGINT), the terminal Avimor was
// started from closing (SIGHUP).
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, for the handler; -1 when no QuitSignals is there.
volatile std::sig_atomic_t g_signalPipe = -1;

extern "C" void ForwardSignal(int signalNumber) {
  const int saved = errno;
  const int pipe = g_signalPipe;
  const auto byte = static_cast<unsigned char>(signalNumber);
  if (pipe < 0 || write(pipe, &byte, 1) != 1) {
    // Nobody listens, or the pipe is full: end as the signal's default action does.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
  }
  errno = saved;
}

// The signal's action before the handler was installed: nothing when the handler is not installed
// because the signal is ignored (nohup, or `avimor &` in a script ignores SIGHUP or SIGINT on
// purpose, and that choice stands).
std::optional<struct sigaction> SetHandler(int signalNumber) {
  struct sigaction before = {};
  if (sigaction(signalNumber, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
    return std::nullopt;
  }
  struct sigaction action = {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
  return before;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("no pipe for the quit signals");
  }
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::ReadSignals);
  g_signalPipe = pipe_[1];
  for (const int signalNumber : kQuitSignals) {
    if (const auto before = SetHandler(signalNumber)) {
      before_.emplace_back(signalNumber, *before);
    }
  }
}

QuitSignals::~QuitSignals() {
  for (const auto& [signalNumber, before] : before_) {
    sigaction(signalNumber, &before, nullptr);
  }
  g_signalPipe = -1;
  notifier_.reset();
  close(pipe_[0]);
  close(pipe_[1]);
}

void QuitSignals::ReadSignals() {
  unsigned char byte = 0;
  while (read(pipe_[0], &byte, 1) == 1) {
    emit Received(byte);
  }
}

}  // namespace avimor::ui
