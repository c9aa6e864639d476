#include <gtest/gtest.h>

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

TEST_F(CliCatalogueTest, MothballedSizesGiveArchiveAndUnpackedBytesAndTheSpaceSaved) {
  const fs::path beaver = Archives() / "Beaver.zip";
  std::uint64_t unpacked = 0;
  for (const test::PythonEntry& entry : test::ReadWithPython(beaver).entries) {
    unpacked += entry.size;
  }
  const std::uint64_t bytes = fs::file_size(beaver);
  const std::string sizes = "\t" + std::to_string(bytes) + "\t" + std::to_string(unpacked);
  const auto result = Cli({"mothballed", "--filter", "BEAVER", "--sizes"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{
                "DHC-2 Beaver" + sizes, "DHC-2 Beaver Floats" + sizes,
                "total" + sizes + "\t" +
                    std::to_string(static_cast<std::int64_t>(unpacked) - static_cast<std::int64_t>(bytes))}));
  const auto none = Cli({"mothballed", "--sizes", "--filter", "Concorde"});
  EXPECT_EQ(Lines(none.out), (std::vector<std::string>{"total\t0\t0\t0"}));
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
  for (const std::string command : {"panel", "pictures"}) {
    const auto result = Cli({command, "Piper Cub"});
    EXPECT_EQ(result.status, 0) << command << ": " << result.err;
  }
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
