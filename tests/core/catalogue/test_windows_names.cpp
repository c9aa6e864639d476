/*
 * Runs one table of names straight through IsWindowsFileName and a second one through the aircraft
 * scan and the archive lookup, on folders and archives made on disk. Each of the latter tests puts
 * a good item, one with a forbidden name and a victim side by side, then expects the good one
 * alone to be listed and found by title. The drive is compared with a snapshot taken after the
 * setup, so a lookup that writes, moves or deletes anything fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/catalogue/windows_names.h"
#include "core/lists/sorted_list.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

struct NameCase {
  std::string label;
  std::string name;
  // The expected answer of IsWindowsFileName; ForbiddenNameTest does not read it.
  bool visible;
};
// GoogleTest finds this overload by argument type and prints the label for a row, which keeps
// control characters and broken UTF-8 out of the test output.
void PrintTo(const NameCase& row, std::ostream* out) {
  *out << row.label;
}

class WindowsFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(WindowsFileNameTest, TellsWhetherWindowsCanSeeTheName) {
  EXPECT_EQ(IsWindowsFileName(GetParam().name), GetParam().visible);
}

// Utf8 and NotUtf8 spell the same letter as the bytes C3 BC and as the single byte FC. Both must
// pass, so a name is not turned down for its encoding, only for a forbidden character.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowsFileNameTest,
    testing::Values(NameCase{"Plain", "Cessna 172", true}, NameCase{"Dots", "c172.v2.final", true},
                    NameCase{"Punctuation", "!Mustang (P-51D) #2 & co; 50%", true},
                    NameCase{"Utf8", "Fl\xc3\xbcgel", true}, NameCase{"NotUtf8", "Fl\xfcgel", true},
                    NameCase{"Backslash", "..\\outside", false}, NameCase{"Colon", "C:evil", false},
                    NameCase{"Star", "a*b", false}, NameCase{"Question", "a?b", false},
                    NameCase{"Quote", "a\"b", false}, NameCase{"Less", "a<b", false},
                    NameCase{"Greater", "a>b", false}, NameCase{"Bar", "a|b", false},
                    NameCase{"Tab", "a\tb", false}, NameCase{"ControlChar", "a\x01", false},
                    NameCase{"Newline", "a\nb", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.label; });

// An aircraft folder and an archive whose names hold a character Windows forbids, beside a good
// one of each. Joined into a Windows-form path, "..\Other" would name the folder next to the
// aircraft folder and "..\outside.zip" the file next to the archive folder: those hold victims.
class ForbiddenNameTest : public testing::TestWithParam<NameCase> {
 protected:
  test::ListsWorkspace w_;
};

TEST_P(ForbiddenNameTest, AircraftFolderIsNotListedNorFound) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Cub", {"Piper Cub"});
  // On a POSIX host a backslash is an ordinary character, so "..\Other" makes one folder inside
  // the aircraft folder and does not climb out of it.
  test::MakeAircraftFolder(w_.AircraftHost(), GetParam().name, {"Hostile"});
  test::MakeAircraftFolder(w_.AircraftHost().parent_path(), "Other", {"Victim"});
  const test::TreeSnapshot before = test::Snapshot(w_.drive_c());
  ScanAvailableAcft(w_.workspace, w_.available);
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Piper Cub"}));
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Hostile"), std::nullopt);
  // In the StepUp row this title would turn up if the listed name were joined into a path and
  // resolved as Windows does.
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Victim"), std::nullopt);
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Piper Cub"), "Cub");
  EXPECT_EQ(test::Snapshot(w_.drive_c()), before);
}

TEST_P(ForbiddenNameTest, ArchiveIsNotListedNorFound) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Beaver", {"DHC-2 Beaver"});
  test::MakeMothballArchive(w_.ArchiveHost(), GetParam().name, {"Hostile"});
  test::MakeMothballArchive(w_.drive_c(), "outside", {"Victim"});
  const test::TreeSnapshot before = test::Snapshot(w_.drive_c());
  // List mode fills w_.mothballed; the lookups below use the returned string instead, which is
  // empty when no archive holds the title.
  GetZippedAcftNames(w_.workspace, w_.mothballed, kZippedListMode);
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"DHC-2 Beaver"}));
  EXPECT_EQ(GetZippedAcftNames(w_.workspace, w_.mothballed, kZippedLookupMode, "Hostile"), "");
  EXPECT_EQ(GetZippedAcftNames(w_.workspace, w_.mothballed, kZippedLookupMode, "Victim"), "");
  EXPECT_EQ(GetZippedAcftNames(w_.workspace, w_.mothballed, kZippedLookupMode, "DHC-2 Beaver"), "Beaver");
  // A forbidden name is passed over silently, without a message to the user.
  EXPECT_TRUE(w_.messages.shown.empty());
  EXPECT_EQ(test::Snapshot(w_.drive_c()), before);
}

INSTANTIATE_TEST_SUITE_P(Names, ForbiddenNameTest,
                         testing::Values(NameCase{"StepUp", "..\\Other", false},
                                         NameCase{"StepUpToTheArchive", "..\\outside", false},
                                         NameCase{"Colon", "C:evil", false},
                                         NameCase{"Question", "Cub?", false}, NameCase{"Star", "Cub*", false},
                                         NameCase{"Bar", "Cub|Floats", false}),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.label; });

}  // namespace
}  // namespace avimor
