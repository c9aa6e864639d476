// SIGTERM and SIGINT end Avimor as File, Exit does: the current simulator is stored.
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "core/simulators/sim_id.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/main/quit_signals.h"

namespace avimor::test {
namespace {

struct SignalRow {
  const char* name;
  int signalNumber;
};

const SignalRow kSignals[] = {{"Term", SIGTERM}, {"Interrupt", SIGINT}};

std::string RowName(const testing::TestParamInfo<SignalRow>& row) {
  return row.param.name;
}

void (*CurrentHandler(int signalNumber))(int) {
  struct sigaction action = {};
  sigaction(signalNumber, nullptr, &action);
  return action.sa_handler;
}

class QuitSignalsTest : public testing::TestWithParam<SignalRow> {};

TEST_P(QuitSignalsTest, ASignalArrivesOnTheEventLoopAndTheDefaultComesBackAfterwards) {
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

class EndingBySignalTest : public WindowTest, public testing::WithParamInterface<SignalRow> {};

TEST_P(EndingBySignalTest, TheWindowStoresTheCurrentSimulatorAndEndsNormally) {
  install_.InstallSim(SimId::CFS2);
  ASSERT_EQ(install_.StoredCurrentSim(), "");
  QProcess avimor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  avimor.setProcessEnvironment(environment);
  avimor.start(AVIMOR_WINDOW, {});
  ASSERT_TRUE(avimor.waitForStarted(10000));
  QDeadlineTimer deadline(20000);
  while (!Catches(avimor.processId(), GetParam().signalNumber) && !deadline.hasExpired() &&
         avimor.state() == QProcess::Running) {
    QTest::qWait(20);
  }
  ASSERT_TRUE(Catches(avimor.processId(), GetParam().signalNumber));
  ASSERT_EQ(kill(static_cast<pid_t>(avimor.processId()), GetParam().signalNumber), 0);
  ASSERT_TRUE(avimor.waitForFinished(20000));
  EXPECT_EQ(avimor.exitStatus(), QProcess::NormalExit) << avimor.readAllStandardError().toStdString();
  EXPECT_EQ(avimor.exitCode(), 0);
  EXPECT_EQ(install_.StoredCurrentSim(), "CFS2");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignalTest, testing::ValuesIn(kSignals), RowName);

}  // namespace
}  // namespace avimor::test
