#include "core/panels/panel_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/files.h"
#include "tests/support/hostile_files.h"
#include "tests/support/panel_tree.h"

namespace avimor {
namespace {

using test::PanelTree;

// Marks a row whose panel.cfg tells no panel: ResolvePanel gives its own path back.
constexpr std::string_view kUnresolved = "<its own path>";
constexpr std::string_view kGliderCfg = "Glider\\panel\\panel.cfg";

struct PanelFileRow {
  std::string name;
  std::string text;
  std::string resolved;  // panel name, or kUnresolved
  bool ownPanel;
};

void PrintTo(const PanelFileRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelFileTest : public testing::TestWithParam<PanelFileRow> {
 protected:
  PanelTree tree;
};

TEST_P(PanelFileTest, ResolvesAndClassifiesByTheFirstWholeLineHeader) {
  const PanelFileRow& row = GetParam();
  tree.Write(kGliderCfg, row.text);
  const std::string path = tree.Win(kGliderCfg);
  EXPECT_EQ(ResolvePanel(tree.drives(), path, tree.aircraftFolder()),
            row.resolved == kUnresolved ? path : row.resolved);
  EXPECT_EQ(IsPanelFile(tree.drives(), path), std::optional(row.ownPanel));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PanelFileTest,
    testing::Values(
        PanelFileRow{"OwnPanel", "// x\r\n[Window Titles]\r\nWindow00=Main\r\n", "Glider\\panel\\", true},
        PanelFileRow{"OwnPanelHeaderInOtherCapitals", "[WINDOW titles]\r\n", "Glider\\panel\\", true},
        PanelFileRow{"CapitalAliasHeaderWithAliasLaterOn",
                     "[FLTSIM]\r\nversion=1\r\n\r\n[other]\r\nkey=value\r\nAlias=Trainer\\panel\r\n",
                     "Trainer\\panel\\", false},
        PanelFileRow{"AliasWithLineFeedsOnlyAndNoLastLineEnd", "[fltsim]\nalias=Trainer\\panel",
                     "Trainer\\panel\\", false},
        PanelFileRow{"AliasHeaderWithoutAliasLine", "[fltsim]\r\nversion=1\r\n", std::string(kUnresolved),
                     false},
        PanelFileRow{"OwnPanelHeaderBeforeAliasHeader",
                     "[Window Titles]\r\n[fltsim]\r\nalias=Trainer\\panel\r\n", "Glider\\panel\\", true},
        PanelFileRow{"AliasHeaderBeforeOwnPanelHeader",
                     "[fltsim]\r\n[Window Titles]\r\nalias=Trainer\\panel\r\n", "Trainer\\panel\\", false},
        PanelFileRow{"OwnPanelHeaderWithTrailingBlank", "[Window Titles] \r\nWindow00=Main\r\n",
                     std::string(kUnresolved), false},
        PanelFileRow{"AliasHeaderWithTrailingBlank", "[fltsim] \r\nalias=Trainer\\panel\r\n",
                     std::string(kUnresolved), false},
        PanelFileRow{"AliasHeaderWithLeadingBlank", " [fltsim]\r\nalias=Trainer\\panel\r\n",
                     std::string(kUnresolved), false},
        PanelFileRow{"AliasLineWithoutHeader", "alias=Trainer\\panel\r\n", std::string(kUnresolved), false},
        PanelFileRow{"EmptyFile", "", std::string(kUnresolved), false}),
    [](const auto& info) { return info.param.name; });

TEST(PanelFile, AVariantPanelResolvesToItsOwnFolder) {
  PanelTree tree;
  const std::string folder = OwnPanelFolder(tree.Win("Glider\\"), "2");
  ASSERT_EQ(folder, tree.Win("Glider\\panel.2\\"));
  EXPECT_EQ(OwnPanelFolder(tree.Win("Glider\\"), ""), tree.Win("Glider\\panel\\"));
  tree.Write("Glider\\panel.2\\panel.cfg", test::kOwnPanelText);
  EXPECT_EQ(ResolvePanel(tree.drives(), folder + "panel.cfg", tree.aircraftFolder()), "Glider\\panel.2\\");
}

TEST(PanelFile, MissingPanelCfgIsNotOpened) {
  PanelTree tree;
  const std::string path = tree.Win(kGliderCfg);
  EXPECT_EQ(ResolvePanel(tree.drives(), path, tree.aircraftFolder()), path);
  EXPECT_EQ(IsPanelFile(tree.drives(), path), std::nullopt);
  EXPECT_EQ(ReadPanelKind(tree.drives(), path), std::nullopt);
  EXPECT_EQ(ReadPanelBackup(tree.drives(), tree.Win("Glider\\panel\\panel.bak")), std::nullopt);
  EXPECT_EQ(ReadFileComments(tree.drives(), path), std::nullopt);
  EXPECT_EQ(ReadGaugeNames(tree.drives(), path), std::nullopt);
}

TEST(PanelFile, FolderNamedPanelCfgIsNotOpened) {
  PanelTree tree;
  std::filesystem::create_directories(tree.Host(kGliderCfg));
  EXPECT_EQ(IsPanelFile(tree.drives(), tree.Win(kGliderCfg)), std::nullopt);
}

TEST(PanelFile, PathsMatchFoldersWithoutRegardToCase) {
  PanelTree tree;
  tree.Write("GLIDER\\Panel\\PANEL.CFG", test::kOwnPanelText);
  EXPECT_EQ(ResolvePanel(tree.drives(), tree.Win(kGliderCfg), tree.aircraftFolder()), "Glider\\panel\\");
}

struct BackupRow {
  std::string name;
  std::string text;
  PanelKind kind;
  std::string aliasPanel;
};

void PrintTo(const BackupRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelBackupTest : public testing::TestWithParam<BackupRow> {};

TEST_P(PanelBackupTest, TheFirstAliasOrOwnPanelLineDecides) {
  const BackupRow& row = GetParam();
  PanelTree tree;
  tree.Write("Glider\\panel\\panel.bak", row.text);
  const auto backup = ReadPanelBackup(tree.drives(), tree.Win("Glider\\panel\\panel.bak"));
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->kind, row.kind);
  EXPECT_EQ(backup->aliasPanel, row.aliasPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Backups, PanelBackupTest,
    testing::Values(
        BackupRow{"AliasLineWithoutHeader", "alias=Trainer\\panel", PanelKind::kAlias, "Trainer\\panel\\"},
        BackupRow{"AliasFileAsAvimorWritesIt", "[fltsim]\r\nALIAS=Trainer\\panel.2", PanelKind::kAlias,
                  "Trainer\\panel.2\\"},
        BackupRow{"OwnPanelHeaderWithMoreText", "[Window Titles] extra\r\n", PanelKind::kOwnPanel, ""},
        BackupRow{"OwnPanelHeaderInSmallLetters", "x=1\r\n[window titles]\r\n", PanelKind::kOwnPanel, ""},
        BackupRow{"OwnPanelHeaderBeforeAliasLine", "[Window Titles]\r\nalias=Trainer\\panel\r\n",
                  PanelKind::kOwnPanel, ""},
        BackupRow{"AliasLineBeforeOwnPanelHeader", "alias=Trainer\\panel\r\n[Window Titles]\r\n",
                  PanelKind::kAlias, "Trainer\\panel\\"},
        BackupRow{"AliasHeaderOnly", "[fltsim]\r\n", PanelKind::kNeither, ""},
        BackupRow{"AliasWithBlankBeforeEquals", "alias =Trainer\\panel\r\n", PanelKind::kNeither, ""},
        BackupRow{"EmptyFile", "", PanelKind::kNeither, ""}),
    [](const auto& info) { return info.param.name; });

struct GaugeRow {
  std::string name;
  std::string text;
  std::vector<std::string> gauges;
};

void PrintTo(const GaugeRow& row, std::ostream* out) {
  *out << row.name;
}

class GaugeNamesTest : public testing::TestWithParam<GaugeRow> {};

TEST_P(GaugeNamesTest, ReferencesRunFromTheNinthCharacterToTheFirstComma) {
  const GaugeRow& row = GetParam();
  PanelTree tree;
  tree.Write(kGliderCfg, row.text);
  EXPECT_EQ(ReadGaugeNames(tree.drives(), tree.Win(kGliderCfg)), std::optional(row.gauges));
}

INSTANTIATE_TEST_SUITE_P(
    GaugeLines, GaugeNamesTest,
    testing::Values(
        GaugeRow{"WithPositions", "[Window00]\r\ngauge03=Basic!Airspeed, 120, 40\r\n", {"Basic!Airspeed"}},
        GaugeRow{"WithoutComma", "gauge00=Basic!Airspeed\r\n", {""}},
        GaugeRow{"CapitalG", "Gauge00=Basic!Airspeed, 1, 1\r\nGAUGE01=Basic!Clock,2\r\n", {}},
        GaugeRow{"BlankBeforeGauge", " gauge00=Basic!Airspeed, 1, 1\r\n", {}},
        GaugeRow{"NothingTrimmed",
                 "gauge10=Big Gauge!Dial ,1\r\ngauge11= Lead,2\r\n",
                 {"Big Gauge!Dial ", " Lead"}},
        GaugeRow{"CommaBeforeTheReference", "gauge00,Basic!Airspeed,1\r\ngauge00=,1\r\n", {"", ""}},
        // FSX's gauges: a cabinet (Cessna.cab) and a folder of XML gauges are named alike; what
        // the reference stands for on disk does not matter to the list.
        GaugeRow{"CabinetAndXmlFolderGauges",
                 "[Window00]\r\ngauge00=Cessna!Attitude, 10,20,60,60\r\ngauge01=CessnaXML!Fuel_Quantity, "
                 "80,20,60,60\r\ngauge02=Cessna172XML!GPS.xml,1,1\r\n",
                 {"Cessna!Attitude", "CessnaXML!Fuel_Quantity", "Cessna172XML!GPS.xml"}},
        GaugeRow{"FileOrderAndRepeats",
                 "gauge02=Zulu!Z,1\r\ngauge00=alpha!A,1\r\ngauge01=Zulu!Z,1\r\n",
                 {"Zulu!Z", "alpha!A", "Zulu!Z"}}),
    [](const auto& info) { return info.param.name; });

TEST(PanelFile, CommentsAreTheWholeDoubleSlashLinesInFileOrder) {
  PanelTree tree;
  tree.Write(kGliderCfg,
             "// Glider panel \r\n[Window Titles]\r\n /not\r\n/ nor\r\n//second\nx=1 // no\r\n//");
  EXPECT_EQ(ReadFileComments(tree.drives(), tree.Win(kGliderCfg)),
            std::optional(std::vector<std::string>{"// Glider panel ", "//second", "//"}));
}

class AliasFileTest : public testing::Test {
 protected:
  AliasFileTest() { tree.Write("Trainer\\panel\\panel.cfg", test::kOwnPanelText); }
  PanelTree tree;
};

TEST_F(AliasFileTest, IsTheTwentyNineBytesTheSimulatorsRead) {
  tree.Write(kGliderCfg, test::kOwnPanelText);
  ASSERT_TRUE(WritePanelAlias(tree.drives(), tree.Win(kGliderCfg), "Trainer\\panel\\"));
  EXPECT_EQ(tree.Read(kGliderCfg), "[fltsim]\r\nalias=Trainer\\panel");
  EXPECT_EQ(tree.Read(kGliderCfg).size(), 29u);
}

TEST_F(AliasFileTest, ReadsBackAsThePanelFolderRelativeToTheAircraftFolder) {
  std::filesystem::create_directories(tree.Host("Glider\\panel"));
  ASSERT_TRUE(WritePanelAlias(tree.drives(), tree.Win(kGliderCfg), "Trainer\\panel\\"));
  const std::string resolved = ResolvePanel(tree.drives(), tree.Win(kGliderCfg), tree.aircraftFolder());
  EXPECT_EQ(resolved, "Trainer\\panel\\");
  EXPECT_EQ(IsPanelFile(tree.drives(), tree.Win(kGliderCfg)), std::optional(false));
  EXPECT_EQ(std::filesystem::canonical(tree.drives().ToHost(tree.aircraftFolder() + resolved)),
            std::filesystem::canonical(tree.Host("Trainer\\panel")));
}

TEST_F(AliasFileTest, MissingPanelFolderFailsAndIsNotCreated) {
  EXPECT_FALSE(WritePanelAlias(tree.drives(), tree.Win(kGliderCfg), "Trainer\\panel\\"));
  EXPECT_FALSE(tree.Exists("Glider"));
}

TEST_F(AliasFileTest, ReadOnlyOrFolderInItsPlaceFailsAndKeepsIt) {
  tree.Write(kGliderCfg, test::kOwnPanelText);
  ASSERT_TRUE(platform::SetDosAttributes(tree.Host(kGliderCfg), platform::kAttrReadOnly));
  EXPECT_FALSE(WritePanelAlias(tree.drives(), tree.Win(kGliderCfg), "Trainer\\panel\\"));
  EXPECT_EQ(tree.Read(kGliderCfg), test::kOwnPanelText);

  std::filesystem::create_directories(tree.Host("Glider\\panel.2\\panel.cfg"));
  EXPECT_FALSE(WritePanelAlias(tree.drives(), tree.Win("Glider\\panel.2\\panel.cfg"), "Trainer\\panel\\"));
  EXPECT_TRUE(std::filesystem::is_directory(tree.Host("Glider\\panel.2\\panel.cfg")));
}

TEST_F(AliasFileTest, LinkToAnotherAircraftsPanelCfgIsReplacedNotWrittenThrough) {
  std::filesystem::create_directories(tree.Host("Glider\\panel"));
  std::filesystem::create_symlink(tree.Host("Trainer\\panel\\panel.cfg"), tree.Host(kGliderCfg));
  ASSERT_TRUE(WritePanelAlias(tree.drives(), tree.Win(kGliderCfg), "Trainer\\panel\\"));
  EXPECT_FALSE(std::filesystem::is_symlink(tree.Host(kGliderCfg)));
  EXPECT_EQ(tree.Read(kGliderCfg), "[fltsim]\r\nalias=Trainer\\panel");
  EXPECT_EQ(tree.Read("Trainer\\panel\\panel.cfg"), test::kOwnPanelText);
}

// Every reader of panel files on a FIFO, an endless device or a huge file: none hangs or runs out
// of memory; the first two cannot be opened, the endless line holds nothing, and of a file past
// the bound only the lines before it are read. The good panel beside it still reads.
struct HostilePanelRow {
  test::HostileKind kind;
  bool opens;
  std::string resolved;  // panel name, or kUnresolved
  std::vector<std::string> gauges;
  std::vector<std::string> comments;
};

class HostilePanelFileTest : public testing::TestWithParam<HostilePanelRow> {};

TEST_P(HostilePanelFileTest, ReadsNeitherForEverNorPastTheBound) {
  const HostilePanelRow& row = GetParam();
  PanelTree tree;
  tree.Write(kGliderCfg, test::kOwnPanelText);
  constexpr std::string_view kHostileCfg = "Hostile\\panel\\panel.cfg";
  test::MakeHostileFile(tree.Host(kHostileCfg), row.kind,
                        "// early\r\n[Window Titles]\r\ngauge00=Early!Gauge, 1, 2\r\n",
                        "\r\n// late\r\ngauge01=Late!Gauge, 1, 2\r\n");
  const std::string path = tree.Win(kHostileCfg);
  EXPECT_EQ(ResolvePanel(tree.drives(), path, tree.aircraftFolder()),
            row.resolved == kUnresolved ? path : row.resolved);
  EXPECT_EQ(IsPanelFile(tree.drives(), path).has_value(), row.opens);
  EXPECT_EQ(ReadPanelBackup(tree.drives(), path).has_value(), row.opens);
  const auto gauges = ReadGaugeNames(tree.drives(), path);
  const auto comments = ReadFileComments(tree.drives(), path);
  ASSERT_EQ(gauges.has_value(), row.opens);
  ASSERT_EQ(comments.has_value(), row.opens);
  if (row.opens) {
    EXPECT_EQ(*gauges, row.gauges);
    EXPECT_EQ(*comments, row.comments);
  }
  EXPECT_EQ(ResolvePanel(tree.drives(), tree.Win(kGliderCfg), tree.aircraftFolder()), "Glider\\panel\\");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HostilePanelFileTest,
    testing::Values(
        HostilePanelRow{test::HostileKind::kFifo, false, std::string(kUnresolved), {}, {}},
        HostilePanelRow{test::HostileKind::kLinkToZero, false, std::string(kUnresolved), {}, {}},
        HostilePanelRow{test::HostileKind::kEndlessLine, true, std::string(kUnresolved), {}, {}},
        HostilePanelRow{
            test::HostileKind::kBeyondBound, true, "Hostile\\panel\\", {"Early!Gauge"}, {"// early"}}),
    [](const auto& info) { return test::KindName(info.param.kind); });

}  // namespace
}  // namespace avimor
