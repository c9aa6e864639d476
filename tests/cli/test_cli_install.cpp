#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::DownloadFormat;
using test::Lines;

const test::DownloadFiles kPack = {
    {"Aircraft/Cub/aircraft.cfg", test::AircraftCfg({"Piper Cub", "Piper Cub Floats"})},
    {"Aircraft/Dc3/aircraft.cfg", test::AircraftCfg({"Douglas DC-3"})},
    {"Aircraft/Dc3/model/dc3.mdl", "mdl"},
    {"Gauges/cub_asi.gau", "asi"},
    {"Gauges/fuel.dll", "fuel"},
    {"readme.txt", "notes"},
};

// FS2002 at C:\Games\FS2002, with an empty aircraft folder.
class CliInstallTest : public test::Fs2002CliTest {
 protected:
  CliInstallTest() { fs::create_directories(Aircraft()); }

  fs::path Pack() const { return test::MakeDownload(dir_ / "downloads", "Pack", DownloadFormat::Zip, kPack); }
};

TEST_F(CliInstallTest, DryRunPrintsEachItemOfEachDownloadAndChangesNothing) {
  const fs::path pack = Pack();
  const fs::path single =
      test::MakeDownload(dir_ / "downloads", "Spitfire", DownloadFormat::Rar5,
                         {{"aircraft.cfg", test::AircraftCfg({"Spitfire"})}, {"Gauges/../../x.gau", "x"}});
  const std::string before = test::ReadFile(pack);
  const test::RunResult result = Cli({"install", "--dry-run", pack.string(), single.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{
                "aircraft\tCub\tPiper Cub\tPiper Cub Floats",
                "aircraft\tDc3\tDouglas DC-3",
                "gauge\tcub_asi.gau",
                "gauge\tfuel.dll",
                "left out\treadme.txt\tis not part of an aircraft or a gauge",
                "refused\tSpitfire\tSpitfire",
                "why\tSpitfire\tSpitfire cannot be installed: Gauges/../../x.gau points outside "
                "the folder it is unpacked into.",
            }));
  EXPECT_TRUE(test::FilesBelow(Aircraft()).empty());
  EXPECT_EQ(test::ReadFile(pack), before);
}

TEST_F(CliInstallTest, InstalledAircraftAreListedAndASecondInstallIsRefused) {
  const test::RunResult first = Cli({"install", Pack().string()});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(Lines(Cli({"available"}).out),
            (std::vector<std::string>{"Douglas DC-3", "Piper Cub", "Piper Cub Floats"}));
  EXPECT_EQ(test::ReadFile(Aircraft().parent_path() / "Gauges" / "fuel.dll"), "fuel");

  const test::RunResult again = Cli({"install", Pack().string()});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "Avimor: The aircraft folder already holds Cub. Cub has not been installed.\n"
            "Avimor: The aircraft folder already holds Dc3. Dc3 has not been installed.\n");
}

TEST_F(CliInstallTest, MothballedGoesStraightIntoTheArchiveFolder) {
  const test::RunResult result = Cli({"install", "--mothballed", Pack().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(Cli({"mothballed"}).out),
            (std::vector<std::string>{"Douglas DC-3", "Piper Cub", "Piper Cub Floats"}));
  EXPECT_TRUE(Lines(Cli({"available"}).out).empty());
  EXPECT_TRUE(fs::is_regular_file(Archives() / "Cub.zip"));
}

TEST_F(CliInstallTest, MothballedRefusesAFolderWithoutItsOwnAircraftCfg) {
  const fs::path library = test::MakeDownload(
      dir_ / "downloads", "Library", DownloadFormat::Zip,
      {{"CSL/aircraft.csl", test::AircraftCfg({"Library A320"})}, {"CSL/A320/a320.mdl", "model"}});
  const test::RunResult result = Cli({"install", "--mothballed", library.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.err,
      "Avimor: CSL holds no aircraft.cfg of its own. The mothballed list shows only the archives whose "
      "folder holds one, so once mothballed CSL would be in neither list and could never be rolled out. "
      "It has not been installed; install it into the aircraft folder instead.\n");
  EXPECT_TRUE(test::FilesBelow(Aircraft()).empty());
  EXPECT_TRUE(test::FilesBelow(Archives()).empty());
}

TEST_F(CliInstallTest, ADownloadThatCannotBeReadOrHoldsNothingFails) {
  test::WriteFile(dir_ / "notes.zip", "just text");
  const test::RunResult damaged = Cli({"install", (dir_ / "notes.zip").string()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("notes.zip"), std::string::npos) << damaged.err;

  const fs::path empty =
      test::MakeDownload(dir_ / "downloads", "Readme", DownloadFormat::Zip, {{"readme.txt", "x"}});
  const test::RunResult nothing = Cli({"install", empty.string()});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_EQ(nothing.err,
            "Avimor: " + empty.string() + " holds no aircraft and no gauges. Nothing has been installed.\n");
  EXPECT_EQ(Cli({"install", "--dry-run"}).status, 2);
}

}  // namespace
}  // namespace avimor
