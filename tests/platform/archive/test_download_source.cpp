#include "platform/archive/download_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor::platform {
namespace {

using test::DownloadFormat;

const test::DownloadFiles kFiles = {
    {"Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n"},
    {"Cub/model/cub.mdl", std::string(70000, 'm') + "end"},
    {"Cub/empty/", ""},
    {"readme.txt", "Read me"},
};

struct Listed {
  DownloadEntryType type;
  std::uint64_t size;
  std::string data;
};

// Every entry with what its data reads as.
std::map<std::string, Listed> ReadAll(const fs::path& download) {
  std::map<std::string, Listed> listed;
  const auto source = OpenDownload(download);
  DownloadEntry entry;
  while (source->NextEntry(entry)) {
    std::string data;
    if (entry.type == DownloadEntryType::File) {
      source->ReadData([&](std::string_view piece) { data.append(piece); }, 1 << 20);
    }
    listed[entry.name] = {entry.type, entry.size, data};
  }
  return listed;
}

class DownloadFormats : public testing::TestWithParam<DownloadFormat> {
 protected:
  test::TempDir dir_;
};

TEST_P(DownloadFormats, ListsEveryEntryWithItsTypeSizeAndData) {
  const fs::path download = test::MakeDownload(dir_.path(), "Cub", GetParam(), kFiles);
  const std::map<std::string, Listed> listed = ReadAll(download);
  for (const auto& [name, bytes] : kFiles) {
    const bool folder = name.ends_with('/');
    const auto found = listed.find(folder ? name.substr(0, name.size() - 1) : name);
    ASSERT_NE(found, listed.end()) << name;
    EXPECT_EQ(found->second.type, folder ? DownloadEntryType::Folder : DownloadEntryType::File) << name;
    EXPECT_EQ(found->second.size, bytes.size()) << name;
    EXPECT_EQ(found->second.data, bytes) << name;
  }
  for (const auto& [name, item] : listed) {
    EXPECT_TRUE(name == "Cub" || name == "Cub/model" ||
                std::any_of(kFiles.begin(), kFiles.end(),
                            [&](const auto& f) { return f.first == name || f.first == name + "/"; }))
        << name;
  }
}

TEST_P(DownloadFormats, ListingLeavesTheDownloadAsItWas) {
  const fs::path download = test::MakeDownload(dir_.path(), "Cub", GetParam(), kFiles);
  const auto before = fs::last_write_time(download);
  EXPECT_EQ(ListDownload(download).size(), ReadAll(download).size());
  EXPECT_EQ(fs::last_write_time(download), before);
  EXPECT_FALSE(fs::exists(dir_ / "Cub" / "Cub" / "Cub")) << "nothing unpacked beside the download";
}

TEST_P(DownloadFormats, AReadRunningPastItsBoundStops) {
  const fs::path download = test::MakeDownload(dir_.path(), "Cub", GetParam(), kFiles);
  const auto source = OpenDownload(download);
  DownloadEntry entry;
  std::uint64_t handed = 0;
  while (source->NextEntry(entry)) {
    if (entry.name == "Cub/model/cub.mdl") {
      EXPECT_THROW(source->ReadData([&](std::string_view piece) { handed += piece.size(); }, 1000),
                   DownloadError);
    }
  }
  EXPECT_LE(handed, 1000u + 64 * 1024);
}

// Listed first and read in a second pass, or read in the one pass: the same entries and data,
// also for configuration files on either side of a large file.
TEST_P(DownloadFormats, ListingWithDataGivesEveryEntryAndTheDataOfThoseWanted) {
  test::DownloadFiles files = kFiles;
  files.emplace_back("Cub/panel/aircraft.cfg", "[fltsim.1]\r\ntitle=Cub panel\r\n");
  files.emplace_back("Zed/aircraft.cfg", "[fltsim.0]\r\ntitle=Zed\r\n");
  const fs::path download = test::MakeDownload(dir_.path(), "Cub", GetParam(), files);
  const DownloadListing listing = ListDownloadWithData(
      download, [](const DownloadEntry& entry) { return entry.name.ends_with("aircraft.cfg"); }, 1 << 20);

  const std::vector<DownloadEntry> entries = ListDownload(download);
  ASSERT_EQ(listing.entries.size(), entries.size());
  std::map<std::string, std::string> data;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(listing.entries[i].name, entries[i].name);
    EXPECT_EQ(listing.entries[i].size, entries[i].size);
    if (const auto read = listing.data.find(i); read != listing.data.end()) {
      data[entries[i].name] = read->second;
    }
  }
  EXPECT_EQ(data, (std::map<std::string, std::string>{{"Cub/aircraft.cfg", files[0].second},
                                                      {"Cub/panel/aircraft.cfg", files[4].second},
                                                      {"Zed/aircraft.cfg", files[5].second}}));
}

INSTANTIATE_TEST_SUITE_P(Formats, DownloadFormats,
                         testing::Values(DownloadFormat::Zip, DownloadFormat::SevenZip, DownloadFormat::Rar5,
                                         DownloadFormat::Folder),
                         [](const auto& info) { return test::FormatRowName(info.param); });

class DamagedDownloads : public testing::TestWithParam<DownloadFormat> {};

// Compressed data damaged in its middle: the format's CRC (or the decoder) must catch it.
TEST_P(DamagedDownloads, DamagedDataFailsTheRead) {
  test::TempDir dir;
  std::string data(200000, '\0');
  std::uint32_t seed = 12345;
  for (char& c : data) {
    seed = seed * 1103515245 + 12345;
    c = static_cast<char>(seed >> 24);
  }
  const fs::path download = test::MakeDownload(dir.path(), "bad", GetParam(), {{"A/aircraft.cfg", data}});
  std::string bytes = test::ReadFile(download);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
  test::WriteFile(download, bytes);
  EXPECT_THROW(
      {
        const auto source = OpenDownload(download);
        DownloadEntry entry;
        while (source->NextEntry(entry)) {
          if (entry.type == DownloadEntryType::File) {
            source->ReadData([](std::string_view) {}, 1 << 20);
          }
        }
      },
      DownloadError);
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedDownloads,
                         testing::Values(DownloadFormat::Zip, DownloadFormat::SevenZip),
                         [](const auto& info) { return test::FormatRowName(info.param); });

TEST(DownloadSource, AFileThatIsNoArchiveIsRefusedWithItsName) {
  test::TempDir dir;
  test::WriteFile(dir / "notes.zip", "[fltsim.0]\ntitle=Not an archive\n");
  try {
    ListDownload(dir / "notes.zip");
    FAIL() << "listed a text file";
  } catch (const DownloadError& error) {
    EXPECT_NE(std::string(error.what()).find("notes.zip"), std::string::npos) << error.what();
  }
  EXPECT_THROW(ListDownload(dir / "missing.7z"), DownloadError);
}

TEST(DownloadSource, ADownloadOfTooManyEntriesIsRefusedNamingTheLimit) {
  test::TempDir dir;
  test::DownloadFiles files;
  for (std::size_t i = 0; i <= kMaxDownloadEntries; ++i) {
    files.push_back({"f" + std::to_string(i), ""});
  }
  test::WriteStoredRar5(dir / "many.rar", files);
  try {
    ListDownload(dir / "many.rar");
    FAIL() << "listed " << files.size() << " entries";
  } catch (const DownloadError& error) {
    EXPECT_EQ(std::string(error.what()),
              (dir / "many.rar").string() +
                  " holds more than 100000 entries, the most Avimor reads from one download.");
  }
}

// Data inflating past the size its entry declares is stopped there, however much more there is.
TEST(DownloadSource, AnEntryIsStoppedAtItsDeclaredSize) {
  test::TempDir dir;
  const fs::path zip = test::MakeDownload(dir.path(), "bomb", DownloadFormat::Zip,
                                          {{"Cub/bomb.mdl", std::string(3 << 20, '\0')}});
  test::DeclareZipEntrySize(zip, "Cub/bomb.mdl", 10);
  const auto source = OpenDownload(zip);
  DownloadEntry entry;
  ASSERT_TRUE(source->NextEntry(entry));
  ASSERT_TRUE(source->NextEntry(entry));
  ASSERT_EQ(entry.name, "Cub/bomb.mdl");
  std::uint64_t handed = 0;
  EXPECT_THROW(source->ReadData([&](std::string_view piece) { handed += piece.size(); }, 1 << 30),
               DownloadEntryTooLarge);
  EXPECT_LE(handed, 10u);
  EXPECT_FALSE(source->NextEntry(entry)) << "the rest of the download still reads";
}

TEST(DownloadSource, AFolderReportsLinksWithoutFollowingThem) {
  test::TempDir dir;
  test::WriteFile(dir / "outside" / "secret.txt", "secret");
  test::WriteFile(dir / "pack" / "Cub" / "aircraft.cfg", "x");
  fs::create_directory_symlink(dir / "outside", dir / "pack" / "Cub" / "texture");
  const std::vector<DownloadEntry> entries = ListDownload(dir / "pack");
  ASSERT_EQ(entries.size(), 3u);
  const auto link =
      std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "Cub/texture"; });
  ASSERT_NE(link, entries.end());
  EXPECT_EQ(link->type, DownloadEntryType::Link);
  EXPECT_EQ(link->linkTarget, (dir / "outside").string());
}

// A pipe in a download folder is listed as neither file nor folder, so nothing waits on reading it.
TEST(DownloadSource, AFolderReportsAPipeAsNoFile) {
  test::TempDir dir;
  test::WriteFile(dir / "pack" / "Cub" / "aircraft.cfg", "x");
  ASSERT_EQ(::mkfifo((dir / "pack" / "Cub" / "readme.txt").c_str(), 0600), 0);
  const std::vector<DownloadEntry> entries = ListDownload(dir / "pack");
  const auto pipe =
      std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "Cub/readme.txt"; });
  ASSERT_NE(pipe, entries.end());
  EXPECT_EQ(pipe->type, DownloadEntryType::Other);
}

struct BaseNameCase {
  const char* name;
  const char* path;
  const char* base;
};

class DownloadBaseNames : public testing::TestWithParam<BaseNameCase> {};

TEST_P(DownloadBaseNames, DropTheArchiveExtensions) {
  EXPECT_EQ(DownloadBaseName(GetParam().path), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(Names, DownloadBaseNames,
                         testing::Values(BaseNameCase{"Zip", "/d/Cub.zip", "Cub"},
                                         BaseNameCase{"Capitals", "/d/Cub Mk2.7Z", "Cub Mk2"},
                                         BaseNameCase{"TarGz", "/d/Cub.tar.gz", "Cub"},
                                         BaseNameCase{"DotsInside", "/d/dc-3.v1.2.rar", "dc-3.v1.2"},
                                         BaseNameCase{"Folder", "/d/Cub/", "Cub"},
                                         BaseNameCase{"OnlyExtension", "/d/.zip", ".zip"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace avimor::platform
