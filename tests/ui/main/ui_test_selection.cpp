// Selecting an aircraft: which folder, configuration file and pictures the view finds, and what
// it shows.
#include <QImage>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

using namespace resources;
namespace fs = std::filesystem;

// The colour a picture control shows, when it shows one colour at exactly 225 by 140 pixels.
::testing::AssertionResult ShowsColour(const QImage& shown, QRgb colour, int tolerance = 0) {
  if (shown.size() != QSize(225, 140)) {
    return ::testing::AssertionFailure() << "picture is " << shown.width() << "x" << shown.height();
  }
  for (const QPoint point : {QPoint(0, 0), QPoint(112, 70), QPoint(224, 139)}) {
    const QRgb pixel = shown.pixel(point);
    if (std::abs(qRed(pixel) - qRed(colour)) > tolerance ||
        std::abs(qGreen(pixel) - qGreen(colour)) > tolerance ||
        std::abs(qBlue(pixel) - qBlue(colour)) > tolerance) {
      return ::testing::AssertionFailure() << "pixel " << std::hex << pixel << " instead of " << colour;
    }
  }
  return ::testing::AssertionSuccess();
}

class SelectionTest : public WindowTest {
 protected:
  SelectionTest() { AddSampleFleet(install_); }
  std::string Fs2002(std::string_view relative) const {
    return install_.WindowsAircraftPath(SimId::FS2002, relative);
  }
};

TEST_F(SelectionTest, FirstTitleOfATwoTitleFolderShowsAircraft0AndItsOwnPanel) {
  OpenWindow();
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  EXPECT_EQ(View().SelTitle(), "Cessna Skyhawk 172SP");
  EXPECT_EQ(View().Lookup().m_FolderTitleCount, 2);
  EXPECT_EQ(View().Lookup().m_SelTitleIndex, 0);
  EXPECT_EQ(View().AcftPicPath(), Fs2002("c172\\aircraft0.png"));
  EXPECT_EQ(View().PanelPicPath(), Fs2002("c172\\panel\\panel.png"));
  EXPECT_EQ(View().SelCfgPath(), Fs2002("c172\\aircraft.cfg"));
  EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kCessnaFirstRed));
  EXPECT_TRUE(ShowsColour(Shown(IDC_PANEL_PICTURE), kCessnaPanelBlue));
}

TEST_F(SelectionTest, SecondTitleLooksForAircraft1AndThePanelFolderOfItsPanelEntry) {
  OpenWindow();
  ClickEntry(Available(), "Cessna Skyhawk 172SP Paint1");
  EXPECT_EQ(View().Lookup().m_SelTitleIndex, 1);
  // No aircraft1 with any of the four extensions: the base name stays as it was looked up.
  EXPECT_EQ(View().AcftPicPath(), Fs2002("c172\\aircraft1"));
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(View().PanelPicPath(), Fs2002("c172\\panel.1\\panel.bmp"));
  EXPECT_TRUE(ShowsColour(Shown(IDC_PANEL_PICTURE), kPaintPanelGreen));
}

// A folder (or archive) with two titles and a single plain picture shows it for both titles,
// since neither numbered picture exists.
struct PlainPictureRow {
  const char* name;
  bool mothballed;
};

class PlainPictureTest : public SelectionTest, public testing::WithParamInterface<PlainPictureRow> {};

TEST_P(PlainPictureTest, BothTitlesShowThePlainPicture) {
  constexpr QRgb kTwinGrey = 0x708090;
  const std::string picture = PictureBytes(225, 140, kTwinGrey, "BMP");
  if (GetParam().mothballed) {
    install_.AddArchive(SimId::FS2002, "Twin", {{"Twin Otter", ""}, {"Twin Otter Floats", ""}},
                        {{"aircraft.bmp", picture}});
  } else {
    install_.AddAircraft(SimId::FS2002, "Twin", {{"Twin Otter", ""}, {"Twin Otter Floats", ""}});
    install_.AddFile(SimId::FS2002, "Twin/aircraft.bmp", picture);
  }
  OpenWindow();
  ui::CExtentListBox& list = GetParam().mothballed ? Mothballed() : Available();
  for (const char* title : {"Twin Otter", "Twin Otter Floats"}) {
    ClickEntry(list, title);
    EXPECT_EQ(View().Lookup().m_FolderTitleCount, 2) << title;
    EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kTwinGrey)) << title;
  }
  if (!GetParam().mothballed) {
    EXPECT_EQ(View().AcftPicPath(), Fs2002("Twin\\aircraft.bmp"));
  }
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PlainPictureTest,
                         testing::Values(PlainPictureRow{"Installed", false},
                                         PlainPictureRow{"Mothballed", true}),
                         [](const testing::TestParamInfo<PlainPictureRow>& row) { return row.param.name; });

TEST_F(SelectionTest, SingleTitleFolderShowsAircraftAndTheDefaultPanel) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  EXPECT_EQ(View().AcftPicPath(), Fs2002("Piper_Cub\\aircraft.jpg"));
  EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kCubOrange, 8));
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
}

TEST_F(SelectionTest, CslTitleEditsTheFoldersAircraftCsl) {
  OpenWindow();
  Command(ID_VIEW_SHOWCSL).trigger();
  ClickEntry(Available(), "CSL Boeing 747");
  EXPECT_EQ(View().SelCfgPath(), Fs2002("CSL\\aircraft.csl"));
}

TEST_F(SelectionTest, UnnamedAircraftCanBeEditedButNotMothballedAndKeepsThePictures) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  const QImage cub = Shown(IDC_ACFT_PICTURE);
  ClickEntry(Available(), "!<Unnamed>");
  EXPECT_EQ(View().SelCfgPath(), Fs2002("Mystery\\aircraft.cfg"));
  EXPECT_EQ(SelectionCommands(), std::vector<bool>({false, false, true, true, true}));
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), cub);
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  EXPECT_TRUE(Control<QWidget>(IDC_BUTTON_MOTHBALL).isEnabled());
}

TEST_F(SelectionTest, MultipleAircraftEntryLooksUpItsTitleWithoutThePrefix) {
  OpenWindow();
  Command(ID_VIEW_SHOWMULTIPLE).trigger();
  ClickEntry(Available(), "!M0->Cessna Skyhawk 172SP");
  EXPECT_EQ(View().SelTitle(), "Cessna Skyhawk 172SP");
  EXPECT_EQ(View().AcftPicPath(), Fs2002("c172\\aircraft0.png"));
  EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kCessnaFirstRed));
}

TEST_F(SelectionTest, TitleWhoseFolderWentAwayShowsTheDefaultPicturesWithoutAMessage) {
  OpenWindow();
  fs::remove_all(install_.AircraftFolder(SimId::FS2002) / "Piper_Cub");
  ClickEntry(Available(), "Piper J-3 Cub");
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SelectionTest, MothballedPictureIsUnpackedShownAndDeletedAgain) {
  OpenWindow();
  ClickEntry(Mothballed(), "DHC2 Beaver");
  EXPECT_EQ(View().AcftPicPath(), install_.WindowsTempPath("Beaver\\aircraft.png"));
  EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kBeaverYellow));
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
  EXPECT_FALSE(fs::exists(install_.TempFolder() / "Beaver"));
  // The list was filled again and the entry selected again.
  EXPECT_EQ(Entries(Mothballed()), QStringList({"DHC2 Beaver", "Mooney Bravo"}));
  EXPECT_EQ(Mothballed().Selection(), 0);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SelectionTest, MothballedAircraftWithoutPictureShowsTheDefaultAndDeletesNothing) {
  WriteFile(install_.TempFolder() / "Mooney" / "keep.txt", "not Avimor's");
  OpenWindow();
  ClickEntry(Mothballed(), "DHC2 Beaver");
  ClickEntry(Mothballed(), "Mooney Bravo");
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(View().AcftPicPath(), "aircraft");
  EXPECT_TRUE(fs::exists(install_.TempFolder() / "Mooney" / "keep.txt"));
  EXPECT_EQ(Mothballed().Selection(), 1);
}

TEST_F(SelectionTest, PictureThatFailsToDecodeIsReportedAndThePanelStillShown) {
  install_.AddFile(SimId::FS2002, "c172/aircraft0.png", "\x89PNG\r\n\x1a\n truncated");
  OpenWindow();
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].caption, "Avimor Error");
  EXPECT_TRUE(messages_.shown[0].text.starts_with("Error "));
  EXPECT_NE(messages_.shown[0].text.find(" decoding " + Fs2002("c172\\aircraft0.png") + ": "),
            std::string::npos)
      << messages_.shown[0].text;
  EXPECT_TRUE(ShowsColour(Shown(IDC_PANEL_PICTURE), kCessnaPanelBlue));
}

TEST_F(SelectionTest, ZipFailureEndsTheSelectionInOneErrorBoxAndTheWindowGoesOn) {
  // A picture whose stored bytes were damaged after it was archived: its CRC no longer matches.
  const std::string picture = PictureBytes(64, 64, kBeaverYellow, "BMP");
  const fs::path archive = install_.AddArchive(SimId::FS2002, "Damaged", {{"Damaged Dragonfly", ""}},
                                               {{"aircraft.bmp", picture}}, Installation::Packing::kStored);
  std::string bytes = ReadFile(archive);
  const std::size_t data = bytes.find(picture.substr(0, 32));
  ASSERT_NE(data, std::string::npos);
  bytes[data + picture.size() / 2] ^= 0x55;
  WriteFile(archive, bytes);

  OpenWindow();
  Click(Mothballed(), "Damaged Dragonfly");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].caption, "Avimor");
  EXPECT_NE(messages_.shown[0].text.find("Damaged"), std::string::npos) << messages_.shown[0].text;
  messages_.shown.clear();

  // The selection ended where it failed; every other command works as before.
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kCessnaFirstRed));
  EXPECT_TRUE(messages_.shown.empty());
  Command(ID_VIEW_REFRESH).trigger();
  EXPECT_EQ(Entries(Mothballed()), QStringList({"Damaged Dragonfly", "DHC2 Beaver", "Mooney Bravo"}));
  ClickEntry(Mothballed(), "DHC2 Beaver");
  EXPECT_TRUE(ShowsColour(Shown(IDC_ACFT_PICTURE), kBeaverYellow));
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace avimor::test
