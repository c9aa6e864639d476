// The sign of life after Start: the busy pointer and "Starting ..." in the status bar while wine
// prepares the program, until its window takes the focus or the time is up; and a simulator
// started in its own folder, as its shortcut starts it under Windows.
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include "platform/process/process.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/main/start_feedback.h"

namespace avimor::test {
namespace {

using namespace resources;
namespace fs = std::filesystem;

bool BusyPointer() {
  return QApplication::overrideCursor() != nullptr &&
         QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

class StartFeedbackTest : public WindowTest {
 protected:
  StartFeedbackTest() {
    AddSampleFleet(install_);
    // The simulator's program, which the fake wine below "runs".
    WriteFile(install_.Prefix() / "drive_c" / "Sims" / "FS2002" / "fs2002.exe", "MZ");
    starter_.answer = [](std::string_view line) {
      return platform::StartProgram(line, platform::DriveMap::FromEnvironment());
    };
  }
  void TearDown() override {
    WindowTest::TearDown();
    EXPECT_FALSE(BusyPointer()) << "the busy pointer outlived the window";
  }

  Recorder wine_{dir_ / "bin" / "wine", dir_ / "record"};
  ScopedEnv loader_{"WINELOADER", wine_.Program().string()};
};

TEST_F(StartFeedbackTest, ASimulatorStartsInItsOwnFolderNotAvimors) {
  OpenWindow();
  Command(ID_START_FS2002).trigger();
  const Record record = wine_.WaitForRecord();
  const fs::path simulatorFolder = fs::canonical(install_.Prefix()) / "drive_c" / "Sims" / "FS2002";
  EXPECT_EQ(record.values.at("cwd"), simulatorFolder.string());
  EXPECT_NE(fs::current_path(), simulatorFolder) << "Avimor's own folder stays as it was";
  EXPECT_EQ(record.arguments,
            (std::vector<std::string>{wine_.Program().string(), (simulatorFolder / "fs2002.exe").string()}));
  EXPECT_TRUE(wine_.WaitForDone());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(StartFeedbackTest, StartShowsABusyPointerAndATextUntilAnotherWindowTakesTheFocus) {
  OpenWindow();
  EXPECT_FALSE(BusyPointer());
  Command(ID_START_FS2002).trigger();
  EXPECT_TRUE(BusyPointer());
  EXPECT_EQ(Frame().statusBar()->currentMessage(), "Starting Flight Simulator 2002...");
  // The window still answers meanwhile.
  ClickEntry(Available(), "Piper J-3 Cub");
  EXPECT_TRUE(BusyPointer());
  // What the desktop tells Avimor when the simulator's window takes the focus.
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(BusyPointer());
  EXPECT_EQ(Frame().statusBar()->currentMessage(), "");
  EXPECT_TRUE(wine_.WaitForDone());
}

TEST_F(StartFeedbackTest, AFailedStartShowsNoBusyPointer) {
  OpenWindow();
  fs::remove(install_.Prefix() / "drive_c" / "Sims" / "FS2002" / "fs2002.exe");
  Command(ID_START_FS2002).trigger();
  EXPECT_FALSE(BusyPointer());
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Unable to start C:\\Sims\\FS2002\\fs2002.exe"});
}

TEST(StartFeedback, EndsWhenTheTimeIsUpAndASecondStartTakesItOver) {
  QMainWindow window;
  ui::StartFeedback feedback(window, *window.statusBar());
  feedback.Show("Starting one...", std::chrono::milliseconds(100));
  feedback.Show("Starting two...", std::chrono::milliseconds(200));
  EXPECT_EQ(window.statusBar()->currentMessage(), "Starting two...");
  EXPECT_TRUE(BusyPointer());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !feedback.Shown(); }, 5000));
  EXPECT_FALSE(BusyPointer()) << "two starts, one pointer to take back";
  EXPECT_EQ(window.statusBar()->currentMessage(), "");
}

}  // namespace
}  // namespace avimor::test
