#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/watched_paths.h"
#include "tests/support/aircraft_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class WatchedPathsTest : public testing::Test {
 protected:
  // Works the paths out anew from the settings and the disk, so a test can change either and ask
  // again.
  WatchedPaths Watched() const { return PathsToWatch(w_.settings.m_Cur, w_.drives); }

  test::CatalogueWorkspace w_;
};

// The two folders and each aircraft folder by name, whatever it holds; no file on its own: a title file
// edited in place or an archive copied in is seen through the folder it is in, so none of them is
// looked at one by one.
TEST_F(WatchedPathsTest, TheTwoFoldersAndEachAircraftFolderButNoFileOnItsOwn) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172"});
  test::MakeAircraftFolder(w_.AircraftHost(), "CSL", {"CSL A320"}, "aircraft.csl");
  test::MakeAircraftFolder(w_.AircraftHost(), "Upper", {"Upper Case"}, "AIRCRAFT.CFG");
  fs::create_directory(w_.AircraftHost() / "NoTitles");
  fs::create_directory_symlink(w_.AircraftHost() / "Cessna", w_.AircraftHost() / "Linked");
  test::WriteFile(w_.AircraftHost() / "readme.txt", "not an aircraft");
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  test::WriteFile(w_.ArchiveHost() / "OLD.ZIP", "capitals count as well");
  fs::create_directory(w_.ArchiveHost() / "Folder.zip");

  WatchedPaths expected;
  expected.folders = {w_.AircraftHost(), w_.ArchiveHost()};
  expected.within = w_.AircraftHost();
  for (const std::string& name : test::ListingOrder(w_.AircraftHost())) {
    if (name != "readme.txt") {
      expected.subfolders.push_back(name);
    }
  }
  EXPECT_EQ(Watched(), expected);
}

// A simulator with several aircraft roots: each further root after the two folders (one not made
// yet through the folder above it), and the aircraft folders in each.
TEST_F(WatchedPathsTest, FurtherAircraftRootsAndTheirAircraftFolders) {
  w_.settings.m_Cur.m_MoreAircraftFolders = {"C:\\Sim\\Rotorcraft\\", "C:\\Addons\\Jets\\"};
  const fs::path rotorcraft = w_.drive_c() / "Sim" / "Rotorcraft";
  test::MakeAircraftFolder(rotorcraft, "Bell", {"Bell 206B JetRanger"});
  test::MakeAircraftFolder(rotorcraft, "Robin", {"Robinson R22"});
  fs::create_directory(rotorcraft / ".avimor-rollout-Piper.1234");
  WatchedPaths expected;
  expected.folders = {w_.AircraftHost(), w_.ArchiveHost(), rotorcraft, w_.drive_c()};
  for (const std::string& name : test::ListingOrder(rotorcraft)) {
    if (!name.starts_with(".avimor-")) {
      expected.rootSubfolders.push_back(rotorcraft / name);
    }
  }
  EXPECT_EQ(Watched(), expected);
}

// Mothball's and Roll Out's work files come and go while Avimor itself works.
TEST_F(WatchedPathsTest, LeavesOutAvimorsOwnWorkFiles) {
  test::WriteFile(w_.ArchiveHost() / "Piper.zip.avimor-partial", "half an archive");
  test::WriteFile(w_.ArchiveHost() / "Piper.zip.avimor-owner", "");
  // Any other folder here would be watched as an aircraft folder, so this one has to be told apart
  // by its name.
  fs::create_directory(w_.AircraftHost() / ".avimor-rollout-Piper.1234");
  WatchedPaths expected;
  expected.folders = {w_.AircraftHost(), w_.ArchiveHost()};
  EXPECT_EQ(Watched(), expected);
}

// An archive folder the first Mothball will make: its parent is watched, so its making is seen.
TEST_F(WatchedPathsTest, AFolderNotMadeYetIsWatchedThroughTheNearestOneAbove) {
  w_.settings.m_Cur.m_ArchiveFolder = "C:\\Hangar\\FS2002\\Archives\\";
  WatchedPaths expected;
  // None of the three levels exists yet, so the search climbs to the drive itself. Once Hangar and
  // FS2002 are made, FS2002 is the nearest and takes the drive's place.
  expected.folders = {w_.AircraftHost(), w_.drive_c()};
  EXPECT_EQ(Watched(), expected);
  fs::create_directories(w_.drive_c() / "Hangar" / "FS2002");
  expected.folders = {w_.AircraftHost(), w_.drive_c() / "Hangar" / "FS2002"};
  EXPECT_EQ(Watched(), expected);
}

TEST_F(WatchedPathsTest, NothingForFoldersNotSet) {
  // Empty settings must not climb to some folder above, as a folder not made yet does.
  w_.settings.m_Cur = SimPaths{};
  EXPECT_EQ(Watched(), WatchedPaths{});
}

// One folder that is both the aircraft and the archive folder is watched once.
TEST_F(WatchedPathsTest, AFolderGivenTwiceIsWatchedOnce) {
  w_.settings.m_Cur.m_ArchiveFolder = w_.settings.m_Cur.m_AircraftFolder;
  WatchedPaths expected;
  expected.folders = {w_.AircraftHost()};
  EXPECT_EQ(Watched(), expected);
}

}  // namespace
}  // namespace avimor
