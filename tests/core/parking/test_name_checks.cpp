/*
 * Feeds Mothball folder trees, and Roll Out crafted archives, whose item names clash when case is
 * ignored, spell one path two ways or hold a backslash. The command must refuse with a single
 * message that names the items, and must leave drive_c and both lists as they were. Each test
 * builds its tree or archive, takes a snapshot, refreshes the lists, selects the title and presses
 * the button. The rows of NamesCase supply the items and the expected names, and ExpectRefusal,
 * shared by both suites, judges the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "platform/zip/zip.h"
#include "tests/support/mothball_fixture.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Items of a tree (a name ending with "/" is a folder) and what the refusal must name.
struct NamesCase {
  // Becomes part of the test's name, so it must be unique within its suite and hold only letters,
  // digits and underscores.
  std::string label;
  // Relative to the Cessna folder for Mothball, but whole entry names from the archive's root for
  // Roll Out.
  std::vector<std::string> items;
  std::vector<std::string> named;
};
void PrintTo(const NamesCase& row, std::ostream* out) {
  *out << row.label;
}

class NameChecksTest : public testing::TestWithParam<NamesCase> {
 protected:
  // The one message shown, which must name every expected name, begin and end as the refusal does,
  // and, being Avimor's own, name no routine.
  void ExpectRefusal(const std::string& beginning, const std::string& ending) {
    // Fatal, because shown[0] is read next; it ends this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(w_.messages.shown.size(), 1u) << testing::PrintToString(w_.messages.shown);
    const std::string& text = w_.messages.shown[0].text;
    for (const std::string& name : GetParam().named) {
      EXPECT_NE(text.find(name), std::string::npos) << name << " not in: " << text;
    }
    EXPECT_TRUE(text.starts_with(beginning)) << text;
    EXPECT_TRUE(text.ends_with(ending)) << text;
    EXPECT_EQ(text.find("OnButton"), std::string::npos) << text;
  }

  test::ListsWorkspace w_;
};

class MothballNamesTest : public NameChecksTest {};

TEST_P(MothballNamesTest, RefusesBeforeAnythingIsWritten) {
  const fs::path folder = w_.AircraftHost() / "Cessna";
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172"});
  for (const std::string& item : GetParam().items) {
    if (item.ends_with('/')) {
      fs::create_directories(folder / item);
    } else {
      // Each content holds its item's name, so a.txt and A.txt differ in bytes too; both can exist
      // only where the host file system minds case.
      test::WriteFile(folder / item, "bytes of " + item);
    }
  }
  // Taken before Refresh, so that a write while listing would show up as well.
  const test::TreeSnapshot before = test::Snapshot(w_.drive_c());
  w_.Refresh();
  w_.SelectAvailable("Cessna 172");
  OnButtonMothball(w_.workspace, w_.available, w_.mothballed);

  ASSERT_NO_FATAL_FAILURE(ExpectRefusal("", "Mothball has changed nothing."));
  EXPECT_EQ(test::Snapshot(w_.drive_c()), before);
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Cessna 172"}));
  EXPECT_EQ(w_.mothballed.Count(), 0);
}

// ConfigurationInCapitals gives one item because its twin is the aircraft.cfg that already stands
// in the folder.
INSTANTIATE_TEST_SUITE_P(
    Trees, MothballNamesTest,
    testing::Values(
        NamesCase{"FilesInCapitals", {"a.txt", "A.txt"}, {"Cessna\\a.txt", "Cessna\\A.txt"}},
        NamesCase{"FoldersInCapitals", {"tex/x.bmp", "Tex/x.bmp"}, {"Cessna\\tex", "Cessna\\Tex"}},
        NamesCase{"FileAndFolder", {"Model", "model/m.mdl"}, {"Cessna\\Model", "Cessna\\model"}},
        NamesCase{"DeepInTheTree",
                  {"texture/sub/skin.bmp", "texture/sub/SKIN.BMP"},
                  {"Cessna\\texture\\sub\\skin.bmp", "Cessna\\texture\\sub\\SKIN.BMP"}},
        NamesCase{
            "ConfigurationInCapitals", {"AIRCRAFT.CFG"}, {"Cessna\\aircraft.cfg", "Cessna\\AIRCRAFT.CFG"}},
        NamesCase{"Backslash", {"texture/a\\b.bmp"}, {"a\\b.bmp", "Cessna\\texture", "backslash"}}),
    [](const testing::TestParamInfo<NamesCase>& info) { return info.param.label; });

class RollOutNamesTest : public NameChecksTest {};

TEST_P(RollOutNamesTest, RefusesBeforeAnythingIsWrittenAndKeepsTheArchive) {
  // This first entry gives the archive the title by which it is selected below; its Cessna folder
  // is also what CESSNA/readme.txt clashes with.
  std::vector<test::CraftedEntry> entries = {
      test::CraftedEntry("Cessna/aircraft.cfg", "title=Cessna 172\r\n")};
  for (const std::string& item : GetParam().items) {
    entries.emplace_back(item, item.ends_with('/') ? "" : "bytes of " + item);
  }
  test::WriteCraftedZip(w_.ArchiveHost() / "Cessna.zip", entries);
  const test::TreeSnapshot before = test::Snapshot(w_.drive_c());
  w_.Refresh();
  w_.SelectMothballed("Cessna 172");
  OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);

  ASSERT_NO_FATAL_FAILURE(ExpectRefusal("The archive", "Roll Out has changed nothing."));
  EXPECT_EQ(test::Snapshot(w_.drive_c()), before);
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Cessna 172"}));
  EXPECT_EQ(w_.available.Count(), 0);
  // A refusal must not leave the archive open.
  EXPECT_FALSE(w_.zip.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Archives, RollOutNamesTest,
    testing::Values(
        NamesCase{"FilesInCapitals", {"Cessna/a.txt", "Cessna/A.txt"}, {"Cessna\\a.txt", "Cessna\\A.txt"}},
        NamesCase{
            "FoldersInCapitals", {"Cessna/tex/x.bmp", "Cessna/Tex/x.bmp"}, {"Cessna\\tex", "Cessna\\Tex"}},
        NamesCase{"FolderEntriesInCapitals", {"Cessna/tex/", "Cessna/TEX/"}, {"Cessna\\tex", "Cessna\\TEX"}},
        NamesCase{"TopLevelInCapitals", {"CESSNA/readme.txt"}, {"Cessna", "CESSNA"}},
        // libzip refuses an archive holding one name twice; these spell one name two ways.
        NamesCase{
            "SameFileBehindALeadingSlash", {"Cessna/a.txt", "/Cessna/a.txt"}, {"Cessna\\a.txt", "twice"}},
        NamesCase{"SameFileBehindADrive", {"Cessna/a.txt", "C:/Cessna/a.txt"}, {"Cessna\\a.txt", "twice"}}),
    [](const testing::TestParamInfo<NamesCase>& info) { return info.param.label; });

}  // namespace
}  // namespace avimor
