#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/hostile_files.h"
#include "tests/support/sim_fixtures.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Lines;

// FS2002, the simulator avimor-cli starts with, at C:\Games\FS2002 with three aircraft folders;
// its archive folder is the default one in Avimor's program folder inside the prefix.
class CliCatalogueTest : public test::Fs2002CliTest {
 protected:
  CliCatalogueTest() {
    const fs::path aircraft = Aircraft();
    test::MakeAircraftFolder(aircraft, "c172", {"Cessna 172", "Cessna 172 Floats"});
    test::MakeAircraftFolder(aircraft, "Cub", {"Piper Cub"});
    test::MakeAircraftFolder(aircraft, "CSL", {"Library A320"}, "aircraft.csl");
    test::MakeMothballArchive(Archives(), "Beaver", {"DHC-2 Beaver", "DHC-2 Beaver Floats"});
    test::MakeMothballArchive(Archives(), "Zero", {"A6M2 Zero"});
  }
};

struct OutputCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::string> lines;
};

class CliCatalogueOutputTest : public CliCatalogueTest, public testing::WithParamInterface<OutputCase> {};

TEST_P(CliCatalogueOutputTest, PrintsOneItemALine) {
  const auto result = Cli(GetParam().arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Lines(result.out), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliCatalogueOutputTest,
    testing::Values(
        OutputCase{"Available", {"available"}, {"Cessna 172", "Cessna 172 Floats", "Piper Cub"}},
        OutputCase{"AvailableMultiple",
                   {"--multiple", "available"},
                   {"!M0->Cessna 172", "!M0->Cessna 172 Floats", "Piper Cub"}},
        OutputCase{"AvailableCsl",
                   {"--csl", "available"},
                   {"Cessna 172", "Cessna 172 Floats", "Library A320", "Piper Cub"}},
        OutputCase{"Mothballed", {"mothballed"}, {"A6M2 Zero", "DHC-2 Beaver", "DHC-2 Beaver Floats"}},
        OutputCase{"Folder", {"folder", "Cessna 172 Floats"}, {"c172\t2\t1"}},
        OutputCase{
            "FolderOfAPrefixedEntry", {"--multiple", "folder", "!M0->Cessna 172 Floats"}, {"c172\t2\t1"}},
        OutputCase{"FolderOfTheCslLibrary", {"folder", "Library A320"}, {"CSL\t1\t0"}},
        OutputCase{"Archive", {"archive", "DHC-2 Beaver Floats"}, {"Beaver\t2\t1"}},
        OutputCase{"OtherSimulatorHasNothing", {"--sim", "FS2K", "mothballed"}, {}},
        OutputCase{"AvailableFilteredInAnyCapitals",
                   {"available", "--filter", "cESSNA"},
                   {"Cessna 172", "Cessna 172 Floats"}},
        OutputCase{"AvailableFilterMatchingNothing", {"available", "--filter", "Concorde"}, {}},
        OutputCase{"AvailableFilterLeavesThePrefixOut", {"--multiple", "available", "--filter", "M0"}, {}},
        OutputCase{"AvailableFilterOnTheTitleOfAPrefixedEntry",
                   {"--multiple", "available", "--filter", "floats"},
                   {"!M0->Cessna 172 Floats"}},
        OutputCase{"MothballedFiltered", {"mothballed", "--filter", "beaver f"}, {"DHC-2 Beaver Floats"}},
        OutputCase{"EmptyFilterListsEverything",
                   {"mothballed", "--filter", ""},
                   {"A6M2 Zero", "DHC-2 Beaver", "DHC-2 Beaver Floats"}}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

struct NotFoundCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string err;
};

class CliCatalogueNotFoundTest : public CliCatalogueTest, public testing::WithParamInterface<NotFoundCase> {};

TEST_P(CliCatalogueNotFoundTest, IsToldAndFails) {
  const auto result = Cli(GetParam().arguments);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, CliCatalogueNotFoundTest,
    testing::Values(NotFoundCase{"FolderCapitalsCount",
                                 {"folder", "cessna 172"},
                                 "Avimor: Couldn't find cessna 172 in available aircraft list.\n"},
                    NotFoundCase{"FolderPrefixKeptWithoutMultiple",
                                 {"folder", "!M0->Cessna 172"},
                                 "Avimor: Couldn't find !M0->Cessna 172 in available aircraft list.\n"},
                    NotFoundCase{"ArchiveOfAnAvailableTitle",
                                 {"archive", "Piper Cub"},
                                 "Avimor: Couldn't find Piper Cub in mothballed aircraft list.\n"}),
    [](const testing::TestParamInfo<NotFoundCase>& info) { return info.param.name; });

TEST_F(CliCatalogueTest, DamagedArchiveIsReportedAndTheOthersListed) {
  test::WriteFile(Archives() / "Broken.zip", "this is no zip archive");
  const auto result = Cli({"mothballed"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{"A6M2 Zero", "DHC-2 Beaver", "DHC-2 Beaver Floats"}));
  EXPECT_TRUE(result.err.starts_with("Avimor: ")) << result.err;
  EXPECT_NE(result.err.find("Broken.zip"), std::string::npos) << result.err;
}

TEST_F(CliCatalogueTest, MessagesOfTheCatalogueKeepTheirLines) {
  test::MakeZip(Archives() / "Empty.zip", {{"Empty/aircraft.cfg", "[general]\r\n"}});
  const auto result = Cli({"mothballed"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Avimor: GetZippedAcftNames()\nUnable to extract names from Empty aircraft.cfg\n");
  EXPECT_EQ(Lines(result.out).size(), 3u);
}

// What du, which never follows a link either, says a folder takes on disk.
std::string DuBytes(const fs::path& folder) {
  const test::RunResult du = test::RunProgram({"du", "-s", "-B1", folder.string()});
  return du.out.substr(0, du.out.find('\t'));
}

TEST_F(CliCatalogueTest, AvailableSizesGiveEachFolderOnDiskAndATotalCountingEachFolderOnce) {
  const fs::path aircraft = Aircraft();
  test::WriteFile(aircraft / "Cub" / "model" / "cub.mdl", std::string(150000, 'm'));
  const std::string c172 = DuBytes(aircraft / "c172");
  const std::string cub = DuBytes(aircraft / "Cub");
  const auto result = Cli({"available", "--sizes"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out), (std::vector<std::string>{
                                   "Cessna 172\t" + c172, "Cessna 172 Floats\t" + c172, "Piper Cub\t" + cub,
                                   "total\t" + std::to_string(std::stoull(c172) + std::stoull(cub))}));
  const auto filtered = Cli({"available", "--sizes", "--filter", "cub"});
  EXPECT_EQ(Lines(filtered.out), (std::vector<std::string>{"Piper Cub\t" + cub, "total\t" + cub}));
}

// The space saved is what Roll Out would give back less what the archive takes, both on disk.
TEST_F(CliCatalogueTest, MothballedSizesGiveArchiveAndUnpackedBytesAndTheSpaceSaved) {
  const fs::path beaver = Archives() / "Beaver.zip";
  std::uint64_t unpacked = 0;
  for (const test::PythonEntry& entry : test::ReadWithPython(beaver).entries) {
    unpacked += entry.size;
  }
  const std::string bytes = DuBytes(beaver);
  const std::string sizes = "\t" + bytes + "\t" + std::to_string(unpacked);
  const auto result = Cli({"mothballed", "--filter", "BEAVER", "--sizes"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto none = Cli({"mothballed", "--sizes", "--filter", "Concorde"});
  EXPECT_EQ(Lines(none.out), (std::vector<std::string>{"total\t0\t0\t0"}));
  ASSERT_EQ(Cli({"rollout", "DHC-2 Beaver"}).status, 0);
  const std::int64_t saved =
      static_cast<std::int64_t>(std::stoull(DuBytes(Aircraft() / "Beaver"))) - std::stoll(bytes);
  EXPECT_GE(saved, 0);
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{"DHC-2 Beaver" + sizes, "DHC-2 Beaver Floats" + sizes,
                                      "total" + sizes + "\t" + std::to_string(saved)}));
}

// A title in two folders, or in two archives, is two rows: each row gives its own folder's or
// archive's size, and the total counts both.
struct TwoPlacesRow {
  std::string name;
  std::vector<std::string> arguments;
  bool archives;
};

class CliSizesOfOneTitleTest : public CliCatalogueTest, public testing::WithParamInterface<TwoPlacesRow> {};

TEST_P(CliSizesOfOneTitleTest, EachRowHasItsOwnSizeAndTheTotalTheirSum) {
  std::vector<fs::path> places;
  if (GetParam().archives) {
    test::MakeZip(Archives() / "Spit1.zip", {{"Spit1/aircraft.cfg", test::AircraftCfg({"Spitfire"})}});
    test::MakeZip(Archives() / "Spit2.zip", {{"Spit2/aircraft.cfg", test::AircraftCfg({"Spitfire"})},
                                             {"Spit2/model.mdl", test::IncompressibleBytes(300000)}});
    places = {Archives() / "Spit1.zip", Archives() / "Spit2.zip"};
  } else {
    test::MakeAircraftFolder(Aircraft(), "Spit1", {"Spitfire"});
    test::MakeAircraftFolder(Aircraft(), "Spit2", {"Spitfire"});
    test::WriteFile(Aircraft() / "Spit2" / "model" / "spit.mdl", test::IncompressibleBytes(300000));
    places = {Aircraft() / "Spit1", Aircraft() / "Spit2"};
  }
  const auto result = Cli(GetParam().arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 3u) << result.out;
  // The two rows have the two sizes, in either order; the rows stand for the places, not the title.
  std::vector<std::string> rowSizes;
  for (std::size_t row = 0; row < 2; ++row) {
    ASSERT_TRUE(lines[row].starts_with("Spitfire\t")) << lines[row];
    const std::string fields = lines[row].substr(std::string("Spitfire\t").size());
    rowSizes.push_back(fields.substr(0, fields.find('\t')));
  }
  std::sort(rowSizes.begin(), rowSizes.end(),
            [](const std::string& a, const std::string& b) { return std::stoull(a) < std::stoull(b); });
  EXPECT_EQ(rowSizes, (std::vector<std::string>{DuBytes(places[0]), DuBytes(places[1])}));
  EXPECT_NE(rowSizes[0], rowSizes[1]);
  const std::uint64_t sum = std::stoull(DuBytes(places[0])) + std::stoull(DuBytes(places[1]));
  // The total's first figure, before what archives unpack to.
  EXPECT_EQ(lines[2].substr(0, lines[2].find('\t', std::string("total\t").size())),
            "total\t" + std::to_string(sum));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CliSizesOfOneTitleTest,
    testing::Values(TwoPlacesRow{"TwoFolders", {"available", "--sizes", "--filter", "spitfire"}, false},
                    TwoPlacesRow{"TwoArchives", {"mothballed", "--sizes", "--filter", "spitfire"}, true}),
    [](const testing::TestParamInfo<TwoPlacesRow>& row) { return row.param.name; });

// The CSL library, listed only with --csl, gives a row its size only when it is listed.
TEST_F(CliCatalogueTest, TheCslLibraryCountsOnlyWhenListed) {
  test::MakeAircraftFolder(Aircraft(), "A320", {"Library A320"});
  test::WriteFile(Aircraft() / "A320" / "model.mdl", std::string(200000, 'm'));
  const std::string a320 = DuBytes(Aircraft() / "A320");
  const std::string library = DuBytes(Aircraft() / "CSL");
  EXPECT_EQ(Lines(Cli({"available", "--sizes", "--filter", "a320"}).out),
            (std::vector<std::string>{"Library A320\t" + a320, "total\t" + a320}));
  const std::vector<std::string> both = Lines(Cli({"--csl", "available", "--sizes", "--filter", "a320"}).out);
  ASSERT_EQ(both.size(), 3u);
  EXPECT_EQ(both[2], "total\t" + std::to_string(std::stoull(a320) + std::stoull(library)));
}

// A FIFO and a link to /dev/zero as aircraft.cfg, and a FIFO as the panel.cfg of a good aircraft:
// the commands that read them end, and every other aircraft is listed.
TEST_F(CliCatalogueTest, FifosAndEndlessFilesDoNotStopTheCommands) {
  const fs::path aircraft = Aircraft();
  test::MakeHostileFile(aircraft / "Waiting" / "aircraft.cfg", test::HostileKind::kFifo);
  test::MakeHostileFile(aircraft / "Endless" / "aircraft.cfg", test::HostileKind::kLinkToZero);
  test::MakeHostileFile(aircraft / "Cub" / "panel" / "panel.cfg", test::HostileKind::kFifo);
  const auto available = Cli({"available"});
  EXPECT_EQ(available.status, 0) << available.err;
  EXPECT_EQ(Lines(available.out), (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats", "Piper Cub"}));
  const auto pictures = Cli({"pictures", "Piper Cub"});
  EXPECT_EQ(pictures.status, 0) << pictures.err;
  // A panel.cfg that is a FIFO gives no panel, as the Panels dialog shows it.
  const auto panel = Cli({"panel", "Piper Cub"});
  EXPECT_EQ(panel.status, 1);
  EXPECT_EQ(panel.err, "No panel.\n");
}

TEST_F(CliCatalogueTest, WrongUseGivesTheUsageLine) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"folder"},
                                                                     {"archive"},
                                                                     {"available", "extra"},
                                                                     {"folder", "a", "b"},
                                                                     {"available", "--filter"},
                                                                     {"mothballed", "Zero", "--filter"},
                                                                     {"mothballed", "--filter", "a", "b"}}) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 2) << testing::PrintToString(arguments);
    EXPECT_NE(result.err.find("usage: avimor-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace avimor
