/*
 * Checks that a scan into a separate pair of lists finds the same titles as a refresh of the
 * workspace's own lists, and that comparing the two tells when the folders have changed since. Two
 * tests refresh first to get a baseline, then scan the folders, changed or not, and compare. The
 * settings, lookup fields, zip object and recorded messages all sit in one shared workspace, so
 * the last test can also check that a quiet scan leaves them as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/available_scan.h"
#include "core/catalogue/fresh_lists.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class FreshListsTest : public testing::Test {
 protected:
  // The aircraft folders and the archive share no title, so a mix-up of the available and
  // mothballed lists cannot pass as equal.
  FreshListsTest() {
    test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172", "Cessna 172 Floats"});
    test::MakeAircraftFolder(w_.AircraftHost(), "Piper", {"Piper Cub"});
    test::MakeMothballArchive(w_.ArchiveHost(), "Mooney", {"Mooney Bravo"});
  }

  test::ListsWorkspace w_;
};

TEST_F(FreshListsTest, HoldsWhatTheScansFill) {
  w_.Refresh();
  const FreshLists fresh = ScanListsQuietly(w_.workspace);
  EXPECT_EQ(fresh.available.Entries(), w_.available.Entries());
  EXPECT_EQ(fresh.mothballed.Entries(), w_.mothballed.Entries());
  EXPECT_TRUE(HoldsSameEntries(w_.available, fresh.available));
  EXPECT_TRUE(HoldsSameEntries(w_.mothballed, fresh.mothballed));
  EXPECT_FALSE(HoldsSameEntries(w_.available, fresh.mothballed));
}

TEST_F(FreshListsTest, ALaterChangeMakesTheListsDiffer) {
  w_.Refresh();
  test::MakeAircraftFolder(w_.AircraftHost(), "Beaver", {"Piper Cub"});
  const FreshLists fresh = ScanListsQuietly(w_.workspace);
  // The same entries but one more: a count alone tells, whatever the texts.
  EXPECT_FALSE(HoldsSameEntries(w_.available, fresh.available));
  EXPECT_TRUE(HoldsSameEntries(w_.mothballed, fresh.mothballed));
  // With Beaver gone and one Piper title put in place of another, the folders hold three titles
  // again, as they did at the refresh. The count no longer tells, so only comparing the texts can
  // find the difference.
  fs::remove_all(w_.AircraftHost() / "Beaver");
  fs::remove_all(w_.AircraftHost() / "Piper");
  test::MakeAircraftFolder(w_.AircraftHost(), "Piper", {"Piper Super Cub"});
  EXPECT_FALSE(HoldsSameEntries(w_.available, ScanListsQuietly(w_.workspace).available));
}

// An archive still being copied in cannot be read yet: it is passed over without a message, and
// the lookup fields keep what the last selection found.
TEST_F(FreshListsTest, AnUnreadableArchiveIsPassedOverInSilence) {
  test::WriteFile(w_.ArchiveHost() / "Half.zip", "PK\x03\x04 the first bytes of an archive");
  // The one archive that can be read has a single title, at position 0, so a 7 here can only
  // survive if the scan does not write the lookup fields.
  w_.lookup.m_SelTitleIndex = 7;
  w_.lookup.m_PanelLines = {"kept"};
  const FreshLists fresh = ScanListsQuietly(w_.workspace);
  EXPECT_EQ(fresh.mothballed.Entries(), std::vector<std::string>{"Mooney Bravo"});
  EXPECT_TRUE(w_.messages.shown.empty());
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 7);
  EXPECT_EQ(w_.lookup.m_PanelLines, std::vector<std::string>{"kept"});
  EXPECT_FALSE(w_.zip.IsOpen());
  // View, Refresh does tell.
  SortedList mothballed;
  // The same archive read outside the quiet scan does bring a message, so the silence above comes
  // from the scan and not from an archive that happened to be readable.
  GetZippedAcftNames(w_.workspace, mothballed, kZippedListMode);
  EXPECT_FALSE(w_.messages.shown.empty());
}

}  // namespace
}  // namespace avimor
