// The command boundary: a failure a command lets escape ends it with its text in one message.
#include <gtest/gtest.h>

#include "platform/files/files.h"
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

TEST(CommandBoundary, ACommandThatEndsNormallyShowsNothing) {
  RecordingMessages messages;
  int runs = 0;
  EXPECT_TRUE(ui::RunCommand(messages, [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace avimor::test
