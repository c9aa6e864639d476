// avimor-cli --prefix: the same commands on another Wine prefix, with that prefix's own settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/prefixes/prefix_settings.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Lines;

// Backslashes are escaped twice, once for C++ and once for the registry file: four in the source
// are two in the file and one in the value, C:\Sims\FS2002.
std::string Fs2002SystemReg() {
  return "WINE REGISTRY Version 2\n\n#arch=win32\n\n"
         "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000003\n"
         "\"EXE Path\"=\"C:\\\\Sims\\\\FS2002\"\n";
}

// Gives the path as a Wine program sees it through drive Z:, with a closing backslash:
// /tmp/t/hangar becomes Z:\tmp\t\hangar\. The path must be absolute, as the drive is put directly
// before its first slash.
std::string WindowsForm(const fs::path& host) {
  std::string text = "Z:" + host.string();
  for (char& c : text) {
    c = c == '/' ? '\\' : c;
  }
  return text + "\\";
}

// A settings file that keeps FS2002's archives in `folder`.
std::string ArchiveSetting(const fs::path& folder) {
  std::string escaped;
  for (const char c : WindowsForm(folder)) {
    escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return "WINE REGISTRY Version 2\n\n[Software\\\\Avimor\\\\Prefs] 1700000000\n\"Aircraft Archive "
         "FS2002\"=\"" +
         escaped + "\"\n";
}

// Two prefixes with FS2002 at C:\Sims\FS2002, each with an aircraft of its own: the environment's
// (WINEPREFIX) and another one, given with --prefix.
class CliPrefixTest : public testing::Test {
 protected:
  CliPrefixTest() {
    // The titles are const char* here, so one side of the comparison below is made a std::string
    // to compare text and not addresses. The differing folder names, cub and jet, let a test tell
    // from an archive's name which prefix it came from.
    for (const auto& [prefix, title] :
         {std::pair{place_.prefix, "Alpha Cub"}, std::pair{Other(), "Bravo Jet"}}) {
      test::MakePrefix(prefix, Fs2002SystemReg());
      test::MakeAircraftFolder(AircraftIn(prefix), title == std::string("Alpha Cub") ? "cub" : "jet",
                               {title});
    }
  }

  static fs::path AircraftIn(const fs::path& prefix) {
    return prefix / "drive_c" / "Sims" / "FS2002" / "Aircraft";
  }
  fs::path Other() const { return dir_ / "other"; }
  fs::path DefaultSettings() const { return place_.config / "avimor" / "user.reg"; }
  // Asks the program's own function for the file, so the tests follow its naming rule without
  // repeating it. The second argument is the environment's prefix, the one that keeps the default
  // file.
  fs::path OtherSettings() const { return PrefixSettingsFile(Other(), place_.prefix, DefaultSettings()); }

  test::RunResult Cli(const std::vector<std::string>& arguments) { return test::RunCli(place_, arguments); }
  // Takes the arguments by value because it puts --prefix and its folder in front of the command.
  test::RunResult OnOther(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--prefix", Other().string()});
    return Cli(arguments);
  }
  // The archive folder that `sims` prints for FS2002.
  static std::string Fs2002Archives(const test::RunResult& sims) {
    for (const std::string& line : Lines(sims.out)) {
      if (line.starts_with("FS2002\t")) {
        // The archive folder is the last tab-separated field, so everything after the last tab is
        // taken, its closing backslash included.
        return line.substr(line.rfind('\t') + 1);
      }
    }
    // Differs from every path the tests expect, so a missing line fails the comparison with a
    // readable value.
    return "(no FS2002 line)";
  }

  // Must be declared before place_: members are initialized in the order of declaration, and
  // place_ is built from this folder's path.
  test::TempDir dir_;
  test::CliPlace place_ = test::CliPlace::Under(dir_.path());
};

TEST_F(CliPrefixTest, EachPrefixListsItsOwnAircraft) {
  const auto here = Cli({"available"});
  const auto there = OnOther({"available"});
  ASSERT_EQ(here.status, 0) << here.err;
  ASSERT_EQ(there.status, 0) << there.err;
  EXPECT_EQ(Lines(here.out), std::vector<std::string>{"Alpha Cub"});
  EXPECT_EQ(Lines(there.out), std::vector<std::string>{"Bravo Jet"});
}

TEST_F(CliPrefixTest, AMothballInOnePrefixStaysInIt) {
  // Moves the aircraft out of the other prefix; the checks that follow ask both prefixes, as a
  // command that ignored --prefix for archives could still look right from one side.
  const auto mothball = OnOther({"mothball", "Bravo Jet"});
  ASSERT_EQ(mothball.status, 0) << mothball.err;
  EXPECT_EQ(Lines(OnOther({"mothballed"}).out), std::vector<std::string>{"Bravo Jet"});
  EXPECT_TRUE(Lines(OnOther({"available"}).out).empty());
  // The archive is named after the aircraft's folder, jet, and not after its title.
  EXPECT_TRUE(fs::exists(test::DefaultArchivesIn(Other(), "FS2002") / "jet.zip"));

  EXPECT_TRUE(Lines(Cli({"mothballed"}).out).empty());
  EXPECT_EQ(Lines(Cli({"available"}).out), std::vector<std::string>{"Alpha Cub"});
  EXPECT_TRUE(test::FilesBelow(place_.DefaultArchives("FS2002")).empty());
}

TEST_F(CliPrefixTest, EachPrefixReadsItsOwnSettingsFile) {
  // At this point the other prefix has a settings file and the environment's has none, so the
  // second check must give the default folder and not hangar-other.
  test::WriteFile(OtherSettings(), ArchiveSetting(dir_ / "hangar-other"));
  EXPECT_EQ(Fs2002Archives(OnOther({"sims"})), WindowsForm(dir_ / "hangar-other"));
  EXPECT_EQ(Fs2002Archives(Cli({"sims"})), "C:\\Program Files\\Avimor\\AircraftFS2002\\");

  // The environment's prefix keeps the default file, also when --prefix names it.
  test::WriteFile(DefaultSettings(), ArchiveSetting(dir_ / "hangar-here"));
  EXPECT_EQ(Fs2002Archives(Cli({"--prefix", place_.prefix.string(), "sims"})),
            WindowsForm(dir_ / "hangar-here"));
  // Asked again now that both files exist: the default file must not override the other prefix's
  // own.
  EXPECT_EQ(Fs2002Archives(OnOther({"sims"})), WindowsForm(dir_ / "hangar-other"));
  // Two steps up from the file is the common folder prefixes, so each prefix has a folder of its
  // own in between.
  EXPECT_EQ(OtherSettings().parent_path().parent_path(), place_.config / "avimor" / "prefixes");
}

TEST_F(CliPrefixTest, StartedProgramsGetThePrefixInUse) {
  // Plays the part of Wine: WINELOADER names it, so the run starts it and it records the prefix it
  // was given. The loader's setting lasts until the end of the test.
  const test::Recorder recorder(dir_ / "bin" / "recorder", dir_ / "record");
  const test::ScopedEnv loader("WINELOADER", recorder.Program().string());
  test::WriteFile(Other() / "drive_c" / "Sims" / "FS2002" / "fs2002.exe", "MZ demo");
  const auto run = OnOther({"run", "C:\\Sims\\FS2002\\fs2002.exe"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The expected path is canonical, so a temporary folder reached through a symbolic link doesn't
  // make the comparison fail.
  EXPECT_EQ(recorder.WaitForRecord().values.at("prefix"), fs::canonical(Other()).string());
}

struct WrongPrefixRow {
  std::string name;
  std::vector<std::string> arguments;  // "@" stands for the test's folder
  int status;
  std::string err;  // its start; "@" stands for the test's folder
  friend void PrintTo(const WrongPrefixRow& row, std::ostream* out) { *out << row.name; }
};

class CliWrongPrefixTest : public CliPrefixTest, public testing::WithParamInterface<WrongPrefixRow> {
 protected:
  // Rows are built before a test has its temporary folder, so the path is filled in here. The
  // search resumes one character after the start of the inserted path; "@/nowhere" becomes that
  // path followed by /nowhere.
  std::string Placed(std::string text) const {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
      text.replace(at, 1, dir_.path().string());
    }
    return text;
  }
};

// The file is made for all the rows, though one names it. The absent prefixes folder shows that a
// wrong prefix is turned down before settings are written for it.
TEST_P(CliWrongPrefixTest, IsToldAndChangesNothing) {
  test::WriteFile(dir_ / "a-file", "not a folder");
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) {
    arguments.push_back(Placed(argument));
  }
  const auto result = Cli(arguments);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with(Placed(GetParam().err))) << result.err;
  EXPECT_FALSE(fs::exists(place_.config / "avimor" / "prefixes"));
}

// Status 1 means the command line was understood but the prefix is no folder; status 2 means it
// was not understood. An empty folder name belongs to the second kind, so it is not read as the
// current folder.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliWrongPrefixTest,
    testing::Values(WrongPrefixRow{"Missing",
                                   {"--prefix", "@/nowhere", "sims"},
                                   1,
                                   "Avimor: The Wine prefix @/nowhere is not a folder.\n"},
                    WrongPrefixRow{"AFile",
                                   {"--prefix", "@/a-file", "available"},
                                   1,
                                   "Avimor: The Wine prefix @/a-file is not a folder.\n"},
                    WrongPrefixRow{"NoFolderGiven", {"--prefix"}, 2, "usage: avimor-cli"},
                    WrongPrefixRow{"EmptyFolder", {"--prefix", "", "sims"}, 2, "usage: avimor-cli"}),
    [](const testing::TestParamInfo<WrongPrefixRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
