// Archives the zip kit writes are plain zips that other readers take byte for byte, and they are no
// larger than zlib's level 9 makes them: files held whole are deflated by libdeflate, larger ones
// by libzip's zlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zip/zip.h"
#include "platform/zip/zip_whole_deflate.h"
#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;

// For each entry of the archive: whether zipfile read it as the file beside it (its CRC checked),
// its method, its deflated size, and what zlib's level 9 (libzip's window and memory level) makes of
// the same bytes, and whether the entry's deflated data is exactly that.
constexpr const char* kZipfileReport = R"(
import sys, zipfile, zlib, os
archive, folder = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive) as zf, open(archive, "rb") as raw:
    for info in zf.infolist():
        if info.is_dir():
            continue
        data = zf.read(info)
        with open(os.path.join(folder, info.filename), "rb") as f:
            same = data == f.read()
        packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
        by_zlib = packer.compress(data) + packer.flush()
        raw.seek(info.header_offset + 26)
        skip = int.from_bytes(raw.read(2), "little") + int.from_bytes(raw.read(2), "little")
        raw.seek(skip, 1)
        stored = raw.read(info.compress_size)
        print(info.filename, int(same), info.compress_type, info.compress_size, len(by_zlib), int(stored == by_zlib))
)";

struct EntryReport {
  std::string name;
  bool sameBytes = false;
  int method = -1;
  std::uint64_t deflated = 0;
  std::uint64_t byZlib = 0;
  bool zlibStream = false;
};

std::vector<EntryReport> ReportWithZipfile(const fs::path& archive, const fs::path& folder) {
  const test::RunResult run =
      test::RunProgram({"python3", "-c", kZipfileReport, archive.string(), folder.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<EntryReport> entries;
  std::istringstream lines(run.out);
  EntryReport entry;
  while (lines >> entry.name >> entry.sameBytes >> entry.method >> entry.deflated >> entry.byZlib >>
         entry.zlibStream) {
    entries.push_back(entry);
  }
  return entries;
}

bool HasProgram(const char* name) {
  return test::RunProgram({"sh", "-c", std::string("command -v ") + name}).status == 0;
}

struct FileSpec {
  std::string name;  // relative, "/" between the parts
  std::size_t size;
  enum Kind { Text, Model, Noise } kind;
};

std::string Content(const FileSpec& spec) {
  std::mt19937 random(static_cast<unsigned>(spec.size) + 7);
  std::string data;
  if (spec.kind == FileSpec::Noise) {
    return test::IncompressibleBytes(spec.size);
  }
  while (data.size() < spec.size) {
    if (spec.kind == FileSpec::Text) {
      data += "gauge" + std::to_string(random() % 99) + "=needle," + std::to_string(random() % 9999) + "\r\n";
    } else {
      // Vertex records on a mesh, as a model file holds them.
      const std::uint32_t vertex[4] = {static_cast<std::uint32_t>(data.size() / 16 % 64), 0x3e800000,
                                       static_cast<std::uint32_t>(random() % 7), 0x3f800000};
      data.append(reinterpret_cast<const char*>(vertex), sizeof vertex);
    }
  }
  data.resize(spec.size);
  return data;
}

struct InterchangeCase {
  std::string name;
  std::vector<FileSpec> files;
};

class ZipInterchangeTest : public testing::TestWithParam<InterchangeCase> {
 protected:
  ZipInterchangeTest() {
    for (const FileSpec& spec : GetParam().files) {
      test::WriteFile(folder_ / "files" / spec.name, Content(spec));
    }
    ZipArchive zip;
    zip.OpenZip(archive_, ZipMode::New);
    zip.AddZipEntry(folder_ / "files", "Cub");
    for (const FileSpec& spec : GetParam().files) {
      std::string name = spec.name;
      std::replace(name.begin(), name.end(), '/', '\\');
      EXPECT_TRUE(zip.AddZipEntry(folder_ / "files", name)) << name;
    }
    zip.CloseZip();
  }

  test::TempDir folder_;
  const fs::path archive_ = folder_ / "Cub.zip";
};

TEST_P(ZipInterchangeTest, PythonsZipfileReadsEveryFileAsItWasAndNoneIsLargerThanZlibMakesIt) {
  const std::vector<EntryReport> entries = ReportWithZipfile(archive_, folder_ / "files");
  ASSERT_EQ(entries.size(), GetParam().files.size());
  std::uint64_t deflated = 0;
  std::uint64_t byZlib = 0;
  for (const EntryReport& entry : entries) {
    EXPECT_TRUE(entry.sameBytes) << entry.name;
    EXPECT_EQ(entry.method, 8) << entry.name;
    deflated += entry.deflated;
    byZlib += entry.byZlib;
  }
  EXPECT_LE(deflated, byZlib);
}

TEST_P(ZipInterchangeTest, InfoZipsUnzipTestsAndUnpacksEveryFileAsItWas) {
  if (!HasProgram("unzip")) {
    GTEST_SKIP() << "Info-ZIP's unzip is not installed (tools/install-deps installs it)";
  }
  const test::RunResult tested = test::RunProgram({"unzip", "-t", "-q", archive_.string()});
  EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
  const test::RunResult unpacked =
      test::RunProgram({"unzip", "-q", archive_.string(), "-d", (folder_ / "unzipped").string()});
  ASSERT_EQ(unpacked.status, 0) << unpacked.out << unpacked.err;
  for (const FileSpec& spec : GetParam().files) {
    EXPECT_TRUE(test::ReadFile(folder_ / "unzipped" / spec.name) ==
                test::ReadFile(folder_ / "files" / spec.name))
        << spec.name;
  }
}

TEST_P(ZipInterchangeTest, TheZipKitReadsBackEveryFileAsItWas) {
  ZipArchive zip;
  zip.OpenZip(archive_, ZipMode::Existing);
  zip.VerifyAllEntries();
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const ZipEntryInfo info = zip.ZipEntry(i);
    if (!info.isFolder) {
      std::string name = info.name;
      std::replace(name.begin(), name.end(), '\\', '/');
      EXPECT_TRUE(zip.ReadZipEntry(i, 64 << 20) == test::ReadFile(folder_ / "files" / name)) << name;
    }
  }
  zip.Discard();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ZipInterchangeTest,
    testing::Values(InterchangeCase{"MixedAircraft",
                                    {{"Cub/aircraft.cfg", 8000, FileSpec::Text},
                                     {"Cub/model/cub.mdl", 600000, FileSpec::Model},
                                     {"Cub/panel/panel.cfg", 300000, FileSpec::Text},
                                     {"Cub/sound/engine.wav", 400000, FileSpec::Noise},
                                     {"Cub/texture/empty.bmp", 0, FileSpec::Text},
                                     {"Cub/texture/one.bmp", 1, FileSpec::Text}}},
                    InterchangeCase{"AnEmptyFile", {{"Cub/empty.cfg", 0, FileSpec::Text}}},
                    InterchangeCase{"AnIncompressibleFile",
                                    {{"Cub/sound/noise.wav", 1000000, FileSpec::Noise}}},
                    InterchangeCase{"AFileAboveWhatIsDeflatedWhole",
                                    {{"Cub/panel/huge.cfg", kWholeEntryBytes + 1, FileSpec::Text},
                                     {"Cub/aircraft.cfg", 5000, FileSpec::Text}}}),
    [](const testing::TestParamInfo<InterchangeCase>& info) { return info.param.name; });

// An incompressible file is deflated whole, no larger than zlib makes it; a file too large to hold
// whole is zlib's own stream, byte for byte, and reads back as well.
TEST(ZipInterchangeSizeTest, EachFileIsNoLargerThanZlibMakesItAndTheLargeOneIsZlibsStream) {
  test::TempDir folder;
  const std::string noise = test::IncompressibleBytes(1000000);
  const std::string text = Content({"", kWholeEntryBytes + 1, FileSpec::Text});
  test::WriteFile(folder / "files/Cub/noise.wav", noise);
  test::WriteFile(folder / "files/Cub/huge.cfg", text);
  test::WriteFile(folder / "files/Cub/small.mdl", Content({"", 100000, FileSpec::Model}));
  ZipArchive zip;
  zip.OpenZip(folder / "Cub.zip", ZipMode::New);
  zip.DeflateInParallel();
  for (const char* name : {"Cub", "Cub\\noise.wav", "Cub\\huge.cfg", "Cub\\small.mdl"}) {
    ASSERT_TRUE(zip.AddZipEntry(folder / "files", name));
  }
  zip.CloseZip();

  const std::vector<EntryReport> entries = ReportWithZipfile(folder / "Cub.zip", folder / "files");
  ASSERT_EQ(entries.size(), 3u);
  for (const EntryReport& entry : entries) {
    EXPECT_TRUE(entry.sameBytes) << entry.name;
    EXPECT_LE(entry.deflated, entry.byZlib) << entry.name;
  }
  EXPECT_EQ(entries[0].name, "Cub/noise.wav");
  EXPECT_LE(entries[0].deflated, noise.size() + noise.size() / 1000);
  EXPECT_FALSE(entries[0].zlibStream);
  EXPECT_EQ(entries[1].name, "Cub/huge.cfg");
  EXPECT_TRUE(entries[1].zlibStream);
  EXPECT_EQ(entries[2].name, "Cub/small.mdl");
}

}  // namespace
}  // namespace avimor::platform
