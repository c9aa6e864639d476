/*
 * Runs the `pictures` and `mothballed-picture` commands on a small FS2002 installation and
 * compares exit status, output and error text. The fixture's constructor writes the aircraft
 * folders and zip archives, and two parameterized suites build on it, one for entries that are
 * found and one for entries that are not. `pictures` prints the aircraft picture and then the
 * panel picture, `mothballed-picture` prints one line, and `default` takes the place of a picture
 * that does not exist. The tests also list the prefix's temporary folder afterwards, since a
 * picture unpacked from an archive must be gone when the command ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Lines;

constexpr char kAircraft[] = "C:\\Games\\FS2002\\Aircraft\\";

// FS2002 at C:\Games\FS2002: c172 holds two aircraft, the second with the panel folder panel.1,
// an alias of the Cub's panel; two mothball archives, one with a picture for its second title.
class CliPicturesTest : public test::Fs2002CliTest {
 protected:
  CliPicturesTest() {
    const fs::path aircraft = Aircraft();
    // The empty panel= sends the first title to the folder panel, while panel=1 sends the second
    // to panel.1.
    test::WriteFile(aircraft / "c172" / "aircraft.cfg",
                    "[fltsim.0]\r\ntitle=Cessna 172\r\npanel=\r\n"
                    "[fltsim.1]\r\ntitle=Cessna 172 Floats\r\npanel=1\r\n");
    test::WriteFile(aircraft / "c172" / "aircraft0.png", "picture");
    test::WriteFile(aircraft / "c172" / "panel" / "panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n");
    test::WriteFile(aircraft / "c172" / "panel" / "panel.bmp", "picture");
    // The alias moves the search on to Cub\panel, so panel.gif there is the expected picture and
    // the panel.png written beside this file must not be printed. The alias line has no line end,
    // so its value runs to the end of the file.
    test::WriteFile(aircraft / "c172" / "panel.1" / "panel.cfg", "[fltsim]\r\nalias=Cub\\panel");
    test::WriteFile(aircraft / "c172" / "panel.1" / "panel.png", "not the panel used");
    test::WriteFile(aircraft / "Cub" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\n");
    test::WriteFile(aircraft / "Cub" / "aircraft.jpg", "picture");
    test::WriteFile(aircraft / "Cub" / "panel" / "panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n");
    test::WriteFile(aircraft / "Cub" / "panel" / "panel.gif", "picture");
    // The 1 in Aircraft1.PNG ties the picture to the title at position 1, the Floats; the first
    // title has none. The mixed case here is deliberate input: the command is expected to print
    // aircraft1.png.
    test::MakeZip(Archives() / "Beaver.zip",
                  {{"Beaver/aircraft.cfg", test::AircraftCfg({"DHC-2 Beaver", "DHC-2 Beaver Floats"})},
                   {"Beaver/Aircraft1.PNG", "picture"}});
    test::MakeMothballArchive(Archives(), "Zero", {"A6M2 Zero"});
  }

  // The host's path of the prefix's C:\windows\temp, where leftovers of unpacking would show up.
  fs::path Temp() const { return dir_ / "prefix" / "drive_c" / "windows" / "temp"; }
};

struct PictureCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::string> lines;
};

class CliPictureOutputTest : public CliPicturesTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(CliPictureOutputTest, PrintsWhatSelectingTheEntryShows) {
  const auto result = Cli(GetParam().arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Lines(result.out), GetParam().lines);
  EXPECT_TRUE(test::FilesBelow(Temp()).empty());
}

// A std::string, because + cannot join two character arrays; with it the rows below can write A +
// "c172\\...".
const std::string A = kAircraft;

// Traced for "Cessna 172 Floats": its position is 1, c172 has only aircraft0.png, so the first
// line is `default`; panel=1 leads to panel.1, whose alias leads to Cub\panel\panel.gif. A folder
// with a single title uses aircraft.jpg, without a number.
INSTANTIATE_TEST_SUITE_P(
    Entries, CliPictureOutputTest,
    testing::Values(
        PictureCase{"FirstOfTwoTitles",
                    {"pictures", "Cessna 172"},
                    {A + "c172\\aircraft0.png", A + "c172\\panel\\panel.bmp"}},
        PictureCase{"SecondTitleFollowsItsPanelAlias",
                    {"pictures", "Cessna 172 Floats"},
                    {"default", A + "Cub\\panel\\panel.gif"}},
        PictureCase{"MultipleAircraftPrefixStripped",
                    {"--multiple", "pictures", "!M0->Cessna 172"},
                    {A + "c172\\aircraft0.png", A + "c172\\panel\\panel.bmp"}},
        PictureCase{"SingleTitleFolder",
                    {"pictures", "Piper Cub"},
                    {A + "Cub\\aircraft.jpg", A + "Cub\\panel\\panel.gif"}},
        PictureCase{"MothballedSecondTitle",
                    {"mothballed-picture", "DHC-2 Beaver Floats"},
                    {"Beaver\\aircraft1.png"}},
        PictureCase{"MothballedFirstTitleHasNone", {"mothballed-picture", "DHC-2 Beaver"}, {"default"}},
        PictureCase{"MothballedWithoutPictures", {"mothballed-picture", "A6M2 Zero"}, {"default"}}),
    [](const testing::TestParamInfo<PictureCase>& row) { return row.param.name; });

struct NotFoundCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string err;
};

class CliPictureNotFoundTest : public CliPicturesTest, public testing::WithParamInterface<NotFoundCase> {};

// A missing entry is a failure with status 1 and one message on standard error. Standard output
// must stay empty, so a caller reading lines can't take the message for a picture path.
TEST_P(CliPictureNotFoundTest, TellsItAndPrintsNoPicture) {
  const auto result = Cli(GetParam().arguments);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, GetParam().err);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(test::FilesBelow(Temp()).empty());
}

// Piper Cub is installed but in no archive, which shows that the two commands search separate
// lists. In the last row the missing --multiple leaves !M0-> as part of the title, and no aircraft
// has that title.
INSTANTIATE_TEST_SUITE_P(
    Entries, CliPictureNotFoundTest,
    testing::Values(NotFoundCase{"TitleInNoFolder",
                                 {"pictures", "Sopwith Camel"},
                                 "Avimor: Couldn't find Sopwith Camel in available aircraft list.\n"},
                    NotFoundCase{"MothballedTitleOfNoArchive",
                                 {"mothballed-picture", "Piper Cub"},
                                 "Avimor: Couldn't find Piper Cub in mothballed aircraft list.\n"},
                    NotFoundCase{"PrefixedEntryWithoutMultiple",
                                 {"pictures", "!M0->Cessna 172"},
                                 "Avimor: Couldn't find !M0->Cessna 172 in available aircraft list.\n"}),
    [](const testing::TestParamInfo<NotFoundCase>& row) { return row.param.name; });

// The foreign file sits in Beaver, the same folder the picture is unpacked to. Cleaning up may
// therefore delete the picture but not the folder, and both the folder and its file must still be
// listed.
TEST_F(CliPicturesTest, AnUnpackedPictureLeavesOtherFilesOfTheTemporaryFolderAlone) {
  test::WriteFile(Temp() / "Beaver" / "notes.txt", "someone else's");
  const auto result = Cli({"mothballed-picture", "DHC-2 Beaver Floats"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(test::FilesBelow(Temp()), (std::vector<std::string>{"Beaver", "Beaver/notes.txt"}));
}

TEST_F(CliPicturesTest, AReadOnlyPictureIsDeletedAfterUseToo) {
  // Python writes this archive because the entry needs its own attributes: create_system 0 marks
  // them as MS-DOS ones, and 0x21 contains the read-only bit 0x01. The doubled backslashes leave
  // \r\n for Python to interpret.
  const std::string script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "    z.writestr('Beaver/aircraft.cfg', '[fltsim.0]\\r\\ntitle=Old Beaver\\r\\n')\n"
      "    entry = zipfile.ZipInfo('Beaver/aircraft.gif')\n"
      "    entry.create_system = 0\n"
      "    entry.external_attr = 0x21\n"
      "    z.writestr(entry, 'picture')\n";
  // Mode 'w' replaces the fixture's Beaver.zip, so Old Beaver is its one title and aircraft.gif
  // needs no number.
  const auto zip = test::RunProgram({"python3", "-c", script, (Archives() / "Beaver.zip").string()});
  ASSERT_EQ(zip.status, 0) << zip.err;
  const auto result = Cli({"mothballed-picture", "Old Beaver"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out), std::vector<std::string>({"Beaver\\aircraft.gif"}));
  EXPECT_TRUE(test::FilesBelow(Temp()).empty());
}

TEST_F(CliPicturesTest, ADamagedArchiveFailsTheCommandWithTheZipKitsMessage) {
  // Stored keeps the 4096 B bytes uncompressed, so the patch below can find a run of 16 of them in
  // the raw file. Changing them leaves the recorded checksum as it was, and unpacking fails. The
  // configuration is untouched, so the title is still found first.
  test::MakeZip(Archives() / "Beaver.zip",
                {{"Beaver/aircraft.cfg", test::AircraftCfg({"DHC-2 Beaver", "DHC-2 Beaver Floats"})},
                 {"Beaver/aircraft1.bmp", std::string(4096, 'B')}},
                test::ZipStyle::Stored);
  test::PatchFile(Archives() / "Beaver.zip", std::string(16, 'B'), std::string(16, 'X'));
  const auto result = Cli({"mothballed-picture", "DHC-2 Beaver Floats"});
  EXPECT_EQ(result.status, 1);
  // Just the start is compared, as the rest of the text comes from the zip library.
  EXPECT_TRUE(result.err.starts_with("Avimor: ")) << result.err;
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace avimor
