#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/sizes/aircraft_sizes.h"
#include "tests/support/aircraft_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// What du, which never follows a link either, says the tree takes on disk.
std::uint64_t DuBytes(const fs::path& path) {
  const test::RunResult du = test::RunProgram({"du", "-s", "-B1", path.string()});
  EXPECT_EQ(du.status, 0) << du.err;
  return std::stoull(du.out);
}

// The size of the first folder or archive holding the title, as the row of a list of that one
// title shows it.
std::optional<AircraftSize> SizeOfTitle(const std::vector<SizedAircraft>& measured,
                                        const std::string& title) {
  const SizedAircraft* aircraft = AircraftOfRows(measured, {title})[0];
  return aircraft != nullptr ? std::optional(aircraft->size) : std::nullopt;
}

struct TreeRow {
  std::string name;
  std::function<void(const fs::path& folder, const fs::path& outside)> make;
};

class SizeOnDiskTest : public testing::TestWithParam<TreeRow> {
 protected:
  test::TempDir dir_;
};

TEST_P(SizeOnDiskTest, CountsWhatDuCountsAndNeverFollowsALink) {
  const fs::path folder = dir_ / "Aircraft" / "Cub";
  const fs::path outside = dir_ / "outside";
  fs::create_directories(folder);
  fs::create_directories(outside);
  test::WriteFile(outside / "huge.bin", std::string(3 << 20, 'x'));
  GetParam().make(folder, outside);
  const std::uint64_t measured = SizeOnDisk(folder);
  EXPECT_EQ(measured, DuBytes(folder));
  // Nothing that only a link leads to is counted.
  EXPECT_LT(measured, std::uint64_t{3} << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, SizeOnDiskTest,
    testing::Values(TreeRow{"EmptyFolder", [](const fs::path&, const fs::path&) {}},
                    TreeRow{"FilesAndFolders",
                            [](const fs::path& folder, const fs::path&) {
                              test::WriteFile(folder / "aircraft.cfg", std::string(5000, 'c'));
                              test::WriteFile(folder / "model" / "cub.mdl", std::string(70000, 'm'));
                              test::WriteFile(folder / "texture" / "deep" / "t.bmp", std::string(300, 't'));
                            }},
                    TreeRow{"LinkToABigFile",
                            [](const fs::path& folder, const fs::path& outside) {
                              test::WriteFile(folder / "aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n");
                              fs::create_symlink(outside / "huge.bin", folder / "texture.bin");
                            }},
                    TreeRow{"LinkToAFolder",
                            [](const fs::path& folder, const fs::path& outside) {
                              fs::create_directory_symlink(outside, folder / "texture");
                            }}),
    [](const testing::TestParamInfo<TreeRow>& row) { return row.param.name; });

TEST(MeasureArchiveTest, GivesTheArchiveSizeOnDiskAndWhatItUnpacksTo) {
  test::TempDir dir;
  const fs::path archive = dir / "Cub.zip";
  test::MakeZip(archive, {{"Cub/", ""},
                          {"Cub/aircraft.cfg", std::string(1000, 'a')},
                          {"Cub/model/cub.mdl", std::string(250000, 'm')}});
  const AircraftSize size = MeasureArchive(archive);
  EXPECT_EQ(size.onDisk, DuBytes(archive));
  EXPECT_EQ(size.unpacked, std::optional<std::uint64_t>(251000));
}

class MeasureListsTest : public testing::Test {
 protected:
  test::CatalogueWorkspace catalogue_;
  SizeCache cache_;

  std::vector<SizedAircraft> Folders() {
    return MeasureAircraftFolders(catalogue_.drives, catalogue_.settings.m_Cur, false, cache_);
  }
};

TEST_F(MeasureListsTest, EachFolderWithItsTitlesAndSize) {
  test::MakeAircraftFolder(catalogue_.AircraftHost(), "c172", {"Cessna 172", "Cessna 172 Floats"});
  test::MakeAircraftFolder(catalogue_.AircraftHost(), "Cub", {"Piper Cub"});
  test::WriteFile(catalogue_.AircraftHost() / "Cub" / "model.mdl", std::string(40000, 'm'));
  test::WriteFile(catalogue_.AircraftHost() / "NoConfig" / "readme.txt", "none");
  const std::vector<SizedAircraft> folders = Folders();
  ASSERT_EQ(folders.size(), 2u);
  const std::optional<AircraftSize> floats = SizeOfTitle(folders, "Cessna 172 Floats");
  const std::optional<AircraftSize> cub = SizeOfTitle(folders, "Piper Cub");
  ASSERT_TRUE(floats && cub);
  EXPECT_EQ(floats->onDisk, DuBytes(catalogue_.AircraftHost() / "c172"));
  EXPECT_EQ(cub->onDisk, DuBytes(catalogue_.AircraftHost() / "Cub"));
  EXPECT_EQ(SizeOfTitle(folders, "Cessna 172"), floats);
  EXPECT_FALSE(cub->unpacked);
  EXPECT_FALSE(SizeOfTitle(folders, "readme"));
}

// A window that closes asks the measuring to stop: nothing more is walked or opened.
TEST_F(MeasureListsTest, AMeasuringAskedToStopMeasuresNothingMore) {
  test::MakeAircraftFolder(catalogue_.AircraftHost(), "Cub", {"Piper Cub"});
  test::MakeMothballArchive(catalogue_.ArchiveHost(), "Beaver", {"DHC2 Beaver"});
  std::stop_source stop;
  ASSERT_EQ(
      MeasureAircraftFolders(catalogue_.drives, catalogue_.settings.m_Cur, false, cache_, stop.get_token())
          .size(),
      1U);
  stop.request_stop();
  EXPECT_TRUE(
      MeasureAircraftFolders(catalogue_.drives, catalogue_.settings.m_Cur, false, cache_, stop.get_token())
          .empty());
  EXPECT_TRUE(MeasureArchives(catalogue_.ArchiveHost(), cache_, stop.get_token()).empty());
  EXPECT_EQ(MeasureArchives(catalogue_.ArchiveHost(), cache_).size(), 1U);
}

TEST_F(MeasureListsTest, AnUnchangedFolderIsNotMeasuredAgainAndAChangedOneIs) {
  test::MakeAircraftFolder(catalogue_.AircraftHost(), "Cub", {"Piper Cub"});
  const fs::path cub = catalogue_.AircraftHost() / "Cub";
  ASSERT_EQ(Folders().size(), 1u);
  // A size kept under the folder's present stamp is taken as it is: the folder is not walked.
  cache_.Store(cub, ChangeStamp(cub), AircraftSize{123, std::nullopt, std::nullopt});
  EXPECT_EQ(SizeOfTitle(Folders(), "Piper Cub")->onDisk, 123u);
  test::WriteFile(cub / "texture" / "t.bmp", std::string(90000, 't'));
  EXPECT_EQ(SizeOfTitle(Folders(), "Piper Cub")->onDisk, DuBytes(cub));
  cache_.Clear();
  EXPECT_EQ(SizeOfTitle(Folders(), "Piper Cub")->onDisk, DuBytes(cub));
}

TEST_F(MeasureListsTest, ArchivesWithTitlesSizesAndTheSpaceSaved) {
  test::MakeZip(catalogue_.ArchiveHost() / "Beaver.zip",
                {{"Beaver/aircraft.cfg", test::AircraftCfg({"DHC-2 Beaver", "DHC-2 Beaver Floats"})},
                 {"Beaver/model.mdl", std::string(200000, 'b')}});
  test::MakeZip(catalogue_.ArchiveHost() / "Loose.zip", {{"Other/aircraft.cfg", test::AircraftCfg({"X"})}});
  test::WriteFile(catalogue_.ArchiveHost() / "Junk.zip", "no zip");
  const std::vector<SizedAircraft> archives = MeasureArchives(catalogue_.ArchiveHost(), cache_);
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0].name, "Beaver.zip");
  const std::uint64_t bytes = DuBytes(catalogue_.ArchiveHost() / "Beaver.zip");
  const std::optional<AircraftSize> floats = SizeOfTitle(archives, "DHC-2 Beaver Floats");
  ASSERT_TRUE(floats && floats->unpackedOnDisk);
  EXPECT_EQ(floats->onDisk, bytes);
  EXPECT_EQ(floats->unpacked, 200000 + test::AircraftCfg({"DHC-2 Beaver", "DHC-2 Beaver Floats"}).size());
  EXPECT_EQ(TotalOf({&archives[0]}).saved,
            static_cast<std::int64_t>(*floats->unpackedOnDisk) - static_cast<std::int64_t>(bytes));
  // A changed archive is measured again.
  test::MakeZip(
      catalogue_.ArchiveHost() / "Beaver.zip",
      {{"Beaver/aircraft.cfg", test::AircraftCfg({"DHC-2 Beaver"})}, {"Beaver/model.mdl", "small"}});
  const std::vector<SizedAircraft> again = MeasureArchives(catalogue_.ArchiveHost(), cache_);
  EXPECT_EQ(SizeOfTitle(again, "DHC-2 Beaver")->unpacked, 5 + test::AircraftCfg({"DHC-2 Beaver"}).size());
  EXPECT_FALSE(SizeOfTitle(again, "DHC-2 Beaver Floats"));
}

// Two sides of the space saved count alike: what an archive's files would take rolled out is what
// the folder they came from takes on disk, so that a small archive saves no negative amount.
struct SmallArchiveRow {
  std::string name;
  std::vector<test::ArchiveEntry> files;  // under the aircraft folder Small
};

class SmallArchiveTest : public testing::TestWithParam<SmallArchiveRow> {};

TEST_P(SmallArchiveTest, CountsWhatItsFilesTakeRolledOutAsTheFolderTakes) {
  test::TempDir dir;
  std::vector<test::ArchiveEntry> entries;
  for (const test::ArchiveEntry& file : GetParam().files) {
    test::WriteFile(dir / "Aircraft" / "Small" / file.name, file.data);
    entries.push_back({"Small/" + file.name, file.data});
  }
  fs::create_directories(dir / "Archives");
  test::MakeZip(dir / "Archives" / "Small.zip", entries);
  SizeCache cache;
  const std::vector<SizedAircraft> archives = MeasureArchives(dir / "Archives", cache);
  ASSERT_EQ(archives.size(), 1u);
  const AircraftSize& size = archives[0].size;
  EXPECT_EQ(size.onDisk, DuBytes(dir / "Archives" / "Small.zip"));
  EXPECT_EQ(size.unpackedOnDisk, DuBytes(dir / "Aircraft" / "Small"));
  EXPECT_EQ(TotalOf({&archives[0]}).saved, static_cast<std::int64_t>(DuBytes(dir / "Aircraft" / "Small")) -
                                               static_cast<std::int64_t>(size.onDisk));
  EXPECT_GE(TotalOf({&archives[0]}).saved, 0);
}

INSTANTIATE_TEST_SUITE_P(Archives, SmallArchiveTest,
                         testing::Values(SmallArchiveRow{"OneTinyFile",
                                                         {{"aircraft.cfg", test::AircraftCfg({"Small"})}}},
                                         SmallArchiveRow{"TinyFilesInFolders",
                                                         {{"aircraft.cfg", test::AircraftCfg({"Small"})},
                                                          {"model/small.mdl", std::string(700, 'm')},
                                                          {"texture/deep/t.bmp", std::string(90, 't')},
                                                          {"empty.txt", ""}}},
                                         SmallArchiveRow{"FilesAroundABlock",
                                                         {{"aircraft.cfg", test::AircraftCfg({"Small"})},
                                                          {"a.bin", std::string(4095, 'a')},
                                                          {"b.bin", std::string(4097, 'b')}}}),
                         [](const testing::TestParamInfo<SmallArchiveRow>& row) { return row.param.name; });

// The rows of a list stand for folders, not titles: a title in two folders is two rows, each with
// its own folder.
struct RowsRow {
  std::string name;
  std::vector<SizedAircraft> measured;
  std::vector<std::string> rows;
  std::vector<std::string> owners;  // the folder behind each row, "" for none
  std::uint64_t total;
};

class AircraftOfRowsTest : public testing::TestWithParam<RowsRow> {};

TEST_P(AircraftOfRowsTest, EachRowHasItsOwnFolderAndTheTotalCountsEachOnce) {
  const std::vector<const SizedAircraft*> owners = AircraftOfRows(GetParam().measured, GetParam().rows);
  std::vector<std::string> names;
  for (const SizedAircraft* owner : owners) {
    names.push_back(owner != nullptr ? owner->name : "");
  }
  EXPECT_EQ(names, GetParam().owners);
  EXPECT_EQ(TotalOf(owners).onDisk, GetParam().total);
}

SizedAircraft Folder(std::string name, std::vector<std::string> titles, std::uint64_t bytes) {
  return {std::move(name), std::move(titles), {bytes, std::nullopt, std::nullopt}};
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AircraftOfRowsTest,
    testing::Values(
        RowsRow{"OneTitleInTwoFolders",
                {Folder("Spitfire", {"Spitfire"}, 8192), Folder("Spitfire2", {"Spitfire"}, 40960)},
                {"Spitfire", "Spitfire"},
                {"Spitfire", "Spitfire2"},
                8192 + 40960},
        RowsRow{"TitlesOfOneFolderCountOnce",
                {Folder("c172", {"Cessna", "Cessna Floats"}, 4096), Folder("Cub", {"Cub"}, 12288)},
                {"Cessna", "Cessna Floats", "Cub"},
                {"c172", "c172", "Cub"},
                4096 + 12288},
        RowsRow{"ATitleTwiceInOneFolderAndOnceInAnother",
                {Folder("A", {"Twin", "Twin"}, 4096), Folder("B", {"Twin"}, 8192)},
                {"Twin", "Twin", "Twin"},
                {"A", "A", "B"},
                4096 + 8192},
        RowsRow{"MoreRowsThanHolders",
                {Folder("A", {"Solo"}, 4096)},
                {"Solo", "Solo", "Gone"},
                {"A", "", ""},
                4096}),
    [](const testing::TestParamInfo<RowsRow>& row) { return row.param.name; });

struct TextRow {
  std::uint64_t bytes;
  std::string text;
};

class SizeTextTest : public testing::TestWithParam<TextRow> {};

TEST_P(SizeTextTest, ReadsAsPeopleWriteSizes) {
  EXPECT_EQ(SizeText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeTextTest,
                         testing::Values(TextRow{0, "0 bytes"}, TextRow{1023, "1023 bytes"},
                                         TextRow{1024, "1.0 KB"}, TextRow{1536, "1.5 KB"},
                                         TextRow{5u << 20, "5.0 MB"},
                                         TextRow{(std::uint64_t{5} << 30) / 4, "1.25 GB"},
                                         TextRow{std::uint64_t{3} << 40, "3.00 TB"}),
                         [](const testing::TestParamInfo<TextRow>& row) {
                           return std::to_string(row.param.bytes);
                         });

TEST(AircraftSizeTextTest, AnArchiveTellsWhatItUnpacksTo) {
  EXPECT_EQ(AircraftSizeText({2048, std::nullopt, std::nullopt}), "2.0 KB");
  EXPECT_EQ(AircraftSizeText({2048, 3u << 20, 3u << 20}), "2.0 KB, unpacks to 3.0 MB");
}

}  // namespace
}  // namespace avimor
