// Several aircraft selected with Ctrl: Mothball and Roll Out work through them one after the
// other, each as alone; the first failure stops the run with its message, the ones done stay done.
#include <QTest>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/widgets/picture_control.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

class ManyAtOnceTest : public WindowTest {
 protected:
  ManyAtOnceTest() {
    install_.InstallSim(SimId::FS2002);
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
      install_.AddAircraft(SimId::FS2002, name, {{name, ""}});
    }
    for (const char* name : {"Delta", "Echo", "Foxtrot"}) {
      install_.AddArchive(SimId::FS2002, name, {{name, ""}});
    }
  }

  fs::path Aircraft() const { return install_.AircraftFolder(SimId::FS2002); }
  fs::path Archives() const { return install_.ArchiveFolder(SimId::FS2002); }

  // Clicks the first entry, then Ctrl-clicks the others, as the user does.
  static void SelectSeveral(ui::CExtentListBox& list, const QStringList& texts) {
    ASSERT_NO_FATAL_FAILURE(ClickEntry(list, texts.first()));
    for (const QString& text : texts.mid(1)) {
      const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << text.toStdString();
      QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                        list.visualItemRect(found.first()).center());
    }
    ASSERT_EQ(list.SelectedTexts().size(), static_cast<std::size_t>(texts.size()));
  }
};

TEST_F(ManyAtOnceTest, MothballOfThreeStopsAtTheSecondAndKeepsTheFirstDone) {
  // Mothball refuses a folder holding a link and changes nothing of it.
  fs::create_directory_symlink(Aircraft() / "Alpha", Aircraft() / "Bravo" / "link");
  OpenWindow();
  ASSERT_NO_FATAL_FAILURE(SelectSeveral(Available(), {"Alpha", "Bravo", "Charlie"}));
  ASSERT_TRUE(Control<QWidget>(IDC_BUTTON_MOTHBALL).isEnabled());
  QTest::mouseClick(&Control<QWidget>(IDC_BUTTON_MOTHBALL), Qt::LeftButton);
  EXPECT_EQ(Entries(Available()), QStringList({"Bravo", "Charlie"}));
  EXPECT_EQ(Entries(Mothballed()), QStringList({"Alpha", "Delta", "Echo", "Foxtrot"}));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("symbolic link"), std::string::npos) << messages_.shown[0].text;
  EXPECT_FALSE(fs::exists(Aircraft() / "Alpha"));
  EXPECT_TRUE(fs::exists(Archives() / "Alpha.zip"));
  EXPECT_TRUE(fs::exists(Aircraft() / "Bravo" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Archives() / "Bravo.zip"));
  EXPECT_TRUE(fs::exists(Aircraft() / "Charlie" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Archives() / "Charlie.zip"));
}

// Nothing is selected afterwards, so nothing is left for the buttons to act on: Edit opens nothing
// (it would offer to create the removed aircraft's aircraft.cfg), and the pictures say so.
TEST_F(ManyAtOnceTest, AfterMothballOfThreeNothingIsSelectedAndEditOpensNothing) {
  install_.AddFile(SimId::FS2002, "Charlie/aircraft.png", PictureBytes(225, 140, 0x3366cc, "PNG"));
  OpenWindow();
  ASSERT_NO_FATAL_FAILURE(SelectSeveral(Available(), {"Alpha", "Bravo", "Charlie"}));
  ASSERT_NE(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  QTest::mouseClick(&Control<QWidget>(IDC_BUTTON_MOTHBALL), Qt::LeftButton);
  ASSERT_EQ(Entries(Available()), QStringList());
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
  for (const int picture : {IDC_ACFT_PICTURE, IDC_PANEL_PICTURE}) {
    EXPECT_EQ(Control<ui::PictureControl>(picture).Note(), "No aircraft selected");
    EXPECT_EQ(Control<ui::PictureControl>(picture).accessibleDescription(), "No aircraft selected");
  }
  QTest::mouseClick(&Control<QWidget>(IDC_BUTTON_EDIT), Qt::LeftButton);
  Command(ID_TOOLS_EDITCFG).trigger();
  EXPECT_TRUE(starter_.started.empty()) << starter_.started.front();
  EXPECT_TRUE(messages_.shown.empty());

  // Selecting again takes the note away.
  ClickEntry(Mothballed(), "Charlie");
  EXPECT_TRUE(Control<ui::PictureControl>(IDC_ACFT_PICTURE).Note().isEmpty());
  EXPECT_NE(Shown(IDC_ACFT_PICTURE), DefaultPicture());
}

TEST_F(ManyAtOnceTest, RollOutThatEmptiesTheMothballedListTurnsRollOutOff) {
  OpenWindow();
  ASSERT_NO_FATAL_FAILURE(SelectSeveral(Mothballed(), {"Delta", "Echo", "Foxtrot"}));
  ASSERT_TRUE(Control<QWidget>(IDC_BUTTON_ROLLOUT).isEnabled());
  QTest::mouseClick(&Control<QWidget>(IDC_BUTTON_ROLLOUT), Qt::LeftButton);
  ASSERT_EQ(Entries(Mothballed()), QStringList());
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_EQ(Control<ui::PictureControl>(IDC_ACFT_PICTURE).Note(), "No aircraft selected");
}

TEST_F(ManyAtOnceTest, RollOutOfThreeDoesEachInTurn) {
  OpenWindow();
  ASSERT_NO_FATAL_FAILURE(SelectSeveral(Mothballed(), {"Delta", "Echo", "Foxtrot"}));
  QTest::mouseClick(&Control<QWidget>(IDC_BUTTON_ROLLOUT), Qt::LeftButton);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(Entries(Mothballed()), QStringList());
  EXPECT_EQ(Entries(Available()), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}));
  for (const char* name : {"Delta", "Echo", "Foxtrot"}) {
    EXPECT_TRUE(fs::exists(Aircraft() / name / "aircraft.cfg")) << name;
    EXPECT_FALSE(fs::exists(Archives() / (std::string(name) + ".zip"))) << name;
  }
}

TEST_F(ManyAtOnceTest, RollOutOfThreeStopsAtTheSecond) {
  install_.AddAircraft(SimId::FS2002, "Echo", {{"Echo Installed", ""}});
  OpenWindow();
  ASSERT_NO_FATAL_FAILURE(SelectSeveral(Mothballed(), {"Delta", "Echo", "Foxtrot"}));
  QTest::mouseClick(&Control<QWidget>(IDC_BUTTON_ROLLOUT), Qt::LeftButton);
  EXPECT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(Entries(Mothballed()), QStringList({"Echo", "Foxtrot"}));
  EXPECT_TRUE(fs::exists(Aircraft() / "Delta" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Archives() / "Delta.zip"));
  EXPECT_TRUE(fs::exists(Archives() / "Echo.zip"));
  EXPECT_TRUE(fs::exists(Archives() / "Foxtrot.zip"));
}

}  // namespace
}  // namespace avimor::test
