// Two avimor-cli processes changing one aircraft folder: two ASSIGNs of one aircraft, ASSIGN or
// Restore Previous against Mothball of it, Install against Roll Out of one folder in other
// capitals. The first command is stopped at the step where the two used to meet (a backup being
// moved aside, a folder being deleted, an aircraft being unpacked); the second then refuses,
// saying what the first is doing, and changes nothing, and the first ends its work. Two ASSIGNs
// are also run against each other at many instants of a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/text_compare.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/cli_process.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace avimor {
namespace {

constexpr const char* kCub = "Piper Cub";
constexpr const char* kSparrow = "Sparrow";
const std::string kOwnPanel = "// Cub's own panel\r\n[Window Titles]\r\nWindow00=Cub Main\r\n";
// Two ASSIGNs lost the own panel in about one run of a hundred before they owned the folder.
constexpr int kDefaultInstants = 200;
// Replaced by the download's path in a command's arguments.
constexpr const char* kDownloadArgument = "<download>";

// The steps at which the first command is stopped.
const test::PausePoint kAssignMovingTheBackupAside{"rename", "Cub/panel/panel.bak"};
const test::PausePoint kMothballDeletingTheFolder{"unlink", "Aircraft/Cub/"};
const test::PausePoint kUnpacking{"rename", ".avimor-staging"};

// FS2002 with the Cub (its own panel), the Cessna and the Trainer (a panel each) installed, and
// the Sparrow mothballed; a download holds another Sparrow in the folder SPARROW.
class FolderOwnerTest : public test::Fs2002CliTest {
 public:
  FolderOwnerTest() {
    WriteAircraft("Cub", kCub);
    test::WriteFile(CubPanel() / "panel.cfg", kOwnPanel);
    for (const char* other : {"c172", "Trainer"}) {
      WriteAircraft(other, other);
      test::WriteFile(Aircraft() / other / "panel" / "panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n");
    }
    WriteAircraft(kSparrow, kSparrow);
    test::WriteFile(Aircraft() / kSparrow / "model" / "sparrow.mdl", std::string(50000, 's'));
    fs::create_directories(Archives());
    const test::RunResult parked = Cli({"mothball", kSparrow});
    EXPECT_EQ(parked.status, 0) << parked.err;
    download_ = test::MakeDownload(dir_ / "downloads", "Sparrow-pack", test::DownloadFormat::Zip,
                                   {{"SPARROW/aircraft.cfg", test::AircraftCfg({"Sparrow Mk II"})},
                                    {"SPARROW/model/sparrow.mdl", "mk2"}});
  }

  fs::path CubPanel() const { return Aircraft() / "Cub" / "panel"; }
  bool OwnPanelKept() const {
    return test::ReadFile(CubPanel() / "panel.cfg") == kOwnPanel ||
           test::ReadFile(CubPanel() / "panel.bak") == kOwnPanel;
  }
  // The panel the Cub uses, as avimor-cli prints it.
  std::string CubUses() const { return Cli({"panel", kCub}).out; }
  // The names of the aircraft folder that are `name` in any capitals.
  std::vector<std::string> FoldersNamed(const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Aircraft())) {
      if (EqualsNoCase(entry.path().filename().string(), name)) {
        names.push_back(entry.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> WithDownload(std::vector<std::string> arguments) const {
    std::replace(arguments.begin(), arguments.end(), std::string(kDownloadArgument), download_.string());
    return arguments;
  }
  // Nothing a command leaves while it works is left once every command has ended.
  void ExpectNoWorkLeft() const {
    for (const fs::path& folder : {Aircraft(), Archives()}) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".avimor-"), std::string::npos) << entry.path();
      }
    }
  }

 private:
  void WriteAircraft(const std::string& folder, const std::string& title) const {
    test::WriteFile(Aircraft() / folder / "aircraft.cfg",
                    "[fltsim.0]\r\ntitle=" + title + "\r\npanel=\r\n\r\n[General]\r\natc_type=TEST\r\n");
  }

  fs::path download_;
};

// The first command stopped at `pause` while the second runs from start to end.
struct MeetingCase {
  const char* name;
  std::vector<std::string> before;  // a command run first, as the user would have; may be empty
  std::vector<std::string> first;
  test::PausePoint pause;
  std::vector<std::string> second;
  std::string refusal;  // the second one's whole message
  // What must hold once both have ended.
  std::function<void(const FolderOwnerTest&)> expectAfter;
  friend void PrintTo(const MeetingCase& row, std::ostream* out) { *out << row.name; }
};

class FolderOwnerMeetingTest : public FolderOwnerTest, public testing::WithParamInterface<MeetingCase> {};

TEST_P(FolderOwnerMeetingTest, TheSecondRefusesAndTheFirstEndsItsWork) {
  const MeetingCase& c = GetParam();
  if (!c.before.empty()) {
    const test::RunResult before = Cli(c.before);
    ASSERT_EQ(before.status, 0) << before.err;
  }
  test::PausedCli first(Place(), WithDownload(c.first), c.pause);
  ASSERT_TRUE(first.Paused()) << first.Finish().err;
  const test::RunResult second = Cli(WithDownload(c.second));
  const test::RunResult firstResult = first.Finish();
  EXPECT_EQ(firstResult.status, 0) << firstResult.err;
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_EQ(second.err, "Avimor: " + c.refusal + "\n");
  c.expectAfter(*this);
  ExpectNoWorkLeft();
}

// The Cub's panel is the Cessna's, its own one the backup: the first ASSIGN's work, and nothing else.
void CubUsesTheCessnasPanel(const FolderOwnerTest& t) {
  EXPECT_EQ(t.CubUses(), "c172\\panel\\\n");
  EXPECT_EQ(test::ReadFile(t.CubPanel() / "panel.bak"), kOwnPanel);
}

// The Cub was mothballed whole: no part of its folder is left, and Roll Out gives it back with
// `panel` (its own panel, or the alias an earlier ASSIGN wrote) as its panel.cfg.
void CubMothballedWhole(const FolderOwnerTest& t, const std::string& panel) {
  EXPECT_FALSE(fs::exists(t.Aircraft() / "Cub")) << "a stub of the Cub's folder is left";
  const test::RunResult back = t.Cli({"rollout", kCub});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(t.CubUses(), panel);
  EXPECT_TRUE(t.OwnPanelKept());
}

INSTANTIATE_TEST_SUITE_P(
    Meetings, FolderOwnerMeetingTest,
    testing::Values(
        MeetingCase{
            "TwoAssigns",
            {},
            {"assign", kCub, "c172\\panel\\"},
            kAssignMovingTheBackupAside,
            {"assign", kCub, "Trainer\\panel\\"},
            "Another Avimor is assigning c172\\panel\\ to Cub and holds the aircraft folder Cub until it "
            "is done. ASSIGN has changed nothing.",
            CubUsesTheCessnasPanel},
        MeetingCase{"AssignDuringMothball",
                    {},
                    {"mothball", kCub},
                    kMothballDeletingTheFolder,
                    {"assign", kCub, "c172\\panel\\"},
                    "Another Avimor is mothballing Cub and holds the aircraft folder Cub until it is done. "
                    "ASSIGN has changed nothing.",
                    [](const FolderOwnerTest& t) { CubMothballedWhole(t, "Cub\\panel\\\n"); }},
        MeetingCase{"RestorePreviousDuringMothball",
                    {"assign", kCub, "c172\\panel\\"},
                    {"mothball", kCub},
                    kMothballDeletingTheFolder,
                    {"restore", kCub},
                    "Another Avimor is mothballing Cub and holds the aircraft folder Cub until it is done. "
                    "Restore Previous has changed nothing.",
                    [](const FolderOwnerTest& t) { CubMothballedWhole(t, "c172\\panel\\\n"); }},
        MeetingCase{
            "MothballDuringAssign",
            {},
            {"assign", kCub, "c172\\panel\\"},
            kAssignMovingTheBackupAside,
            {"mothball", kCub},
            "Another Avimor is assigning c172\\panel\\ to Cub and holds the aircraft folder Cub until it "
            "is done. Mothball has changed nothing.",
            [](const FolderOwnerTest& t) {
              CubUsesTheCessnasPanel(t);
              EXPECT_FALSE(fs::exists(t.Archives() / "Cub.zip"));
            }},
        MeetingCase{
            "InstallDuringRollOut",
            {},
            {"rollout", kSparrow},
            kUnpacking,
            {"install", kDownloadArgument},
            "Another Avimor is rolling out Sparrow.zip and holds the aircraft folder SPARROW until it is "
            "done. SPARROW has not been installed.",
            [](const FolderOwnerTest& t) {
              EXPECT_EQ(t.FoldersNamed(kSparrow), std::vector<std::string>{kSparrow});
              EXPECT_FALSE(fs::exists(t.Archives() / "Sparrow.zip"));
            }},
        MeetingCase{
            "RollOutDuringInstall",
            {},
            {"install", kDownloadArgument},
            kUnpacking,
            {"rollout", kSparrow},
            "Another Avimor is installing Sparrow-pack.zip and holds the aircraft folder Sparrow until it "
            "is done. Roll Out has changed nothing.",
            [](const FolderOwnerTest& t) {
              EXPECT_EQ(t.FoldersNamed(kSparrow), std::vector<std::string>{"SPARROW"});
              EXPECT_TRUE(fs::exists(t.Archives() / "Sparrow.zip"));
            }}),
    [](const testing::TestParamInfo<MeetingCase>& info) { return info.param.name; });

// Another program makes the folder in other capitals while Roll Out unpacks: the move into place
// looks again and refuses, keeping the archive.
TEST_F(FolderOwnerTest, RollOutLooksAgainForItsFolderInAnyCapitalsBeforeTheMove) {
  test::PausedCli rollOut(Place(), {"rollout", kSparrow}, kUnpacking);
  ASSERT_TRUE(rollOut.Paused()) << rollOut.Finish().err;
  test::WriteFile(Aircraft() / "SPARROW" / "aircraft.cfg", test::AircraftCfg({"Someone else's"}));
  const test::RunResult run = rollOut.Finish();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Avimor: The aircraft folder already holds SPARROW. Roll Out has changed nothing.\n");
  EXPECT_EQ(FoldersNamed(kSparrow), std::vector<std::string>{"SPARROW"});
  EXPECT_TRUE(fs::exists(Archives() / "Sparrow.zip"));
  ExpectNoWorkLeft();
}

// Another program puts an archive of the Cub's name, in other capitals, into the archive folder
// while Mothball packs: Mothball looks again before naming its archive and refuses, keeping the
// folder.
TEST_F(FolderOwnerTest, MothballLooksAgainForItsArchiveInAnyCapitalsBeforeNamingIt) {
  const test::TreeSnapshot cub = test::Snapshot(Aircraft() / "Cub");
  test::PausedCli mothball(Place(), {"mothball", kCub}, {"rename", "Cub.zip.avimor-partial"});
  ASSERT_TRUE(mothball.Paused()) << mothball.Finish().err;
  test::WriteFile(Archives() / "CUB.ZIP", "someone else's");
  const test::RunResult run = mothball.Finish();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Avimor: The archive folder already holds CUB.ZIP. Mothball has changed nothing.\n");
  EXPECT_EQ(test::Snapshot(Aircraft() / "Cub"), cub);
  EXPECT_EQ(test::ReadFile(Archives() / "CUB.ZIP"), "someone else's");
  EXPECT_FALSE(fs::exists(Archives() / "Cub.zip"));
  ExpectNoWorkLeft();
}

// Two ASSIGNs of the Cub to two other panels, the second started at instants spread over the
// first one's whole run; AVIMOR_RACE_INSTANTS sets how many. Whichever works, the Cub's own panel
// is always in its panel.cfg or its panel.bak.
TEST_F(FolderOwnerTest, TwoAssignsAtManyInstantsNeverLoseTheOwnPanel) {
  const char* set = std::getenv("AVIMOR_RACE_INSTANTS");
  const int asked = set != nullptr ? std::atoi(set) : 0;
  const int instants = asked > 1 ? asked : kDefaultInstants;
  const std::vector<std::string> first = {"assign", kCub, "c172\\panel\\"};
  const std::vector<std::string> second = {"assign", kCub, "Trainer\\panel\\"};
  const auto reset = [&] {
    std::error_code error;
    fs::remove(CubPanel() / "panel.bak", error);
    test::WriteFile(CubPanel() / "panel.cfg", kOwnPanel);
  };
  reset();
  const Clock::time_point start = Clock::now();
  ASSERT_EQ(Cli(first).status, 0);
  const Clock::duration full = Clock::now() - start;
  int lost = 0;
  int bothWorked = 0;
  for (int k = 0; k < instants; ++k) {
    reset();
    const Clock::duration delay = full * k / (instants - 1);
    test::CliProcess one(Place(), first);
    std::this_thread::sleep_for(delay);
    test::CliProcess two(Place(), second);
    const test::RunResult oneResult = one.Wait();
    const test::RunResult twoResult = two.Wait();
    const std::string when =
        "second started after " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) + " us";
    EXPECT_TRUE(oneResult.status == 0 || twoResult.status == 0) << when << oneResult.err << twoResult.err;
    for (const test::RunResult& result : {oneResult, twoResult}) {
      EXPECT_TRUE(result.status == 0 || result.err.find("Another Avimor is assigning") != std::string::npos)
          << when << ": " << result.status << " " << result.err;
    }
    bothWorked += oneResult.status == 0 && twoResult.status == 0 ? 1 : 0;
    if (!OwnPanelKept()) {
      ++lost;
      ADD_FAILURE() << when << ": the Cub's own panel is in neither panel.cfg nor panel.bak";
    }
  }
  ExpectNoWorkLeft();
  RecordProperty("runs", instants);
  RecordProperty("own_panels_lost", lost);
  std::cout << "two ASSIGNs: " << instants << " runs over "
            << std::chrono::duration_cast<std::chrono::milliseconds>(full).count() << " ms, both worked in "
            << bothWorked << ", own panels lost: " << lost << "\n";
}

}  // namespace
}  // namespace avimor
