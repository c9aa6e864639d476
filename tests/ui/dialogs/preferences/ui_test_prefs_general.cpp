// The Preferences sheet and its General page: what each OK stores, Cancel, Browse, F1, and the
// page's controls.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "resources/preferences_dialogs.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/preferences_fixture.h"
#include "ui/dialogs/preferences/prefs_page_gen.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;
using ui::CPrefsPropSheet;

QLineEdit& Editor(const CPrefsPropSheet& sheet) {
  return In<QLineEdit>(sheet.GeneralPage(), IDC_EDITOR);
}

QLineEdit& AcftPic(const CPrefsPropSheet& sheet) {
  return In<QLineEdit>(sheet.GeneralPage(), IDC_ACFT_PIC_PREFIX);
}

QCheckBox& Shutdown(const CPrefsPropSheet& sheet) {
  return In<QCheckBox>(sheet.GeneralPage(), IDC_SHUTDOWN);
}

using GeneralPageTest = PreferencesTest;

TEST_F(GeneralPageTest, TheSheetHasThreeTabsOkAndCancelAndOpensOnGeneral) {
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "Avimor Preferences");
    ASSERT_EQ(sheet.Tabs().count(), 3);
    EXPECT_EQ(sheet.Tabs().tabText(0), "General");
    EXPECT_EQ(sheet.Tabs().tabText(1), "Archives");
    EXPECT_EQ(sheet.Tabs().tabText(2), "Applications");
    EXPECT_EQ(sheet.Tabs().currentIndex(), 0);
    const auto* buttons = sheet.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(sheet.isModal());
    ClickCancel(sheet);
  });
}

TEST_F(GeneralPageTest, ThePageShowsItsTemplateAndTheSettings) {
  StorePictureNames();
  Store(kPrefsKeyPath, "Editor", "C:\\Tools\\fsedit.exe");
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    const QWidget& page = sheet.GeneralPage();
    EXPECT_EQ(page.size(), ui::DialogUnits::ForScreen(page.screen()).ToPixels(271, 154));
    EXPECT_EQ(Editor(sheet).text(), "C:\\Tools\\fsedit.exe");
    EXPECT_EQ(AcftPic(sheet).text(), "aircraft");
    EXPECT_EQ(In<QLineEdit>(page, IDC_PANEL_PIC_PREFIX).text(), "panel");
    EXPECT_FALSE(Shutdown(sheet).isChecked());
    EXPECT_EQ(Shutdown(sheet).text(), "Shutdown Avimor when a simulator is run.");
    EXPECT_EQ(In<QPushButton>(page, IDC_BROWSE_EDITOR).text(), "Browse");
    QStringList groups;
    for (const QGroupBox* group : page.findChildren<QGroupBox*>()) {
      groups << group->title();
    }
    EXPECT_EQ(groups, QStringList({"Configuration File Editor", "Aircraft Picture Prefix",
                                   "Panel Picture Prefix", "Options"}));
    EXPECT_EQ(Editor(sheet).accessibleName(), "Configuration File Editor");
    EXPECT_EQ(AcftPic(sheet).accessibleName(), "Aircraft Picture Prefix");
    // The keyboard goes through the page in template order.
    Editor(sheet).setFocus();
    QStringList order;
    for (QWidget* at = &Editor(sheet); order.size() < 5; at = at->nextInFocusChain()) {
      if (at->focusPolicy() & Qt::TabFocus) {
        order << at->objectName();
      }
    }
    EXPECT_EQ(order, QStringList({"IDC_EDITOR", "IDC_BROWSE_EDITOR", "IDC_ACFT_PIC_PREFIX",
                                  "IDC_PANEL_PIC_PREFIX", "IDC_SHUTDOWN"}));
    ClickCancel(sheet);
  });
}

// One run of the sheet: what the user does, then what the Prefs key holds after OK.
struct OkCase {
  const char* name;
  bool namesStored;  // false: the picture names were defaulted at load
  std::function<void(CPrefsPropSheet&, ScriptedPickers&)> edit;
  StoredValues added;  // the values OK writes on top of those stored before
};

void PrintTo(const OkCase& row, std::ostream* out) {
  *out << row.name;
}

class GeneralOkTest : public PreferencesTest, public testing::WithParamInterface<OkCase> {};

TEST_P(GeneralOkTest, OkWritesExactlyWhatTheUserChanged) {
  StoredValues expected;
  if (GetParam().namesStored) {
    StorePictureNames();
    expected = Prefs();
  }
  OpenWindow();
  Preferences([this](CPrefsPropSheet& sheet) {
    GetParam().edit(sheet, pickers);
    ClickOk(sheet);
  });
  for (const auto& [name, value] : GetParam().added) {
    expected[name] = value;
  }
  EXPECT_EQ(Prefs(), expected);
  EXPECT_FALSE(StoreHasKey(StoreFile(), kMenuKeyPath));
  EXPECT_TRUE(pickers.answers.empty());
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, GeneralOkTest,
    testing::Values(OkCase{"NothingChanged", true, [](CPrefsPropSheet&, ScriptedPickers&) {}, {}},
                    OkCase{"NothingChangedWithDefaultedNames",
                           false,
                           [](CPrefsPropSheet&, ScriptedPickers&) {},
                           {{"AcftPic", "sz:aircraft"}, {"PanelPic", "sz:panel"}}},
                    OkCase{"EveryTabShownAndLeft",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) {
                             for (const int tab : {1, 2, 0, 2}) {
                               ShowTab(sheet, tab);
                             }
                           },
                           {}},
                    OkCase{"CharacterTypedAndDeleted",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) {
                             Type(Editor(sheet), "x");
                             QTest::keyClick(&Editor(sheet), Qt::Key_Backspace);
                           },
                           {{"Editor", "sz:C:\\Windows\\Notepad.exe"}}},
                    OkCase{"EditorTyped",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) {
                             ClearField(Editor(sheet));
                             Type(Editor(sheet), "C:\\Missing\\edit.exe");
                           },
                           {{"Editor", "sz:C:\\Missing\\edit.exe"}}},
                    OkCase{"ShutdownClickedTwice",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) {
                             Press(Shutdown(sheet));
                             Press(Shutdown(sheet));
                           },
                           {{"ShutdownStatus", "dword:0"}}},
                    OkCase{"ShutdownClickedOnce",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) { Press(Shutdown(sheet)); },
                           {{"ShutdownStatus", "dword:1"}}},
                    OkCase{"PrefixCleared",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) { ClearField(AcftPic(sheet)); },
                           {{"AcftPic", "sz:"}}},
                    OkCase{"PrefixChangedThenAnotherTabBeforeOk",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers&) {
                             Type(In<QLineEdit>(sheet.GeneralPage(), IDC_PANEL_PIC_PREFIX), "s");
                             ShowTab(sheet, 2);
                           },
                           {{"PanelPic", "sz:panels"}}},
                    OkCase{"BrowseCancelled",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers& pickers) {
                             pickers.answers.push_back("");
                             Press(In<QPushButton>(sheet.GeneralPage(), IDC_BROWSE_EDITOR));
                           },
                           {}},
                    OkCase{"NativeEditorPicked",
                           true,
                           [](CPrefsPropSheet& sheet, ScriptedPickers& pickers) {
                             pickers.answers.push_back("/usr/bin/mousepad");
                             Press(In<QPushButton>(sheet.GeneralPage(), IDC_BROWSE_EDITOR));
                             EXPECT_EQ(Editor(sheet).text(), "/usr/bin/mousepad");
                           },
                           {{"Editor", "sz:/usr/bin/mousepad"}}}),
    [](const testing::TestParamInfo<OkCase>& row) { return row.param.name; });

TEST_F(GeneralPageTest, AWindowsEditorPickedInThePrefixIsStoredInWindowsForm) {
  StorePictureNames();
  const fs::path editor = install_.Prefix() / "drive_c" / "Tools" / "FSEdit.EXE";
  pickers.answers.push_back(QString::fromStdString(editor.string()));
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    Press(In<QPushButton>(sheet.GeneralPage(), IDC_BROWSE_EDITOR));
    EXPECT_EQ(Editor(sheet).text(), "C:\\Tools\\FSEdit.EXE");
    ClickOk(sheet);
  });
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].title, "Select Editor");
  EXPECT_EQ(pickers.asked[0].filters, QStringList({"Executable files (*.exe)", "All files (*)"}));
  EXPECT_EQ(Prefs().at("Editor"), "sz:C:\\Tools\\FSEdit.EXE");
  EXPECT_EQ(View().GetSettings().m_Editor, "C:\\Tools\\FSEdit.EXE");
}

TEST_F(GeneralPageTest, CancelAfterEditsAndBrowsingOnEveryPageChangesNothing) {
  StorePictureNames();
  OpenWindow();
  const std::string storeBefore = ReadFile(StoreFile());
  const Settings before = View().GetSettings();
  const fs::path parked = install_.Root() / "parked";
  pickers.answers = {"/usr/bin/mousepad", QString::fromStdString(parked.string()), "/usr/bin/gimp"};
  Preferences([](CPrefsPropSheet& sheet) {
    Type(Editor(sheet), "x");
    ClearField(AcftPic(sheet));
    Press(Shutdown(sheet));
    Press(In<QPushButton>(sheet.GeneralPage(), IDC_BROWSE_EDITOR));
    ShowTab(sheet, kArchivesTab);
    Type(In<QLineEdit>(sheet.ArchivesPage(), IDC_ARCHIVE_CFS), "\\more");
    Press(In<QPushButton>(sheet.ArchivesPage(), IDC_BROWSE_FS2002));
    ShowTab(sheet, kApplicationsTab);
    Press(In<QPushButton>(sheet.ApplicationsPage(), IDC_ADD_APP));
    ClickCancel(sheet);
  });
  EXPECT_EQ(ReadFile(StoreFile()), storeBefore);
  const Settings& after = View().GetSettings();
  EXPECT_EQ(after.m_Editor, before.m_Editor);
  EXPECT_EQ(after.m_AcftPic, before.m_AcftPic);
  EXPECT_EQ(after.m_ShutdownStatus, before.m_ShutdownStatus);
  EXPECT_EQ(after.m_AppCount, 0);
  EXPECT_EQ(after.m_Cur.m_ArchiveFolder, before.m_Cur.m_ArchiveFolder);
  EXPECT_EQ(after.Sim(SimId::CFS).m_ArchiveFolder, before.Sim(SimId::CFS).m_ArchiveFolder);
  EXPECT_FALSE(fs::exists(parked));
  EXPECT_TRUE(pickers.answers.empty()) << "every picker was opened";
  EXPECT_EQ(Entries(Mothballed()), QStringList({"DHC2 Beaver"}));
}

TEST_F(GeneralPageTest, EscapeClosesTheSheetLikeCancel) {
  StorePictureNames();
  OpenWindow();
  const std::string storeBefore = ReadFile(StoreFile());
  Preferences([](CPrefsPropSheet& sheet) {
    Type(Editor(sheet), "x");
    QTest::keyClick(&Editor(sheet), Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
  });
  EXPECT_EQ(ReadFile(StoreFile()), storeBefore);
}

TEST_F(GeneralPageTest, ANewShutdownValueTakesEffectInTheSettings) {
  StorePictureNames();
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    Press(Shutdown(sheet));
    EXPECT_TRUE(Shutdown(sheet).isChecked());
    ClickOk(sheet);
  });
  EXPECT_TRUE(View().GetSettings().m_ShutdownStatus);
  // The next run starts from the new value, with nothing changed.
  Preferences([](CPrefsPropSheet& sheet) {
    EXPECT_TRUE(Shutdown(sheet).isChecked());
    ClickOk(sheet);
  });
  EXPECT_EQ(Prefs().at("ShutdownStatus"), "dword:1");
}

class HelpKeyTest : public PreferencesTest, public testing::WithParamInterface<int> {};

TEST_P(HelpKeyTest, F1OnAnyPageOpensTheUserGuidesFirstPage) {
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, GetParam());
    QWidget* page = sheet.Tabs().currentWidget();
    QWidget* field = page->findChild<QLineEdit*>();
    QTest::keyClick(field != nullptr ? field : page, Qt::Key_F1);
    EXPECT_TRUE(sheet.isVisible());
    ClickCancel(sheet);
  });
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].isLocalFile());
  EXPECT_EQ(opened_[0].fileName(), "index.html");
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpKeyTest, testing::Values(kGeneralTab, kArchivesTab, kApplicationsTab));

}  // namespace
}  // namespace avimor::test
