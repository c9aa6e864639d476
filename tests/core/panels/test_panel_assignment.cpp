#include "core/panels/panel_assignment.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/panels/panel_config.h"
#include "platform/files/files.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_tree.h"

namespace avimor {
namespace {

using test::kAliasToTrainerText;
using test::PanelTree;

constexpr std::string_view kTrainerPanel = "// Trainer panel\r\n[Window Titles]\r\ngauge00=Basic!Clock,1\r\n";
constexpr std::string_view kGliderPanel = "// Glider panel\r\n[Window Titles]\r\ngauge00=Basic!Vario,1\r\n";
constexpr std::string_view kOtherPanel = "[Window Titles]\r\ngauge00=Basic!Compass,1\r\n";
constexpr std::string_view kOtherBackup = "[fltsim]\r\nalias=Glider\\panel";
constexpr std::string_view kAliasToTrainerBytes = "[fltsim]\r\nalias=Trainer\\panel";
constexpr std::string_view kAliasToOtherBytes = "[fltsim]\r\nalias=Other\\panel";
constexpr std::string_view kAliasToGliderBytes = "[fltsim]\r\nalias=Glider\\panel";

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Trainer, Glider and Other bring their own panels (Other also a backup); Cub uses Trainer's
// panel through an alias.
class PanelAssignmentTest : public testing::Test {
 protected:
  PanelAssignmentTest() {
    tree.Write("Trainer\\panel\\panel.cfg", kTrainerPanel);
    tree.Write("Glider\\panel\\panel.cfg", kGliderPanel);
    tree.Write("Glider\\aircraft.cfg", "[fltsim.0]\r\ntitle=Glider\r\npanel=\r\n");
    tree.Write("Cub\\panel\\panel.cfg", kAliasToTrainerText);
    tree.Write("Other\\panel\\panel.cfg", kOtherPanel);
    tree.Write("Other\\panel\\panel.bak", kOtherBackup);
  }

  PanelsInputs InputsFor(std::string_view ownPanelFolder) {
    return {tree.drives(), messages, tree.aircraftFolder(), tree.Win(ownPanelFolder)};
  }

  // The dialog as the main view opens it: on the panel that the aircraft's panel.cfg resolves to.
  PanelsState Open(const PanelsInputs& inputs) const {
    return OpenPanels(
        inputs, ResolvePanel(tree.drives(), inputs.ownPanelFolder + "panel.cfg", tree.aircraftFolder()));
  }

  PanelsState OpenAndAssign(std::string_view ownPanelFolder, const std::string& panel, bool backupCurrent) {
    const PanelsInputs inputs = InputsFor(ownPanelFolder);
    return AssignPanel(inputs, SelectPanel(inputs, Open(inputs), panel), backupCurrent);
  }

  // Every file outside `ownPanelFolder` (host form, with "/") is as it was.
  void ExpectOnlyChangedBelow(const std::map<std::string, std::string>& before,
                              const std::string& ownPanelFolder) {
    auto outside = [&](std::map<std::string, std::string> files) {
      std::erase_if(files, [&](const auto& file) { return file.first.starts_with(ownPanelFolder); });
      return files;
    };
    EXPECT_EQ(outside(tree.Snapshot()), outside(before));
  }

  PanelTree tree;
  test::RecordingMessages messages;
};

struct OpeningRow {
  std::string name;
  std::string ownPanelFolder;
  std::optional<std::string> selected;
  std::string panelText;
  bool assignEnabled;
  bool restoreEnabled;
};

void PrintTo(const OpeningRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsOpeningTest : public PanelAssignmentTest, public testing::WithParamInterface<OpeningRow> {};

TEST_P(PanelsOpeningTest, SelectsTheCurrentPanelWhenListed) {
  const OpeningRow& row = GetParam();
  const PanelsState state = Open(InputsFor(row.ownPanelFolder));
  EXPECT_EQ(Sorted(state.panels),
            (std::vector<std::string>{"Glider\\panel\\", "Other\\panel\\", "Trainer\\panel\\"}));
  EXPECT_EQ(state.selectedPanel, row.selected);
  EXPECT_EQ(state.panelText, row.panelText);
  EXPECT_EQ(state.assignEnabled, row.assignEnabled);
  EXPECT_EQ(state.gaugesAndEditEnabled, row.selected.has_value());
  EXPECT_EQ(state.newSelection, row.selected.has_value());
  EXPECT_FALSE(state.panelChanged);
  EXPECT_EQ(state.restoreEnabled, row.restoreEnabled);
  EXPECT_EQ(state.panelCfgPath, row.selected ? tree.Win(*row.selected + "panel.cfg") : "");
  EXPECT_FALSE(state.assigned);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Aircraft, PanelsOpeningTest,
                         testing::Values(OpeningRow{"OwnPanel", "Glider\\panel\\", "Glider\\panel\\",
                                                    "Glider\\panel\\", false, false},
                                         OpeningRow{"AliasToAnotherAircraft", "Cub\\panel\\",
                                                    "Trainer\\panel\\", "Trainer\\panel\\", false, false},
                                         OpeningRow{"WithBackup", "Other\\panel\\", "Other\\panel\\",
                                                    "Other\\panel\\", false, true},
                                         OpeningRow{"MissingPanelCfg", "Glider\\panel.2\\", std::nullopt,
                                                    "No panel.", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PanelAssignmentTest, ChoosingAnotherPanelTurnsAssignOn) {
  const PanelsInputs inputs = InputsFor("Glider\\panel\\");
  const PanelsState state = SelectPanel(inputs, Open(inputs), "Trainer\\panel\\");
  EXPECT_TRUE(state.assignEnabled);
  EXPECT_EQ(state.panelCfgPath, tree.Win("Trainer\\panel\\panel.cfg"));
  EXPECT_FALSE(SelectPanel(inputs, state, "GLIDER\\Panel\\").assignEnabled);
}

TEST_F(PanelAssignmentTest, AssignWithBackupKeepsThePreviousPanelCfg) {
  const auto before = tree.Snapshot();
  const PanelsState state = OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", true);
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.bak"), kGliderPanel);
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kAliasToTrainerBytes);
  EXPECT_EQ(state.currentPanel, "Trainer\\panel\\");
  EXPECT_EQ(Sorted(state.panels), (std::vector<std::string>{"Other\\panel\\", "Trainer\\panel\\"}));
  EXPECT_EQ(state.selectedPanel, "Trainer\\panel\\");
  EXPECT_FALSE(state.assignEnabled);
  EXPECT_TRUE(state.restoreEnabled);
  EXPECT_TRUE(state.assigned);
  // The dialog keeps showing the chosen panel's picture and comments.
  EXPECT_FALSE(state.newSelection);
  EXPECT_TRUE(state.panelChanged);
  EXPECT_FALSE(SelectPanel(InputsFor("Glider\\panel\\"), state, "Other\\panel\\").panelChanged);
  // Show Gauges and Edit now open the aircraft's own panel.cfg, the alias file.
  EXPECT_EQ(state.panelCfgPath, tree.Win("Glider\\panel\\panel.cfg"));
  EXPECT_EQ(ReadGaugeNames(tree.drives(), state.panelCfgPath), std::optional(std::vector<std::string>{}));
  EXPECT_TRUE(messages.shown.empty());
  ExpectOnlyChangedBelow(before, "Glider/panel/");
}

TEST_F(PanelAssignmentTest, AssignWithoutBackupOverwritesOnlyTheOwnPanelCfg) {
  const auto before = tree.Snapshot();
  const PanelsState state = OpenAndAssign("Cub\\panel\\", "Glider\\panel\\", false);
  EXPECT_EQ(tree.Read("Cub\\panel\\panel.cfg"), kAliasToGliderBytes);
  EXPECT_FALSE(tree.Exists("Cub\\panel\\panel.bak"));
  EXPECT_EQ(state.currentPanel, "Glider\\panel\\");
  EXPECT_FALSE(state.restoreEnabled);
  EXPECT_TRUE(state.assigned);
  ExpectOnlyChangedBelow(before, "Cub/panel/");
}

TEST_F(PanelAssignmentTest, AssignChangesNothingWithoutSelectionOrWhileOff) {
  const auto before = tree.Snapshot();
  const PanelsInputs unlisted = InputsFor("Glider\\panel.2\\");
  const PanelsState noSelection = Open(unlisted);
  ASSERT_FALSE(noSelection.selectedPanel);
  EXPECT_FALSE(AssignPanel(unlisted, noSelection, true).assigned);

  const PanelsInputs glider = InputsFor("Glider\\panel\\");
  const PanelsState current = Open(glider);
  ASSERT_FALSE(current.assignEnabled);
  EXPECT_FALSE(AssignPanel(glider, current, true).assigned);
  EXPECT_EQ(tree.Snapshot(), before);
}

enum class PanelStep { kAssign, kRestore };

struct PanelOutcomeRow {
  std::string name;
  PanelStep step;
  std::string ownPanelFolder;
  Outcome::Kind kind;
  std::string message;  // the one message shown, which the outcome carries; empty: none
};

void PrintTo(const PanelOutcomeRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelOutcomeTest : public PanelAssignmentTest, public testing::WithParamInterface<PanelOutcomeRow> {};

TEST_P(PanelOutcomeTest, SaysWhetherItWasDoneOrRefused) {
  const PanelOutcomeRow& row = GetParam();
  const PanelsInputs inputs = InputsFor(row.ownPanelFolder);
  PanelsState shown = Open(inputs);
  PanelsState state = shown;
  if (row.step == PanelStep::kAssign) {
    state = AssignPanel(inputs, SelectPanel(inputs, std::move(shown), "Trainer\\panel\\"), true);
  } else {
    shown.restoreEnabled = true;
    state = RestorePreviousPanel(inputs, std::move(shown));
  }
  EXPECT_EQ(state.outcome.kind(), row.kind) << state.outcome.message();
  EXPECT_EQ(state.outcome.message(), row.message);
  EXPECT_EQ(messages.Texts(), row.message.empty() ? std::vector<std::string>{} : std::vector{row.message});
  EXPECT_EQ(state.panelChanged, row.kind == Outcome::Kind::kDone);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PanelOutcomeTest,
    testing::Values(
        PanelOutcomeRow{"AssignDone", PanelStep::kAssign, "Glider\\panel\\", Outcome::Kind::kDone, ""},
        PanelOutcomeRow{"AssignToAMissingFolderRefused", PanelStep::kAssign, "Glider\\panel.2\\",
                        Outcome::Kind::kRefused, "Error opening C:\\Aircraft\\Glider\\panel.2\\panel.cfg"},
        PanelOutcomeRow{"RestoreDone", PanelStep::kRestore, "Other\\panel\\", Outcome::Kind::kDone, ""},
        PanelOutcomeRow{"RestoreWithoutBackupRefused", PanelStep::kRestore, "Glider\\panel\\",
                        Outcome::Kind::kRefused, "Error opening C:\\Aircraft\\Glider\\panel\\panel.bak"}),
    [](const testing::TestParamInfo<PanelOutcomeRow>& info) { return info.param.name; });

TEST_F(PanelAssignmentTest, AssignToAMissingPanelFolderIsShownAndCreatesNothing) {
  const auto before = tree.Snapshot();
  const PanelsInputs inputs = InputsFor("Glider\\panel.2\\");
  PanelsState shown = SelectPanel(inputs, Open(inputs), "Trainer\\panel\\");
  shown.panelChanged = true;  // as after an earlier step that did change it
  const PanelsState state = AssignPanel(inputs, shown, false);
  EXPECT_EQ(messages.shown, (std::vector<test::ShownMessage>{
                                {"Error opening C:\\Aircraft\\Glider\\panel.2\\panel.cfg", "Avimor"}}));
  EXPECT_FALSE(state.assigned);
  EXPECT_FALSE(state.panelChanged);
  EXPECT_EQ(state.currentPanel, Open(inputs).currentPanel);
  EXPECT_EQ(tree.Snapshot(), before);
}

TEST_F(PanelAssignmentTest, ReadOnlyPanelCfgWithoutBackupIsShownAndKept) {
  ASSERT_TRUE(platform::SetDosAttributes(tree.Host("Glider\\panel\\panel.cfg"), platform::kAttrReadOnly));
  const PanelsState state = OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", false);
  EXPECT_EQ(
      messages.shown,
      (std::vector<test::ShownMessage>{{"Error opening C:\\Aircraft\\Glider\\panel\\panel.cfg", "Avimor"}}));
  EXPECT_EQ(state.currentPanel, "Glider\\panel\\");
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kGliderPanel);
}

TEST_F(PanelAssignmentTest, BackupThatCannotBeReplacedStopsBeforeTheAliasIsWritten) {
  tree.Write("Glider\\panel\\panel.bak", kTrainerPanel);
  ASSERT_TRUE(platform::SetDosAttributes(tree.Host("Glider\\panel\\panel.bak"), platform::kAttrReadOnly));
  const auto before = tree.Snapshot();
  const PanelsState state = OpenAndAssign("Glider\\panel\\", "Other\\panel\\", true);
  EXPECT_EQ(
      messages.shown,
      (std::vector<test::ShownMessage>{{"Error opening C:\\Aircraft\\Glider\\panel\\panel.bak", "Avimor"}}));
  EXPECT_FALSE(state.assigned);
  EXPECT_EQ(state.currentPanel, "Glider\\panel\\");
  EXPECT_EQ(tree.Snapshot(), before);
}

// A full disk while the alias is written, with and without Backup Current: the own panel.cfg
// stays as it was, no backup is made and nothing is left beside it. The child process may write
// only a few bytes.
class FullDiskAssignTest : public PanelAssignmentTest, public testing::WithParamInterface<bool> {};

TEST_P(FullDiskAssignTest, LeavesTheOwnPanelCfgAsItWas) {
  const auto before = tree.Snapshot();
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const PanelsState state = OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", GetParam());
    const bool shown =
        messages.shown ==
        std::vector<test::ShownMessage>{{"Error opening C:\\Aircraft\\Glider\\panel\\panel.cfg", "Avimor"}};
    ::_exit(!state.assigned && !state.restoreEnabled && shown ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(tree.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Backup, FullDiskAssignTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithBackup" : "WithoutBackup";
                         });

// What Backup Current leaves in panel.bak, for each panel.cfg and older backup.
struct BackupRow {
  std::string name;
  std::optional<std::string> panelCfg;
  std::optional<std::string> olderBackup;
  std::string backupAfter;
};

void PrintTo(const BackupRow& row, std::ostream* out) {
  *out << row.name;
}

class BackupCurrentTest : public PanelAssignmentTest, public testing::WithParamInterface<BackupRow> {};

TEST_P(BackupCurrentTest, KeepsAnOwnPanelRestorable) {
  const BackupRow& row = GetParam();
  std::filesystem::remove(tree.Host("Glider\\panel\\panel.cfg"));
  if (row.panelCfg) {
    tree.Write("Glider\\panel\\panel.cfg", *row.panelCfg);
  }
  if (row.olderBackup) {
    tree.Write("Glider\\panel\\panel.bak", *row.olderBackup);
  }
  const auto before = tree.Snapshot();
  const PanelsInputs inputs = InputsFor("Glider\\panel\\");
  PanelsState state = Open(inputs);
  state = AssignPanel(inputs, SelectPanel(inputs, state, "Trainer\\panel\\"), true);
  EXPECT_TRUE(state.assigned);
  EXPECT_TRUE(state.restoreEnabled);
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kAliasToTrainerBytes);
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.bak"), row.backupAfter);
  ExpectOnlyChangedBelow(before, "Glider/panel/");
}

INSTANTIATE_TEST_SUITE_P(
    Backups, BackupCurrentTest,
    testing::Values(BackupRow{"OwnPanelWithoutOlderBackup", std::string(kGliderPanel), std::nullopt,
                              std::string(kGliderPanel)},
                    BackupRow{"OwnPanelOverOlderOwnBackup", std::string(kGliderPanel),
                              std::string(kOtherPanel), std::string(kGliderPanel)},
                    BackupRow{"OwnPanelOverAliasBackup", std::string(kGliderPanel),
                              std::string(kAliasToOtherBytes), std::string(kGliderPanel)},
                    BackupRow{"AliasOverOwnBackup", std::string(kAliasToOtherBytes),
                              std::string(kGliderPanel), std::string(kGliderPanel)},
                    BackupRow{"AliasOverLooseOwnBackup", std::string(kAliasToOtherBytes),
                              "[Window Titles] (Glider)\r\n", "[Window Titles] (Glider)\r\n"},
                    BackupRow{"AliasOverAliasBackup", std::string(kAliasToOtherBytes),
                              std::string(kAliasToGliderBytes), std::string(kAliasToOtherBytes)},
                    BackupRow{"NoPanelCfgOverOwnBackup", std::nullopt, std::string(kGliderPanel),
                              std::string(kGliderPanel)}),
    [](const auto& info) { return info.param.name; });

TEST_F(PanelAssignmentTest, TwoAssignmentsInTwoOpeningsKeepTheOwnPanelRestorable) {
  OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", true);
  const PanelsState second = OpenAndAssign("Glider\\panel\\", "Other\\panel\\", true);
  ASSERT_TRUE(second.assigned);
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kAliasToOtherBytes);

  const PanelsInputs inputs = InputsFor("Glider\\panel\\");
  const PanelsState restored = RestorePreviousPanel(inputs, Open(inputs));
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kGliderPanel);
  EXPECT_EQ(restored.currentPanel, "Glider\\panel\\");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelAssignmentTest, RestoreOwnPanelBackupListsAndSelectsItAgain) {
  PanelsState state = OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", true);
  const auto before = tree.Snapshot();
  state = RestorePreviousPanel(InputsFor("Glider\\panel\\"), state);
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), kGliderPanel);
  EXPECT_FALSE(tree.Exists("Glider\\panel\\panel.bak"));
  EXPECT_EQ(state.currentPanel, "Glider\\panel\\");
  EXPECT_EQ(Sorted(state.panels),
            (std::vector<std::string>{"Glider\\panel\\", "Other\\panel\\", "Trainer\\panel\\"}));
  EXPECT_EQ(state.selectedPanel, "Glider\\panel\\");
  EXPECT_EQ(state.panelText, "Glider\\panel\\");
  EXPECT_EQ(state.panelCfgPath, tree.Win("Glider\\panel\\panel.cfg"));
  EXPECT_FALSE(state.assignEnabled);
  EXPECT_FALSE(state.restoreEnabled);
  EXPECT_TRUE(state.assigned);
  EXPECT_TRUE(state.newSelection);
  EXPECT_TRUE(state.panelChanged);
  ExpectOnlyChangedBelow(before, "Glider/panel/");
}

TEST_F(PanelAssignmentTest, RestoreSelectsTheOwnPanelAheadOfPanelsNestedInIt) {
  tree.Write("Glider\\panel\\vc\\panel\\panel.cfg", kOtherPanel);
  PanelsState state = OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", true);
  state = RestorePreviousPanel(InputsFor("Glider\\panel\\"), state);
  EXPECT_EQ(state.selectedPanel, "Glider\\panel\\");
  EXPECT_FALSE(state.assignEnabled);
  EXPECT_EQ(Sorted(state.panels), (std::vector<std::string>{"Glider\\panel\\", "Glider\\panel\\vc\\panel\\",
                                                            "Other\\panel\\", "Trainer\\panel\\"}));
}

TEST_F(PanelAssignmentTest, RestoreAliasBackupSelectsTheAliasTarget) {
  PanelsState state = OpenAndAssign("Cub\\panel\\", "Glider\\panel\\", true);
  ASSERT_EQ(tree.Read("Cub\\panel\\panel.bak"), kAliasToTrainerText);
  const auto before = tree.Snapshot();
  state = RestorePreviousPanel(InputsFor("Cub\\panel\\"), state);
  EXPECT_EQ(tree.Read("Cub\\panel\\panel.cfg"), kAliasToTrainerText);
  EXPECT_EQ(state.currentPanel, "Trainer\\panel\\");
  EXPECT_EQ(state.selectedPanel, "Trainer\\panel\\");
  EXPECT_EQ(state.panelCfgPath, tree.Win("Trainer\\panel\\panel.cfg"));
  EXPECT_FALSE(state.assignEnabled);
  EXPECT_EQ(Sorted(state.panels),
            (std::vector<std::string>{"Glider\\panel\\", "Other\\panel\\", "Trainer\\panel\\"}));
  ExpectOnlyChangedBelow(before, "Cub/panel/");
}

TEST_F(PanelAssignmentTest, RestoreWithNeitherBackupLeavesTheOwnPanelUnselected) {
  tree.Write("Glider\\panel\\panel.bak", "// empty\r\n");
  const PanelsInputs inputs = InputsFor("Glider\\panel\\");
  const PanelsState state =
      RestorePreviousPanel(inputs, SelectPanel(inputs, Open(inputs), "Trainer\\panel\\"));
  EXPECT_EQ(tree.Read("Glider\\panel\\panel.cfg"), "// empty\r\n");
  EXPECT_EQ(state.currentPanel, "Glider\\panel\\");
  EXPECT_EQ(state.panelText, "Glider\\panel\\");
  EXPECT_FALSE(state.selectedPanel);
  EXPECT_EQ(state.panelCfgPath, tree.Win("Glider\\panel\\panel.cfg"));
  EXPECT_TRUE(state.assigned);
  EXPECT_FALSE(state.newSelection);
  EXPECT_TRUE(state.panelChanged);
}

TEST_F(PanelAssignmentTest, RestoreWithoutBackupIsShownAndChangesNoFile) {
  const auto before = tree.Snapshot();
  const PanelsInputs inputs = InputsFor("Glider\\panel\\");
  PanelsState shown = Open(inputs);
  shown.restoreEnabled = true;
  const PanelsState state = RestorePreviousPanel(inputs, shown);
  EXPECT_EQ(
      messages.shown,
      (std::vector<test::ShownMessage>{{"Error opening C:\\Aircraft\\Glider\\panel\\panel.bak", "Avimor"}}));
  EXPECT_FALSE(state.restoreEnabled);
  EXPECT_FALSE(state.assigned);
  EXPECT_FALSE(state.newSelection);
  EXPECT_FALSE(state.panelChanged);
  EXPECT_EQ(state.currentPanel, "Glider\\panel\\");
  EXPECT_EQ(tree.Snapshot(), before);
}

TEST_F(PanelAssignmentTest, RestoreOverAReadOnlyPanelCfgIsShownAndChangesNoFile) {
  OpenAndAssign("Glider\\panel\\", "Trainer\\panel\\", true);
  ASSERT_TRUE(platform::SetDosAttributes(tree.Host("Glider\\panel\\panel.cfg"), platform::kAttrReadOnly));
  const auto before = tree.Snapshot();
  const PanelsInputs inputs = InputsFor("Glider\\panel\\");
  const PanelsState state = RestorePreviousPanel(inputs, Open(inputs));
  EXPECT_EQ(
      messages.shown,
      (std::vector<test::ShownMessage>{{"Error opening C:\\Aircraft\\Glider\\panel\\panel.cfg", "Avimor"}}));
  EXPECT_TRUE(state.restoreEnabled);
  EXPECT_FALSE(state.assigned);
  EXPECT_FALSE(state.newSelection);
  EXPECT_FALSE(state.panelChanged);
  EXPECT_EQ(state.currentPanel, "Trainer\\panel\\");
  EXPECT_EQ(tree.Snapshot(), before);
}

}  // namespace
}  // namespace avimor
