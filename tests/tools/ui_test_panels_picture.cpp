// avimor-pictures panels: the Panels dialog of the aircraft asked for ("Piper J-3 Cub" unless
// another is given), or a refusal that names the aircraft it looked for and no picture.
#include <QImage>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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

struct RefusalRow {
  const char* name;
  bool sampleFleet;
  std::vector<std::string> arguments;
  std::string missing;  // the aircraft the refusal names
};

void PrintTo(const RefusalRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsPictureRefusalTest : public PanelsPictureTest, public testing::WithParamInterface<RefusalRow> {};

TEST_P(PanelsPictureRefusalTest, NamesTheAircraftNotFoundAndTakesNoPicture) {
  if (GetParam().sampleFleet) {
    AddSampleFleet(install_);
  }
  const RunResult run = Take(GetParam().arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no aircraft \"" + GetParam().missing + "\" in the available list"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(picture_));
}

INSTANTIATE_TEST_SUITE_P(
    PanelsPicture, PanelsPictureRefusalTest,
    testing::Values(RefusalRow{"TheDefaultAircraftMissing", false, {}, "Piper J-3 Cub"},
                    RefusalRow{"AnAircraftNotInTheList", true, {"No Such Aircraft"}, "No Such Aircraft"}),
    [](const testing::TestParamInfo<RefusalRow>& row) { return std::string(row.param.name); });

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
