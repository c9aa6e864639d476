#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/fixtures.h"
#include "tests/support/panel_tree.h"
#include "tests/support/sim_fixtures.h"

namespace avimor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTrainerPanel =
    "// Trainer panel\r\n// by the demo team\r\n[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\n"
    "gauge00=Basic!Clock, 10, 10\r\ngauge01=basic!airspeed, 60, 10\r\ngauge02=Basic!Altimeter,110,10\r\n"
    "gauge03=Basic!Clock, 10, 60\r\ngauge04=Basic!NoPosition\r\n// end of panel\r\n";
constexpr std::string_view kGliderPanel = "// Glider panel\r\n[Window Titles]\r\ngauge00=Basic!Vario,1\r\n";
constexpr std::string_view kOwnPanel = "[Window Titles]\r\ngauge00=Basic!Compass,1\r\n";

using test::Lines;

// FS2002 installed at C:\Games\FS2002 with aircraft that bring own panels (Glider two, one for
// its second variation), borrow Trainer's (Cub), nest panels (Big) or have none (Beaver).
class CliPanelsTest : public testing::Test {
 protected:
  CliPanelsTest() {
    Aircraft("Trainer", "title=Trainer\r\n");
    Aircraft("Glider", "title=Glider\r\npanel=\r\n\r\n[fltsim.1]\r\ntitle=Glider Two\r\npanel=2\r\n");
    Aircraft("Cub", "title=Cub\r\n");
    Aircraft("Beaver", "title=Beaver\r\n");
    Aircraft("Big", "title=Big\r\n");
    Aircraft("zulu", "title=Zulu\r\n");
    tree.Write("Trainer\\panel\\panel.cfg", kTrainerPanel);
    tree.Write("Glider\\panel\\panel.cfg", kGliderPanel);
    tree.Write("Glider\\panel.2\\panel.cfg", kOwnPanel);
    tree.Write("Cub\\panel\\panel.cfg", "[fltsim]\r\nalias=Trainer\\panel\r\n");
    tree.Write("Big\\panel\\panel.cfg", kOwnPanel);
    tree.Write("Big\\panel\\vc\\panel\\panel.cfg", kOwnPanel);
    tree.Write("zulu\\panel\\panel.cfg", kOwnPanel);
    fs::create_directories(tree.Scratch("work"));
  }

  void Aircraft(const std::string& folder, const std::string& variations) {
    tree.Write(folder + "\\aircraft.cfg", "[fltsim.0]\r\n" + variations + "\r\n[General]\r\n");
  }

  test::RunResult Cli(const std::vector<std::string>& arguments) {
    return test::RunCli({tree.prefix(), tree.Scratch("config"), tree.Scratch("cache"), tree.Scratch("data"),
                         tree.Scratch("work")},
                        arguments);
  }

  // Runs a command that must succeed silently and gives its lines.
  std::vector<std::string> Succeed(std::vector<std::string> arguments) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(arguments) << result.err;
    EXPECT_EQ(result.err, "");
    return Lines(result.out);
  }

  test::PanelTree tree{"Games\\FS2002\\Aircraft", test::InstalledSimsSystemReg()};
};

TEST_F(CliPanelsTest, PanelIsThePanelNameEachAircraftUses) {
  EXPECT_EQ(Succeed({"panel", "Trainer"}), (std::vector<std::string>{"Trainer\\panel\\"}));
  EXPECT_EQ(Succeed({"panel", "Glider Two"}), (std::vector<std::string>{"Glider\\panel.2\\"}));
  EXPECT_EQ(Succeed({"--multiple", "panel", "!M1->Glider Two"}),
            (std::vector<std::string>{"Glider\\panel.2\\"}));
  EXPECT_EQ(Succeed({"panel", "Cub"}), (std::vector<std::string>{"Trainer\\panel\\"}));
}

// Aircraft the Panels dialog opens on with "No panel.": the terminal prints no path for them.
struct NoPanelRow {
  std::string name;
  std::string folder;
  std::string panelCfg;  // its own panel\panel.cfg; nothing written when empty
};

class CliNoPanelTest : public CliPanelsTest, public testing::WithParamInterface<NoPanelRow> {};

TEST_P(CliNoPanelTest, PrintsNothingAndSaysNoPanel) {
  Aircraft(GetParam().folder, "title=" + GetParam().folder + "\r\n");
  if (!GetParam().panelCfg.empty()) {
    tree.Write(GetParam().folder + "\\panel\\panel.cfg", GetParam().panelCfg);
  }
  const auto result = Cli({"panel", GetParam().folder});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "No panel.\n");
}

INSTANTIATE_TEST_SUITE_P(Aircraft, CliNoPanelTest,
                         testing::Values(NoPanelRow{"NoPanelFolder", "Spaced", ""},
                                         NoPanelRow{"AliasToAMissingPanel", "Ghost",
                                                    "[fltsim]\r\nalias=Nowhere\\panel\r\n"},
                                         NoPanelRow{"PanelCfgOfNeitherKind", "Blank", "// nothing here\r\n"}),
                         [](const testing::TestParamInfo<NoPanelRow>& row) { return row.param.name; });

TEST_F(CliPanelsTest, AnEntryInNoFolderIsToldAsMothballTellsIt) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"panel", "Nobody"}, {"assign", "Nobody", "Trainer\\panel\\"}, {"restore", "Nobody"}}) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Avimor: Couldn't find Nobody in available aircraft list.\n");
  }
}

TEST_F(CliPanelsTest, PanelsListsEveryOwnPanelSortedWithoutRegardToCase) {
  EXPECT_EQ(Succeed({"panels"}),
            (std::vector<std::string>{"Big\\panel\\", "Big\\panel\\vc\\panel\\", "Glider\\panel.2\\",
                                      "Glider\\panel\\", "Trainer\\panel\\", "zulu\\panel\\"}));
}

TEST_F(CliPanelsTest, GaugesAreSortedWithoutRegardToCaseAndRepeatsKept) {
  EXPECT_EQ(
      Succeed({"gauges", "Trainer\\panel\\"}),
      (std::vector<std::string>{"", "basic!airspeed", "Basic!Altimeter", "Basic!Clock", "Basic!Clock"}));
}

TEST_F(CliPanelsTest, CommentsComeInFileOrder) {
  EXPECT_EQ(Succeed({"comments", "Trainer\\panel\\"}),
            (std::vector<std::string>{"// Trainer panel", "// by the demo team", "// end of panel"}));
}

TEST_F(CliPanelsTest, UnreadablePanelCfgIsTold) {
  for (const std::string command : {"gauges", "comments"}) {
    const auto result = Cli({command, "Beaver\\panel\\"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Avimor: Error opening C:\\Games\\FS2002\\Aircraft\\Beaver\\panel\\panel.cfg\n");
  }
}

TEST_F(CliPanelsTest, AssignBacksUpAndWritesTheAliasOnlyInTheOwnPanelFolder) {
  auto before = tree.Snapshot();
  Succeed({"assign", "Glider", "trainer\\PANEL\\"});
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), "[fltsim]\r\nalias=Trainer\\panel");
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.bak"), kGliderPanel);
  EXPECT_EQ(Succeed({"panel", "Glider"}), (std::vector<std::string>{"Trainer\\panel\\"}));
  auto after = tree.Snapshot();
  for (auto* files : {&before, &after}) {
    std::erase_if(*files, [](const auto& file) { return file.first.starts_with("Glider/panel/"); });
  }
  EXPECT_EQ(after, before);
}

TEST_F(CliPanelsTest, AssignWithoutBackupLeavesNoBackup) {
  Succeed({"assign", "Cub", "Big\\panel\\vc\\panel\\", "--no-backup"});
  EXPECT_EQ(tree.Read("Cub\\panel\\panel.cfg"), "[fltsim]\r\nalias=Big\\panel\\vc\\panel");
  EXPECT_FALSE(tree.Exists("Cub\\panel\\panel.bak"));
  EXPECT_EQ(tree.Read("Trainer\\panel\\panel.cfg"), kTrainerPanel);
}

TEST_F(CliPanelsTest, AssignOfThePanelInUseChangesNothing) {
  const auto before = tree.Snapshot();
  Succeed({"assign", "Cub", "Trainer\\panel\\"});
  EXPECT_EQ(tree.Snapshot(), before);
}

TEST_F(CliPanelsTest, AssignOfAPanelNotListedOrAnUnknownOptionIsWrongUse) {
  const auto before = tree.Snapshot();
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"assign", "Glider", "Cub\\panel\\"},
                                             {"assign", "Glider", "Nowhere\\panel\\"},
                                             {"assign", "Glider", "Trainer\\panel\\", "-n"}}) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 2) << testing::PrintToString(arguments);
    EXPECT_NE(result.err.find("usage: avimor-cli"), std::string::npos);
  }
  EXPECT_EQ(tree.Snapshot(), before);
}

TEST_F(CliPanelsTest, RestoreBringsTheOwnPanelBackAfterTwoAssignments) {
  Succeed({"assign", "Glider", "Trainer\\panel\\"});
  Succeed({"assign", "Glider", "zulu\\panel\\"});
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), "[fltsim]\r\nalias=zulu\\panel");
  Succeed({"restore", "Glider"});
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kGliderPanel);
  EXPECT_FALSE(tree.Exists("Glider\\panel\\panel.bak"));
  EXPECT_EQ(Succeed({"panel", "Glider"}), (std::vector<std::string>{"Glider\\panel\\"}));
}

TEST_F(CliPanelsTest, RestoreWithoutBackupIsTold) {
  const auto before = tree.Snapshot();
  const auto result = Cli({"restore", "Glider Two"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Avimor: Error opening C:\\Games\\FS2002\\Aircraft\\Glider\\panel.2\\panel.bak\n");
  EXPECT_EQ(tree.Snapshot(), before);
}

}  // namespace
}  // namespace avimor
