// Names that are not ASCII, in downloads made by the archive programs people use: each comes
// through whatever the program's locale, a zip's as the zip kit (and so Roll Out) reads it.
#include <gtest/gtest.h>

#include <clocale>
#include <map>

#include "platform/archive/download_source.h"
#include "platform/zip/zip.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor::platform {
namespace {

using test::ArchiveTool;

const test::DownloadFiles kPlane = {
    {"Plane/aircraft.cfg", "[fltsim.0]\r\ntitle=Plane\r\n"},
    {"Plane/texture/\xC3\x9Cnterseite.bmp", "underside"},
    {"Plane/\xC3\x84rger/\xC3\x87ockpit.txt", "cockpit"},
};
// Code page 437's bytes for "Äther.bmp", as a file name on a Linux disk: only Info-ZIP takes it.
const std::string kOemFileName = "Plane/texture/\x8Ether.bmp";

struct NamesCase {
  ArchiveTool tool;
  bool namesAsGiven;  // false where the tool stores code page 437 made by Unix: the kit keeps the bytes
};

// Every file with its data, as the download reader gives them.
std::map<std::string, std::string> FilesRead(const fs::path& download) {
  std::map<std::string, std::string> files;
  const auto source = OpenDownload(download);
  DownloadEntry entry;
  while (source->NextEntry(entry)) {
    EXPECT_TRUE(entry.nameReadable) << entry.name;
    if (entry.type == DownloadEntryType::File) {
      std::string data;
      source->ReadData([&](std::string_view piece) { data.append(piece); }, 1 << 20);
      files[entry.name] = data;
    }
  }
  return files;
}

// Every file with its data, as the zip kit (Roll Out) reads them. Listing: bsdtar's local headers
// leave the sizes to a data descriptor, which the kit's full consistency check does not take.
std::map<std::string, std::string> FilesOfZipKit(const fs::path& archive) {
  std::map<std::string, std::string> files;
  ZipArchive zip;
  zip.OpenZip(archive, ZipMode::Listing);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const ZipEntryInfo info = zip.ZipEntry(i);
    if (!info.isFolder) {
      std::string name = info.name;
      std::replace(name.begin(), name.end(), '\\', '/');
      files[name] = zip.ReadZipEntry(i, 1 << 20).value_or("unreadable");
    }
  }
  zip.Discard();
  return files;
}

class DownloadNames : public testing::TestWithParam<std::tuple<NamesCase, const char*>> {
 protected:
  DownloadNames() : before_(std::setlocale(LC_ALL, nullptr)) {
    EXPECT_NE(std::setlocale(LC_ALL, std::get<1>(GetParam())), nullptr);
  }
  ~DownloadNames() override { std::setlocale(LC_ALL, before_.c_str()); }

  test::TempDir dir_;

 private:
  std::string before_;
};

TEST_P(DownloadNames, EveryFileComesThroughUnderTheNameRollOutGives) {
  const auto [row, locale] = GetParam();
  test::DownloadFiles files = kPlane;
  if (row.tool == ArchiveTool::InfoZip) {
    files.push_back({kOemFileName, "ether"});
  }
  const fs::path download = test::MakeToolDownload(dir_.path(), "Plane", row.tool, files);
  const std::map<std::string, std::string> read = FilesRead(download);
  if (download.extension() == ".zip") {
    EXPECT_EQ(read, FilesOfZipKit(download));
  }
  if (row.namesAsGiven) {
    EXPECT_EQ(read, (std::map<std::string, std::string>(files.begin(), files.end())));
  } else {
    EXPECT_EQ(read.size(), files.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, DownloadNames,
                         testing::Combine(testing::Values(NamesCase{ArchiveTool::SevenZip, true},
                                                          NamesCase{ArchiveTool::SevenZipZip, true},
                                                          NamesCase{ArchiveTool::InfoZip, false},
                                                          NamesCase{ArchiveTool::PythonZipfile, true},
                                                          NamesCase{ArchiveTool::PythonZipfileDos, true},
                                                          NamesCase{ArchiveTool::Bsdtar, true},
                                                          NamesCase{ArchiveTool::BsdtarZip, true},
                                                          NamesCase{ArchiveTool::BsdtarZip437, false}),
                                          testing::Values("C", "C.UTF-8")),
                         [](const auto& info) {
                           return test::ToolRowName(std::get<0>(info.param).tool) + "_" +
                                  (std::string(std::get<1>(info.param)) == "C" ? "LocaleC" : "LocaleUtf8");
                         });

// A tar name that is not UTF-8 has no code page to be read in: it is reported, never dropped, and
// still named as well as it can be.
TEST(DownloadNames, ATarNameThatIsNoUtf8IsReportedAsUnreadable) {
  test::TempDir dir;
  test::WriteFile(dir / "tree" / "Plane" / "\xDCnterseite.bmp", "latin-1");
  const test::RunResult made =
      test::RunProgram({"bsdtar", "--format", "ustar", "-cf", (dir / "plane.tar").string(), "Plane"},
                       {{"LC_ALL", "C"}}, dir / "tree");
  ASSERT_EQ(made.status, 0) << made.err;
  const std::vector<DownloadEntry> entries = ListDownload(dir / "plane.tar");
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [](const DownloadEntry& e) { return e.type == DownloadEntryType::File; });
  ASSERT_NE(found, entries.end());
  EXPECT_FALSE(found->nameReadable);
  EXPECT_EQ(found->name, "Plane/\xC3\x9Cnterseite.bmp");
}

}  // namespace
}  // namespace avimor::platform
