// The Applications page and the New Application Name dialog: adding, removing, renaming and
// moving entries, the limit and the duplicate message, and the Menu key after OK.
#include <QPushButton>
#include <QTest>

#include <optional>

#include "resources/preferences_dialogs.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/preferences_fixture.h"
#include "ui/dialogs/preferences/new_app_name_dlg.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;
using ui::CPrefsPropSheet;

ui::CExtentListBox& AppList(const CPrefsPropSheet& sheet) {
  return In<ui::CExtentListBox>(sheet.ApplicationsPage(), IDC_APP_LIST);
}

QPushButton& Button(const CPrefsPropSheet& sheet, int id) {
  return In<QPushButton>(sheet.ApplicationsPage(), id);
}

// Returns the texts as displayed, which can differ from the stored names: an entry stored as
// "&Notepad" is read here as "Notepad".
QStringList Items(const CPrefsPropSheet& sheet) {
  QStringList items;
  for (int i = 0; i < AppList(sheet).count(); ++i) {
    items << AppList(sheet).item(i)->text();
  }
  return items;
}

// Clicks the item at that row, as the user does; two items may show the same name.
void ClickRow(const CPrefsPropSheet& sheet, int row) {
  // The row must exist, because item() gives null outside the list. The selection is checked by
  // index, since a text comparison could not tell two equal names apart. A failed ASSERT ends this
  // helper only, and the caller carries on.
  ui::CExtentListBox& list = AppList(sheet);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
  ASSERT_EQ(list.Selection(), row);
}

// The states of UP, DN, Remove and Rename.
std::vector<bool> SelectionButtons(const CPrefsPropSheet& sheet) {
  return {Button(sheet, IDC_APP_UP).isEnabled(), Button(sheet, IDC_APP_DOWN).isEnabled(),
          Button(sheet, IDC_REMOVE_APP).isEnabled(), Button(sheet, IDC_RENAME_APP).isEnabled()};
}

// Parentheses give four equal elements; braces would be read as a list of the elements themselves.
const std::vector<bool> kButtonsOff(4, false);
const std::vector<bool> kButtonsOn(4, true);

// Renames through the dialog: a name typed over the old one and OK, or Cancel for nothing.
void Rename(const CPrefsPropSheet& sheet, std::optional<QString> newName, const QString& shownName = {}) {
  // The handler is registered before Rename is pressed at the end, because it has to act in the
  // dialog which that press opens.
  OnNext<ui::CNewAppNameDlg>([newName, shownName](ui::CNewAppNameDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "New Application Name");
    EXPECT_EQ(dialog.size(), ui::DialogUnits::ForScreen(dialog.screen()).ToPixels(186, 47));
    EXPECT_TRUE(In<QPushButton>(dialog, IDOK).isDefault());
    EXPECT_EQ(In<QPushButton>(dialog, IDCANCEL).text(), "Cancel");
    auto& field = In<QLineEdit>(dialog, IDC_NEW_APP_NAME);
    // A null shownName, the default, skips this check, whereas an empty but non-null string would
    // demand an empty field.
    if (!shownName.isNull()) {
      EXPECT_EQ(field.text(), shownName);
    }
    // No value means Cancel; an empty string is a real answer and goes on to rename the entry to
    // nothing.
    if (!newName) {
      ClickCancel(dialog);
      return;
    }
    // Emptied first, so the result does not depend on the old text or on what is selected in the
    // field.
    ClearField(field);
    Type(field, *newName);
    ClickOk(dialog);
  });
  Press(Button(sheet, IDC_RENAME_APP));
}

class ApplicationsPageTest : public PreferencesTest {
 protected:
  ApplicationsPageTest() { StorePictureNames(); }

  // Runs the sheet on its Applications tab; `act` works there, then OK is pressed.
  void OkOnApplications(std::function<void(CPrefsPropSheet&)> act) {
    // The checks inside `act` see the page while the sheet is still open; the store, the settings
    // and the menu are examined after this call, when OK has been pressed. An ASSERT failing in
    // `act` leaves `act` alone, so OK is still clicked.
    Preferences([act = std::move(act)](CPrefsPropSheet& sheet) {
      ShowTab(sheet, kApplicationsTab);
      act(sheet);
      ClickOk(sheet);
    });
  }

  std::vector<std::string> Messages() const { return messages_.Texts(); }

  // Item0/Path0 ... as StoredValues.
  static StoredValues MenuOf(const std::vector<std::pair<std::string, std::string>>& apps) {
    StoredValues values;
    for (std::size_t i = 0; i < apps.size(); ++i) {
      values["Item" + std::to_string(i)] = "sz:" + apps[i].first;
      values["Path" + std::to_string(i)] = "sz:" + apps[i].second;
    }
    return values;
  }
};

// A program chosen in the file picker, the name the list should show for it and the path that
// should be stored.
struct AddCase {
  const char* name;
  std::string picked;  // relative to the prefix when it does not start with "/"
  QString shown;
  std::string stored;
};

void PrintTo(const AddCase& row, std::ostream* out) {
  *out << row.name;
}

class AddProgramTest : public ApplicationsPageTest, public testing::WithParamInterface<AddCase> {};

TEST_P(AddProgramTest, APickedProgramIsNamedListedAndStored) {
  const std::string& picked = GetParam().picked;
  // The answer is queued before the window opens, ready for the picker that Add brings up.
  pickers.answers.push_back(
      QString::fromStdString(picked.starts_with('/') ? picked : (install_.Prefix() / picked).string()));
  OpenWindow();
  OkOnApplications([](CPrefsPropSheet& sheet) {
    Press(Button(sheet, IDC_ADD_APP));
    EXPECT_EQ(Items(sheet), QStringList({GetParam().shown}));
    // Adding does not select the new entry, so the four buttons that need a selection stay off.
    EXPECT_EQ(AppList(sheet).Selection(), -1);
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOff);
  });
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].title, "Select Application");
  EXPECT_EQ(pickers.asked[0].filters, QStringList({"Executable files (*.exe)", "All files (*)"}));
  EXPECT_EQ(Menu(), MenuOf({{GetParam().shown.toStdString(), GetParam().stored}}));
  const Settings& settings = View().GetSettings();
  ASSERT_EQ(settings.m_AppCount, 1);
  // Command ids follow the slot: slot 0 has 1325, slot 1 would have 1326, and the limit test below
  // finds 1344 in slot 19.
  EXPECT_EQ(settings.m_Apps[0].m_CommandId, 1325);
  EXPECT_EQ(AddOnMenuItems(), QStringList({"-", GetParam().shown}));
  EXPECT_TRUE(Messages().empty());
}

// A file under drive_c is stored with a C: path, and an .exe elsewhere with a Z: path. The ending
// is dropped from the name in either case of letters, so PANEL.EXE is shown as PANEL. Files
// without it keep their native path and full name, as "a.b" does.
INSTANTIATE_TEST_SUITE_P(
    Programs, AddProgramTest,
    testing::Values(AddCase{"WindowsProgramInThePrefix", "drive_c/Tools/notepad.exe", "notepad",
                            "C:\\Tools\\notepad.exe"},
                    AddCase{"WindowsProgramElsewhere", "/opt/fs/PANEL.EXE", "PANEL",
                            "Z:\\opt\\fs\\PANEL.EXE"},
                    AddCase{"NativeProgram", "/usr/bin/mousepad", "mousepad", "/usr/bin/mousepad"},
                    AddCase{"OtherFileKeepsItsWholeName", "/opt/tools/a.b", "a.b", "/opt/tools/a.b"}),
    [](const testing::TestParamInfo<AddCase>& row) { return row.param.name; });

TEST_F(ApplicationsPageTest, TheTwentyFirstEntryIsRefusedWithoutAskingUntilOneIsRemoved) {
  std::vector<std::pair<std::string, std::string>> apps;
  for (int i = 0; i < 20; ++i) {
    apps.push_back({"app" + std::to_string(i), "C:\\Apps\\app" + std::to_string(i) + ".exe"});
  }
  StoreApps(apps);
  // One answer is enough for two presses of Add: the first is refused before the picker opens and
  // leaves it unused for the second.
  pickers.answers.push_back("/usr/bin/mousepad");
  OpenWindow();
  OkOnApplications([this](CPrefsPropSheet& sheet) {
    Press(Button(sheet, IDC_ADD_APP));
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "You can only have 20 add-on applications in the Applications menu for now."}));
    EXPECT_TRUE(pickers.asked.empty());
    // Removing app0 brings the count from 20 to 19, so the next Add is accepted and fills the list
    // to 20 again.
    ClickRow(sheet, 0);
    Press(Button(sheet, IDC_REMOVE_APP));
    Press(Button(sheet, IDC_ADD_APP));
    EXPECT_EQ(AppList(sheet).count(), 20);
  });
  // The remaining entries close up by one slot, app1 taking slot 0, and the new program goes last.
  apps.erase(apps.begin());
  apps.push_back({"mousepad", "/usr/bin/mousepad"});
  EXPECT_EQ(Menu(), MenuOf(apps));
  EXPECT_EQ(View().GetSettings().m_Apps[19].m_CommandId, 1324 + 20);
}

// The picked file translates to the path already stored, C:\Tools\notepad.exe. The message uses
// the name made from the picked file, "notepad", although the list shows "Notepad".
TEST_F(ApplicationsPageTest, AProgramAlreadyListedIsRefusedAndNothingIsWritten) {
  StoreApps({{"Notepad", "C:\\Tools\\notepad.exe"}});
  pickers.answers.push_back(
      QString::fromStdString((install_.Prefix() / "drive_c/Tools/notepad.exe").string()));
  OpenWindow();
  // Read after the window has opened, so anything written while opening is not mistaken for a
  // change made by the sheet.
  const std::string storeBefore = ReadFile(StoreFile());
  OkOnApplications([](CPrefsPropSheet& sheet) {
    Press(Button(sheet, IDC_ADD_APP));
    EXPECT_EQ(Items(sheet), QStringList({"Notepad"}));
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"notepad already exists in the application list."}));
  EXPECT_EQ(ReadFile(StoreFile()), storeBefore);
  EXPECT_EQ(View().GetSettings().m_AppCount, 1);
}

// Clicks on the page, then OK: the list shown before OK and the Menu key after it. The store holds
// Tool (C:\one), Tool (C:\two) and Mid; with two entries of one name, the first in slot order is
// the one acted on, whichever item is selected.
struct Step {
  int row;  // the item clicked first, -1 for none
  // Any selection button may stand here; IDC_RENAME_APP is the one that also uses renameTo.
  int button;
  std::optional<QString> renameTo;  // for Rename: the name typed, nothing for Cancel
};

// `shown` is the list while the sheet is open and `stored` the Menu key after OK. They are
// separate because with equal names the list and the slots can change differently.
struct EditCase {
  const char* name;
  std::vector<Step> steps;
  QStringList shown;
  std::vector<std::pair<std::string, std::string>> stored;
};

void PrintTo(const EditCase& row, std::ostream* out) {
  *out << row.name;
}

// The two entries share a name and differ in their path, so the stored paths reveal which slot was
// acted on.
const std::pair<std::string, std::string> kToolOne{"Tool", "C:\\one\\Tool.exe"};
const std::pair<std::string, std::string> kToolTwo{"Tool", "C:\\two\\Tool.exe"};
const std::pair<std::string, std::string> kMid{"Mid", "C:\\Mid.exe"};

class ListEditTest : public ApplicationsPageTest, public testing::WithParamInterface<EditCase> {};

TEST_P(ListEditTest, TheMenuKeyHoldsTheSlotsAfterOk) {
  StoreApps({kToolOne, kToolTwo, kMid});
  OpenWindow();
  OkOnApplications([](CPrefsPropSheet& sheet) {
    EXPECT_EQ(Items(sheet), QStringList({"Tool", "Tool", "Mid"}));
    for (const Step& step : GetParam().steps) {
      // A row of -1 keeps the selection left by the step before, which tests that a moved entry
      // stays selected.
      if (step.row >= 0) {
        ClickRow(sheet, step.row);
      }
      // Rename opens a dialog that has to be answered, so it cannot be a plain press like the
      // others.
      if (step.button == IDC_RENAME_APP) {
        Rename(sheet, step.renameTo);
      } else {
        Press(Button(sheet, step.button));
      }
    }
    EXPECT_EQ(Items(sheet), GetParam().shown);
  });
  EXPECT_EQ(Menu(), MenuOf(GetParam().stored));
  EXPECT_TRUE(Messages().empty());
}

// Take DownSecondTool: row 1 is clicked, and the list swaps rows 1 and 2 into Tool, Mid, Tool. The
// slot is looked up by name and gives slot 0, which swaps with slot 1, so the key holds C:\two,
// C:\one, Mid. RemoveSecondTool likewise drops row 1 from the list and C:\one from the slots. Up
// on the first row and Down on the last change nothing.
INSTANTIATE_TEST_SUITE_P(
    Edits, ListEditTest,
    testing::Values(
        EditCase{"RemoveSecondTool", {{1, IDC_REMOVE_APP, {}}}, {"Tool", "Mid"}, {kToolTwo, kMid}},
        EditCase{"RenameSecondTool",
                 {{1, IDC_RENAME_APP, "Renamed"}},
                 {"Tool", "Renamed", "Mid"},
                 {{"Renamed", "C:\\one\\Tool.exe"}, kToolTwo, kMid}},
        // The first Tool is slot 0 already: only the list moves, so nothing is to be written.
        EditCase{"UpSecondTool", {{1, IDC_APP_UP, {}}}, {"Tool", "Tool", "Mid"}, {kToolOne, kToolTwo, kMid}},
        EditCase{
            "DownSecondTool", {{1, IDC_APP_DOWN, {}}}, {"Tool", "Mid", "Tool"}, {kToolTwo, kToolOne, kMid}},
        EditCase{"UpOnFirstAndDownOnLast",
                 {{0, IDC_APP_UP, {}}, {2, IDC_APP_DOWN, {}}},
                 {"Tool", "Tool", "Mid"},
                 {kToolOne, kToolTwo, kMid}},
        EditCase{"MidUpThenDown",
                 {{2, IDC_APP_UP, {}}, {-1, IDC_APP_DOWN, {}}},
                 {"Tool", "Tool", "Mid"},
                 {kToolOne, kToolTwo, kMid}},
        EditCase{"RenameCancelled",
                 {{2, IDC_RENAME_APP, std::nullopt}},
                 {"Tool", "Tool", "Mid"},
                 {kToolOne, kToolTwo, kMid}},
        EditCase{"RenameToNothing",
                 {{2, IDC_RENAME_APP, ""}},
                 {"Tool", "Tool", ""},
                 {kToolOne, kToolTwo, {"", "C:\\Mid.exe"}}}),
    [](const testing::TestParamInfo<EditCase>& row) { return row.param.name; });

TEST_F(ApplicationsPageTest, AMoveAndItsOppositeStillRewriteTheListAndAskForTheMenu) {
  StoreApps({kToolOne, kMid});
  OpenWindow();
  // Put into the store behind the window's back, after it has loaded its list. The entries end in
  // their starting order, so only the loss of this value can show that the key was written again.
  Store(kMenuKeyPath, "Stray", "left by an older version");
  OkOnApplications([](CPrefsPropSheet& sheet) {
    ClickRow(sheet, 1);
    // Mid goes from row 1 to 0 and back to 1. Unlike UpSecondTool above, slots really moved here,
    // and that is enough for OK to write although the outcome is the same.
    Press(Button(sheet, IDC_APP_UP));
    Press(Button(sheet, IDC_APP_DOWN));
  });
  // The key was replaced: the stray value went with it.
  EXPECT_EQ(Menu(), MenuOf({kToolOne, kMid}));
  // The menu is given the stored names, after its separator.
  EXPECT_EQ(AddOnMenuItems(),
            QStringList({"-", QString::fromStdString(kToolOne.first), QString::fromStdString(kMid.first)}));
}

TEST_F(ApplicationsPageTest, RemovingEveryEntryDeletesTheMenuKey) {
  StoreApps({kToolOne, kMid});
  OpenWindow();
  OkOnApplications([](CPrefsPropSheet& sheet) {
    for (int i = 0; i < 2; ++i) {
      // Row 0 is clicked both times: the second entry moves up when the first goes, and Remove
      // leaves nothing selected.
      ClickRow(sheet, 0);
      Press(Button(sheet, IDC_REMOVE_APP));
    }
    EXPECT_TRUE(Items(sheet).isEmpty());
  });
  // An empty list removes the key itself instead of leaving it without values.
  EXPECT_FALSE(StoreHasKey(StoreFile(), kMenuKeyPath));
  EXPECT_EQ(View().GetSettings().m_AppCount, 0);
  // The rebuilt menu has its separator and no entry.
  EXPECT_EQ(AddOnMenuItems(), QStringList({"-"}));
}

// One continuous session in which the steps depend on each other: Mid is moved to the top and
// removed, so from then on Tool is the only entry.
TEST_F(ApplicationsPageTest, TheSelectionButtonsFollowTheSelection) {
  StoreApps({kToolOne, kMid});
  OpenWindow();
  OkOnApplications([this](CPrefsPropSheet& sheet) {
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOff);
    EXPECT_TRUE(Button(sheet, IDC_ADD_APP).isEnabled());
    ClickRow(sheet, 1);
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOn);
    Press(Button(sheet, IDC_APP_UP));
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOn);
    EXPECT_EQ(AppList(sheet).Selection(), 0);
    Press(Button(sheet, IDC_REMOVE_APP));
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOn) << "Remove leaves the buttons on";
    EXPECT_EQ(AppList(sheet).Selection(), -1);
    // Nothing is selected now, but the buttons are still on. Remove and Rename each answer with
    // the error message, no name dialog appears, and the buttons are off afterwards.
    Press(Button(sheet, IDC_REMOVE_APP));
    Press(Button(sheet, IDC_RENAME_APP));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"App list selection error", "App list selection error"}));
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOff);
    ClickRow(sheet, 0);
    // Cancels, after checking that the field offers the entry's current name.
    Rename(sheet, std::nullopt, "Tool");
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOn) << "a cancelled Rename keeps the entry selected";
    EXPECT_EQ(AppList(sheet).Selection(), 0);
    // Leaving the tab and coming back shows the list again with the buttons off.
    ClickRow(sheet, 0);
    ShowTab(sheet, kGeneralTab);
    ShowTab(sheet, kApplicationsTab);
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOff);
    EXPECT_EQ(Items(sheet), QStringList({"Tool"}));
  });
  // The refused presses and the cancelled Rename left no trace: just the removal of Mid is stored.
  EXPECT_EQ(Menu(), MenuOf({kToolOne}));
}

// A single "&" marks a menu shortcut and is hidden in the list, while "&&" stands for one visible
// "&". The rename dialog, the store and the menu entries work with the raw text.
TEST_F(ApplicationsPageTest, TheListShowsNamesAsTheMenuDoesAndRenameKeepsTheEntrySelected) {
  StoreApps({{"&Notepad", "C:\\Windows\\Notepad.exe"}, {"Fish && Chips", "C:\\Fish.exe"}, kMid});
  OpenWindow();
  OkOnApplications([this](CPrefsPropSheet& sheet) {
    EXPECT_EQ(Items(sheet), QStringList({"Notepad", "Fish & Chips", "Mid"}));
    ClickRow(sheet, 1);
    Rename(sheet, QString("F&ish"), "Fish && Chips");
    EXPECT_EQ(Items(sheet), QStringList({"Notepad", "Fish", "Mid"}));
    EXPECT_EQ(AppList(sheet).Selection(), 1);
    EXPECT_EQ(SelectionButtons(sheet), kButtonsOn);
    // Pressed without another click, so it also proves that the renamed entry can still be found
    // and moved.
    Press(Button(sheet, IDC_APP_UP));
    EXPECT_EQ(Items(sheet), QStringList({"Fish", "Notepad", "Mid"}));
  });
  EXPECT_EQ(Menu(), MenuOf({{"F&ish", "C:\\Fish.exe"}, {"&Notepad", "C:\\Windows\\Notepad.exe"}, kMid}));
  EXPECT_EQ(AddOnMenuItems(), QStringList({"-", "F&ish", "&Notepad", "Mid"}));
}

TEST_F(ApplicationsPageTest, ThePageShowsItsTemplateWithTheArrowPictures) {
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kApplicationsTab);
    const QWidget& page = sheet.ApplicationsPage();
    EXPECT_EQ(page.size(), ui::DialogUnits::ForScreen(page.screen()).ToPixels(271, 154));
    EXPECT_EQ(Button(sheet, IDC_ADD_APP).text(), "Add");
    EXPECT_EQ(Button(sheet, IDC_REMOVE_APP).text(), "Remove");
    EXPECT_EQ(Button(sheet, IDC_RENAME_APP).text(), "Rename");
    EXPECT_EQ(AppList(sheet).accessibleName(), "Applications");
    for (const auto& [id, picture] : std::vector<std::pair<int, const char*>>{
             {IDC_APP_UP, ":/pictures/arrow_up.bmp"}, {IDC_APP_DOWN, ":/pictures/arrow_down.bmp"}}) {
      const QPushButton& arrow = Button(sheet, id);
      const QImage image(picture);
      // An image that failed to load has size 0 by 0, so this also catches a missing resource.
      EXPECT_EQ(image.size(), QSize(15, 60));
      EXPECT_LE(image.colorCount(), 16);
      EXPECT_EQ(arrow.iconSize(), QSize(15, 60));
      EXPECT_FALSE(arrow.icon().isNull());
      // The arrow buttons are recognised by picture alone, so they need a name for assistive
      // tools.
      EXPECT_FALSE(arrow.accessibleName().isEmpty());
    }
    // The arrows differ: one is the other upside down.
    const QImage up(":/pictures/arrow_up.bmp");
    // Rules out a picture that looks the same upside down, for which the next check would prove
    // nothing.
    EXPECT_NE(up, QImage(":/pictures/arrow_down.bmp"));
    // The arguments are horizontal, then vertical, so this flips top to bottom. Both images are
    // converted to RGB32 so that colours are compared and not palette indexes.
    EXPECT_EQ(up.mirrored(false, true).convertToFormat(QImage::Format_RGB32),
              QImage(":/pictures/arrow_down.bmp").convertToFormat(QImage::Format_RGB32));
    ClickCancel(sheet);
  });
}

}  // namespace
}  // namespace avimor::test
