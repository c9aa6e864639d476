#include <gtest/gtest.h>

#include "core/parking/interrupted_work.h"
#include "core/parking/rollout.h"
#include "platform/zip/zip.h"
#include "tests/support/mothball_fixture.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Snapshot;

class RollOutTest : public test::ParkingTest {};

TEST_F(RollOutTest, NoSelectionOnlyRebuildsTheList) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  w_.mothballed.Reset();
  OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Piper Cub"}));
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

// The archive was replaced since the lists were read: its title is gone, the lists are read again.
TEST_F(RollOutTest, TitleGoneSinceTheScanChangesNothing) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  w_.Refresh();
  w_.SelectMothballed("Piper Cub");
  fs::remove(Archive("Piper"));
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Super Cub"});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"No aircraft.cfg holds the title Piper Cub any more. The lists "
                                      "have been read again. Roll Out has changed nothing."}));
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Piper Super Cub"}));
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

TEST_F(RollOutTest, InstalledFolderOfTheSameNameIsNeverOverwritten) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  test::MakeAircraftFolder(w_.AircraftHost(), "PIPER", {"Piper Cub Reinstalled"});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  RollOut("Piper Cub");
  ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("PIPER"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Piper Cub"}));
}

TEST_F(RollOutTest, EntryTheKitCannotReadInstallsNothingAndKeepsTheArchive) {
  // Method 77 is no compression method the kit knows.
  test::WriteCraftedZip(Archive("Piper"), {test::CraftedEntry("Piper/aircraft.cfg", "title=Piper Cub\r\n"),
                                           test::CraftedEntry("Piper/model/cub.mdl", "cub").Method(77)});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  RollOut("Piper Cub");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
  EXPECT_EQ(w_.available.Count(), 0);
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Piper Cub"}));
}

TEST_F(RollOutTest, DamagedArchiveLeavesNoHalfInstalledAircraft) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  Mothball("Cessna 172");
  std::string bytes = test::ReadFile(Archive("Cessna"));
  const std::size_t data = bytes.size() / 2;
  bytes[data] = static_cast<char>(bytes[data] ^ 0x55);
  test::WriteFile(Archive("Cessna"), bytes);
  w_.Refresh();
  w_.SelectMothballed("Cessna 172");
  EXPECT_THROW(OnButtonRollOut(w_.workspace, w_.available, w_.mothballed), platform::ZipError);
  EXPECT_TRUE(test::FilesBelow(w_.AircraftHost()).empty());
  EXPECT_TRUE(fs::exists(Archive("Cessna")));
  EXPECT_FALSE(w_.zip.IsOpen());
}

// An archive can bring in any top folder, one named like Avimor's staging folders too; the next
// start must not take it for unfinished work.
TEST_F(RollOutTest, TopFolderNamedLikeAStagingFolderStaysAfterTheNextStart) {
  const std::string name = ".avimor-rollout-Evil.abc123";
  test::MakeMothballArchive(w_.ArchiveHost(), name, {"Evil Twin"});
  RollOut("Evil Twin");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  ASSERT_TRUE(fs::exists(w_.AircraftHost() / name / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Archive(name)));
  const test::TreeSnapshot installed = Snapshot(w_.AircraftHost());
  RecoverInterruptedWork(w_.AircraftHost(), w_.ArchiveHost(), w_.messages);
  EXPECT_EQ(Snapshot(w_.AircraftHost()), installed);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RollOutTest, ArchivesWithoutTrailingSlashFoldersStillRollOut) {
  test::WriteCraftedZip(Archive("Old"), {test::CraftedEntry("Old/aircraft.cfg", "title=Old Timer\r\n"),
                                         test::CraftedEntry("Old/model").Attributes(0x10),
                                         test::CraftedEntry("Old/model/m.mdl", "m")});
  RollOut("Old Timer");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_EQ(test::ReadFile(w_.AircraftHost() / "Old" / "model" / "m.mdl"), "m");
  EXPECT_FALSE(fs::exists(Archive("Old")));
}

}  // namespace
}  // namespace avimor
