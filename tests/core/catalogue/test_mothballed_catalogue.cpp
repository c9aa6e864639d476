#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/sorted_list.h"
#include "tests/support/aircraft_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class MothballedCatalogueTest : public testing::Test {
 protected:
  fs::path Archive(const std::string& fileName) const { return w_.ArchiveHost() / fileName; }

  std::vector<std::string> List() {
    SortedList mothballed;
    mothballed.Add("left from the last listing");
    EXPECT_EQ(GetZippedAcftNames(w_.workspace, mothballed, kZippedListMode), "");
    EXPECT_FALSE(w_.zip.IsOpen());
    return mothballed.Entries();
  }

  std::string Lookup(const std::string& title) {
    SortedList mothballed;
    const std::string base = GetZippedAcftNames(w_.workspace, mothballed, kZippedLookupMode, title);
    EXPECT_FALSE(w_.zip.IsOpen());
    return base;
  }

  std::vector<test::ShownMessage> Shown(const std::vector<std::string>& texts) const {
    std::vector<test::ShownMessage> shown;
    for (const std::string& text : texts) {
      shown.push_back({text, "Avimor"});
    }
    return shown;
  }

  test::CatalogueWorkspace w_;
};

TEST_F(MothballedCatalogueTest, ListsEveryTitleOfEveryArchiveSorted) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172", "Cessna 172 Floats"});
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  EXPECT_EQ(List(), (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats", "Piper Cub"}));
  EXPECT_TRUE(w_.messages.shown.empty());
}

TEST_F(MothballedCatalogueTest, LookupGivesTheArchiveAndTheTitlesPosition) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172", "Cessna 172 Floats"});
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  EXPECT_EQ(Lookup("Cessna 172 Floats"), "Cessna");
  EXPECT_EQ(w_.lookup.m_FolderTitleCount, 2);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 1);
  EXPECT_EQ(w_.lookup.m_PanelLines, (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats"}));
  EXPECT_EQ(Lookup("Piper Cub"), "Piper");
  EXPECT_EQ(w_.lookup.m_FolderTitleCount, 1);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 0);
}

TEST_F(MothballedCatalogueTest, LookupLeavesTheTitlesMetBeforeTheMatchInTheList) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172", "Cessna 172 Floats"});
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  const bool cessnaFirst = test::ListingOrder(w_.ArchiveHost()).front() == "Cessna.zip";
  SortedList mothballed;
  mothballed.Add("stale");
  EXPECT_EQ(GetZippedAcftNames(w_.workspace, mothballed, kZippedLookupMode, "Cessna 172 Floats"), "Cessna");
  const std::vector<std::string> metBefore = cessnaFirst
                                                 ? std::vector<std::string>{"Cessna 172"}
                                                 : std::vector<std::string>{"Cessna 172", "Piper Cub"};
  EXPECT_EQ(mothballed.Entries(), metBefore);
}

TEST_F(MothballedCatalogueTest, LookupOfAnUnknownTitleLeavesTheFieldsAlone) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172"});
  w_.lookup = {7, 9, {"kept"}, "C:\\Kept\\"};
  for (const char* title : {"cessna 172", "Cessna", "Never Seen"}) {
    EXPECT_EQ(Lookup(title), "") << title;
  }
  EXPECT_EQ(w_.lookup.m_FolderTitleCount, 7);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 9);
  EXPECT_EQ(w_.lookup.m_PanelLines, std::vector<std::string>{"kept"});
  EXPECT_TRUE(w_.messages.shown.empty());
}

TEST_F(MothballedCatalogueTest, RenamedArchiveIsNotListed) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172"});
  fs::rename(Archive("Cessna.zip"), Archive("Cessna172.zip"));
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(Lookup("Cessna 172"), "");
  EXPECT_TRUE(w_.messages.shown.empty());
}

TEST_F(MothballedCatalogueTest, OnlyZipFilesAreArchivesWhateverTheCaseOfTheirExtension) {
  test::MakeMothballArchive(w_.ArchiveHost(), "old", {"Old Timer"});
  fs::rename(Archive("old.zip"), Archive("old.ZIP"));
  test::WriteFile(Archive("notes.txt"), "not an archive");
  fs::create_directories(Archive("Folder.zip"));
  EXPECT_EQ(List(), std::vector<std::string>{"Old Timer"});
  EXPECT_EQ(Lookup("Old Timer"), "old");
  EXPECT_TRUE(w_.messages.shown.empty());
}

TEST_F(MothballedCatalogueTest, SameTitleInTwoArchivesIsListedTwiceAndFoundInTheFirstListed) {
  test::MakeMothballArchive(w_.ArchiveHost(), "One", {"Same"});
  test::MakeMothballArchive(w_.ArchiveHost(), "Two", {"Other", "Same"});
  EXPECT_EQ(List(), (std::vector<std::string>{"Other", "Same", "Same"}));
  const std::string first = test::ListingOrder(w_.ArchiveHost()).front();
  EXPECT_EQ(Lookup("Same") + ".zip", first);
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, first == "One.zip" ? 0 : 1);
}

TEST_F(MothballedCatalogueTest, TitlesAreNeverPrefixedAndTheDisplayFlagsDoNotMatter) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Twins", {"", "Twin Otter"});
  w_.settings.m_ShowMultiple = true;
  w_.settings.m_ShowCsl = false;
  EXPECT_EQ(List(), (std::vector<std::string>{"!<Unnamed>", "Twin Otter"}));
  EXPECT_EQ(Lookup("!<Unnamed>"), "Twins");
}

TEST_F(MothballedCatalogueTest, MissingArchiveFolderGivesAnEmptyList) {
  w_.settings.m_Cur.m_ArchiveFolder = "C:\\Nowhere\\";
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(Lookup("Anything"), "");
  EXPECT_TRUE(w_.messages.shown.empty());
}

// Archives written by other tools than Mothball, all read alike.
struct MakerCase {
  std::string name;
  void (*make)(const test::CatalogueWorkspace& w);
};

class ArchiveMakerTest : public MothballedCatalogueTest, public testing::WithParamInterface<MakerCase> {};

TEST_P(ArchiveMakerTest, ReadsTheConfigurationEntry) {
  GetParam().make(w_);
  EXPECT_EQ(List(), (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats"}));
  EXPECT_EQ(Lookup("Cessna 172 Floats"), "Cessna");
  EXPECT_EQ(w_.lookup.m_SelTitleIndex, 1);
  EXPECT_TRUE(w_.messages.shown.empty());
}

const std::vector<std::string> kCessnaTitles = {"Cessna 172", "Cessna 172 Floats"};

INSTANTIATE_TEST_SUITE_P(
    Makers, ArchiveMakerTest,
    testing::Values(MakerCase{"Mothball",
                              [](const test::CatalogueWorkspace& w) {
                                test::MakeMothballArchive(w.ArchiveHost(), "Cessna", kCessnaTitles);
                              }},
                    MakerCase{"InfoZip",
                              [](const test::CatalogueWorkspace& w) {
                                test::MakeAircraftFolder(w.dir / "work", "Cessna", kCessnaTitles);
                                test::WriteFile(w.dir / "work" / "Cessna" / "model" / "c.mdl", "MDL");
                                test::MakeInfoZip(w.ArchiveHost() / "Cessna.zip", w.dir / "work", "Cessna");
                              }},
                    MakerCase{"PythonZipfile",
                              [](const test::CatalogueWorkspace& w) {
                                test::MakeZip(w.ArchiveHost() / "Cessna.zip",
                                              {{"Cessna/aircraft.cfg", test::AircraftCfg(kCessnaTitles)}},
                                              test::ZipStyle::Python);
                              }},
                    MakerCase{"BackslashNames",
                              [](const test::CatalogueWorkspace& w) {
                                test::MakeZip(w.ArchiveHost() / "Cessna.zip",
                                              {{"Cessna\\model\\c.mdl", "MDL"},
                                               {"Cessna\\aircraft.cfg", test::AircraftCfg(kCessnaTitles)}});
                              }},
                    MakerCase{"UpperCaseEntryName",
                              [](const test::CatalogueWorkspace& w) {
                                test::MakeZip(w.ArchiveHost() / "Cessna.zip",
                                              {{"CESSNA/", ""},
                                               {"CESSNA/AIRCRAFT.CFG", test::AircraftCfg(kCessnaTitles)}});
                              }}),
    [](const testing::TestParamInfo<MakerCase>& info) { return info.param.name; });

TEST_F(MothballedCatalogueTest, ArchiveOfACslFolderIsNotListed) {
  test::MakeZip(Archive("CSL.zip"), {{"CSL/aircraft.csl", test::AircraftCfg({"Library A320"})}});
  EXPECT_TRUE(List().empty());
  EXPECT_TRUE(w_.messages.shown.empty());
}

TEST_F(MothballedCatalogueTest, ConfigurationWithoutTitlesIsReported) {
  test::MakeZip(Archive("Cessna.zip"), {{"Cessna/aircraft.cfg", "[general]\r\natc_type=CESSNA\r\n"}});
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  EXPECT_EQ(List(), std::vector<std::string>{"Piper Cub"});
  EXPECT_EQ(w_.messages.shown,
            Shown({"GetZippedAcftNames()\nUnable to extract names from Cessna aircraft.cfg"}));
}

TEST_F(MothballedCatalogueTest, UnreadableConfigurationIsReportedOncePerListing) {
  // A folder entry by the configuration's name cannot be read as a file.
  test::MakeZip(Archive("Cessna.zip"), {{"Cessna/aircraft.cfg/", ""}});
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  EXPECT_EQ(List(), std::vector<std::string>{"Piper Cub"});
  EXPECT_EQ(w_.messages.shown, Shown({"GetZippedAcftNames()\nError opening Cessna aircraft.cfg"}));
  EXPECT_EQ(Lookup("Piper Cub"), "Piper");
}

TEST_F(MothballedCatalogueTest, NothingIsUnpackedIntoTheTemporaryFolder) {
  test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172", "Cessna 172 Floats"});
  test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
  test::WriteFile(w_.TempHost() / "someone else's.tmp", "kept");
  const auto before = test::FilesBelow(w_.TempHost());
  List();
  EXPECT_EQ(Lookup("Cessna 172 Floats"), "Cessna");
  EXPECT_EQ(Lookup("Nothing"), "");
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), before);
  EXPECT_EQ(test::FilesBelow(w_.ArchiveHost()), (std::vector<std::string>{"Cessna.zip", "Piper.zip"}));
}

TEST_F(MothballedCatalogueTest, HugeConfigurationIsReadUpToTheBound) {
  std::string text = "title=Big One\r\npanel=\r\n";
  while (text.size() < kMaxConfigEntryBytes + 1000) {
    text += "; a long comment line that pads the configuration file beyond any real size\r\n";
  }
  text += "title=Beyond The Bound\r\n";
  test::MakeZip(Archive("Big.zip"), {{"Big/aircraft.cfg", text}});
  EXPECT_EQ(List(), std::vector<std::string>{"Big One"});
}

// A damaged archive among good ones: reported once, naming it, and the others are still read.
struct DamageCase {
  std::string name;
  void (*damage)(const fs::path& archive);
};

class DamagedArchiveTest : public MothballedCatalogueTest, public testing::WithParamInterface<DamageCase> {
 protected:
  DamagedArchiveTest() {
    test::MakeMothballArchive(w_.ArchiveHost(), "Cessna", {"Cessna 172", "Cessna 172 Floats"});
    test::MakeMothballArchive(w_.ArchiveHost(), "Piper", {"Piper Cub"});
    test::MakeZip(Archive("Broken.zip"), {{"Broken/aircraft.cfg", test::AircraftCfg({"Broken Bird"})}},
                  test::ZipStyle::Stored);
    GetParam().damage(Archive("Broken.zip"));
  }

  void ExpectOneMessageNamingTheArchive() {
    ASSERT_EQ(w_.messages.shown.size(), 1u);
    EXPECT_NE(w_.messages.shown[0].text.find("Broken.zip"), std::string::npos) << w_.messages.shown[0].text;
    EXPECT_EQ(w_.messages.shown[0].caption, "Avimor");
  }
};

TEST_P(DamagedArchiveTest, ListingGoesOnWithTheOtherArchives) {
  EXPECT_EQ(List(), (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats", "Piper Cub"}));
  ExpectOneMessageNamingTheArchive();
}

TEST_P(DamagedArchiveTest, LookupGoesOnWithTheOtherArchives) {
  EXPECT_EQ(Lookup("Not There"), "");
  ExpectOneMessageNamingTheArchive();
  w_.messages.shown.clear();
  EXPECT_EQ(Lookup("Piper Cub"), "Piper");
  // The damaged archive is only met when it is listed before the one that matches.
  const auto order = test::ListingOrder(w_.ArchiveHost());
  const bool brokenFirst = std::find(order.begin(), order.end(), "Broken.zip") <
                           std::find(order.begin(), order.end(), "Piper.zip");
  EXPECT_EQ(w_.messages.shown.size(), brokenFirst ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedArchiveTest,
    testing::Values(
        DamageCase{"NotAZip", [](const fs::path& a) { test::WriteFile(a, "this is no zip archive"); }},
        DamageCase{"DamagedDirectory",
                   [](const fs::path& a) { test::PatchFile(a, "PK\x01\x02", "PK\x7f\x7f"); }},
        DamageCase{"CrcMismatch",
                   [](const fs::path& a) { test::PatchFile(a, "title=Broken Bird", "title=Broken Bard"); }},
        DamageCase{"Truncated",
                   [](const fs::path& a) {
                     const std::string bytes = test::ReadFile(a);
                     test::WriteFile(a, bytes.substr(0, bytes.size() / 2));
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

class ExtractArchiveEntryTest : public MothballedCatalogueTest {
 protected:
  ExtractArchiveEntryTest() {
    test::MakeZip(Archive("Cessna.zip"), {{"Cessna/aircraft.cfg", test::AircraftCfg({"Cessna 172"})},
                                          {"Cessna/Aircraft0.BMP", "BM picture"}});
  }
};

constexpr std::uint64_t kAnySize = ~std::uint64_t{0};

// "BM picture" declares ten bytes: it is unpacked up to a bound of ten, and not at all below it.
TEST_F(ExtractArchiveEntryTest, UnpacksOnlyEntriesWithinTheCallersBound) {
  const fs::path unpacked = w_.TempHost() / "Cessna" / "Aircraft0.BMP";
  EXPECT_EQ(ExtractArchiveEntry(w_.workspace, "C:\\Archives\\Cessna.zip", "Cessna\\aircraft0.bmp", 9), 0);
  EXPECT_TRUE(test::FilesBelow(w_.TempHost()).empty());
  EXPECT_EQ(ExtractArchiveEntry(w_.workspace, "C:\\Archives\\Cessna.zip", "Cessna\\aircraft0.bmp", 10), 0);
  EXPECT_EQ(test::ReadFile(unpacked), "BM picture");
}

TEST_F(ExtractArchiveEntryTest, UnpacksTheEntryUnderTheTemporaryFolder) {
  fs::remove_all(w_.TempHost());
  EXPECT_EQ(ExtractArchiveEntry(w_.workspace, "C:\\Archives\\Cessna.zip", "cessna\\aircraft0.bmp", kAnySize),
            0);
  EXPECT_FALSE(w_.zip.IsOpen());
  EXPECT_EQ(test::ReadFile(w_.TempHost().parent_path() / "TEMP" / "Cessna" / "Aircraft0.BMP"), "BM picture");
}

TEST_F(ExtractArchiveEntryTest, EntryNotInTheArchive) {
  EXPECT_EQ(ExtractArchiveEntry(w_.workspace, "C:\\Archives\\Cessna.zip", "Cessna\\aircraft1.bmp", kAnySize),
            -1);
  EXPECT_FALSE(w_.zip.IsOpen());
  EXPECT_TRUE(test::FilesBelow(w_.TempHost()).empty());
}

TEST_F(ExtractArchiveEntryTest, ZipKitFailureIsThrownWithTheArchiveClosed) {
  test::WriteFile(Archive("Bad.zip"), "no archive");
  EXPECT_THROW(ExtractArchiveEntry(w_.workspace, "C:\\Archives\\Bad.zip", "Bad\\aircraft.cfg", kAnySize),
               platform::ZipError);
  EXPECT_FALSE(w_.zip.IsOpen());
  EXPECT_THROW(ExtractArchiveEntry(w_.workspace, "C:\\Archives\\Missing.zip", "x", kAnySize),
               platform::ZipError);
}

}  // namespace
}  // namespace avimor
