// The window from the keyboard and for screen readers: Tab goes through the form's controls only,
// every control has an accessible name, F1 and Help Topics open the user guide or say why not.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

using namespace resources;

QString AccessibleText(QWidget& widget, QAccessible::Text text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  return accessible != nullptr ? accessible->text(text) : QString();
}

QAccessible::Role AccessibleRole(QWidget& widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  return accessible != nullptr ? accessible->role() : QAccessible::NoRole;
}

class KeyboardTest : public WindowTest {
 protected:
  KeyboardTest() { AddSampleFleet(install_); }
  void OpenActiveWindow() {
    OpenWindow();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }
  // The widgets that Tab visits from the focused one until it comes back to it.
  QStringList TabStops() {
    QStringList stops;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      stops << (focused != nullptr ? focused->objectName() + "|" + AccessibleText(*focused, QAccessible::Name)
                                   : QString("(none)"));
      if (focused == first) {
        break;
      }
    }
    return stops;
  }
};

TEST_F(KeyboardTest, TabGoesThroughTheFormsControlsInTemplateOrderAndNothingElse) {
  OpenActiveWindow();
  ASSERT_NO_FATAL_FAILURE(ClickEntry(Available(), "Piper J-3 Cub"));
  Available().setFocus();
  EXPECT_EQ(TabStops(),
            QStringList({"IDC_MOTHBALLED|Mothballed Aircraft", "IDC_BUTTON_MOTHBALL|Mothball",
                         "IDC_BUTTON_EDIT|Edit", "IDC_PANELS|Panels", "IDC_AVAILABLE|Available Aircraft"}));
}

TEST_F(KeyboardTest, WithNothingSelectedTabMovesBetweenTheTwoLists) {
  OpenActiveWindow();
  Available().setFocus();
  EXPECT_EQ(TabStops(),
            QStringList({"IDC_MOTHBALLED|Mothballed Aircraft", "IDC_AVAILABLE|Available Aircraft"}));
  EXPECT_EQ(View().focusPolicy(), Qt::NoFocus);
}

struct NameRow {
  const char* name;
  int id;
  const char* accessibleName;
  QAccessible::Role role;
};

class AccessibleNameTest : public WindowTest, public testing::WithParamInterface<NameRow> {};

TEST_P(AccessibleNameTest, ScreenReadersKnowTheControlByName) {
  OpenWindow();
  QWidget& control = Control<QWidget>(GetParam().id);
  EXPECT_EQ(AccessibleText(control, QAccessible::Name), GetParam().accessibleName);
  EXPECT_EQ(AccessibleRole(control), GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(
    Form101, AccessibleNameTest,
    testing::Values(NameRow{"AvailableList", IDC_AVAILABLE, "Available Aircraft", QAccessible::List},
                    NameRow{"MothballedList", IDC_MOTHBALLED, "Mothballed Aircraft", QAccessible::List},
                    NameRow{"AircraftPicture", IDC_ACFT_PICTURE, "Aircraft picture", QAccessible::Graphic},
                    NameRow{"PanelPicture", IDC_PANEL_PICTURE, "Panel picture", QAccessible::Graphic},
                    NameRow{"Mothball", IDC_BUTTON_MOTHBALL, "Mothball", QAccessible::Button},
                    NameRow{"RollOut", IDC_BUTTON_ROLLOUT, "Roll Out", QAccessible::Button},
                    NameRow{"Edit", IDC_BUTTON_EDIT, "Edit", QAccessible::Button},
                    NameRow{"Panels", IDC_PANELS, "Panels", QAccessible::Button}),
    [](const testing::TestParamInfo<NameRow>& row) { return row.param.name; });

TEST_F(KeyboardTest, EveryControlOfTheWindowThatTakesTheFocusHasAName) {
  OpenWindow();
  for (QWidget* widget : Frame().findChildren<QWidget*>()) {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisibleTo(&Frame())) {
      EXPECT_FALSE(AccessibleText(*widget, QAccessible::Name).isEmpty())
          << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
  }
}

TEST_F(KeyboardTest, F1OpensTheUserGuide) {
  OpenActiveWindow();
  Available().setFocus();
  QTest::keyClick(&Available(), Qt::Key_F1);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].toLocalFile().endsWith("/avimor/help/index.html"))
      << opened_[0].toString().toStdString();
  EXPECT_TRUE(messages_.shown.empty());
}

class HelpFailureTest : public WindowTest {
 protected:
  std::string GuidePath() const {
    return (dir_.path() / "cache" / "avimor" / "help" / "index.html").string();
  }
};

TEST_F(HelpFailureTest, AGuideThatCannotBeWrittenIsReportedByItsPath) {
  // A file where the guide's folder should be.
  WriteFile(dir_.path() / "cache" / "avimor", "not a folder");
  OpenWindow();
  Command(ID_HELP_TOPICS).trigger();
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Unable to open the help file " + GuidePath());
  EXPECT_EQ(messages_.shown[0].caption, "Avimor");
}

TEST_F(HelpFailureTest, AGuideTheDesktopCannotOpenIsReportedByItsPath) {
  desktopOpens_ = false;
  OpenWindow();
  Command(ID_HELP_TOPICS).trigger();
  ASSERT_EQ(opened_.size(), 1u);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Unable to open the help file " + GuidePath());
  EXPECT_TRUE(std::filesystem::is_regular_file(GuidePath()));
}

}  // namespace
}  // namespace avimor::test
