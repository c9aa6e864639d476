// The main view's Panels button: the dialog opens on the selected aircraft and its own panel
// folder, and when it closes the view shows the picture of the panel it assigned, or the picture
// it showed before when nothing was assigned.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/panels/panels_dlg.h"

namespace avimor::test {
namespace {

using namespace resources;

// The top byte ff is full opacity. ShowsColour compares the whole value with QImage::pixel, while
// the fixture masks it off before drawing: 0xff2040c0 & 0xffffff gives 0x2040c0.
constexpr QRgb kTrainerBlue = 0xff2040c0;
constexpr QRgb kGliderGreen = 0xff20a040;
constexpr QRgb kFloatsOrange = 0xffe08020;

// Checks two opposite corners and the centre instead of the whole image, which is enough for
// pictures of one colour. The size test comes first because the last point, (224, 139), is inside
// the image only at 225 by 140.
bool ShowsColour(const QImage& shown, QRgb colour) {
  if (shown.size() != QSize(225, 140)) {
    return false;
  }
  for (const QPoint point : {QPoint(0, 0), QPoint(112, 70), QPoint(224, 139)}) {
    if (shown.pixel(point) != colour) {
      return false;
    }
  }
  return true;
}

// Has the signature of the `close` argument of WithPanelsDialog, so it can be passed there
// directly or stored in a CloseRow.
void PressOk(ui::CPanelsDlg& dialog) {
  ui::FindControl<QPushButton>(dialog, IDOK)->click();
}

// FS2002: Trainer and Glider with panels of their own, Cub borrowing Trainer's panel, and its
// float plane variation flying with its own panel.1.
class PanelsCommandTest : public WindowTest {
 protected:
  // The aircraft are written in the constructor so that they are in place before a test calls
  // OpenWindow.
  PanelsCommandTest() {
    install_.InstallSim(SimId::FS2002);
    install_.AddAircraft(SimId::FS2002, "Trainer", {{"Trainer", ""}});
    install_.AddOwnPanel(SimId::FS2002, "Trainer\\panel");
    // None of the three pictures is 225 by 140, so ShowsColour also proves that the view brought
    // the picture to the size of its holder.
    install_.AddFile(SimId::FS2002, "Trainer/panel/panel.png",
                     PictureBytes(640, 480, kTrainerBlue & 0xffffff, "PNG"));
    install_.AddAircraft(SimId::FS2002, "Glider", {{"Glider", ""}});
    install_.AddOwnPanel(SimId::FS2002, "Glider\\panel");
    install_.AddFile(SimId::FS2002, "Glider/panel/panel.bmp",
                     PictureBytes(100, 60, kGliderGreen & 0xffffff, "BMP"));
    install_.AddAircraft(SimId::FS2002, "Cub", {{"Cub", ""}, {"Cub Floats", "1"}});
    // Cub's panel folder gets no picture of its own. Blue shown for Cub can therefore come only
    // through this alias, from Trainer's folder.
    install_.AddFile(SimId::FS2002, "Cub/panel/panel.cfg", "[fltsim]\r\nalias=Trainer\\panel\r\n");
    install_.AddOwnPanel(SimId::FS2002, "Cub\\panel.1");
    install_.AddFile(SimId::FS2002, "Cub/panel.1/panel.png",
                     PictureBytes(50, 50, kFloatsOrange & 0xffffff, "PNG"));
  }

  // Presses Panels; `body` runs on the dialog once it is open, then `close` closes it.
  void WithPanelsDialog(const std::function<void(ui::CPanelsDlg&)>& body,
                        const std::function<void(ui::CPanelsDlg&)>& close) {
    bool ran = false;
    // Queued before the click because click() does not return while the modal dialog is open; the
    // timer fires inside the dialog's own event loop. That nesting also keeps the captured
    // references valid.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ui::CPanelsDlg*>(QApplication::activeModalWidget());
      // A failed ASSERT here leaves just the lambda, so `ran` stays false and the check after the
      // click fails too.
      ASSERT_NE(dialog, nullptr) << "no Panels dialog";
      ran = true;
      // A fatal failure inside `body` returns from `body` alone, so `close` still runs and the
      // dialog does not stay open.
      body(*dialog);
      close(*dialog);
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog did not close";
        // Ends the modal loop by force; otherwise a dialog that ignored `close` would hang the
        // test run.
        dialog->reject();
      }
    });
    Control<QPushButton>(IDC_PANELS).click();
    EXPECT_TRUE(ran);
  }

  static ui::CExtentListBox& PanelList(ui::CPanelsDlg& dialog) {
    return *ui::FindControl<ui::CExtentListBox>(dialog, IDC_PANEL_LIST);
  }
};

struct OpeningRow {
  const char* name;
  const char* title;
  QString selected;
  std::string ownPanelCfg;  // what ASSIGN writes, relative to the aircraft folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpeningRow. Failures then print the row's name instead of its raw bytes.
void PrintTo(const OpeningRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsCommandOpeningTest : public PanelsCommandTest, public testing::WithParamInterface<OpeningRow> {};

TEST_P(PanelsCommandOpeningTest, OpensOnTheSelectedAircraftAndItsOwnPanelFolder) {
  const OpeningRow& row = GetParam();
  OpenWindow();
  ClickEntry(Available(), row.title);
  WithPanelsDialog(
      [&](ui::CPanelsDlg& dialog) {
        EXPECT_EQ(ui::FindControl<QLineEdit>(dialog, IDC_SELECTED_AIRCRAFT)->text(), row.title);
        ui::CExtentListBox& list = PanelList(dialog);
        // Cub\panel is absent because its panel.cfg is just an alias, while the float plane's
        // panel.1 is a real panel and is listed.
        EXPECT_EQ(Entries(list), QStringList({"Cub\\panel.1\\", "Glider\\panel\\", "Trainer\\panel\\"}));
        // Must be fatal: with no selection the index is negative and item() would return null on
        // the next line.
        ASSERT_GE(list.Selection(), 0);
        EXPECT_EQ(list.item(list.Selection())->text(), row.selected);
        ASSERT_NO_FATAL_FAILURE(Click(list, "Glider\\panel\\"));
        QTest::mouseClick(ui::FindControl<QPushButton>(dialog, IDC_ASSIGN), Qt::LeftButton);
        // After ASSIGN the path names the file that was written, not the chosen panel's. For Cub
        // Floats that is Cub\panel.1\panel.cfg, which shows that the dialog was given the
        // variation's own folder.
        EXPECT_EQ(dialog.PanelCfgPath(), install_.WindowsAircraftPath(SimId::FS2002, row.ownPanelCfg));
      },
      PressOk);
  EXPECT_TRUE(messages_.shown.empty());
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Aircraft, PanelsCommandOpeningTest,
    testing::Values(OpeningRow{"BorrowedPanel", "Cub", "Trainer\\panel\\", "Cub\\panel\\panel.cfg"},
                    OpeningRow{"VariationWithItsOwnPanelFolder", "Cub Floats", "Cub\\panel.1\\",
                               "Cub\\panel.1\\panel.cfg"},
                    OpeningRow{"OwnPanel", "Trainer", "Trainer\\panel\\", "Trainer\\panel\\panel.cfg"}),
    [](const testing::TestParamInfo<OpeningRow>& row) { return row.param.name; });

struct CloseRow {
  const char* name;
  std::function<void(ui::CPanelsDlg&)> close;
};

void PrintTo(const CloseRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsCommandCloseTest : public PanelsCommandTest, public testing::WithParamInterface<CloseRow> {};

TEST_P(PanelsCommandCloseTest, ViewTakesOverThePictureOfTheAssignedPanel) {
  OpenWindow();
  ClickEntry(Available(), "Cub");
  // Pins the starting picture, so that green after closing is a real change.
  ASSERT_TRUE(ShowsColour(Shown(IDC_PANEL_PICTURE), kTrainerBlue));
  WithPanelsDialog(
      [&](ui::CPanelsDlg& dialog) {
        ASSERT_NO_FATAL_FAILURE(Click(PanelList(dialog), "Glider\\panel\\"));
        QTest::mouseClick(ui::FindControl<QPushButton>(dialog, IDC_ASSIGN), Qt::LeftButton);
        ASSERT_TRUE(dialog.Assigned());
      },
      GetParam().close);
  // Holds for Escape and the close box as well as OK: the assignment counts from the press of
  // ASSIGN, and no way of closing takes it back.
  EXPECT_TRUE(ShowsColour(Shown(IDC_PANEL_PICTURE), kGliderGreen));
  // The next selection finds the alias the dialog wrote.
  ClickEntry(Available(), "Glider");
  // Glider is selected in between so that clicking Cub is a new selection and its panel.cfg is
  // read again.
  ClickEntry(Available(), "Cub");
  EXPECT_EQ(View().PanelPicPath(), install_.WindowsAircraftPath(SimId::FS2002, "Glider\\panel\\panel.bmp"));
}

TEST_P(PanelsCommandCloseTest, ViewKeepsItsPictureWhenNothingWasAssigned) {
  OpenWindow();
  ClickEntry(Available(), "Cub");
  const QImage before = Shown(IDC_PANEL_PICTURE);
  ASSERT_TRUE(ShowsColour(before, kTrainerBlue));
  WithPanelsDialog(
      [&](ui::CPanelsDlg& dialog) {
        // The dialog shows another panel's picture, but assigns nothing.
        ASSERT_NO_FATAL_FAILURE(Click(PanelList(dialog), "Glider\\panel\\"));
        EXPECT_FALSE(dialog.Assigned());
      },
      GetParam().close);
  // Compares every pixel with the earlier copy, so browsing in the dialog without ASSIGN must
  // leave no trace in the view.
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PanelsCommandCloseTest,
    testing::Values(CloseRow{"Ok", PressOk},
                    CloseRow{"Escape",
                             [](ui::CPanelsDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
                    CloseRow{"CloseBox", [](ui::CPanelsDlg& dialog) { dialog.close(); }}),
    [](const testing::TestParamInfo<CloseRow>& row) { return row.param.name; });

// ASSIGN first makes Glider's green the assigned picture, then Restore Previous brings back the
// alias to Trainer. A view that took the picture of the first step would end up green.
TEST_F(PanelsCommandTest, RestoreInTheDialogGivesTheViewThePictureShownLast) {
  OpenWindow();
  ClickEntry(Available(), "Cub");
  WithPanelsDialog(
      [&](ui::CPanelsDlg& dialog) {
        ASSERT_NO_FATAL_FAILURE(Click(PanelList(dialog), "Glider\\panel\\"));
        QTest::mouseClick(ui::FindControl<QPushButton>(dialog, IDC_ASSIGN), Qt::LeftButton);
        QTest::mouseClick(ui::FindControl<QPushButton>(dialog, IDC_RESTORE_PREVIOUS), Qt::LeftButton);
      },
      PressOk);
  EXPECT_TRUE(ShowsColour(Shown(IDC_PANEL_PICTURE), kTrainerBlue)) << "Cub borrows Trainer's panel again";
}

}  // namespace
}  // namespace avimor::test
