#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/catalogue/available_scan.h"
#include "core/lists/sorted_list.h"
#include "platform/files/files.h"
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

namespace avimor {
namespace {

// A list that keeps its entries in the order they came, so that the scan's own order shows.
class ArrivalOrderList : public AircraftList {
 public:
  void Reset() override { entries_.clear(); }
  int Add(std::string_view bytes) override {
    entries_.emplace_back(bytes);
    return Count() - 1;
  }
  int FindPrefix(std::string_view) const override { return -1; }
  int Delete(int) override { return -1; }
  int Count() const override { return static_cast<int>(entries_.size()); }
  std::string Text(int index) const override { return entries_.at(static_cast<std::size_t>(index)); }
  int Selection() const override { return -1; }
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// What one scan gave: the entries in the order they were added and what it noted on the way.
struct ScanResult {
  std::vector<std::string> entries;
  bool cslFound = false;
  bool operator==(const ScanResult&) const = default;
};

ScanResult ScanOn(test::CatalogueWorkspace& w, unsigned threads) {
  w.settings.m_CslFound = false;
  ArrivalOrderList available;
  available.Add("left from the last scan");
  ScanAvailableAcft(w.workspace, available, threads);
  return {available.Entries(), w.settings.m_CslFound};
}

std::vector<std::string> Sorted(const std::vector<std::string>& entries) {
  SortedList sorted;
  for (const std::string& entry : entries) {
    sorted.Add(entry);
  }
  return sorted.Entries();
}

// Ordinary folders around the odd one, a third of them with two aircraft: enough for the scan to
// start its helper threads, so that the odd folder lands among the reads of any of them and the
// multiple-aircraft numbers run across them.
std::vector<std::string> MakeOrdinaryFolders(const fs::path& aircraftFolder) {
  std::vector<std::string> titles;
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    std::vector<std::string> folderTitles = {"Ordinary " + n};
    if (i % 3 == 0) {
      folderTitles.push_back("Ordinary " + n + " Floats");
    }
    test::MakeAircraftFolder(aircraftFolder, "Ordinary" + n, folderTitles);
    titles.insert(titles.end(), folderTitles.begin(), folderTitles.end());
  }
  return titles;
}

// An odd folder among ordinary ones: what it makes and the titles of it the list shows.
struct OddFolderCase {
  std::string name;
  std::function<void(const test::CatalogueWorkspace&)> make;
  std::vector<std::string> listed;
  bool showCsl = false;
  bool cslFound = false;
};

class ParallelScanOddFolderTest : public testing::TestWithParam<OddFolderCase> {
 protected:
  test::CatalogueWorkspace w_;
};

TEST_P(ParallelScanOddFolderTest, SeveralThreadsListExactlyWhatOneThreadLists) {
  const OddFolderCase& c = GetParam();
  std::vector<std::string> expected = MakeOrdinaryFolders(w_.AircraftHost());
  c.make(w_);
  expected.insert(expected.end(), c.listed.begin(), c.listed.end());
  w_.settings.m_ShowCsl = c.showCsl;
  for (const bool multiple : {false, true}) {
    w_.settings.m_ShowMultiple = multiple;
    const ScanResult one = ScanOn(w_, 1);
    if (!multiple) {
      EXPECT_EQ(Sorted(one.entries), Sorted(expected));
      EXPECT_EQ(one.cslFound, c.cslFound);
    }
    for (const unsigned threads : {2u, 3u, 8u}) {
      EXPECT_EQ(ScanOn(w_, threads), one) << threads << " threads, multiple display " << multiple;
    }
  }
}

void MakeFolder(const test::CatalogueWorkspace& w, const std::string& name,
                const std::vector<std::string>& titles, const std::string& configName = "aircraft.cfg") {
  test::MakeAircraftFolder(w.AircraftHost(), name, titles, configName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelScanOddFolderTest,
    testing::Values(
        OddFolderCase{"NoConfigurationFile",
                      [](const auto& w) {
                        fs::create_directories(w.AircraftHost() / "Empty");
                        test::WriteFile(w.AircraftHost() / "ReadmeOnly" / "readme.txt",
                                        "title=Not Listed\r\n");
                      },
                      {}},
        OddFolderCase{"LibraryConfiguration",
                      [](const auto& w) {
                        MakeFolder(w, "Lib", {"From Csl", "From Csl Too"}, "aircraft.csl");
                      },
                      {"From Csl", "From Csl Too"}},
        OddFolderCase{"CfgBeforeCsl",
                      [](const auto& w) {
                        MakeFolder(w, "Both", {"From Cfg"});
                        MakeFolder(w, "Both", {"From Csl"}, "aircraft.csl");
                      },
                      {"From Cfg"}},
        OddFolderCase{"ConfigurationInOtherCapitals",
                      [](const auto& w) {
                        MakeFolder(w, "Old", {"Old Timer", "Old Timer Skis"}, "AIRCRAFT.CFG");
                      },
                      {"Old Timer", "Old Timer Skis"}},
        OddFolderCase{"CslFolderHidden",
                      [](const auto& w) { MakeFolder(w, "CSL", {"Library A320"}, "aircraft.csl"); },
                      {},
                      false,
                      true},
        OddFolderCase{"CslFolderShown",
                      [](const auto& w) {
                        MakeFolder(w, "CSL", {"Library A320", "Library B737"}, "aircraft.csl");
                      },
                      {"Library A320", "Library B737"},
                      true,
                      true},
        OddFolderCase{
            "ConfigurationIsAFolder",
            [](const auto& w) { fs::create_directories(w.AircraftHost() / "Odd" / "aircraft.cfg"); },
            {}},
        OddFolderCase{"UnreadableConfiguration",
                      [](const auto& w) {
                        MakeFolder(w, "Locked", {"Locked Away"});
                        fs::permissions(w.AircraftHost() / "Locked" / "aircraft.cfg", fs::perms::none);
                      },
                      // Root reads it all the same.
                      geteuid() == 0 ? std::vector<std::string>{"Locked Away"} : std::vector<std::string>{}},
        OddFolderCase{"Windows1252Names",
                      [](const auto& w) {
                        MakeFolder(w, "Caf\xe9", {"Caf\xe9 Cr\xe8me", "\x80uro Jet"});
                        MakeFolder(w, "Not:Windows", {"Never Listed"});
                      },
                      {"Caf\xe9 Cr\xe8me", "\x80uro Jet"}},
        OddFolderCase{"Links",
                      [](const auto& w) {
                        test::MakeAircraftFolder(w.dir.path(), "Elsewhere", {"Linked Aircraft"});
                        fs::create_directory_symlink(w.dir / "Elsewhere", w.AircraftHost() / "Linked");
                        fs::create_symlink(w.dir / "Elsewhere" / "aircraft.cfg",
                                           w.AircraftHost() / "ToAFile");
                        fs::create_directory_symlink(w.dir / "Gone", w.AircraftHost() / "Dangling");
                        MakeFolder(w, "LinkedCfg", {});
                        fs::remove(w.AircraftHost() / "LinkedCfg" / "aircraft.cfg");
                        fs::create_symlink(w.dir / "Elsewhere" / "aircraft.cfg",
                                           w.AircraftHost() / "LinkedCfg" / "aircraft.cfg");
                      },
                      {"Linked Aircraft", "Linked Aircraft"}},
        OddFolderCase{"UnnamedAndDuplicateTitles",
                      [](const auto& w) {
                        MakeFolder(w, "Blank", {"", "Ordinary 1"});
                        MakeFolder(w, "Copy", {"Ordinary 2"});
                      },
                      {"!<Unnamed>", "Ordinary 1", "Ordinary 2"}},
        OddFolderCase{"FifoConfiguration",
                      [](const auto& w) {
                        test::MakeHostileFile(w.AircraftHost() / "Pipe" / "aircraft.cfg",
                                              test::HostileKind::kFifo);
                      },
                      {}},
        OddFolderCase{"ConfigurationPastTheBound",
                      [](const auto& w) {
                        test::MakeHostileFile(w.AircraftHost() / "Huge" / "aircraft.cfg",
                                              test::HostileKind::kBeyondBound,
                                              "[fltsim.0]\r\ntitle=Early\r\n", "\r\ntitle=Late\r\n");
                      },
                      {"Early"}}),
    [](const testing::TestParamInfo<OddFolderCase>& info) { return info.param.name; });

// Hundreds of folders of every kind the scan meets, listed with the multiple-aircraft display on:
// the machine's own choice of threads, and more threads than it has, list what one thread lists.
TEST(ParallelScanTest, HundredsOfFoldersListedAsOneThreadListsThem) {
  test::CatalogueWorkspace w;
  std::mt19937 random(28);
  for (int i = 0; i < 400; ++i) {
    const std::string name = "Folder" + std::to_string(i);
    if (i % 17 == 0) {
      fs::create_directories(w.AircraftHost() / name);
      continue;
    }
    std::vector<std::string> titles;
    const int count = static_cast<int>(random() % 4) + 1;
    for (int t = 0; t < count; ++t) {
      titles.push_back(t == 2 && i % 5 == 0 ? "" : "Aircraft " + std::to_string(i) + "." + std::to_string(t));
    }
    const std::string configName = i % 11 == 0   ? "aircraft.csl"
                                   : i % 13 == 0 ? "Aircraft.Cfg"
                                                 : "aircraft.cfg";
    test::MakeAircraftFolder(w.AircraftHost(), name, titles, configName);
  }
  test::MakeAircraftFolder(w.AircraftHost(), "CSL", {"Library One", "Library Two"}, "aircraft.csl");
  w.settings.m_ShowMultiple = true;
  w.settings.m_ShowCsl = true;

  const ScanResult one = ScanOn(w, 1);
  EXPECT_GT(one.entries.size(), 700u);
  EXPECT_TRUE(one.cslFound);
  EXPECT_EQ(ScanOn(w, 0), one);
  EXPECT_EQ(ScanOn(w, 15), one);
}

// A configuration file whose read fails: the scan fails as one thread's does, on the first such
// file in listing order, and leaves the list empty.
TEST(ParallelScanTest, AFailingReadFailsTheScanOnTheFirstSuchFolder) {
  test::CatalogueWorkspace w;
  MakeOrdinaryFolders(w.AircraftHost());
  for (const char* name : {"BadA", "BadB", "BadC"}) {
    fs::create_directories(w.AircraftHost() / name);
    // Opens as a regular file, and reading its first byte fails (EIO).
    fs::create_symlink("/proc/self/mem", w.AircraftHost() / name / "aircraft.cfg");
  }
  std::string firstBad;
  for (const std::string& name : test::ListingOrder(w.AircraftHost())) {
    if (name.starts_with("Bad")) {
      firstBad = name;
      break;
    }
  }
  for (const unsigned threads : {1u, 2u, 8u}) {
    ArrivalOrderList available;
    available.Add("left from the last scan");
    try {
      ScanAvailableAcft(w.workspace, available, threads);
      ADD_FAILURE() << "the scan on " << threads << " threads did not fail";
    } catch (const platform::FileError& failure) {
      EXPECT_NE(std::string(failure.what()).find(firstBad + "/aircraft.cfg"), std::string::npos)
          << threads << " threads: " << failure.what();
    }
    EXPECT_EQ(available.Count(), 0) << threads << " threads";
  }
}

}  // namespace
}  // namespace avimor
