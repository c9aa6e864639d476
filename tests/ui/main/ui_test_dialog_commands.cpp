// A menu item that opens a dialog, activated through the accessibility interface as a screen reader
// or a test robot activates it: the call returns before the dialog opens, and the dialog opens on
// the next turn of the event loop.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <ostream>

#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

// Positions in the menu bar.
constexpr int kToolsPopup = 2;
constexpr int kHelpPopup = 4;

struct DialogCommandRow {
  const char* name;
  int popup;           // position in the menu bar
  const char* item;    // the item's accessible name
  const char* dialog;  // the class of the dialog it opens
  friend void PrintTo(const DialogCommandRow& row, std::ostream* out) { *out << row.name; }
};

class DialogCommandTest : public WindowTest, public testing::WithParamInterface<DialogCommandRow> {
 protected:
  DialogCommandTest() { AddSampleFleet(install_); }

  // The menu item's accessible interface, as the accessibility bus reaches it.
  QAccessibleInterface* MenuItem() const {
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Frame().Popup(GetParam().popup));
    if (menu == nullptr) {
      return nullptr;
    }
    for (int i = 0; i < menu->childCount(); ++i) {
      QAccessibleInterface* item = menu->child(i);
      if (item != nullptr && item->text(QAccessible::Name) == GetParam().item) {
        return item;
      }
    }
    return nullptr;
  }
};

TEST_P(DialogCommandTest, ActivatingTheMenuItemReturnsBeforeTheDialogOpens) {
  OpenWindow();
  QAccessibleInterface* item = MenuItem();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->actionInterface(), nullptr);
  bool returned = false;
  bool openedAfterReturning = false;
  bool opened = false;
  OnNextModal(GetParam().dialog, [&](QDialog& dialog) {
    opened = true;
    openedAfterReturning = returned;
    dialog.reject();
  });
  item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  returned = true;
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000));
  EXPECT_TRUE(openedAfterReturning);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, DialogCommandTest,
    testing::Values(
        DialogCommandRow{"About", kHelpPopup, "About Avimor...", "avimor::ui::CAboutPropSheet"},
        DialogCommandRow{"Preferences", kToolsPopup, "Preferences", "avimor::ui::CPrefsPropSheet"},
        DialogCommandRow{"CheckAircraft", kToolsPopup, "Check Aircraft...", "avimor::ui::CheckReportDialog"}),
    [](const testing::TestParamInfo<DialogCommandRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace avimor::test
