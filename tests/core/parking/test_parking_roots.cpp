// Mothball, Roll Out, Install and what reads aircraft folders on Flight Simulator X, which keeps
// aircraft in several roots: SimObjects\Airplanes, SimObjects\Rotorcraft and a folder its fsx.cfg adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/available_scan.h"
#include "core/catalogue/entry_root.h"
#include "core/check/aircraft_check.h"
#include "core/install/already_there.h"
#include "core/install/download_contents.h"
#include "core/install/install_download.h"
#include "core/liveries/add_livery.h"
#include "core/liveries/remove_livery.h"
#include "core/panels/panel_users.h"
#include "core/parking/archive_root.h"
#include "core/parking/interrupted_work.h"
#include "core/parking/mothball.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/rollout.h"
#include "core/pictures/selection.h"
#include "core/simulators/simulators.h"
#include "core/sizes/aircraft_sizes.h"
#include "core/sizes/size_cache.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Snapshot;

class ParkingRootsTest : public test::ParkingTest {
 protected:
  ParkingRootsTest() {
    test::WriteFile(
        w_.drive_c() / "users" / "pat" / "AppData" / "Roaming" / "Microsoft" / "FSX" / "fsx.cfg",
        "[Main]\r\nSimObjectPaths.0=SimObjects\\Airplanes\r\nSimObjectPaths.1=SimObjects\\Rotorcraft\r\n"
        "SimObjectPaths.2=C:\\Addons\\Jets\r\n");
    test::MakeAircraftFolder(Root(0), "C172", {"Cessna Skyhawk"});
    test::MakeAircraftFolder(Root(1), "Bell", {"Bell 206B JetRanger"});
    test::MakeAircraftFolder(Root(2), "Lear", {"Learjet 45", "Learjet 45 Freight"});
    Settings& settings = w_.settings;
    settings.m_Installed[Index(SimId::FSX)] = true;
    settings.Sim(SimId::FSX).m_ExePath = "C:\\Sim\\fsx.exe";
    settings.Sim(SimId::FSX).m_ArchiveFolder = "C:\\Archives\\";
    DeriveAircraftFolders(settings);
    FindMoreAircraftFolders(settings, w_.drives);
    SelectCurrentSim(settings, SimId::FSX);
  }
  // The roots on this machine: the main one, the simulator's second, the one its configuration adds.
  fs::path Root(int k) const {
    const fs::path roots[] = {w_.drive_c() / "Sim" / "SimObjects" / "Airplanes",
                              w_.drive_c() / "Sim" / "SimObjects" / "Rotorcraft",
                              w_.drive_c() / "Addons" / "Jets"};
    return roots[k];
  }
  std::string Comment(const std::string& archive) {
    platform::ZipArchive zip;
    zip.OpenZip(Archive(archive), platform::ZipMode::Listing);
    const std::string comment = zip.ZipComment();
    zip.Discard();
    return comment;
  }
  // Selects the `occurrence`-th entry with this text.
  void SelectEqual(const std::string& text, int occurrence) {
    const auto& entries = w_.available.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == text && occurrence-- == 0) {
        w_.available.Select(static_cast<int>(i));
        return;
      }
    }
    FAIL() << "no such entry " << text;
  }
};

TEST_F(ParkingRootsTest, AvailableListSpansEveryRoot) {
  w_.Refresh();
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Bell 206B JetRanger", "Cessna Skyhawk",
                                                              "Learjet 45", "Learjet 45 Freight"}));
}

TEST_F(ParkingRootsTest, MultipleAircraftNumbersRunOnAcrossRoots) {
  test::MakeAircraftFolder(Root(0), "Twins", {"Twin A", "Twin B"});
  w_.settings.m_ShowMultiple = true;
  w_.Refresh();
  EXPECT_EQ(w_.available.Entries(),
            (std::vector<std::string>{"!M0->Twin A", "!M0->Twin B", "!M1->Learjet 45",
                                      "!M1->Learjet 45 Freight", "Bell 206B JetRanger", "Cessna Skyhawk"}));
}

// Prefixed entries of one title in two roots are told apart by their numbers, whatever their order.
TEST_F(ParkingRootsTest, PrefixedEntriesStandForTheFolderTheirNumberNames) {
  test::MakeAircraftFolder(Root(0), "TwinA", {"Twin", "Twin Freight"});
  test::MakeAircraftFolder(Root(1), "TwinB", {"Twin", "Twin Floats"});
  test::MakeAircraftFolder(Root(1), "TwinC", {"Twin"});
  w_.settings.m_ShowMultiple = true;
  w_.Refresh();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"!M0->Twin", "C:\\Sim\\SimObjects\\Airplanes\\"},
      {"!M1->Twin", "C:\\Sim\\SimObjects\\Rotorcraft\\"},
      {"!M2->Learjet 45", "C:\\Addons\\Jets\\"},
      {"Twin", "C:\\Sim\\SimObjects\\Rotorcraft\\"}};
  for (const auto& [entry, root] : expected) {
    const auto& entries = w_.available.Entries();
    const auto found = std::find(entries.begin(), entries.end(), entry);
    ASSERT_NE(found, entries.end()) << entry << " in " << testing::PrintToString(entries);
    EXPECT_EQ(EntryRoot(w_.workspace, w_.available, static_cast<int>(found - entries.begin())), root)
        << entry;
  }
  SelectEqual("!M1->Twin", 0);
  OnButtonMothball(w_.workspace, w_.available, w_.mothballed);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(Root(1) / "TwinB"));
  EXPECT_TRUE(fs::exists(Root(0) / "TwinA"));
}

struct RootCase {
  std::string name;
  int root;
  std::string folder;
  std::string title;
  std::string record;  // what the archive's comment keeps of the root
};

class EachRoot : public ParkingRootsTest, public testing::WithParamInterface<RootCase> {};

TEST_P(EachRoot, MothballAndRollOutGoBackToTheOwnRoot) {
  const RootCase& c = GetParam();
  const test::TreeSnapshot before = Snapshot(Root(c.root) / c.folder);
  Mothball(c.title);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(Root(c.root) / c.folder));
  EXPECT_EQ(Comment(c.folder), MothballComment(c.record));
  EXPECT_EQ(RootRecordOf(Comment(c.folder)), c.record);
  EXPECT_NE(std::find(w_.mothballed.Entries().begin(), w_.mothballed.Entries().end(), c.title),
            w_.mothballed.Entries().end());

  RollOut(c.title);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_EQ(Snapshot(Root(c.root) / c.folder), before);
  EXPECT_FALSE(fs::exists(Archive(c.folder)));
  for (int other = 0; other < 3; ++other) {
    if (other != c.root) {
      EXPECT_FALSE(fs::exists(Root(other) / c.folder)) << "rolled out into root " << other;
    }
  }
  w_.Refresh();
  EXPECT_EQ(w_.available.Count(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, EachRoot,
    testing::Values(RootCase{"MainRootKeepsTheCommentOfEveryArchive", 0, "C172", "Cessna Skyhawk", ""},
                    RootCase{"SecondRootInsideTheSimulator", 1, "Bell", "Bell 206B JetRanger",
                             "SimObjects\\Rotorcraft\\"},
                    RootCase{"AddedRootElsewhere", 2, "Lear", "Learjet 45 Freight", "C:\\Addons\\Jets\\"}),
    [](const testing::TestParamInfo<RootCase>& info) { return info.param.name; });

TEST_F(ParkingRootsTest, TitleInTwoRootsIsListedTwiceAndEachEntryIsItsOwnRoots) {
  test::MakeAircraftFolder(Root(0), "SharedA", {"Shared Title"});
  test::MakeAircraftFolder(Root(0), "SharedB", {"Shared Title"});
  test::MakeAircraftFolder(Root(1), "SharedC", {"Shared Title"});
  w_.Refresh();
  ASSERT_EQ(std::count(w_.available.Entries().begin(), w_.available.Entries().end(), "Shared Title"), 3);
  // Within a root an equal title finds the first folder holding it, as it always did.
  const std::string firstOfMain = test::ListingOrder(Root(0))[0] == "SharedB" ? "SharedB" : "SharedA";
  const std::vector<std::string> expectedCfg = {
      "C:\\Sim\\SimObjects\\Airplanes\\" + firstOfMain + "\\aircraft.cfg",
      "C:\\Sim\\SimObjects\\Airplanes\\" + firstOfMain + "\\aircraft.cfg",
      "C:\\Sim\\SimObjects\\Rotorcraft\\SharedC\\aircraft.cfg"};
  int occurrence = 0;
  for (int i = 0; i < w_.available.Count(); ++i) {
    if (w_.available.Text(i) == "Shared Title") {
      EXPECT_EQ(
          LookUpAvailableSelection(w_.workspace, "Shared Title", EntryRoot(w_.workspace, w_.available, i))
              .cfgPath,
          expectedCfg[occurrence])
          << occurrence;
      ++occurrence;
    }
  }

  SelectEqual("Shared Title", 2);
  OnButtonMothball(w_.workspace, w_.available, w_.mothballed);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(Root(1) / "SharedC"));
  EXPECT_TRUE(fs::exists(Root(0) / "SharedA"));
  EXPECT_TRUE(fs::exists(Root(0) / "SharedB"));

  RollOut("Shared Title");
  EXPECT_TRUE(fs::exists(Root(1) / "SharedC"));
  EXPECT_FALSE(fs::exists(Root(0) / "SharedC"));
}

// The list is older than the folders: the entry of a folder gone since is gone, and the aircraft
// of the same title in another root is not taken for it.
TEST_F(ParkingRootsTest, EqualEntryWhoseFolderWentIsGoneNotTheOtherRootsAircraft) {
  test::MakeAircraftFolder(Root(0), "SharedA", {"Shared Title"});
  test::MakeAircraftFolder(Root(1), "SharedC", {"Shared Title"});
  w_.Refresh();
  SelectEqual("Shared Title", 1);
  fs::remove_all(Root(1) / "SharedC");
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  EXPECT_EQ(OnButtonMothball(w_.workspace, w_.available, w_.mothballed).IsDone(), false);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Shared Title"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
  EXPECT_EQ(std::count(w_.available.Entries().begin(), w_.available.Entries().end(), "Shared Title"), 1);
}

// Archives written before there were several roots keep Avimor's layout and no record of one.
TEST_F(ParkingRootsTest, ArchiveFromBeforeRollsOutIntoTheMainRoot) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  RollOut("Piper Cub");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_TRUE(fs::is_regular_file(Root(0) / "Piper" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Root(1) / "Piper"));
}

TEST_F(ParkingRootsTest, ArchiveOfARootTheSimulatorNoLongerHasRollsOutIntoTheMainRoot) {
  Mothball("Learjet 45");
  w_.settings.m_Cur.m_MoreAircraftFolders.pop_back();
  RollOut("Learjet 45");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_TRUE(fs::is_regular_file(Root(0) / "Lear" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Root(2) / "Lear"));
}

TEST_F(ParkingRootsTest, RollOutRefusesAFolderOfTheNameInTheOwnRootOnly) {
  Mothball("Bell 206B JetRanger");
  test::MakeAircraftFolder(Root(0), "Bell", {"Bell In The Main Root"});
  RollOut("Bell 206B JetRanger");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_TRUE(fs::is_regular_file(Root(1) / "Bell" / "aircraft.cfg"));

  Mothball("Bell 206B JetRanger");
  test::MakeAircraftFolder(Root(1), "BELL", {"Bell Reinstalled"});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  RollOut("Bell 206B JetRanger");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("BELL"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

// The next start finishes a Mothball whose deletion was cut short in any root of a simulator.
TEST_F(ParkingRootsTest, DeletionCutShortInAnotherRootIsFinishedAtTheNextStart) {
  const fs::path copy = w_.dir.path() / "copy";
  fs::copy(Root(1) / "Bell", copy, fs::copy_options::recursive);
  Mothball("Bell 206B JetRanger");
  fs::copy(copy, Root(1) / "Bell", fs::copy_options::recursive);
  ASSERT_TRUE(platform::WriteTextFile(DeletionMarker(Archive("Bell")), {(Root(1) / "Bell").string()}));
  RecoverInterruptedWork(w_.settings, w_.drives, w_.messages);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(Root(1) / "Bell"));
  EXPECT_FALSE(fs::exists(DeletionMarker(Archive("Bell"))));
  EXPECT_TRUE(fs::is_regular_file(Archive("Bell")));
}

// Panel aliases name panels within their own root, so the question before a Mothball looks there.
TEST_F(ParkingRootsTest, PanelUsersAreThoseOfTheFoldersRoot) {
  test::MakeAircraftFolder(Root(1), "Robin", {"Robinson R22"});
  test::WriteFile(Root(1) / "Robin" / "panel.Robinson R22" / "panel.cfg",
                  "[Window Titles]\r\nWindow00=Main\r\n");
  test::WriteFile(Root(1) / "Bell" / "panel.Bell 206B JetRanger" / "panel.cfg",
                  "[fltsim]\r\nalias=Robin\\panel.Robinson R22\r\n");
  const std::string& rotorcraft = w_.settings.m_Cur.m_MoreAircraftFolders.at(0);
  const std::vector<std::string> folders = FoldersOfTitles(w_.workspace, rotorcraft, {"Robinson R22"});
  EXPECT_EQ(folders, std::vector<std::string>{"Robin"});
  const std::vector<PanelUser> users = PanelUsersOf(w_.workspace, rotorcraft, folders);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].title, "Bell 206B JetRanger");
  EXPECT_TRUE(FoldersOfTitles(w_.workspace, w_.settings.m_Cur.m_AircraftFolder, {"Robinson R22"}).empty());
}

TEST_F(ParkingRootsTest, InstallGoesIntoTheMainRoot) {
  const fs::path download =
      test::MakeDownload(w_.dir.path() / "downloads", "cub", test::DownloadFormat::Zip,
                         {{"Aircraft/Cub/aircraft.cfg", test::AircraftCfg({"Piper Cub"})}});
  const InstallOutcome outcome =
      InstallDownload(w_.workspace, FindDownloadContents(download), InstallMode::Installed);
  EXPECT_TRUE(outcome.result.IsDone()) << outcome.result.message();
  EXPECT_TRUE(fs::is_regular_file(Root(0) / "Cub" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Root(1) / "Cub"));
  EXPECT_FALSE(fs::exists(Root(2) / "Cub"));
  w_.Refresh();
  EXPECT_EQ(w_.available.Count(), 5);
}

// A second Bell would give two folders one archive name, so that only one of them could be mothballed.
TEST_F(ParkingRootsTest, InstallRefusesAFolderNameAnotherRootHolds) {
  const fs::path download =
      test::MakeDownload(w_.dir.path() / "downloads", "bell", test::DownloadFormat::Zip,
                         {{"Aircraft/BELL/aircraft.cfg", test::AircraftCfg({"Bell 47"})}});
  const DownloadContents contents = FindDownloadContents(download);
  EXPECT_EQ(AlreadyThere(contents, HostAircraftRoots(w_.drives, w_.settings.m_Cur), w_.ArchiveHost()),
            std::vector<std::string>{"BELL is installed already: the aircraft folder " + Root(1).string() +
                                     " holds Bell."});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  const InstallOutcome outcome = InstallDownload(w_.workspace, contents, InstallMode::Installed);
  EXPECT_EQ(outcome.result.kind(), Outcome::Kind::kRefused);
  EXPECT_EQ(outcome.result.message(),
            "The aircraft folder C:\\Sim\\SimObjects\\Rotorcraft\\ already holds Bell. "
            "BELL has not been installed.");
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

TEST_F(ParkingRootsTest, SizesAndTheCheckCoverEveryRoot) {
  SizeCache cache;
  std::vector<std::string> measured;
  for (const SizedAircraft& aircraft : MeasureAircraftFolders(w_.drives, w_.settings.m_Cur, false, cache)) {
    measured.push_back(aircraft.name);
  }
  EXPECT_EQ(measured, (std::vector<std::string>{"C172", "Bell", "Lear"}));

  fs::remove(Root(1) / "Bell" / "aircraft.cfg");
  fs::remove(Root(2) / "Lear" / "aircraft.cfg");
  std::vector<std::string> named;
  for (const Finding& finding : CheckAircraftFolders(w_.drives, w_.settings.m_Cur)) {
    named.push_back(finding.aircraft);
  }
  EXPECT_EQ(named, (std::vector<std::string>{"SimObjects\\Rotorcraft\\Bell", "C:\\Addons\\Jets\\Lear"}));
}

TEST_F(ParkingRootsTest, ALiveryParkedFromAnotherRootComesBackIntoIt) {
  test::WriteFile(Root(1) / "Huey" / "aircraft.cfg",
                  "[fltsim.0]\r\ntitle=Huey Army\r\ntexture=Army\r\n\r\n"
                  "[fltsim.1]\r\ntitle=Huey Rescue\r\ntexture=Rescue\r\n\r\n[General]\r\natc_type=BELL\r\n");
  test::WriteFile(Root(1) / "Huey" / "texture.Army" / "huey_t.bmp", "army");
  test::WriteFile(Root(1) / "Huey" / "texture.Rescue" / "huey_t.bmp", "rescue");
  const test::TreeSnapshot rescue = Snapshot(Root(1) / "Huey" / "texture.Rescue");

  const LiveryOutcome parked = RemoveLivery(w_.workspace, "Huey Rescue");
  ASSERT_TRUE(parked.result.IsDone()) << parked.result.message();
  EXPECT_FALSE(fs::exists(Root(1) / "Huey" / "texture.Rescue"));
  const fs::path archive = w_.drive_c() / "Archives" / "Liveries" / "Huey - Rescue.zip";
  ASSERT_TRUE(fs::is_regular_file(archive));

  const LiveryOutcome back = AddLiveries(w_.workspace, "Huey Army", archive);
  ASSERT_TRUE(back.result.IsDone()) << back.result.message();
  EXPECT_EQ(back.titles, (std::vector<std::string>{"Huey Rescue"}));
  EXPECT_EQ(Snapshot(Root(1) / "Huey" / "texture.Rescue"), rescue);
  EXPECT_FALSE(fs::exists(Root(0) / "Huey"));
}

}  // namespace
}  // namespace avimor
