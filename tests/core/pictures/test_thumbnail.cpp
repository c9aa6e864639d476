// FSX thumbnails: the texture folder of the selected title's section, and when selecting an
// installed aircraft shows its texture.X\thumbnail.jpg.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/lists/sorted_list.h"
#include "core/pictures/selection.h"
#include "core/pictures/thumbnail.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// How a title finds its section; how a section is read is ReadFltsimSections' own (its tests).
struct TextureRow {
  std::string name;
  std::string cfg;
  std::string title;
  std::optional<std::string> texture;
  friend void PrintTo(const TextureRow& row, std::ostream* out) { *out << row.name; }
};

class TextureOfTitleTest : public testing::TestWithParam<TextureRow> {};

TEST_P(TextureOfTitleTest, ReadsTheTextureOfTheTitlesOwnSection) {
  EXPECT_EQ(TextureOfTitle(GetParam().cfg, GetParam().title), GetParam().texture);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, TextureOfTitleTest,
    testing::Values(
        TextureRow{
            "SecondSection",
            "[fltsim.0]\r\ntitle=A321\r\ntexture=1\r\n[fltsim.1]\r\ntitle=A321 Paint1\r\ntexture=2\r\n",
            "A321 Paint1", "2"},
        TextureRow{"TextureBeforeTitle", "[fltsim.0]\ntexture=Blue\ntitle=A\n", "A", "Blue"},
        TextureRow{"EmptyValue", "[fltsim.0]\ntitle=A\ntexture=\n", "A", ""},
        TextureRow{"NoTextureLine", "[fltsim.0]\ntitle=A\nmodel=\n", "A", ""},
        // A section without a texture line does not take the one of the section before it.
        TextureRow{"NotBorrowedFromTheSectionBefore", "[fltsim.0]\ntitle=A\ntexture=1\n[fltsim.1]\ntitle=B\n",
                   "B", ""},
        // The list selects the first of two equal titles, so its section is the first one's.
        TextureRow{"FirstOfTwoSectionsWithOneTitle",
                   "[fltsim.0]\ntitle=A\ntexture=1\n[fltsim.1]\ntitle=A\ntexture=2\n", "A", "1"},
        TextureRow{"CapitalsCount", "[fltsim.0]\ntitle=Cub\ntexture=1\n", "CUB", std::nullopt},
        TextureRow{"TitleMissing", "[fltsim.0]\ntitle=A\ntexture=1\n", "B", std::nullopt},
        TextureRow{"TitleOutsideAnyFltsimSection", "[general]\ntitle=A\ntexture=1\n", "A", std::nullopt},
        TextureRow{"NothingPastForceFeedback",
                   "[fltsim.0]\ntitle=A\ntexture=1\n[forcefeedback]\n[fltsim.1]\ntitle=B\ntexture=2\n", "B",
                   std::nullopt}),
    [](const testing::TestParamInfo<TextureRow>& row) { return row.param.name; });

TEST(ThumbnailName, NamesTheTextureFolder) {
  EXPECT_EQ(ThumbnailName("1"), "texture.1\\thumbnail.jpg");
  EXPECT_EQ(ThumbnailName(""), "texture\\thumbnail.jpg");
}

// An aircraft folder "A321" with two titles: the first in texture.1, the second in the plain
// texture folder; the files on disk in other capitals than FSX writes them.
struct SelectionRow {
  std::string name;
  SimId sim;
  std::string title;
  std::vector<std::string> files;  // below the aircraft's folder
  std::string picture;             // the aircraft picture shown, below the aircraft folder; "" default
  friend void PrintTo(const SelectionRow& row, std::ostream* out) { *out << row.name; }
};

constexpr std::string_view kA321Cfg =
    "[fltsim.0]\r\ntitle=Airbus A321\r\ntexture=1\r\n\r\n[fltsim.1]\r\ntitle=Airbus A321 "
    "Paint1\r\ntexture=\r\n";

class ThumbnailSelectionTest : public testing::TestWithParam<SelectionRow> {
 protected:
  ThumbnailSelectionTest() {
    w_.settings.m_CurrentSim = GetParam().sim;
    w_.settings.m_AcftPic = "aircraft";
  }
  test::CatalogueWorkspace w_;
};

TEST_P(ThumbnailSelectionTest, ShowsTheThumbnailWhenNoAircraftPictureIsFound) {
  const fs::path folder = w_.AircraftHost() / "A321";
  test::WriteFile(folder / "aircraft.cfg", kA321Cfg);
  for (const std::string& file : GetParam().files) {
    test::WriteFile(folder / file, "picture " + file);
  }
  const AvailableSelection selection = LookUpAvailableSelection(w_.workspace, GetParam().title);
  ASSERT_TRUE(selection.folderFound);
  EXPECT_EQ(selection.acftPicFound, !GetParam().picture.empty());
  if (!GetParam().picture.empty()) {
    EXPECT_EQ(selection.acftPicPath, "C:\\Sim\\Aircraft\\" + GetParam().picture);
  }
}

// The same aircraft mothballed: the thumbnail comes out of its archive and goes again with the
// selection.
TEST_P(ThumbnailSelectionTest, AMothballedAircraftShowsTheThumbnailInItsArchive) {
  std::vector<test::CraftedEntry> entries = {test::CraftedEntry("A321/aircraft.cfg", std::string(kA321Cfg))};
  for (const std::string& file : GetParam().files) {
    entries.emplace_back("A321/" + file, "picture " + file);
  }
  test::WriteCraftedZip(w_.ArchiveHost() / "A321.zip", entries);
  {
    SortedList mothballed;
    const MothballedSelection selection =
        LookUpMothballedSelection(w_.workspace, mothballed, GetParam().title);
    ASSERT_EQ(selection.archiveName, "A321");
    EXPECT_EQ(selection.acftPicFound, !GetParam().picture.empty());
    EXPECT_EQ(selection.pictureEntry, GetParam().picture);
    if (selection.acftPicFound) {
      EXPECT_EQ(test::ReadFile(w_.drives.ToHost(selection.acftPicPath)).substr(0, 8), "picture ");
    }
  }
  EXPECT_TRUE(fs::is_empty(w_.TempHost()));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ThumbnailSelectionTest,
    testing::Values(
        SelectionRow{"FirstTitlesTextureFolder",
                     SimId::FSX,
                     "Airbus A321",
                     {"TEXTURE.1/Thumbnail.JPG", "texture/thumbnail.jpg"},
                     "A321\\texture.1\\thumbnail.jpg"},
        SelectionRow{"PlainTextureFolderForAnEmptyValue",
                     SimId::FSX,
                     "Airbus A321 Paint1",
                     {"texture.1/thumbnail.jpg", "Texture/THUMBNAIL.jpg"},
                     "A321\\texture\\thumbnail.jpg"},
        SelectionRow{"AircraftPictureComesFirst",
                     SimId::FSX,
                     "Airbus A321",
                     {"aircraft0.gif", "texture.1/thumbnail.jpg"},
                     "A321\\aircraft0.gif"},
        SelectionRow{"NoThumbnailOfItsOwnTexture", SimId::FSX, "Airbus A321", {"texture/thumbnail.jpg"}, ""},
        SelectionRow{"OnlyAJpeg", SimId::FSX, "Airbus A321", {"texture.1/thumbnail.png"}, ""},
        // The older simulators show their own pictures only, as they always did.
        SelectionRow{"NotForFs2002", SimId::FS2002, "Airbus A321", {"texture.1/thumbnail.jpg"}, ""}),
    [](const testing::TestParamInfo<SelectionRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
