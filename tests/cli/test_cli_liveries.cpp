// The livery commands through the real avimor-cli: an aircraft with two liveries gets a repaint
// from a zip with its block and one from a 7z without, parks its middle livery and brings it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/livery_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::CubCfg;
using test::DownloadFormat;
using test::Lines;

class CliLiveriesTest : public test::Fs2002CliTest {
 protected:
  CliLiveriesTest() { MakeCub(CubCfg("\r\n")); }

  void MakeCub(const std::string& cfg) { test::MakeLiveryCub(Cub(), cfg); }

  fs::path Cub() const { return Aircraft() / "Cub"; }
  std::string Cfg() const { return test::ReadFile(Cub() / "aircraft.cfg"); }

  fs::path RedZip() const { return test::MakeRedRepaint(dir_ / "downloads"); }
  fs::path Blue7z() const { return test::MakeBlueRepaint(dir_ / "downloads"); }
  static std::map<std::string, std::string> Tree(const fs::path& folder) { return test::TreeBelow(folder); }
};

TEST_F(CliLiveriesTest, ListsEachSectionInFileOrderWithItsTextureFolder) {
  fs::remove_all(Cub() / "texture.Yellow");
  const test::RunResult result = Cli({"liveries", "Piper Cub Yellow"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out), (std::vector<std::string>{"0\tPiper Cub\ttexture\tpresent",
                                                         "1\tPiper Cub Yellow\ttexture.Yellow\tmissing"}));
  EXPECT_EQ(Cli({"liveries", "Nothing Like It"}).err,
            "Avimor: Couldn't find Nothing Like It in available aircraft list.\n");
}

TEST_F(CliLiveriesTest, AddsAZipWithItsBlockAndA7zWithoutParksTheMiddleOneAndBringsItBack) {
  const std::string original = Cfg();
  const test::RunResult red = Cli({"add-livery", "Piper Cub", RedZip().string()});
  ASSERT_EQ(red.status, 0) << red.err;
  EXPECT_EQ(red.out, "Piper Cub Red\n");
  const test::RunResult blue = Cli({"add-livery", "Piper Cub", Blue7z().string()});
  ASSERT_EQ(blue.status, 0) << blue.err;
  EXPECT_EQ(blue.out, "Piper Cub Blue\n");

  // Appended after the last section, before [General], each under the next number; the note's
  // words after the block stay out of it.
  const std::string redSection =
      "[fltsim.2]\r\ntitle=Piper Cub Red\r\nsim=Cub\r\nmodel=\r\ntexture=Red\r\natc_id=N4\r\n\r\n";
  const std::string blueSection =
      "[fltsim.3]\r\ntitle=Piper Cub "
      "Blue\r\nsim=Cub\r\nmodel=\r\npanel=\r\ntexture=Blue\r\natc_id=N3\r\n\r\n";
  const std::size_t general = original.find("[General]");
  const std::string added = original.substr(0, general) + redSection + blueSection + original.substr(general);
  EXPECT_EQ(Cfg(), added);
  EXPECT_EQ(test::ReadFile(Cub() / "aircraft.cfg.bak"),
            original.substr(0, general) + redSection + original.substr(general));
  EXPECT_EQ(test::ReadFile(Cub() / "texture.Blue" / "cub.bmp"), "blue");
  EXPECT_EQ(Lines(Cli({"liveries", "Piper Cub"}).out),
            (std::vector<std::string>{
                "0\tPiper Cub\ttexture\tpresent", "1\tPiper Cub Yellow\ttexture.Yellow\tpresent",
                "2\tPiper Cub Red\ttexture.Red\tpresent", "3\tPiper Cub Blue\ttexture.Blue\tpresent"}));

  const std::map<std::string, std::string> yellow = Tree(Cub() / "texture.Yellow");
  const test::RunResult park = Cli({"remove-livery", "Piper Cub Yellow"});
  ASSERT_EQ(park.status, 0) << park.err;
  EXPECT_FALSE(fs::exists(Cub() / "texture.Yellow"));
  const std::string yellowSection =
      "[fltsim.1]\r\ntitle=Piper Cub Yellow\r\nsim=Cub\r\nmodel=\r\ntexture=Yellow\r\n\r\n";
  std::string parked = added;
  parked.erase(parked.find(yellowSection), yellowSection.size());
  parked.replace(parked.find("[fltsim.2]"), 10, "[fltsim.1]");
  parked.replace(parked.find("[fltsim.3]"), 10, "[fltsim.2]");
  EXPECT_EQ(Cfg(), parked);
  EXPECT_EQ(test::ReadFile(Cub() / "aircraft.cfg.bak"), added);
  EXPECT_EQ(Lines(Cli({"available"}).out),
            (std::vector<std::string>{"Piper Cub", "Piper Cub Blue", "Piper Cub Red"}));
  const fs::path archive = Archives() / "Liveries" / "Cub - Yellow.zip";
  ASSERT_TRUE(fs::is_regular_file(archive));
  // Nothing of the work is left: no record in the archive folder, no staging folder beside Cub.
  EXPECT_EQ(test::FilesBelow(Archives()),
            (std::vector<std::string>{"Liveries", "Liveries/Cub - Yellow.zip"}));
  for (const std::string& name : test::FilesBelow(Aircraft())) {
    EXPECT_EQ(name.find(".avimor-"), std::string::npos) << name;
  }

  const test::RunResult back = Cli({"add-livery", "Piper Cub", archive.string()});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "Piper Cub Yellow\n");
  EXPECT_EQ(Tree(Cub() / "texture.Yellow"), yellow);
  const std::size_t parkedGeneral = parked.find("[General]");
  EXPECT_EQ(Cfg(), parked.substr(0, parkedGeneral) +
                       "[fltsim.3]\r\ntitle=Piper Cub Yellow\r\nsim=Cub\r\nmodel=\r\ntexture=Yellow\r\n\r\n" +
                       parked.substr(parkedGeneral));
}

TEST_F(CliLiveriesTest, ATextureFolderAlreadyThereInOtherCapitalsIsRefusedWithNothingWritten) {
  const fs::path download =
      test::MakeDownload(dir_ / "downloads", "yellow_again", DownloadFormat::Zip,
                         {{"TEXTURE.YELLOW/cub.bmp", "other yellow"}, {"new/a.txt", "x"}});
  const std::map<std::string, std::string> before = Tree(Cub());
  const test::RunResult result = Cli({"add-livery", "Piper Cub", download.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Avimor: The aircraft folder Cub already holds texture.Yellow. No livery has been added.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Tree(Cub()), before);
}

TEST_F(CliLiveriesTest, ABlockWhoseTitleIsTakenGetsAUniqueOne) {
  const fs::path download =
      test::MakeDownload(dir_ / "downloads", "yellow2", DownloadFormat::Zip,
                         {{"texture.Yellow2/cub.bmp", "yellow"},
                          {"fltsim.cfg", "[fltsim.9]\ntitle=PIPER CUB YELLOW\ntexture=Yellow\n"}});
  const test::RunResult result = Cli({"add-livery", "Piper Cub", download.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "PIPER CUB YELLOW (2)\n");
  EXPECT_NE(Cfg().find("[fltsim.2]\r\ntitle=PIPER CUB YELLOW (2)\r\ntexture=Yellow2\r\n\r\n[General]"),
            std::string::npos)
      << Cfg();
}

TEST_F(CliLiveriesTest, TheLastTitleOfAnAircraftIsLeftToMothball) {
  ASSERT_EQ(Cli({"remove-livery", "Piper Cub Yellow"}).status, 0);
  const std::string before = Cfg();
  const test::RunResult result = Cli({"remove-livery", "Piper Cub"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.err,
      "Avimor: Piper Cub is the only livery of Cub, and an aircraft keeps at least one. To park the whole "
      "aircraft, Mothball it. Remove Livery has changed nothing.\n");
  EXPECT_EQ(Cfg(), before);
  EXPECT_TRUE(fs::exists(Cub() / "texture" / "cub.bmp"));
}

TEST_F(CliLiveriesTest, ATextureFolderTwoSectionsReadStaysWhileOneStillReadsIt) {
  std::string cfg = CubCfg("\r\n");
  cfg.replace(cfg.find("[General]"), 0,
              "[fltsim.2]\r\ntitle=Piper Cub Yellow Floats\r\ntexture=yellow\r\n\r\n");
  MakeCub(cfg);
  ASSERT_EQ(Cli({"remove-livery", "Piper Cub Yellow"}).status, 0);
  EXPECT_EQ(test::ReadFile(Cub() / "texture.Yellow" / "cub.bmp"), "yellow");
  EXPECT_EQ(Lines(Cli({"liveries", "Piper Cub"}).out),
            (std::vector<std::string>{"0\tPiper Cub\ttexture\tpresent",
                                      "1\tPiper Cub Yellow Floats\ttexture.yellow\tpresent"}));
}

// The file's own line ends and code page: an LF file stays LF, and a title in Windows-1252 is
// kept as its bytes and shown as the lists show it.
TEST_F(CliLiveriesTest, AnLfFileWithAWindows1252TitleKeepsItsBytes) {
  std::string cfg = CubCfg("\n");
  cfg.replace(cfg.find("Piper Cub Yellow"), 16, "Piper Cub J\xe4ger");
  MakeCub(cfg);
  const test::RunResult added = Cli({"add-livery", "Piper Cub J\xc3\xa4ger", Blue7z().string()});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "Piper Cub Blue\n");
  const std::size_t general = cfg.find("[General]");
  EXPECT_EQ(Cfg(),
            cfg.substr(0, general) +
                "[fltsim.2]\ntitle=Piper Cub Blue\nsim=Cub\nmodel=\npanel=\ntexture=Blue\natc_id=N3\n\n" +
                cfg.substr(general));
  EXPECT_EQ(Lines(Cli({"liveries", "Piper Cub Blue"}).out)[1],
            "1\tPiper Cub J\xc3\xa4ger\ttexture.Yellow\tpresent");
  ASSERT_EQ(Cli({"remove-livery", "Piper Cub J\xc3\xa4ger"}).status, 0);
  std::string parked = Cfg();
  EXPECT_EQ(parked.find('\r'), std::string::npos);
  EXPECT_NE(parked.find("[fltsim.1]\ntitle=Piper Cub Blue\n"), std::string::npos) << parked;
}

}  // namespace
}  // namespace avimor
