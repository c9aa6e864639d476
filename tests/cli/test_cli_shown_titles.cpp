// Titles beyond ASCII in the terminal: printed as the window shows them (UTF-8, a Windows-1252
// title converted), found by --filter in other capitals and with or without accents, and named
// back by what was printed or by the stored bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fs2002_cli.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Lines;

// Zlín and Café in Windows-1252, Émeraude in UTF-8, and a mothballed Windows-1252 title.
constexpr std::string_view kZlinStored = "Zl\xEDn Z-50 Aerobatic";
constexpr std::string_view kZlinShown = "Zl\xC3\xADn Z-50 Aerobatic";
constexpr std::string_view kCafeStored = "Caf\xE9 Racer";
constexpr std::string_view kCafeShown = "Caf\xC3\xA9 Racer";
constexpr std::string_view kEmeraude = "\xC3\x89meraude CP.301";
constexpr std::string_view kJodelStored = "Jodel D\xE9l\xE9gu\xE9";
constexpr std::string_view kJodelShown = "Jodel D\xC3\xA9l\xC3\xA9gu\xC3\xA9";

class CliShownTitlesTest : public test::Fs2002CliTest {
 protected:
  CliShownTitlesTest() {
    test::MakeAircraftFolder(Aircraft(), "Zlin", {std::string(kZlinStored)});
    test::MakeAircraftFolder(Aircraft(), "Cafe", {std::string(kCafeStored)});
    test::MakeAircraftFolder(Aircraft(), "Emeraude", {std::string(kEmeraude)});
    test::MakeAircraftFolder(Aircraft(), "Cub", {"Piper Cub"});
    test::MakeMothballArchive(Archives(), "Jodel", {std::string(kJodelStored)});
  }
};

TEST_F(CliShownTitlesTest, ListsPrintTitlesAsTheWindowShowsThem) {
  const auto available = Cli({"available"});
  ASSERT_EQ(available.status, 0) << available.err;
  // In the window's order, which sorts the stored bytes.
  EXPECT_EQ(Lines(available.out),
            (std::vector<std::string>{std::string(kCafeShown), "Piper Cub", std::string(kZlinShown),
                                      std::string(kEmeraude)}));
  const auto mothballed = Cli({"mothballed"});
  EXPECT_EQ(Lines(mothballed.out), (std::vector<std::string>{std::string(kJodelShown)}));
}

struct FilterRow {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::string> lines;
};

class CliFilterBeyondAsciiTest : public CliShownTitlesTest, public testing::WithParamInterface<FilterRow> {};

TEST_P(CliFilterBeyondAsciiTest, FindsWhatIsShown) {
  const auto result = Cli(GetParam().arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, CliFilterBeyondAsciiTest,
    testing::Values(
        FilterRow{
            "Windows1252WithItsAccent", {"available", "--filter", "caf\xC3\xA9"}, {std::string(kCafeShown)}},
        FilterRow{
            "Windows1252InCapitals", {"available", "--filter", "CAF\xC3\x89 R"}, {std::string(kCafeShown)}},
        FilterRow{
            "Windows1252WithoutItsAccent", {"available", "--filter", "zlin"}, {std::string(kZlinShown)}},
        FilterRow{
            "Utf8WithItsAccent", {"available", "--filter", "\xC3\xA9meraude"}, {std::string(kEmeraude)}},
        FilterRow{"Utf8InCapitals", {"available", "--filter", "\xC3\x89MERAUDE"}, {std::string(kEmeraude)}},
        FilterRow{
            "Utf8InCapitalsWithoutAccent", {"available", "--filter", "EMERAUDE"}, {std::string(kEmeraude)}},
        FilterRow{"MothballedWindows1252",
                  {"mothballed", "--filter", "D\xC3\x89L\xC3\x89"},
                  {std::string(kJodelShown)}},
        FilterRow{"NoMatch", {"available", "--filter", "Racer\xC3\x9F"}, {}}),
    [](const testing::TestParamInfo<FilterRow>& row) { return row.param.name; });

// Each command that takes an ENTRY or TITLE takes the text the lists print and the stored bytes.
struct NamingRow {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::string> lines;
};

class CliNamingBackTest : public CliShownTitlesTest, public testing::WithParamInterface<NamingRow> {};

TEST_P(CliNamingBackTest, TakesWhatWasPrinted) {
  const auto result = Cli(GetParam().arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliNamingBackTest,
    testing::Values(
        NamingRow{"FolderByShownText", {"folder", std::string(kZlinShown)}, {"Zlin\t1\t0"}},
        NamingRow{"FolderByStoredBytes", {"folder", std::string(kZlinStored)}, {"Zlin\t1\t0"}},
        NamingRow{"FolderOfAUtf8Title", {"folder", std::string(kEmeraude)}, {"Emeraude\t1\t0"}},
        NamingRow{"FolderWithTheMultipleDisplay",
                  {"--multiple", "folder", std::string(kCafeShown)},
                  {"Cafe\t1\t0"}},
        NamingRow{"ArchiveByShownText", {"archive", std::string(kJodelShown)}, {"Jodel\t1\t0"}},
        NamingRow{"ArchiveByStoredBytes", {"archive", std::string(kJodelStored)}, {"Jodel\t1\t0"}},
        NamingRow{"PicturesByShownText", {"pictures", std::string(kCafeShown)}, {"default", "default"}},
        NamingRow{
            "MothballedPictureByShownText", {"mothballed-picture", std::string(kJodelShown)}, {"default"}}),
    [](const testing::TestParamInfo<NamingRow>& row) { return row.param.name; });

TEST_F(CliShownTitlesTest, MothballAndRollOutTakeThePrintedTitleBack) {
  ASSERT_EQ(Cli({"mothball", std::string(kZlinShown)}).status, 0);
  EXPECT_FALSE(fs::exists(Aircraft() / "Zlin"));
  const auto mothballed = Cli({"mothballed"});
  const std::vector<std::string> titles = Lines(mothballed.out);
  ASSERT_EQ(titles, (std::vector<std::string>{std::string(kJodelShown), std::string(kZlinShown)}));
  const auto rollout = Cli({"rollout", titles[1], titles[0]});
  ASSERT_EQ(rollout.status, 0) << rollout.err;
  // The files keep their bytes: the title is still stored in Windows-1252.
  EXPECT_EQ(test::ReadFile(Aircraft() / "Zlin" / "aircraft.cfg"),
            test::AircraftCfg({std::string(kZlinStored)}));
  EXPECT_TRUE(fs::exists(Aircraft() / "Jodel" / "aircraft.cfg"));
}

TEST_F(CliShownTitlesTest, AShownTextNoEntryHasIsNotFound) {
  const auto result = Cli({"folder", "Zl\xC3\xAEn Z-50 Aerobatic"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Avimor: Couldn't find Zl\xC3\xAEn Z-50 Aerobatic in available aircraft list.\n");
}

TEST_F(CliShownTitlesTest, CheckPrintsATitleAsShown) {
  test::MakeAircraftFolder(Aircraft(), "Zlin2", {std::string(kZlinStored)});
  const auto result = Cli({"check"});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 1u) << result.out;
  EXPECT_TRUE(lines[0].starts_with("same-title\t" + std::string(kZlinShown) + "\t")) << lines[0];
}

}  // namespace
}  // namespace avimor
