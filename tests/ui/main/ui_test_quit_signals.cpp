// SIGTERM, SIGINT and SIGHUP end Avimor as File, Exit does: the current simulator is stored.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "core/simulators/sim_id.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/main/quit_signals.h"

namespace avimor::test {
namespace {

struct SignalRow {
  const char* name;
  int signalNumber;
};

const SignalRow kSignals[] = {{"Term", SIGTERM}, {"Interrupt", SIGINT}, {"Hangup", SIGHUP}};

std::string RowName(const testing::TestParamInfo<SignalRow>& row) {
  return row.param.name;
}

void (*CurrentHandler(int signalNumber))(int) {
  struct sigaction action = {};
  sigaction(signalNumber, nullptr, &action);
  return action.sa_handler;
}

// Sets a signal's action for the test's length, then gives back the one it had.
class ScopedSignalAction {
 public:
  ScopedSignalAction(int signalNumber, void (*handler)(int)) : signalNumber_(signalNumber) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber_, &action, &before_);
  }
  ~ScopedSignalAction() { sigaction(signalNumber_, &before_, nullptr); }
  ScopedSignalAction(const ScopedSignalAction&) = delete;
  ScopedSignalAction& operator=(const ScopedSignalAction&) = delete;

 private:
  int signalNumber_;
  struct sigaction before_ = {};
};

class QuitSignalsTest : public testing::TestWithParam<SignalRow> {};

TEST_P(QuitSignalsTest, ASignalArrivesOnTheEventLoopAndTheDefaultComesBackAfterwards) {
  // As a desktop starts a program, whatever the shell that runs the tests ignores.
  const ScopedSignalAction byDefault(GetParam().signalNumber, SIG_DFL);
  {
    ui::QuitSignals quitSignals;
    QSignalSpy received(&quitSignals, &ui::QuitSignals::Received);
    ASSERT_EQ(raise(GetParam().signalNumber), 0);
    ASSERT_TRUE(received.wait(5000));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].toInt(), GetParam().signalNumber);
  }
  EXPECT_EQ(CurrentHandler(GetParam().signalNumber), SIG_DFL);
}

// nohup, or a script's `avimor &`, ignores SIGHUP or SIGINT on purpose: Avimor leaves it so.
TEST_P(QuitSignalsTest, AnIgnoredSignalStaysIgnored) {
  const ScopedSignalAction ignored(GetParam().signalNumber, SIG_IGN);
  {
    ui::QuitSignals quitSignals;
    EXPECT_EQ(CurrentHandler(GetParam().signalNumber), SIG_IGN);
    QSignalSpy received(&quitSignals, &ui::QuitSignals::Received);
    ASSERT_EQ(raise(GetParam().signalNumber), 0);
    EXPECT_FALSE(received.wait(200));
  }
  EXPECT_EQ(CurrentHandler(GetParam().signalNumber), SIG_IGN);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest, testing::ValuesIn(kSignals), RowName);

// True once the process catches the signal: its handler is installed.
bool Catches(qint64 pid, int signalNumber) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return false;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:")) {
      const quint64 caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
      return (caught & (quint64{1} << (signalNumber - 1))) != 0;
    }
  }
  return false;
}

class EndingBySignalTest : public WindowTest, public testing::WithParamInterface<SignalRow> {
 protected:
  // Starts the real window on the test installation as a desktop starts it, with the quit signals
  // at their default actions, and waits until it catches the row's signal.
  void StartAvimor() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    avimor_.setProcessEnvironment(environment);
    avimor_.setChildProcessModifier([] {
      for (const SignalRow& row : kSignals) {
        signal(row.signalNumber, SIG_DFL);
      }
    });
    avimor_.start(AVIMOR_WINDOW, {});
    ASSERT_TRUE(avimor_.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (!Catches(avimor_.processId(), GetParam().signalNumber) && !deadline.hasExpired() &&
           avimor_.state() == QProcess::Running) {
      QTest::qWait(20);
    }
    ASSERT_TRUE(Catches(avimor_.processId(), GetParam().signalNumber));
  }

  void Signal() { ASSERT_EQ(kill(static_cast<pid_t>(avimor_.processId()), GetParam().signalNumber), 0); }

  void ExpectANormalEnd() {
    EXPECT_EQ(avimor_.exitStatus(), QProcess::NormalExit) << avimor_.readAllStandardError().toStdString();
    EXPECT_EQ(avimor_.exitCode(), 0);
  }

  QProcess avimor_;
};

TEST_P(EndingBySignalTest, TheWindowStoresTheCurrentSimulatorAndEndsNormally) {
  install_.InstallSim(SimId::CFS2);
  ASSERT_EQ(install_.StoredCurrentSim(), "");
  ASSERT_NO_FATAL_FAILURE(StartAvimor());
  ASSERT_NO_FATAL_FAILURE(Signal());
  ASSERT_TRUE(avimor_.waitForFinished(20000));
  ExpectANormalEnd();
  EXPECT_EQ(install_.StoredCurrentSim(), "CFS2");
}

// A damaged settings file makes start-up show a message box, with the main event loop not yet
// running: the signal closes the box and the window ends at once instead of starting that loop.
TEST_P(EndingBySignalTest, TheStartUpMessageBoxGivesWayAndTheWindowEndsWithinTwoSeconds) {
  namespace fs = std::filesystem;
  install_.InstallSim(SimId::CFS2);
  const fs::path store = install_.ConfigHome() / "avimor" / "user.reg";
  const std::string damaged =
      "WINE REGISTRY Version 2\n[Software\\\\Avimor\\\\Prefs] 1700000000\n\"Editor\"=hex:zz\n";
  WriteFile(store, damaged);
  ASSERT_NO_FATAL_FAILURE(StartAvimor());
  // The box comes straight after the handlers are installed; a signal a moment sooner waits in
  // the pipe for the box's own event loop all the same.
  QTest::qWait(300);
  ASSERT_EQ(avimor_.state(), QProcess::Running) << avimor_.readAllStandardError().toStdString();
  QElapsedTimer sinceSignal;
  sinceSignal.start();
  ASSERT_NO_FATAL_FAILURE(Signal());
  const bool ended = avimor_.waitForFinished(2000);
  const qint64 took = sinceSignal.elapsed();
  RecordProperty("milliseconds_to_end", static_cast<int>(took));
  if (!ended) {
    avimor_.kill();
    avimor_.waitForFinished(10000);
  }
  ASSERT_TRUE(ended) << "still running " << took << " ms after the signal";
  ExpectANormalEnd();
  // What the closed box said is kept in the session's log.
  EXPECT_TRUE(avimor_.readAllStandardError().contains("is damaged: line 3 could not be read."));
  EXPECT_EQ(install_.StoredCurrentSim(), "CFS2");
  // The damaged file went aside whole when the current simulator was stored.
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(store.parent_path())) {
    if (entry.path().filename().string().starts_with("user.reg.damaged-")) {
      kept.push_back(ReadFile(entry.path()));
    }
  }
  EXPECT_EQ(kept, std::vector<std::string>{damaged});
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignalTest, testing::ValuesIn(kSignals), RowName);

}  // namespace
}  // namespace avimor::test
