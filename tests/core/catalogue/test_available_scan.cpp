#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/available_scan.h"
#include "core/lists/sorted_list.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/hostile_files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

struct StripCase {
  std::string name;
  std::string entry;
  bool showMultiple;
  std::string title;
};

class StripMultiPrefixTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripMultiPrefixTest, GivesBackTheTitle) {
  EXPECT_EQ(StripMultiPrefix(GetParam().entry, GetParam().showMultiple), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripMultiPrefixTest,
                         testing::Values(StripCase{"FirstFolder", "!M0->Cessna 172", true, "Cessna 172"},
                                         StripCase{"TwoDigits", "!M11->Title", true, "Title"},
                                         StripCase{"ManyDigits", "!M12345->Title", true, "Title"},
                                         StripCase{"Unnamed", "!M0->!<Unnamed>", true, "!<Unnamed>"},
                                         StripCase{"OnlyOnePrefix", "!M1->!M2->Nested", true, "!M2->Nested"},
                                         StripCase{"EmptyTitle", "!M3->", true, ""},
                                         StripCase{"MustangIsATitle", "!Mustang", true, "!Mustang"},
                                         StripCase{"NoDigits", "!M->Title", true, "!M->Title"},
                                         StripCase{"NoArrow", "!M1-Title", true, "!M1-Title"},
                                         StripCase{"SmallM", "!m1->Title", true, "!m1->Title"},
                                         StripCase{"DisplayOff", "!M0->Cessna 172", false, "!M0->Cessna 172"},
                                         StripCase{"PlainTitle", "Piper Cub", true, "Piper Cub"}),
                         [](const testing::TestParamInfo<StripCase>& info) { return info.param.name; });

TEST(MultiAircraftEntryTest, NumbersTheFolder) {
  EXPECT_EQ(MultiAircraftEntry(0, "Cessna"), "!M0->Cessna");
  EXPECT_EQ(MultiAircraftEntry(11, "!<Unnamed>"), "!M11->!<Unnamed>");
}

// One folder of a scan: its name, the configuration file names it holds and their titles.
struct FolderContent {
  std::string name;
  std::vector<std::string> titles;
  std::string configName = "aircraft.cfg";
};

struct ScanCase {
  std::string name;
  std::vector<FolderContent> folders;
  bool showMultiple;
  bool showCsl;
  std::vector<std::string> listed;
  bool cslFound = false;
};

class AvailableScanTest : public testing::TestWithParam<ScanCase> {
 protected:
  test::CatalogueWorkspace w_;
};

TEST_P(AvailableScanTest, ListsTheTitlesOfTheAircraftFolders) {
  const ScanCase& c = GetParam();
  for (const FolderContent& folder : c.folders) {
    test::MakeAircraftFolder(w_.AircraftHost(), folder.name, folder.titles, folder.configName);
  }
  w_.settings.m_ShowMultiple = c.showMultiple;
  w_.settings.m_ShowCsl = c.showCsl;
  SortedList available;
  available.Add("left from the last scan");

  ScanAvailableAcft(w_.workspace, available);

  EXPECT_EQ(available.Entries(), c.listed);
  EXPECT_EQ(w_.settings.m_CslFound, c.cslFound);
  EXPECT_TRUE(w_.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AvailableScanTest,
    testing::Values(
        ScanCase{"TwoTitlesPlain",
                 {{"c172", {"Cessna 172", "Cessna 172 Floats"}}},
                 false,
                 false,
                 {"Cessna 172", "Cessna 172 Floats"}},
        ScanCase{"TwoTitlesPrefixed",
                 {{"c172", {"Cessna 172", "Cessna 172 Floats"}}},
                 true,
                 false,
                 {"!M0->Cessna 172", "!M0->Cessna 172 Floats"}},
        ScanCase{"SingleTitleNeverPrefixed",
                 {{"Mustang", {"!Mustang"}}, {"Cub", {"Piper Cub"}}},
                 true,
                 false,
                 {"!Mustang", "Piper Cub"}},
        ScanCase{"UnnamedInAMultiFolder",
                 {{"Twins", {"", "Twin Otter"}}},
                 true,
                 false,
                 {"!M0->!<Unnamed>", "!M0->Twin Otter"}},
        ScanCase{"UnnamedPlain", {{"Blank", {""}}}, false, false, {"!<Unnamed>"}},
        ScanCase{"CslHiddenButFound",
                 {{"CSL", {"Library A320"}, "aircraft.csl"}, {"Cub", {"Piper Cub"}}},
                 false,
                 false,
                 {"Piper Cub"},
                 true},
        ScanCase{"CslShown",
                 {{"CSL", {"Library A320"}, "aircraft.csl"}, {"Cub", {"Piper Cub"}}},
                 false,
                 true,
                 {"Library A320", "Piper Cub"},
                 true},
        ScanCase{"SmallCslIsAnAircraft", {{"csl", {"Lower Case"}}}, false, false, {"Lower Case"}, false},
        ScanCase{"CslConfigOfAnOrdinaryFolder",
                 {{"Lib", {"From Csl"}, "aircraft.csl"}},
                 false,
                 false,
                 {"From Csl"}},
        ScanCase{
            "ConfigNameIgnoresCase", {{"Old", {"Old Timer"}, "AIRCRAFT.CFG"}}, false, false, {"Old Timer"}},
        ScanCase{
            "DuplicateTitlesListedTwice", {{"a", {"Same"}}, {"b", {"Same"}}}, false, false, {"Same", "Same"}},
        ScanCase{"ListBoxOrder",
                 {{"z", {"zulu"}}, {"f", {"2Fast"}}, {"b", {"!Bang"}}, {"a", {"Alpha"}}},
                 false,
                 false,
                 {"!Bang", "2Fast", "Alpha", "zulu"}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(AvailableScanFilesTest, ReadsAircraftCfgBeforeAircraftCsl) {
  test::CatalogueWorkspace w;
  test::MakeAircraftFolder(w.AircraftHost(), "Both", {"From Cfg"}, "aircraft.cfg");
  test::MakeAircraftFolder(w.AircraftHost(), "Both", {"From Csl"}, "aircraft.csl");
  SortedList available;
  ScanAvailableAcft(w.workspace, available);
  EXPECT_EQ(available.Entries(), std::vector<std::string>{"From Cfg"});
}

TEST(AvailableScanFilesTest, IgnoresPlainFilesAndFoldersWithoutConfiguration) {
  test::CatalogueWorkspace w;
  test::WriteFile(w.AircraftHost() / "aircraft.cfg", test::AircraftCfg({"Loose File"}));
  test::WriteFile(w.AircraftHost() / "readme.txt", "title=Not An Aircraft\r\n");
  fs::create_directories(w.AircraftHost() / "Empty");
  test::WriteFile(w.AircraftHost() / "NoTitles" / "aircraft.cfg", "[general]\r\natc_type=X\r\n");
  fs::create_directories(w.AircraftHost() / "CfgIsAFolder" / "aircraft.cfg");
  test::MakeAircraftFolder(w.AircraftHost(), "Real", {"Real One"});
  SortedList available;
  ScanAvailableAcft(w.workspace, available);
  EXPECT_EQ(available.Entries(), std::vector<std::string>{"Real One"});
}

// A FIFO, an endless device or a huge file as one aircraft's configuration file: the scan neither
// hangs nor runs out of memory, and every other aircraft stays listed. Of a file past the bound
// only the lines before it count.
class HostileConfigTest : public testing::TestWithParam<test::HostileKind> {
 protected:
  void SetUp() override {
    test::MakeAircraftFolder(w_.AircraftHost(), "Alpha", {"Alpha One"});
    test::MakeAircraftFolder(w_.AircraftHost(), "Bravo", {"Bravo Two"});
    test::MakeHostileFile(w_.AircraftHost() / "Hostile" / "aircraft.cfg", GetParam(),
                          "[fltsim.0]\r\ntitle=Early\r\n", "\r\ntitle=Late\r\n");
  }
  test::CatalogueWorkspace w_;
};

TEST_P(HostileConfigTest, TheOtherAircraftStayListedAndFound) {
  SortedList available;
  ScanAvailableAcft(w_.workspace, available);
  std::vector<std::string> expected = {"Alpha One", "Bravo Two"};
  if (GetParam() == test::HostileKind::kBeyondBound) {
    expected.push_back("Early");
  }
  EXPECT_EQ(available.Entries(), expected);
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Bravo Two"), "Bravo");
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Late"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileConfigTest,
                         testing::Values(test::HostileKind::kFifo, test::HostileKind::kLinkToZero,
                                         test::HostileKind::kEndlessLine, test::HostileKind::kBeyondBound),
                         [](const auto& info) { return test::KindName(info.param); });

TEST(AvailableScanFilesTest, MissingAircraftFolderGivesAnEmptyList) {
  test::CatalogueWorkspace w;
  w.settings.m_Cur.m_AircraftFolder = "C:\\Nowhere\\Aircraft\\";
  SortedList available;
  available.Add("stale");
  ScanAvailableAcft(w.workspace, available);
  EXPECT_EQ(available.Count(), 0);
  EXPECT_FALSE(FindAcftFolder(w.workspace, "stale"));
}

TEST(AvailableScanFilesTest, CslFoundStaysSetAfterTheCslFolderIsGone) {
  test::CatalogueWorkspace w;
  test::MakeAircraftFolder(w.AircraftHost(), "CSL", {"Library"}, "aircraft.csl");
  SortedList available;
  ScanAvailableAcft(w.workspace, available);
  ASSERT_TRUE(w.settings.m_CslFound);
  fs::remove_all(w.AircraftHost() / "CSL");
  ScanAvailableAcft(w.workspace, available);
  EXPECT_TRUE(w.settings.m_CslFound);
}

TEST(AvailableScanFilesTest, LinkedFolderIsListedAndFound) {
  test::CatalogueWorkspace w;
  test::MakeAircraftFolder(w.dir.path(), "Elsewhere", {"Linked Aircraft"});
  fs::create_directory_symlink(w.dir / "Elsewhere", w.AircraftHost() / "Linked");
  fs::create_symlink(w.dir / "Elsewhere" / "aircraft.cfg", w.AircraftHost() / "NotAFolder");
  SortedList available;
  ScanAvailableAcft(w.workspace, available);
  EXPECT_EQ(available.Entries(), std::vector<std::string>{"Linked Aircraft"});
  EXPECT_EQ(FindAcftFolder(w.workspace, "Linked Aircraft"), "Linked");
}

TEST(AvailableScanMultipleTest, TwelveMultiFoldersNumberedInListingOrder) {
  test::CatalogueWorkspace w;
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(i);
    test::MakeAircraftFolder(w.AircraftHost(), "Twin" + n, {"Twin " + n + " A", "Twin " + n + " B"});
  }
  test::MakeAircraftFolder(w.AircraftHost(), "Single", {"Single"});
  w.settings.m_ShowMultiple = true;
  SortedList available;
  ScanAvailableAcft(w.workspace, available);

  std::vector<std::string> expected = {"Single"};
  int number = 0;
  for (const std::string& folder : test::ListingOrder(w.AircraftHost())) {
    if (folder != "Single") {
      const std::string n = folder.substr(4);
      expected.push_back(MultiAircraftEntry(number, "Twin " + n + " A"));
      expected.push_back(MultiAircraftEntry(number, "Twin " + n + " B"));
      ++number;
    }
  }
  SortedList expectedOrder;
  for (const std::string& entry : expected) {
    expectedOrder.Add(entry);
  }
  EXPECT_EQ(available.Entries(), expectedOrder.Entries());

  // Every entry leads back to its folder and its title's position there.
  for (const std::string& entry : available.Entries()) {
    const std::string title = StripMultiPrefix(entry, true);
    const auto folder = FindAcftFolder(w.workspace, title);
    ASSERT_TRUE(folder) << entry;
    if (title == "Single") {
      EXPECT_EQ(*folder, "Single");
      EXPECT_EQ(w.lookup.m_FolderTitleCount, 1);
      continue;
    }
    EXPECT_EQ("Twin " + folder->substr(4) + (w.lookup.m_SelTitleIndex == 0 ? " A" : " B"), title);
    EXPECT_EQ(w.lookup.m_FolderTitleCount, 2);
  }
}

class FindAcftFolderTest : public testing::Test {
 protected:
  FindAcftFolderTest() {
    test::MakeAircraftFolder(w_.AircraftHost(), "c172", {"Cessna 172", "Cessna 172 Floats"});
    test::MakeAircraftFolder(w_.AircraftHost(), "Blank", {"Named", ""});
    test::MakeAircraftFolder(w_.AircraftHost(), "CSL", {"Library A320"}, "aircraft.csl");
    w_.lookup = {7, 9, {"kept"}, "C:\\Kept\\"};
  }
  test::CatalogueWorkspace w_;
};

TEST_F(FindAcftFolderTest, GivesTheFolderTheTitlesPositionAndItsPanels) {
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Cessna 172 Floats"), "c172");
  EXPECT_EQ(w_.lookup.m_FolderTitleCount, 2);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 1);
  EXPECT_EQ(w_.lookup.m_PanelLines, (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats"}));
}

TEST_F(FindAcftFolderTest, FindsTheUnnamedTitle) {
  EXPECT_EQ(FindAcftFolder(w_.workspace, "!<Unnamed>"), "Blank");
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 1);
}

TEST_F(FindAcftFolderTest, SearchesTheCslFolderWhateverTheDisplay) {
  w_.settings.m_ShowCsl = false;
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Library A320"), "CSL");
  EXPECT_EQ(w_.lookup.m_FolderTitleCount, 1);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 0);
}

TEST_F(FindAcftFolderTest, NothingFoundLeavesTheFieldsAlone) {
  for (const char* title : {"cessna 172", "Cessna", "!M0->Cessna 172", "Never Seen", ""}) {
    EXPECT_FALSE(FindAcftFolder(w_.workspace, title)) << title;
  }
  SortedList available;
  ScanAvailableAcft(w_.workspace, available);
  EXPECT_EQ(w_.lookup.m_FolderTitleCount, 7);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 9);
  EXPECT_EQ(w_.lookup.m_PanelLines, std::vector<std::string>{"kept"});
}

TEST_F(FindAcftFolderTest, SameTitleInTwoFoldersGivesTheFirstListed) {
  test::MakeAircraftFolder(w_.AircraftHost(), "c172copy", {"Other", "Cessna 172"});
  std::string first;
  for (const std::string& name : test::ListingOrder(w_.AircraftHost())) {
    if (name == "c172" || name == "c172copy") {
      first = name;
      break;
    }
  }
  EXPECT_EQ(FindAcftFolder(w_.workspace, "Cessna 172"), first);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, first == "c172" ? 0 : 1);
}

}  // namespace
}  // namespace avimor
