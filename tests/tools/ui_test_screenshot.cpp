// avimor-pictures window: a picture of the window with the aircraft asked for selected, or a clear
// refusal and no picture when that aircraft is not in the list.
#include <QImage>

#include <filesystem>

#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public WindowTest {
 protected:
  ScreenshotTest() { AddSampleFleet(install_); }
  RunResult Take(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {AVIMOR_PICTURES, "window", picture_.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, {{"QT_QPA_PLATFORM", "offscreen"}}, install_.WorkFolder());
  }

  fs::path picture_ = dir_.path() / "shot.png";
};

TEST_F(ScreenshotTest, AnAircraftNotInTheListIsReportedAndNoPictureIsTaken) {
  const RunResult run = Take({"No Such Aircraft"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no aircraft \"No Such Aircraft\" in the available or mothballed list"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(picture_));
}

TEST_F(ScreenshotTest, AnAircraftInTheListIsPicturedAtTheSizeAsked) {
  const RunResult run = Take({"Piper J-3 Cub", "900x700"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage shot(QString::fromStdString(picture_.string()));
  EXPECT_EQ(shot.size(), QSize(900, 700));
}

TEST_F(ScreenshotTest, ASizeThatIsNoSizeIsRefused) {
  const RunResult run = Take({"Piper J-3 Cub", "large"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("large is no size"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(picture_));
}

}  // namespace
}  // namespace avimor::test
