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

// A command and the lines it prints.
struct OutputRow {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::string> lines;
};

class CliBeyondAsciiTest : public CliShownTitlesTest, public testing::WithParamInterface<OutputRow> {};

TEST_P(CliBeyondAsciiTest, PrintsWhatTheWindowShows) {
  const auto result = Cli(GetParam().arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out), GetParam().lines);
}

// In the window's order, which sorts the stored bytes.
INSTANTIATE_TEST_SUITE_P(Lists, CliBeyondAsciiTest,
                         testing::Values(OutputRow{"Available",
                                                   {"available"},
                                                   {std::string(kCafeShown), "Piper Cub",
                                                    std::string(kZlinShown), std::string(kEmeraude)}},
                                         OutputRow{"Mothballed", {"mothballed"}, {std::string(kJodelShown)}}),
                         [](const testing::TestParamInfo<OutputRow>& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Filters, CliBeyondAsciiTest,
    testing::Values(
        OutputRow{
            "Windows1252WithItsAccent", {"available", "--filter", "caf\xC3\xA9"}, {std::string(kCafeShown)}},
        OutputRow{
            "Windows1252InCapitals", {"available", "--filter", "CAF\xC3\x89 R"}, {std::string(kCafeShown)}},
        OutputRow{
            "Windows1252WithoutItsAccent", {"available", "--filter", "zlin"}, {std::string(kZlinShown)}},
        OutputRow{
            "Utf8WithItsAccent", {"available", "--filter", "\xC3\xA9meraude"}, {std::string(kEmeraude)}},
        OutputRow{"Utf8InCapitals", {"available", "--filter", "\xC3\x89MERAUDE"}, {std::string(kEmeraude)}},
        OutputRow{
            "Utf8InCapitalsWithoutAccent", {"available", "--filter", "EMERAUDE"}, {std::string(kEmeraude)}},
        OutputRow{"MothballedWindows1252",
                  {"mothballed", "--filter", "D\xC3\x89L\xC3\x89"},
                  {std::string(kJodelShown)}},
        OutputRow{"NoMatch", {"available", "--filter", "Racer\xC3\x9F"}, {}}),
    [](const testing::TestParamInfo<OutputRow>& row) { return row.param.name; });

// Each command that takes an ENTRY or TITLE takes the text the lists print and the stored bytes.
INSTANTIATE_TEST_SUITE_P(
    NamingBack, CliBeyondAsciiTest,
    testing::Values(
        OutputRow{"FolderByShownText", {"folder", std::string(kZlinShown)}, {"Zlin\t1\t0"}},
        OutputRow{"FolderByStoredBytes", {"folder", std::string(kZlinStored)}, {"Zlin\t1\t0"}},
        OutputRow{"FolderOfAUtf8Title", {"folder", std::string(kEmeraude)}, {"Emeraude\t1\t0"}},
        OutputRow{"FolderWithTheMultipleDisplay",
                  {"--multiple", "folder", std::string(kCafeShown)},
                  {"Cafe\t1\t0"}},
        OutputRow{"ArchiveByShownText", {"archive", std::string(kJodelShown)}, {"Jodel\t1\t0"}},
        OutputRow{"ArchiveByStoredBytes", {"archive", std::string(kJodelStored)}, {"Jodel\t1\t0"}},
        OutputRow{"PicturesByShownText", {"pictures", std::string(kCafeShown)}, {"default", "default"}},
        OutputRow{
            "MothballedPictureByShownText", {"mothballed-picture", std::string(kJodelShown)}, {"default"}}),
    [](const testing::TestParamInfo<OutputRow>& row) { return row.param.name; });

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
