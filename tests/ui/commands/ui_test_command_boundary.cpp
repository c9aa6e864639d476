// The command boundary: a failure a command lets escape ends it with its text in one message.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/fixtures.h"
#include "ui/commands/command_boundary.h"

namespace avimor::test {
namespace {

TEST(CommandBoundary, AFailureEndsTheCommandInOneBoxWithItsText) {
  RecordingMessages messages;
  EXPECT_FALSE(ui::RunCommand(
      messages, [] { throw platform::FileError("Reading C:\\Sim\\Aircraft\\c172\\aircraft.cfg failed"); }));
  EXPECT_EQ(messages.shown,
            std::vector<ShownMessage>({{"Reading C:\\Sim\\Aircraft\\c172\\aircraft.cfg failed", "Avimor"}}));
}

// What Qt logs while it lives, by category; it puts the handler before it back when it ends.
class LogRecorder {
 public:
  LogRecorder() { previous_ = qInstallMessageHandler(&LogRecorder::Record); }
  ~LogRecorder() { qInstallMessageHandler(previous_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  static inline std::vector<std::pair<std::string, std::string>> logged;

 private:
  static void Record(QtMsgType, const QMessageLogContext& context, const QString& message) {
    logged.emplace_back(context.category ? context.category : "", message.toStdString());
  }
  QtMessageHandler previous_ = nullptr;
};

// The user sees the failure's own words; the codes behind them go to the commands log.
TEST(CommandBoundary, TheCodesBehindAFailureGoToTheCommandsLog) {
  LogRecorder::logged.clear();
  const LogRecorder recorder;
  RecordingMessages messages;
  EXPECT_FALSE(ui::RunCommand(messages, [] {
    throw platform::ZipError("Unable to open the archive C:\\Archives\\Cub.zip: it does not exist.",
                             "/archives/Cub.zip", {}, {}, 9, 2);
  }));
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Unable to open the archive C:\\Archives\\Cub.zip: it does not exist."});
  EXPECT_EQ(LogRecorder::logged, (std::vector<std::pair<std::string, std::string>>{
                                     {"avimor.commands",
                                      "Unable to open the archive C:\\Archives\\Cub.zip: it does not exist.: "
                                      "libzip error 9, system error 2 (No such file or directory)"}}));

  // A failure that carries no codes logs nothing.
  LogRecorder::logged.clear();
  EXPECT_FALSE(ui::RunCommand(messages, [] { throw platform::FileError("Reading C:\\x.cfg failed"); }));
  EXPECT_TRUE(LogRecorder::logged.empty());
}

TEST(CommandBoundary, ACommandThatEndsNormallyShowsNothing) {
  RecordingMessages messages;
  int runs = 0;
  EXPECT_TRUE(ui::RunCommand(messages, [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace avimor::test
