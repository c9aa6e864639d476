// The Mothball and Roll Out buttons of the main view, with the progress shown meanwhile.
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <set>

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

// The archives in the simulator's archive folder, by name.
std::set<std::string> ArchivesOf(const Installation& install) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(install.ArchiveFolder(SimId::FS2002))) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// After Mothball the selected entry is gone and neither list has a selection; the buttons are off
// and the pictures the default ones, so a second press changes nothing.
TEST_F(ArchiveCommandsTest, SecondMothballPressPacksNothingMore) {
  OpenWindow();
  const std::set<std::string> archivesBefore = ArchivesOf(install_);
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  ASSERT_NE(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  Press(IDC_BUTTON_MOTHBALL);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(Available().Selection(), -1);
  EXPECT_EQ(Mothballed().Selection(), -1);
  EXPECT_EQ(Entries(Available()), (QStringList{"!<Unnamed>", "Piper J-3 Cub"}));
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());

  Press(IDC_BUTTON_MOTHBALL);
  std::set<std::string> archivesAfter = archivesBefore;
  archivesAfter.insert("c172.zip");
  EXPECT_EQ(ArchivesOf(install_), archivesAfter);
  EXPECT_TRUE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Piper_Cub" / "aircraft.cfg"));
  EXPECT_EQ(Entries(Available()), (QStringList{"!<Unnamed>", "Piper J-3 Cub"}));
  EXPECT_EQ(Available().Selection(), -1);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(ArchiveCommandsTest, DoubleClickOnMothballPacksOneAircraft) {
  OpenWindow();
  std::set<std::string> archives = ArchivesOf(install_);
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  // Through the window system, as a mouse does it: press, release, press, release in quick succession.
  QPushButton& mothball = Control<QPushButton>(IDC_BUTTON_MOTHBALL);
  QWindow* window = mothball.window()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::mouseDClick(window, Qt::LeftButton, {}, mothball.mapTo(mothball.window(), mothball.rect().center()));
  QCoreApplication::processEvents();
  archives.insert("c172.zip");
  EXPECT_EQ(ArchivesOf(install_), archives);
  EXPECT_TRUE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Piper_Cub" / "aircraft.cfg"));
  EXPECT_EQ(Available().Selection(), -1);
}

TEST_F(ArchiveCommandsTest, SecondRollOutPressUnpacksNothingMore) {
  OpenWindow();
  ClickEntry(Mothballed(), "DHC2 Beaver");
  Press(IDC_BUTTON_ROLLOUT);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(Mothballed().Selection(), -1);
  EXPECT_EQ(Available().Selection(), -1);
  EXPECT_EQ(Entries(Mothballed()), (QStringList{"Mooney Bravo"}));
  Press(IDC_BUTTON_ROLLOUT);
  EXPECT_EQ(ArchivesOf(install_), (std::set<std::string>{"Mooney.zip"}));
  EXPECT_FALSE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Mooney"));
  EXPECT_EQ(Mothballed().Selection(), -1);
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
