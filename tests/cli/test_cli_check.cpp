#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// FS2002 at C:\Games\FS2002 with one sound aircraft folder and one sound archive.
class CliCheckTest : public test::Fs2002CliTest {
 protected:
  CliCheckTest() {
    test::MakeAircraftFolder(Aircraft(), "Cub", {"Piper Cub"});
    test::MakeMothballArchive(Archives(), "Beaver", {"DHC-2 Beaver"});
  }
};

TEST_F(CliCheckTest, NothingFoundPrintsNothingAndSucceeds) {
  const auto result = Cli({"check"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST_F(CliCheckTest, EachFindingIsALineOfKindAircraftAndAdviceAndTheCheckFails) {
  test::WriteFile(Aircraft() / "Unzipped" / "readme.txt", "fly it");
  test::WriteFile(Archives() / "Junk.zip", "this is no zip archive");
  // Start-up makes the archive folders that are missing; the check itself changes nothing.
  const std::vector<std::string> aircraftBefore = test::FilesBelow(Aircraft());
  const std::vector<std::string> archivesBefore = test::FilesBelow(Archives());
  const auto result = Cli({"check"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "");
  std::vector<std::vector<std::string>> fields;
  for (const std::string& line : test::Lines(result.out)) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
      parts.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    parts.push_back(line.substr(start));
    fields.push_back(parts);
  }
  ASSERT_EQ(fields.size(), 2u) << result.out;
  ASSERT_EQ(fields[0].size(), 3u);
  ASSERT_EQ(fields[1].size(), 3u);
  EXPECT_EQ(fields[0][0], "no-aircraft-cfg");
  EXPECT_EQ(fields[0][1], "Unzipped");
  EXPECT_EQ(fields[1][0], "damaged-archive");
  EXPECT_EQ(fields[1][1], "Junk.zip");
  EXPECT_FALSE(fields[1][2].empty());
  EXPECT_EQ(test::FilesBelow(Aircraft()), aircraftBefore);
  EXPECT_EQ(test::FilesBelow(Archives()), archivesBefore);
}

// One aircraft with every fault of its liveries: a finding each, in the order the check looks, with a
// title stored in Windows-1252 shown in UTF-8 as the lists show it.
TEST_F(CliCheckTest, EachLiveryFaultIsALineOfItsOwn) {
  test::WriteFile(
      Aircraft() / "Trio" / "aircraft.cfg",
      "[fltsim.0]\r\ntitle=Trio A\r\ntexture=Red\r\n\r\n[fltsim.1]\r\ntitle=Trio B\r\n"
      "model=Floats\r\n\r\n[fltsim.1]\r\ntitle=Trio C\r\n\r\n[fltsim.3]\r\ntitle=Trio Caf\xE9\r\n");
  const auto result = Cli({"check"});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> lines = test::Lines(result.out);
  ASSERT_EQ(lines.size(), 4u) << result.out;
  EXPECT_TRUE(lines[0].starts_with("fltsim-gap\tTrio\t")) << lines[0];
  EXPECT_NE(lines[0].find("never reads [fltsim.3] \"Trio Caf\xC3\xA9\""), std::string::npos) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("fltsim-number-twice\tTrio\t")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("missing-texture-folder\tTrio\t")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("missing-model-folder\tTrio\t")) << lines[3];
}

TEST_F(CliCheckTest, ChecksTheSimulatorAsked) {
  test::WriteFile(Aircraft() / "Unzipped" / "readme.txt", "fly it");
  const auto result = Cli({"--sim", "FS98", "check"});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace avimor
