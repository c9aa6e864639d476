#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/check/aircraft_check.h"
#include "core/check/name_clashes.h"
#include "core/parking/mothball_journal.h"
#include "platform/files/files.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// A simulator with nothing wrong: the folder Cub with its own panel, and the archive Beaver.
class AircraftCheckTest : public testing::Test {
 protected:
  AircraftCheckTest() {
    test::MakeAircraftFolder(Aircraft(), "Cub", {"Piper Cub"});
    test::WriteFile(Aircraft() / "Cub" / "panel.Piper Cub" / "panel.cfg",
                    "[Window Titles]\r\nWindow00=Main\r\n");
    test::MakeMothballArchive(Archives(), "Beaver", {"DHC-2 Beaver"});
  }

  fs::path Aircraft() const { return catalogue_.AircraftHost(); }
  fs::path Archives() const { return catalogue_.ArchiveHost(); }
  std::vector<Finding> Check() const { return CheckAircraft(catalogue_.drives, catalogue_.settings.m_Cur); }

  test::CatalogueWorkspace catalogue_;
};

TEST_F(AircraftCheckTest, FindsNothingInASoundSimulator) {
  EXPECT_EQ(Check(), std::vector<Finding>());
}

// What a row adds to the sound simulator, and the one finding that this makes.
struct FaultRow {
  std::string name;
  std::function<void(const fs::path& aircraft, const fs::path& archives)> make;
  FindingKind kind;
  std::string aircraft;  // the finding's aircraft contains this
};

class AircraftCheckFaultTest : public AircraftCheckTest, public testing::WithParamInterface<FaultRow> {};

TEST_P(AircraftCheckFaultTest, FindsExactlyTheFault) {
  GetParam().make(Aircraft(), Archives());
  const std::vector<std::string> before = test::FilesBelow(catalogue_.dir.path());
  const std::vector<Finding> findings = Check();
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings.size());
  EXPECT_EQ(FindingKindName(findings[0].kind), FindingKindName(GetParam().kind));
  EXPECT_NE(findings[0].aircraft.find(GetParam().aircraft), std::string::npos) << findings[0].aircraft;
  EXPECT_FALSE(findings[0].advice.empty());
  // The check only reads.
  EXPECT_EQ(test::FilesBelow(catalogue_.dir.path()), before);
}

std::string Cfg(std::string_view body) {
  return "[fltsim.0]\r\n" + std::string(body) + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AircraftCheckFaultTest,
    testing::Values(
        FaultRow{"SameTitleInTwoFolders",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::MakeAircraftFolder(aircraft, "Cub2", {"Piper Cub"});
                   test::WriteFile(aircraft / "Cub2" / "panel.Piper Cub" / "panel.cfg",
                                   "[Window Titles]\r\n");
                 },
                 FindingKind::kSameTitle, "Piper Cub"},
        FaultRow{"AliasToAMissingFolder",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / "Glider" / "aircraft.cfg", Cfg("title=Glider"));
                   test::WriteFile(aircraft / "Glider" / "panel" / "panel.cfg",
                                   "[fltsim]\r\nalias=Nowhere\\panel");
                 },
                 FindingKind::kMissingPanelFolder, "Glider"},
        FaultRow{"NoAircraftCfg",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / "Unzipped" / "readme.txt", "fly it");
                 },
                 FindingKind::kNoConfig, "Unzipped"},
        FaultRow{"UnreadableAircraftCfg",
                 [](const fs::path& aircraft, const fs::path&) {
                   fs::create_directories(aircraft / "Broken" / "aircraft.cfg");
                 },
                 FindingKind::kUnreadableConfig, "Broken"},
        FaultRow{"AircraftCfgWithoutTitles",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / "Blank" / "aircraft.cfg", "[general]\r\natc_type=none\r\n");
                 },
                 FindingKind::kNoTitle, "Blank"},
        FaultRow{"EmptyTitle",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / "Nameless" / "aircraft.cfg", Cfg("title="));
                 },
                 FindingKind::kNoTitle, "Nameless"},
        FaultRow{"ArchiveFailingItsCrc",
                 [](const fs::path&, const fs::path& archives) {
                   test::WriteCraftedZip(
                       archives / "Zero.zip",
                       {test::CraftedEntry("Zero/aircraft.cfg", Cfg("title=A6M2 Zero")),
                        test::CraftedEntry("Zero/model/zero.mdl", "model bytes").FlipDataByte()});
                 },
                 FindingKind::kDamagedArchive, "Zero.zip"},
        FaultRow{"FileThatIsNoArchive",
                 [](const fs::path&, const fs::path& archives) {
                   test::WriteFile(archives / "Junk.zip", "this is no zip archive");
                 },
                 FindingKind::kDamagedArchive, "Junk.zip"},
        FaultRow{"ArchiveWithoutItsConfigEntry",
                 [](const fs::path&, const fs::path& archives) {
                   test::MakeZip(archives / "Loose.zip", {{"Other/aircraft.cfg", Cfg("title=Other")}});
                 },
                 FindingKind::kArchiveWithoutConfig, "Loose.zip"},
        FaultRow{"FoldersDifferingInCapitals",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::MakeAircraftFolder(aircraft, "cub", {"Cub Floats"});
                   test::WriteFile(aircraft / "cub" / "panel.Cub Floats" / "panel.cfg",
                                   "[Window Titles]\r\n");
                 },
                 FindingKind::kCapitalsOnly, "ub, "},
        FaultRow{"NamesInsideAFolderDifferingInCapitals",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / "Cub" / "texture" / "a.bmp", "a");
                   test::WriteFile(aircraft / "Cub" / "Texture" / "b.bmp", "b");
                 },
                 FindingKind::kCapitalsOnly, "Cub"},
        FaultRow{"ArchiveEntriesDifferingInCapitals",
                 [](const fs::path&, const fs::path& archives) {
                   test::MakeZip(archives / "Twins.zip", {{"Twins/aircraft.cfg", Cfg("title=Twins")},
                                                          {"Twins/texture/a.bmp", "a"},
                                                          {"Twins/TEXTURE/b.bmp", "b"}});
                 },
                 FindingKind::kCapitalsOnly, "Twins.zip"},
        FaultRow{"OwnerFileLeftByACrash",
                 [](const fs::path&, const fs::path& archives) {
                   test::WriteFile(OwnerFile(archives / "Beaver.zip"), "mothballing Beaver");
                 },
                 FindingKind::kUnfinishedWork, "beaver.zip"},
        FaultRow{"ArchivesDifferingInCapitals",
                 [](const fs::path&, const fs::path& archives) {
                   test::MakeMothballArchive(archives, "BEAVER", {"DHC-2 Beaver Floats"});
                 },
                 FindingKind::kCapitalsOnly, "Beaver.zip"},
        FaultRow{"ReadOnlyFileInAFolder",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / "Cub" / "readme.txt", "keep");
                   ASSERT_TRUE(
                       platform::SetDosAttributes(aircraft / "Cub" / "readme.txt", platform::kAttrReadOnly));
                 },
                 FindingKind::kReadOnlyFile, "Cub"},
        FaultRow{"ReadOnlyArchive",
                 [](const fs::path&, const fs::path& archives) {
                   ASSERT_TRUE(platform::SetDosAttributes(archives / "Beaver.zip", platform::kAttrReadOnly));
                 },
                 FindingKind::kReadOnlyFile, "Beaver.zip"},
        FaultRow{"LinkAsAnAircraftFolder",
                 [](const fs::path& aircraft, const fs::path&) {
                   fs::create_directory_symlink(aircraft / "Cub", aircraft / "CubLink");
                 },
                 FindingKind::kSymbolicLink, "CubLink"},
        FaultRow{"LinkInsideAFolder",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(aircraft / ".." / "shared.bmp", "shared");
                   fs::create_symlink(aircraft / ".." / "shared.bmp", aircraft / "Cub" / "shared.bmp");
                 },
                 FindingKind::kSymbolicLink, "Cub"},
        FaultRow{"StagingFolderOfARollOut",
                 [](const fs::path& aircraft, const fs::path&) {
                   test::WriteFile(NewStagingFolder(aircraft, "Mooney") / "Mooney" / "aircraft.cfg",
                                   Cfg("title=M"));
                 },
                 FindingKind::kUnfinishedWork, "Mooney"},
        FaultRow{"PartialArchiveOfAMothball",
                 [](const fs::path&, const fs::path& archives) {
                   test::WriteFile(PartialArchive(archives / "Mooney.zip"), "half an archive");
                 },
                 FindingKind::kUnfinishedWork, "Mooney.zip"},
        FaultRow{"DeletionMarkerOfAMothball",
                 [](const fs::path& aircraft, const fs::path& archives) {
                   test::WriteFile(DeletionMarker(archives / "Beaver.zip"),
                                   (aircraft / "Beaver").string() + "\r\n");
                 },
                 FindingKind::kUnfinishedWork, "Beaver.zip"}),
    [](const testing::TestParamInfo<FaultRow>& row) { return row.param.name; });

struct LiverySection {
  int number;
  std::string title;
  std::string texture = {};
  std::string model = {};
};

// An aircraft.cfg of [fltsim.N] sections in the order given, as a repaint's readme has them pasted.
std::string Liveries(const std::vector<LiverySection>& sections) {
  std::string text = "[version]\r\nmajor=1\r\n\r\n";
  for (const LiverySection& s : sections) {
    text += "[fltsim." + std::to_string(s.number) + "]\r\ntitle=" + s.title +
            "\r\nsim=trio\r\nmodel=" + s.model + "\r\npanel=\r\ntexture=" + s.texture + "\r\n\r\n";
  }
  return text + "[General]\r\natc_type=TEST\r\n";
}

// Faults whose advice must say what is really wrong: the one finding they make, what its advice
// says and what it must not say.
struct AdviceRow {
  FaultRow fault;
  std::string says;
  std::string saysNot;
};

class AircraftCheckAdviceTest : public AircraftCheckTest, public testing::WithParamInterface<AdviceRow> {};

TEST_P(AircraftCheckAdviceTest, SaysWhatIsWrong) {
  const FaultRow& fault = GetParam().fault;
  fault.make(Aircraft(), Archives());
  const std::vector<Finding> findings = Check();
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings.size());
  EXPECT_EQ(FindingKindName(findings[0].kind), FindingKindName(fault.kind));
  EXPECT_EQ(findings[0].aircraft, fault.aircraft);
  EXPECT_NE(findings[0].advice.find(GetParam().says), std::string::npos) << findings[0].advice;
  EXPECT_EQ(findings[0].advice.find(GetParam().saysNot), std::string::npos) << findings[0].advice;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AircraftCheckAdviceTest,
    testing::Values(
        AdviceRow{{"IndentedTitleLine",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Indented" / "aircraft.cfg", Cfg("  title=Indented Only"));
                   },
                   FindingKind::kNoTitle, "Indented"},
                  "\"title=Indented Only\" indented",
                  "without a title= line"},
        AdviceRow{{"IndentedTitleLineWithATab",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Tabbed" / "aircraft.cfg", Cfg("\tTITLE = Tabbed"));
                   },
                   FindingKind::kNoTitle, "Tabbed"},
                  "\"TITLE = Tabbed\" indented",
                  "without a title= line"},
        AdviceRow{{"NoTitleLineAtAll",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Blank" / "aircraft.cfg", Cfg("  atc_type=title"));
                   },
                   FindingKind::kNoTitle, "Blank"},
                  "without a title= line",
                  "indented"},
        AdviceRow{{"SameTitleInTwoArchives",
                   [](const fs::path&, const fs::path& archives) {
                     test::MakeMothballArchive(archives, "Beaver2", {"Otter", "DHC-2 Beaver"});
                   },
                   FindingKind::kSameTitle, "DHC-2 Beaver"},
                  "Beaver2.zip",
                  "folders"},
        AdviceRow{{"GapInTheFltsimNumbers",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Trio" / "aircraft.cfg",
                                     Liveries({{0, "Trio A"}, {1, "Trio B"}, {3, "Trio D"}, {4, "Trio E"}}));
                   },
                   FindingKind::kFltsimGap, "Trio"},
                  "has no [fltsim.2], and the simulator stops reading at the first missing number: it never "
                  "reads [fltsim.3] \"Trio D\" and [fltsim.4] \"Trio E\"",
                  "[fltsim.1]"},
        AdviceRow{
            {"NoFltsimZero",
             [](const fs::path& aircraft, const fs::path&) {
               test::WriteFile(aircraft / "Trio" / "aircraft.cfg", Liveries({{2, "Trio C"}, {1, "Trio B"}}));
             },
             FindingKind::kFltsimGap, "Trio"},
            "has no [fltsim.0], and the simulator stops reading at the first missing number: it never "
            "reads [fltsim.1] \"Trio B\" and [fltsim.2] \"Trio C\"",
            "[fltsim.3]"},
        AdviceRow{{"FltsimNumberUsedTwice",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Trio" / "aircraft.cfg",
                                     Liveries({{0, "Trio A"}, {1, "Trio B"}, {1, "Trio C"}}));
                   },
                   FindingKind::kFltsimNumberTwice, "Trio"},
                  "[fltsim.1] \"Trio B\" and [fltsim.1] \"Trio C\" the same number",
                  "[fltsim.0]"},
        AdviceRow{{"TextureToAMissingFolder",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Trio" / "aircraft.cfg",
                                     Liveries({{0, "Trio A"}, {1, "Trio B", "Red"}, {2, "Trio C", "blue"}}));
                     fs::create_directories(aircraft / "Trio" / "TEXTURE.Blue");
                   },
                   FindingKind::kMissingTextureFolder, "Trio"},
                  "[fltsim.1] \"Trio B\" has texture=Red, and the aircraft's folder has no texture.Red",
                  "lue"},
        AdviceRow{{"TextureNamingAFileNotAFolder",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Trio" / "aircraft.cfg", Liveries({{0, "Trio A", "Red"}}));
                     test::WriteFile(aircraft / "Trio" / "texture.Red", "not a folder");
                   },
                   FindingKind::kMissingTextureFolder, "Trio"},
                  "has no texture.Red",
                  "have"},
        AdviceRow{{"TextureFolderMissingForTwoSections",
                   [](const fs::path& aircraft, const fs::path&) {
                     test::WriteFile(aircraft / "Trio" / "aircraft.cfg",
                                     Liveries({{0, "Trio A", "Red"}, {1, "Trio B"}, {2, "Trio C", "RED"}}));
                   },
                   FindingKind::kMissingTextureFolder, "Trio"},
                  "[fltsim.0] \"Trio A\" and [fltsim.2] \"Trio C\" have texture=Red",
                  "Trio B"},
        AdviceRow{
            {"ModelToAMissingFolder",
             [](const fs::path& aircraft, const fs::path&) {
               test::WriteFile(aircraft / "Trio" / "aircraft.cfg",
                               Liveries({{0, "Trio A"}, {1, "Trio Floats", "", "Floats"}}));
               fs::create_directories(aircraft / "Trio" / "texture.Floats");
             },
             FindingKind::kMissingModelFolder, "Trio"},
            "[fltsim.1] \"Trio Floats\" has model=Floats, and the aircraft's folder has no model.Floats",
            "texture"},
        AdviceRow{{"ArchiveOfAFolderWithOnlyAircraftCsl",
                   [](const fs::path&, const fs::path& archives) {
                     test::MakeZip(archives / "Library.zip", {{"Library/aircraft.csl", Cfg("title=A320")},
                                                              {"Library/model.mdl", "model"}});
                   },
                   FindingKind::kArchiveWithoutConfig, "Library.zip"},
                  "holds aircraft.csl but no aircraft.cfg",
                  "Rename the archive"},
        AdviceRow{{"ArchiveOfAFolderWithoutConfig",
                   [](const fs::path&, const fs::path& archives) {
                     test::MakeZip(archives / "Bare.zip", {{"BARE/model.mdl", "model"}});
                   },
                   FindingKind::kArchiveWithoutConfig, "Bare.zip"},
                  "has no aircraft.cfg",
                  "Rename the archive"},
        AdviceRow{{"ArchiveOfAnotherFolder",
                   [](const fs::path&, const fs::path& archives) {
                     test::MakeZip(archives / "Loose.zip", {{"Other/aircraft.cfg", Cfg("title=Other")}});
                   },
                   FindingKind::kArchiveWithoutConfig, "Loose.zip"},
                  "Rename the archive after the folder it holds",
                  "aircraft.csl"}),
    [](const testing::TestParamInfo<AdviceRow>& row) { return row.param.fault.name; });

// Liveries the simulator reads and shows whole: no finding.
struct SoundLiveriesRow {
  std::string name;
  std::string config;
  std::vector<std::string> folders;  // made in the aircraft's folder
};

class SoundLiveriesTest : public AircraftCheckTest, public testing::WithParamInterface<SoundLiveriesRow> {};

TEST_P(SoundLiveriesTest, GiveNoFinding) {
  test::WriteFile(Aircraft() / "Trio" / "aircraft.cfg", GetParam().config);
  for (const std::string& folder : GetParam().folders) {
    fs::create_directories(Aircraft() / "Trio" / folder);
  }
  EXPECT_EQ(Check(), std::vector<Finding>());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLiveriesTest,
    testing::Values(
        SoundLiveriesRow{"ThreeLiveriesWithTheirFolders",
                         Liveries({{0, "Trio A"}, {1, "Trio B", "Red", "Floats"}, {2, "Trio C", "Blue"}}),
                         {"model", "texture", "model.Floats", "texture.Red", "texture.Blue"}},
        // Without its own plain folders the simulator takes the textures and model from its shared ones.
        SoundLiveriesRow{"NoPlainTextureOrModelFolder", Liveries({{0, "Trio A"}, {1, "Trio B"}}), {}},
        SoundLiveriesRow{"FoldersInOtherCapitals",
                         Liveries({{0, "Trio A", "red", "FLOATS"}}),
                         {"Texture.RED", "MODEL.floats"}},
        SoundLiveriesRow{
            "NumbersOutOfFileOrder", Liveries({{2, "Trio C"}, {0, "Trio A"}, {1, "Trio B"}}), {}},
        SoundLiveriesRow{
            "BlanksAndCommentsAroundValuesLf",
            "[fltsim.0]\ntitle=Trio A\ntexture = Red  ; the red one\nmodel= Floats // on floats\n",
            {"texture.Red", "model.Floats"}},
        // A Windows-1252 name in aircraft.cfg, the folder's name as Wine stores it, in UTF-8.
        SoundLiveriesRow{"Windows1252TextureName",
                         Liveries({{0,
                                    "Trio Fran\xE7"
                                    "aise",
                                    "Fran\xE7"
                                    "aise"}}),
                         {"texture.Fran\xC3\xA7"
                          "aise"}},
        // The list and the check read no further than the end marker.
        SoundLiveriesRow{"SectionsPastTheEndMarker",
                         Liveries({{0, "Trio A"}}) + "[forcefeedback]\r\n[fltsim.5]\r\ntexture=Gone\r\n",
                         {}}),
    [](const testing::TestParamInfo<SoundLiveriesRow>& row) { return row.param.name; });

TEST_F(AircraftCheckTest, AnAliasToAnExistingPanelIsSound) {
  test::WriteFile(Aircraft() / "Glider" / "aircraft.cfg", Cfg("title=Glider"));
  test::WriteFile(Aircraft() / "Glider" / "panel" / "panel.cfg", "[fltsim]\r\nalias=cub\\PANEL.Piper Cub");
  EXPECT_EQ(Check(), std::vector<Finding>());
}

TEST_F(AircraftCheckTest, AFolderOfTheCslLibraryNeedsNoAircraftCfg) {
  test::MakeAircraftFolder(Aircraft(), "CSL", {"Library A320"}, "aircraft.csl");
  EXPECT_EQ(Check(), std::vector<Finding>());
}

TEST_F(AircraftCheckTest, EveryFaultIsFoundWhenThereAreSeveral) {
  test::WriteFile(Aircraft() / "Unzipped" / "readme.txt", "fly it");
  test::WriteFile(Archives() / "Junk.zip", "this is no zip archive");
  test::MakeAircraftFolder(Aircraft(), "Cub2", {"Piper Cub"});
  const std::vector<Finding> findings = Check();
  std::vector<std::string_view> kinds;
  for (const Finding& finding : findings) {
    kinds.push_back(FindingKindName(finding.kind));
  }
  // The folders first (each title shared after every folder was read), then the archives.
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[1], "same-title");
  EXPECT_EQ(kinds[2], "damaged-archive");
  EXPECT_EQ(kinds[0], "no-aircraft-cfg");
}

TEST_F(AircraftCheckTest, MissingFoldersGiveNoFindings) {
  fs::remove_all(Aircraft());
  fs::remove_all(Archives());
  EXPECT_EQ(Check(), std::vector<Finding>());
}

struct ClashRow {
  std::string name;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> clashes;
};

class NameClashTest : public testing::TestWithParam<ClashRow> {};

TEST_P(NameClashTest, PairsNamesDifferingOnlyInCapitals) {
  EXPECT_EQ(NamesDifferingInCapitals(GetParam().names), GetParam().clashes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameClashTest,
    testing::Values(ClashRow{"None", {"Cub", "Beaver"}, {}},
                    ClashRow{"OnePair", {"Cub", "Beaver", "CUB"}, {{"Cub", "CUB"}}},
                    ClashRow{"EqualNamesAreNoClash", {"Cub", "Cub"}, {}},
                    ClashRow{"ThreeWays", {"cub", "Cub", "CUB"}, {{"cub", "Cub"}, {"cub", "CUB"}}},
                    // Only ASCII letters fold.
                    ClashRow{"AccentsDiffer", {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, {}}),
    [](const testing::TestParamInfo<ClashRow>& row) { return row.param.name; });

// A panel whose aircraft was mothballed: the finding names the archive and suggests Roll Out.
TEST_F(AircraftCheckTest, APanelMothballedWithItsAircraftNamesItsArchive) {
  test::WriteFile(Aircraft() / "Glider" / "aircraft.cfg", Cfg("title=Glider"));
  test::WriteFile(Aircraft() / "Glider" / "panel" / "panel.cfg", "[fltsim]\r\nalias=Trainer\\panel");
  test::MakeMothballArchive(Archives(), "Trainer", {"Trainer"});
  EXPECT_EQ(Check(),
            (std::vector<Finding>{
                {FindingKind::kMissingPanelFolder, "Glider",
                 "Its panel is an alias of Trainer\\panel\\, which is mothballed in the archive Trainer.zip: "
                 "the simulator shows no panel until it is rolled out. Roll out the aircraft of Trainer.zip, "
                 "or choose another panel with Panels."}}));
}

}  // namespace
}  // namespace avimor
