// avimor-pictures panels: the Panels dialog of the aircraft asked for ("Piper J-3 Cub" unless
// another is given), or a refusal that names the aircraft it looked for and no picture.
#include <QImage>

#include <filesystem>

#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

namespace fs = std::filesystem;

class PanelsPictureTest : public WindowTest {
 protected:
  RunResult Take(const std::vector<std::string>& arguments = {}) const {
    std::vector<std::string> argv = {AVIMOR_PICTURES, "panels", picture_.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, {{"QT_QPA_PLATFORM", "offscreen"}}, install_.WorkFolder());
  }

  fs::path picture_ = dir_.path() / "panels.png";
};

TEST_F(PanelsPictureTest, TheDefaultAircraftMissingIsNamedAndNoPictureIsTaken) {
  const RunResult run = Take();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no aircraft \"Piper J-3 Cub\" in the available list"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(picture_));
}

TEST_F(PanelsPictureTest, AnAircraftNotInTheListIsNamedAndNoPictureIsTaken) {
  AddSampleFleet(install_);
  const RunResult run = Take({"No Such Aircraft"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no aircraft \"No Such Aircraft\" in the available list"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(picture_));
}

TEST_F(PanelsPictureTest, TheDefaultAircraftHasItsPanelsDialogPictured) {
  AddSampleFleet(install_);
  const RunResult run = Take();
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage picture(QString::fromStdString(picture_.string()));
  EXPECT_GE(picture.width(), 100);
  EXPECT_GE(picture.height(), 100);
}

}  // namespace
}  // namespace avimor::test
