#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/catalogue/watched_paths.h"
#include "tests/support/aircraft_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class WatchedPathsTest : public testing::Test {
 protected:
  WatchedPaths Watched() const { return PathsToWatch(w_.settings.m_Cur, w_.drives); }

  test::CatalogueWorkspace w_;
};

// Each aircraft folder comes with the file its titles are read from, found in any capitals, so
// that an edit saved in place is seen.
TEST_F(WatchedPathsTest, TheFoldersEachAircraftFolderWithItsTitleFileAndEachArchive) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172"});
  test::MakeAircraftFolder(w_.AircraftHost(), "CSL", {"CSL A320"}, "aircraft.csl");
  test::MakeAircraftFolder(w_.AircraftHost(), "Upper", {"Upper Case"}, "AIRCRAFT.CFG");
  fs::create_directory(w_.AircraftHost() / "NoTitles");
  test::WriteFile(w_.AircraftHost() / "readme.txt", "not an aircraft");
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  test::WriteFile(w_.ArchiveHost() / "OLD.ZIP", "capitals count as well");
  test::WriteFile(w_.ArchiveHost() / "notes.txt", "not an archive");
  fs::create_directory(w_.ArchiveHost() / "Folder.zip");

  WatchedPaths expected;
  expected.folders = {w_.AircraftHost(), w_.ArchiveHost()};
  const std::map<std::string, std::string> titleFiles = {
      {"Cessna", "aircraft.cfg"}, {"CSL", "aircraft.csl"}, {"Upper", "AIRCRAFT.CFG"}};
  for (const std::string& name : test::ListingOrder(w_.AircraftHost())) {
    if (fs::is_directory(w_.AircraftHost() / name)) {
      expected.folders.push_back(w_.AircraftHost() / name);
      if (titleFiles.count(name) != 0) {
        expected.files.push_back(w_.AircraftHost() / name / titleFiles.at(name));
      }
    }
  }
  for (const std::string& name : test::ListingOrder(w_.ArchiveHost())) {
    if (name == "Piper.zip" || name == "OLD.ZIP") {
      expected.files.push_back(w_.ArchiveHost() / name);
    }
  }
  EXPECT_EQ(Watched(), expected);
}

// Mothball's and Roll Out's work files come and go while Avimor itself works.
TEST_F(WatchedPathsTest, LeavesOutAvimorsOwnWorkFiles) {
  test::WriteFile(w_.ArchiveHost() / "Piper.zip.avimor-partial", "half an archive");
  test::WriteFile(w_.ArchiveHost() / "Piper.zip.avimor-owner", "");
  fs::create_directory(w_.AircraftHost() / ".avimor-rollout-Piper.1234");
  WatchedPaths expected;
  expected.folders = {w_.AircraftHost(), w_.ArchiveHost()};
  EXPECT_EQ(Watched(), expected);
}

// An archive folder the first Mothball will make: its parent is watched, so its making is seen.
TEST_F(WatchedPathsTest, AFolderNotMadeYetIsWatchedThroughTheNearestOneAbove) {
  w_.settings.m_Cur.m_ArchiveFolder = "C:\\Hangar\\FS2002\\Archives\\";
  WatchedPaths expected;
  expected.folders = {w_.AircraftHost(), w_.drive_c()};
  EXPECT_EQ(Watched(), expected);
  fs::create_directories(w_.drive_c() / "Hangar" / "FS2002");
  expected.folders = {w_.AircraftHost(), w_.drive_c() / "Hangar" / "FS2002"};
  EXPECT_EQ(Watched(), expected);
}

TEST_F(WatchedPathsTest, NothingForFoldersNotSet) {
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
