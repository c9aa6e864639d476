// The window from the keyboard and for screen readers: Tab goes through the form's controls only,
// every control has an accessible name, F1 and Help Topics open the user guide or say why not.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/help/help_window.h"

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

TEST_F(HelpFailureTest, WithNoBrowserTheGuideOpensInAvimorsOwnHelpWindow) {
  desktopOpens_ = false;
  OpenWindow();
  Command(ID_HELP_TOPICS).trigger();
  ASSERT_EQ(opened_.size(), 1u) << "the desktop is asked first";
  EXPECT_TRUE(messages_.shown.empty());
  ui::HelpWindow* help = Frame().findChild<ui::HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  QTextBrowser& browser = help->Browser();
  EXPECT_EQ(browser.source(), QUrl::fromLocalFile(QString::fromStdString(GuidePath())));
  EXPECT_TRUE(browser.toPlainText().contains("Avimor User Guide"));
  // Its pictures are shown, read from beside the page.
  const auto picture = [&browser](const char* name) {
    const QVariant loaded = browser.document()->resource(QTextDocument::ImageResource, QUrl(name));
    return loaded.canConvert<QByteArray>() ? QImage::fromData(loaded.toByteArray()) : loaded.value<QImage>();
  };
  EXPECT_EQ(picture("window.png").size(), QImage(":/help/window.png").size());
  EXPECT_TRUE(picture("missing.png").isNull());
  // A link to another section goes there, within the window.
  emit browser.anchorClicked(QUrl("#install"));
  EXPECT_EQ(browser.source().fragment(), "install");
  EXPECT_EQ(opened_.size(), 1u) << "a link within the guide stays in the help window";
  // A second Help Topics uses the same window.
  Command(ID_HELP_TOPICS).trigger();
  EXPECT_EQ(Frame().findChildren<ui::HelpWindow*>().size(), 1);
  EXPECT_EQ(browser.source().fragment(), "");
}

struct DialogHelpRow {
  const char* name;
  int command;            // opens the dialog
  const char* className;  // of the dialog
  const char* section;    // of the guide
};

void PrintTo(const DialogHelpRow& row, std::ostream* out) {
  *out << row.name;
}

class DialogHelpTest : public WindowTest, public testing::WithParamInterface<DialogHelpRow> {
 protected:
  DialogHelpTest() { AddSampleFleet(install_); }
  // Presses F1 on whatever has the focus in the dialog the row's command opens, then closes it.
  void PressF1InTheDialog(const std::function<void(QDialog&)>& meanwhile = {}) {
    OnNextModal(GetParam().className, [&](QDialog& dialog) {
      QWidget* focus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
      QTest::keyClick(focus, Qt::Key_F1);
      EXPECT_TRUE(dialog.isVisible()) << "F1 leaves the dialog open";
      if (meanwhile) {
        meanwhile(dialog);
      }
      dialog.reject();
    });
    Activate(GetParam().command);
  }
};

TEST_P(DialogHelpTest, F1OpensTheGuideAtTheDialogsSection) {
  OpenWindow();
  PressF1InTheDialog();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].toLocalFile().endsWith("/avimor/help/index.html"));
  EXPECT_EQ(opened_[0].fragment(), GetParam().section);
  // The section is there to go to.
  QFile guide(opened_[0].toLocalFile());
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  EXPECT_TRUE(guide.readAll().contains(QString("id=\"%1\"").arg(GetParam().section).toUtf8()));
}

TEST_P(DialogHelpTest, WithNoBrowserTheHelpWindowOpensOverTheDialogAndAnswers) {
  desktopOpens_ = false;
  OpenWindow();
  PressF1InTheDialog([](QDialog& dialog) {
    ui::HelpWindow* help = dialog.findChild<ui::HelpWindow*>();
    ASSERT_NE(help, nullptr) << "the help window belongs to the dialog, which blocks every other window";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser().source().fragment(), GetParam().section);
  });
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogHelpTest,
    testing::Values(DialogHelpRow{"Preferences", ID_TOOLS_PREFERENCES, "avimor::ui::CPrefsPropSheet",
                                  "preferences"},
                    DialogHelpRow{"CheckAircraft", ID_TOOLS_CHECK, "avimor::ui::CheckReportDialog", "check"},
                    DialogHelpRow{"About", ID_APP_ABOUT, "avimor::ui::CAboutPropSheet", "about"}),
    [](const testing::TestParamInfo<DialogHelpRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
