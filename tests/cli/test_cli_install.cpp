#include <gtest/gtest.h>

#include <algorithm>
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
  const auto bytes = [](const std::string& text) { return std::to_string(text.size()); };
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{
                "aircraft\tCub\tPiper Cub\tPiper Cub Floats\t" + bytes(kPack[0].second),
                "aircraft\tDc3\tDouglas DC-3\t" + std::to_string(kPack[1].second.size() + 3),
                "gauge\tcub_asi.gau\t3",
                "gauge\tfuel.dll\t4",
                "left out\treadme.txt\tis not part of an aircraft or a gauge",
                "refused\tSpitfire\tSpitfire\t" + bytes(test::AircraftCfg({"Spitfire"}) + "x"),
                "why\tSpitfire\tSpitfire cannot be installed: Gauges/../../x.gau points outside "
                "the folder it is unpacked into.",
            }));
  EXPECT_TRUE(test::FilesBelow(Aircraft()).empty());
  EXPECT_EQ(test::ReadFile(pack), before);
}

TEST_F(CliInstallTest, InstalledAircraftAreListedAndASecondInstallIsRefused) {
  const test::RunResult first = Cli({"install", Pack().string()});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "left out\treadme.txt\tis not part of an aircraft or a gauge\n");
  EXPECT_EQ(Lines(Cli({"available"}).out),
            (std::vector<std::string>{"Douglas DC-3", "Piper Cub", "Piper Cub Floats"}));
  EXPECT_EQ(test::ReadFile(Aircraft().parent_path() / "Gauges" / "fuel.dll"), "fuel");

  const test::RunResult again = Cli({"install", Pack().string()});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "Avimor: The aircraft folder already holds Cub. Cub has not been installed.\n"
            "Avimor: The aircraft folder already holds Dc3. Dc3 has not been installed.\n");
}

// A different gauge already in the Gauges folder is kept and the user told so: a note, not a
// failure, so the install still ends with status 0.
TEST_F(CliInstallTest, AKeptGaugeIsToldButTheInstallSucceeds) {
  test::WriteFile(Aircraft().parent_path() / "Gauges" / "fuel.dll", "the user's own fuel gauge");
  const test::RunResult result = Cli({"install", Pack().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "Avimor: The Gauges folder already holds a different fuel.dll. It has been kept; the download's "
            "fuel.dll has not been copied.\n");
  EXPECT_EQ(test::ReadFile(Aircraft().parent_path() / "Gauges" / "fuel.dll"), "the user's own fuel gauge");
  EXPECT_EQ(Lines(Cli({"available"}).out),
            (std::vector<std::string>{"Douglas DC-3", "Piper Cub", "Piper Cub Floats"}));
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

// What a download holds beside its aircraft and leaves out is listed after the install too, so
// that nothing is left behind without a word.
TEST_F(CliInstallTest, AnInstallListsWhatItLeftOutAndWhy) {
  test::WriteStoredRar5(dir_ / "escape.rar",
                        {{"Cub/aircraft.cfg", test::AircraftCfg({"Piper Cub"})}, {"../escape.txt", "out"}});
  const test::RunResult result = Cli({"install", (dir_ / "escape.rar").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "left out\t../escape.txt\tpoints outside the folder it is unpacked into\n");
  EXPECT_EQ(Lines(Cli({"available"}).out), std::vector<std::string>{"Piper Cub"});
  EXPECT_FALSE(fs::exists(dir_ / "escape.txt"));
}

TEST_F(CliInstallTest, AnEncryptedDownloadIsRefusedSayingSo) {
  test::WriteFile(dir_ / "tree" / "Cub" / "aircraft.cfg", test::AircraftCfg({"Piper Cub"}));
  ASSERT_EQ(test::RunProgram({"zip", "-qr", "-P", "secret", "../Cub.zip", "Cub"}, {}, dir_ / "tree").status,
            0);
  const test::RunResult result = Cli({"install", (dir_ / "Cub.zip").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Avimor: Cub cannot be installed: Cub/aircraft.cfg is encrypted.\n");
  EXPECT_TRUE(test::FilesBelow(Aircraft()).empty());
}

const test::DownloadFiles kPlane = {
    {"Plane/aircraft.cfg", test::AircraftCfg({"Plane"})},
    {"Plane/texture/\xC3\x9Cnterseite.bmp", "underside"},
    {"Plane/\xC3\x84rger/\xC3\x87ockpit.txt", "cockpit"},
};
const std::vector<std::string> kPlaneInstalled = {"Plane",
                                                  "Plane/aircraft.cfg",
                                                  "Plane/texture",
                                                  "Plane/texture/\xC3\x9Cnterseite.bmp",
                                                  "Plane/\xC3\x84rger",
                                                  "Plane/\xC3\x84rger/\xC3\x87ockpit.txt"};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class CliInstallNames : public CliInstallTest,
                        public testing::WithParamInterface<std::tuple<test::ArchiveTool, const char*>> {
 protected:
  // avimor-cli with LANG and LC_ALL set, as a user's terminal has them.
  test::RunResult CliIn(const char* locale, const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {AVIMOR_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto environment = Place().Environment();
    environment.insert(environment.end(), {{"LANG", locale}, {"LC_ALL", locale}});
    fs::create_directories(Place().work);
    return test::RunProgram(argv, environment, Place().work);
  }
};

// Installed, and installed as mothballed then rolled out: every file there under its own name.
TEST_P(CliInstallNames, EveryFileIsInstalledUnderItsNameWhateverTheLocale) {
  const auto [tool, locale] = GetParam();
  const fs::path download = test::MakeToolDownload(dir_ / "downloads", "Plane", tool, kPlane);
  const test::RunResult installed = CliIn(locale, {"install", download.string()});
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.out, "");
  EXPECT_EQ(Sorted(test::FilesBelow(Aircraft())), Sorted(kPlaneInstalled));
  EXPECT_EQ(test::ReadFile(Aircraft() / "Plane" / "texture" / "\xC3\x9Cnterseite.bmp"), "underside");

  fs::remove_all(Aircraft() / "Plane");
  const test::RunResult mothballed = CliIn(locale, {"install", "--mothballed", download.string()});
  EXPECT_EQ(mothballed.status, 0) << mothballed.err;
  const test::RunResult rolledOut = CliIn(locale, {"rollout", "Plane"});
  EXPECT_EQ(rolledOut.status, 0) << rolledOut.err;
  EXPECT_EQ(Sorted(test::FilesBelow(Aircraft())), Sorted(kPlaneInstalled));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, CliInstallNames,
    testing::Combine(testing::Values(test::ArchiveTool::SevenZip, test::ArchiveTool::SevenZipZip,
                                     test::ArchiveTool::InfoZip, test::ArchiveTool::PythonZipfile,
                                     test::ArchiveTool::PythonZipfileDos, test::ArchiveTool::Bsdtar,
                                     test::ArchiveTool::BsdtarZip),
                     testing::Values("C", "C.UTF-8")),
    [](const auto& info) {
      return test::ToolRowName(std::get<0>(info.param)) + "_" +
             (std::string(std::get<1>(info.param)) == "C" ? "LocaleC" : "LocaleUtf8");
    });

}  // namespace
}  // namespace avimor
