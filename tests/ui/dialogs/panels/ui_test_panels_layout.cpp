// The Panels dialog follows its template: every control with its id, text, place, size and
// initial state, the group boxes around them, the Tab order, the accessible names and the default
// OK button.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_tree.h"
#include "tests/support/process_fixtures.h"
#include "tests/ui_support/installation.h"
#include "tests/ui_support/qt_printers.h"
#include "tests/ui_support/top_level_windows.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/panels/panels_dlg.h"
#include "ui/widgets/picture_control.h"

namespace avimor::test {
namespace {

using namespace resources;

// One aircraft with its own panel, so that the dialog opens with it selected.
class PanelsLayoutTest : public testing::Test {
 protected:
  // The base checks come first: units_ below is fixed at 96 dpi, so on another screen the pixel
  // expectations would be meaningless. A failed ASSERT here makes GoogleTest skip the test body
  // but still run TearDown, where resetting an empty dialog_ does no harm.
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    tree_.Write("Glider\\panel\\panel.cfg", kOwnPanelText);
    const std::string own = tree_.Win("Glider\\panel\\");
    dialog_ = std::make_unique<ui::CPanelsDlg>(
        nullptr,
        ui::PanelsDialogInputs{tree_.drives(), messages_, starter_, settings_, tree_.aircraftFolder(), own,
                               "Glider\\panel\\", "Glider", picture_, picture_});
  }
  // The dialog has to be destroyed before the count, or it could itself be reported as a window
  // left behind.
  void TearDown() override {
    dialog_.reset();
    EXPECT_EQ(TopLevelWindows(), QStringList()) << "windows left behind";
  }
  // Throws instead of returning null, so callers can use the reference at once; GoogleTest reports
  // the exception as a failure of the test, with the missing id in its text.
  QWidget& Control(int id) const {
    QWidget* widget = ui::FindControl(*dialog_, id);
    if (widget == nullptr) {
      throw std::runtime_error("no control " + std::to_string(id));
    }
    return *widget;
  }
  // Push buttons and check boxes both derive from QAbstractButton. For other widgets the result is
  // a null QString, which compares equal to the "" in the table, so the content of an edit field
  // is not compared here.
  static QString TextOf(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
      return button->text();
    }
    return {};
  }

  const ui::DialogUnits units_{96, 96};
  PanelTree tree_;
  Settings settings_;
  RecordingMessages messages_;
  RecordingStarter starter_;
  platform::Picture picture_;
  // Declared last, so it is destroyed before the tree, settings, messages and starter that its
  // inputs are built from, even when TearDown did not reset it.
  std::unique_ptr<ui::CPanelsDlg> dialog_;
};

// One control of the template. The name becomes the last part of the test's name, so it must be
// unique in the table and made of letters, digits or underscores.
struct ControlRow {
  const char* name;
  int id;
  // Spelled as Qt's meta-object gives it, with the namespace for the program's own widgets.
  const char* className;
  QString text;
  QRect units;   // left, top, width, height in dialog units
  bool enabled;  // when the dialog has opened on an aircraft with its own panel
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const ControlRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsControlTest : public PanelsLayoutTest, public testing::WithParamInterface<ControlRow> {};

// The dialog is not shown here, so position and size are those it has straight after construction.
// The class check uses inherits(), which a subclass of the named class passes too.
TEST_P(PanelsControlTest, StandsWhereTheTemplatePutsIt) {
  const ControlRow& row = GetParam();
  const QWidget& control = Control(row.id);
  EXPECT_TRUE(control.inherits(row.className)) << control.metaObject()->className();
  EXPECT_EQ(TextOf(control), row.text);
  EXPECT_EQ(control.geometry(),
            units_.ToPixels(row.units.x(), row.units.y(), row.units.width(), row.units.height()));
  EXPECT_EQ(control.isEnabled(), row.enabled);
}

// The three disabled rows belong to the opening state: the aircraft already uses its own panel, so
// there is nothing to assign, and SetUp writes no panel.bak. The Tab test below changes both
// conditions and finds the same controls enabled.
INSTANTIATE_TEST_SUITE_P(
    Dialog141, PanelsControlTest,
    testing::Values(
        ControlRow{"SelectedAircraft", IDC_SELECTED_AIRCRAFT, "QLineEdit", "", QRect(13, 16, 120, 14), true},
        ControlRow{"AvailablePanels", IDC_PANEL_LIST, "avimor::ui::CExtentListBox", "",
                   QRect(13, 47, 120, 141), true},
        ControlRow{"PictureArea", IDC_PANEL_PICTURE_AREA, "avimor::ui::PictureControl", "",
                   QRect(150, 16, 154, 90), true},
        ControlRow{"CurrentPanel", IDC_CURRENT_PANEL, "QLineEdit", "", QRect(150, 109, 154, 14), true},
        ControlRow{"ShowGauges", IDC_SHOW_GAUGES, "QPushButton", "Show Gauges", QRect(150, 126, 77, 14),
                   true},
        ControlRow{"Edit", IDC_BUTTON_EDIT, "QPushButton", "Edit", QRect(227, 126, 77, 14), true},
        ControlRow{"Assign", IDC_ASSIGN, "QPushButton", "ASSIGN", QRect(149, 156, 154, 14), false},
        ControlRow{"BackupCurrent", IDC_BACKUP_CURRENT, "QCheckBox", "Backup Current",
                   QRect(149, 176, 73, 10), false},
        ControlRow{"RestorePrevious", IDC_RESTORE_PREVIOUS, "QPushButton", "Restore Previous",
                   QRect(226, 174, 77, 14), false},
        ControlRow{"FileComments", IDC_FILE_COMMENTS, "avimor::ui::CExtentListBox", "",
                   QRect(13, 205, 291, 33), true},
        ControlRow{"Ok", IDOK, "QPushButton", "OK", QRect(260, 247, 50, 14), true}),
    [](const testing::TestParamInfo<ControlRow>& row) { return row.param.name; });

TEST_F(PanelsLayoutTest, DialogHasItsCaptionSizeAndGroupBoxes) {
  EXPECT_EQ(dialog_->windowTitle(), "Panels");
  EXPECT_EQ(dialog_->size(), units_.ToPixels(317, 269));
  // Keyed by title, so the comparison does not depend on the order in which the boxes were
  // created, while a missing, extra or renamed box still fails it.
  QMap<QString, QRect> groups;
  for (const QGroupBox* group : dialog_->findChildren<QGroupBox*>()) {
    groups.insert(group->title(), group->geometry());
  }
  const QMap<QString, QRect> expected = {
      {"Selected Aircraft", units_.ToPixels(7, 7, 132, 28)},
      {"Available Panels", units_.ToPixels(7, 36, 132, 159)},
      {"Current Panel", units_.ToPixels(144, 7, 166, 137)},
      {"Assign Panel", units_.ToPixels(144, 145, 166, 50)},
      {"File Comments", units_.ToPixels(7, 196, 303, 47)},
  };
  EXPECT_EQ(groups, expected);
  // The controls must lie wholly inside their box. In dialog units Assign spans 149 to 303 across,
  // within the box's 144 to 310, and Restore Previous ends at 188 downwards, within the box's 195.
  for (const int id : {IDC_ASSIGN, IDC_BACKUP_CURRENT, IDC_RESTORE_PREVIOUS}) {
    EXPECT_TRUE(expected["Assign Panel"].contains(Control(id).geometry())) << id;
  }
}

// The static casts are unchecked and rely on the classes listed in the control table above; a
// control that changes its class there needs its cast changed here.
TEST_F(PanelsLayoutTest, ListsAndEditsBehaveAsTheirTemplateSays) {
  const auto& panels = static_cast<ui::CExtentListBox&>(Control(IDC_PANEL_LIST));
  const auto& comments = static_cast<ui::CExtentListBox&>(Control(IDC_FILE_COMMENTS));
  EXPECT_EQ(panels.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(comments.selectionMode(), QAbstractItemView::NoSelection);
  for (const ui::CExtentListBox* list : {&panels, &comments}) {
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  }
  // Both fields are read-only but stay enabled, which keeps them in the Tab order tested below.
  EXPECT_TRUE(static_cast<QLineEdit&>(Control(IDC_SELECTED_AIRCRAFT)).isReadOnly());
  EXPECT_TRUE(static_cast<QLineEdit&>(Control(IDC_CURRENT_PANEL)).isReadOnly());
  EXPECT_TRUE(static_cast<QPushButton&>(Control(IDOK)).isDefault());
  // The box is already checked while still disabled, so a backup is the default once assigning
  // becomes possible.
  EXPECT_TRUE(static_cast<QCheckBox&>(Control(IDC_BACKUP_CURRENT)).isChecked());
  EXPECT_EQ(static_cast<ui::PictureControl&>(Control(IDC_PANEL_PICTURE_AREA)).ClientRect().size(),
            QSize(225, 140));
}

TEST_F(PanelsLayoutTest, TabGoesThroughTheControlsInTemplateOrder) {
  // Every control enabled, so that each is a Tab stop.
  tree_.Write("Glider\\panel\\panel.bak", kOwnPanelText);
  // With the panel in use being Other's, Glider's own panel becomes a choice that differs from it;
  // the backup file written above gives Restore Previous something to restore.
  tree_.Write("Other\\panel\\panel.cfg", kOwnPanelText);
  // Resetting first keeps two dialogs from existing together, since make_unique would build the
  // new one before the assignment destroys the old.
  dialog_.reset();
  const std::string own = tree_.Win("Glider\\panel\\");
  dialog_ = std::make_unique<ui::CPanelsDlg>(
      nullptr, ui::PanelsDialogInputs{tree_.drives(), messages_, starter_, settings_, tree_.aircraftFolder(),
                                      own, "Other\\panel\\", "Glider", picture_, picture_});
  dialog_->show();
  dialog_->activateWindow();
  // Without an active window QApplication::focusWidget() is null, and the loop below dereferences
  // it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  // Choosing another panel than the one in use turns ASSIGN and Backup Current on.
  auto& panels = static_cast<ui::CExtentListBox&>(Control(IDC_PANEL_LIST));
  QTest::mouseClick(panels.viewport(), Qt::LeftButton, {}, panels.visualItemRect(panels.item(0)).center());
  ASSERT_EQ(panels.Text(panels.Selection()), "Glider\\panel\\");
  Control(IDC_SELECTED_AIRCRAFT).setFocus(Qt::TabFocusReason);
  const std::vector<int> order = {IDC_SELECTED_AIRCRAFT, IDC_PANEL_LIST,
                                  IDC_CURRENT_PANEL,     IDC_SHOW_GAUGES,
                                  IDC_BUTTON_EDIT,       IDC_ASSIGN,
                                  IDC_BACKUP_CURRENT,    IDC_RESTORE_PREVIOUS,
                                  IDC_FILE_COMMENTS,     IDOK};
  // Tab skips disabled widgets, so a control left disabled is reported here by its id instead of
  // as a confusing gap in the visited list.
  for (const int id : order) {
    ASSERT_TRUE(Control(id).isEnabled()) << id;
  }
  std::vector<int> visited;
  // The loop runs once more than there are controls: with ten ids it records eleven stops, the
  // last showing that Tab on OK wraps round to Selected Aircraft. The picture area is not in the
  // order, so a stop there would add an entry and fail the comparison.
  for (std::size_t i = 0; i <= order.size(); ++i) {
    visited.push_back(QApplication::focusWidget()->property(ui::kControlIdProperty).toInt());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  std::vector<int> expected = order;
  expected.push_back(order.front());
  EXPECT_EQ(visited, expected);
}

TEST_F(PanelsLayoutTest, ALargerDialogGivesTheListsTheRoomAndKeepsThePictureAndButtons) {
  dialog_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  EXPECT_EQ(dialog_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "no fixed size";
  // The places are taken after the dialog is shown and before it is resized, so the later checks
  // measure only the effect of the resize.
  QMap<int, QRect> before;
  for (const int id :
       {IDC_PANEL_LIST, IDC_SELECTED_AIRCRAFT, IDC_PANEL_PICTURE_AREA, IDC_ASSIGN, IDC_FILE_COMMENTS, IDOK}) {
    before.insert(id, Control(id).geometry());
  }
  const QSize extra(200, 120);
  dialog_->resize(dialog_->size() + extra);
  // Lets pending layout events run before the geometry is read.
  QCoreApplication::processEvents();
  // adjusted() with zeros for left and top moves just the right and bottom edges, so the list
  // grows by 200 by 120 pixels in place; translated(), used for the picture and buttons, moves a
  // control without changing its size.
  EXPECT_EQ(Control(IDC_PANEL_LIST).geometry(), before[IDC_PANEL_LIST].adjusted(0, 0, 200, 120));
  EXPECT_EQ(Control(IDC_SELECTED_AIRCRAFT).geometry(), before[IDC_SELECTED_AIRCRAFT].adjusted(0, 0, 200, 0));
  EXPECT_EQ(Control(IDC_PANEL_PICTURE_AREA).geometry(), before[IDC_PANEL_PICTURE_AREA].translated(200, 0));
  EXPECT_EQ(Control(IDC_ASSIGN).geometry(), before[IDC_ASSIGN].translated(200, 0));
  // File Comments slides down by the full 120 and widens by 200, but keeps its height: the extra
  // height goes to the panel list alone.
  EXPECT_EQ(Control(IDC_FILE_COMMENTS).geometry(),
            before[IDC_FILE_COMMENTS].translated(0, 120).adjusted(0, 0, 200, 0));
  EXPECT_EQ(Control(IDOK).geometry(), before[IDOK].translated(200, 120));
  // Smaller than the template, the controls keep their designed places.
  dialog_->resize(dialog_->minimumSize());
  QCoreApplication::processEvents();
  EXPECT_EQ(Control(IDC_PANEL_LIST).geometry(), before[IDC_PANEL_LIST]);
}

TEST_F(PanelsLayoutTest, EveryControlHasAnAccessibleName) {
  dialog_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  // Only direct children are examined, which includes the group boxes and leaves out inner parts
  // such as a list's viewport and scroll bars.
  for (QWidget* control : dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
  }
  // Lists and edit fields have no caption of their own to serve as a name, so two of them are
  // checked for the exact words of their group box.
  EXPECT_EQ(Control(IDC_PANEL_LIST).accessibleName(), "Available Panels");
  EXPECT_EQ(Control(IDC_CURRENT_PANEL).accessibleName(), "Current Panel");
}

}  // namespace
}  // namespace avimor::test
