// The Mothball and Roll Out buttons of the main view, with the progress shown meanwhile.
#include <QProgressDialog>
#include <QPushButton>

#include "platform/zip/zip.h"
#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/archive_progress/archive_progress.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

class ArchiveCommandsTest : public WindowTest {
 protected:
  ArchiveCommandsTest() { AddSampleFleet(install_); }
  void Press(int id) { Control<QPushButton>(id).click(); }
};

TEST_F(ArchiveCommandsTest, MothballThenRollOutMovesTheAircraftBothWays) {
  OpenWindow();
  const fs::path folder = install_.AircraftFolder(SimId::FS2002) / "Piper_Cub";
  const fs::path archive = install_.ArchiveFolder(SimId::FS2002) / "Piper_Cub.zip";
  ClickEntry(Available(), "Piper J-3 Cub");
  Press(IDC_BUTTON_MOTHBALL);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_FALSE(Entries(Available()).contains("Piper J-3 Cub"));
  EXPECT_TRUE(Entries(Mothballed()).contains("Piper J-3 Cub"));

  ClickEntry(Mothballed(), "Piper J-3 Cub");
  Press(IDC_BUTTON_ROLLOUT);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(fs::exists(folder / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_TRUE(Entries(Available()).contains("Piper J-3 Cub"));
  EXPECT_FALSE(Entries(Mothballed()).contains("Piper J-3 Cub"));
  EXPECT_EQ(Mothballed().Selection(), -1);
}

TEST_F(ArchiveCommandsTest, ARefusedMothballShowsItsMessageAndChangesNothing) {
  OpenWindow();
  const fs::path archive = install_.ArchiveFolder(SimId::FS2002) / "Piper_Cub.zip";
  fs::copy_file(install_.ArchiveFolder(SimId::FS2002) / "Mooney.zip", archive);
  ClickEntry(Available(), "Piper J-3 Cub");
  Press(IDC_BUTTON_MOTHBALL);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("Piper_Cub.zip"), std::string::npos);
  EXPECT_EQ(messages_.shown[0].caption, "Avimor");
  EXPECT_TRUE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Piper_Cub" / "aircraft.cfg"));
  EXPECT_TRUE(Entries(Available()).contains("Piper J-3 Cub"));
}

TEST(ArchiveProgressTest, FollowsTheKitsReportsAndLetsGoOfTheArchive) {
  TempDir dir;
  WriteFile(dir / "Plane" / "aircraft.cfg", std::string(100000, 't'));
  platform::ZipArchive zip;
  {
    ui::ArchiveProgress progress(nullptr);
    EXPECT_EQ(progress.dialog().windowModality(), Qt::ApplicationModal);
    StepMeter meter(&progress, zip);
    meter.Begin(ParkingStep::kPacking);
    EXPECT_EQ(progress.dialog().value(), 0);
    zip.OpenZip(dir / "Plane.zip", platform::ZipMode::New);
    ASSERT_TRUE(zip.AddZipEntry(dir.path(), "Plane\\aircraft.cfg"));
    zip.CloseZip();
    // Packing is done, the whole Mothball is not: checking and deleting follow.
    EXPECT_GT(progress.dialog().value(), progress.dialog().maximum() / 2);
    EXPECT_LT(progress.dialog().value(), progress.dialog().maximum());
  }
  // With the dialog gone, the kit reports to nobody: a later command must not reach it.
  zip.OpenZip(dir / "Again.zip", platform::ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(dir.path(), "Plane\\aircraft.cfg"));
  zip.CloseZip();
  EXPECT_TRUE(fs::exists(dir / "Again.zip"));
}

}  // namespace
}  // namespace avimor::test
