#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/picture_lookup.h"
#include "tests/support/aircraft_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

struct FolderRow {
  const char* name;
  std::vector<std::string> files;  // beside the aircraft; a name ending with "/" is a folder
  bool found;
  std::string path;  // the base path afterwards, relative to the aircraft's folder
};

class FindPictureFileTest : public testing::TestWithParam<FolderRow> {
 protected:
  test::CatalogueWorkspace w_;
};

TEST_P(FindPictureFileTest, TriesTheFourExtensionsInOrder) {
  const fs::path folder = w_.AircraftHost() / "Cessna";
  fs::create_directories(folder);
  for (const std::string& file : GetParam().files) {
    if (file.ends_with('/')) {
      fs::create_directories(folder / file);
    } else {
      test::WriteFile(folder / file, "\x89PNG\r\n\x1a\n");
    }
  }
  std::string path = "C:\\Sim\\Aircraft\\Cessna\\aircraft";
  EXPECT_EQ(FindPictureFile(w_.drives, path), GetParam().found);
  EXPECT_EQ(path, "C:\\Sim\\Aircraft\\Cessna\\" + GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FindPictureFileTest,
    testing::Values(
        FolderRow{"JpegBeforePng", {"aircraft.png", "aircraft.jpg"}, true, "aircraft.jpg"},
        FolderRow{"BitmapFirst", {"aircraft.png", "aircraft.jpg", "aircraft.bmp"}, true, "aircraft.bmp"},
        FolderRow{"UpperCaseNameFoundWithTheExtensionAsAppended", {"AIRCRAFT.JPG"}, true, "aircraft.jpg"},
        FolderRow{"ContentsDoNotMatter", {"aircraft.gif"}, true, "aircraft.gif"},
        FolderRow{"FolderIsPassedOver", {"aircraft.bmp/", "aircraft.png"}, true, "aircraft.png"},
        FolderRow{"OtherExtensionsAreNotTried", {"aircraft.jpeg", "aircraft.tif"}, false, "aircraft"},
        FolderRow{"NoPicture", {}, false, "aircraft"}),
    [](const testing::TestParamInfo<FolderRow>& row) { return row.param.name; });

class FindPictureInArchiveTest : public testing::Test {
 protected:
  std::string archive_ = "C:\\Archives\\Cessna.zip";
  test::CatalogueWorkspace w_;
};

TEST_F(FindPictureInArchiveTest, FindsTheEntryWithoutRegardToCaseAndUnpacksItUnderItsStoredName) {
  test::MakeZip(w_.ArchiveHost() / "Cessna.zip", {{"Cessna/aircraft.cfg", test::AircraftCfg({"Cessna 172"})},
                                                  {"Cessna/Aircraft1.PNG", "picture"}});
  std::string entry = "Cessna\\aircraft1";
  EXPECT_TRUE(FindPictureInArchive(w_.workspace, archive_, entry));
  EXPECT_EQ(entry, "Cessna\\aircraft1.png");
  EXPECT_EQ(test::ReadFile(w_.TempHost() / "Cessna" / "Aircraft1.PNG"), "picture");
  EXPECT_FALSE(w_.zip.IsOpen());
}

TEST_F(FindPictureInArchiveTest, TakesTheFirstExtensionInOrder) {
  test::MakeZip(
      w_.ArchiveHost() / "Cessna.zip",
      {{"Cessna/aircraft.png", "png"}, {"Cessna/aircraft.gif", "gif"}, {"Cessna/aircraft.jpg", "jpg"}});
  std::string entry = "Cessna\\aircraft";
  EXPECT_TRUE(FindPictureInArchive(w_.workspace, archive_, entry));
  EXPECT_EQ(entry, "Cessna\\aircraft.jpg");
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), (std::vector<std::string>{"Cessna", "Cessna/aircraft.jpg"}));
}

TEST_F(FindPictureInArchiveTest, ArchiveWithoutPictureUnpacksNothing) {
  test::MakeZip(w_.ArchiveHost() / "Cessna.zip", {{"Cessna/aircraft.cfg", test::AircraftCfg({"Cessna 172"})},
                                                  {"Cessna/aircraft.jpeg", "not tried"}});
  std::string entry = "Cessna\\aircraft";
  EXPECT_FALSE(FindPictureInArchive(w_.workspace, archive_, entry));
  EXPECT_EQ(entry, "Cessna\\aircraft");
  EXPECT_TRUE(test::FilesBelow(w_.TempHost()).empty());
}

TEST_F(FindPictureInArchiveTest, DamagedArchiveIsAZipKitFailure) {
  test::WriteFile(w_.ArchiveHost() / "Cessna.zip", "PK\x03\x04 not an archive");
  std::string entry = "Cessna\\aircraft";
  EXPECT_THROW(FindPictureInArchive(w_.workspace, archive_, entry), std::exception);
  EXPECT_FALSE(w_.zip.IsOpen());
}

TEST(PictureErrorText, NamesTheErrorNumberThePathAndTheKitsText) {
  EXPECT_EQ(PictureErrorText(5, "C:\\Sim\\Aircraft\\Cessna\\aircraft.jpg", "Truncated JPEG"),
            "Error 5 decoding C:\\Sim\\Aircraft\\Cessna\\aircraft.jpg: Truncated JPEG");
}

}  // namespace
}  // namespace avimor
