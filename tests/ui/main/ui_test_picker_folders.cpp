// Where the window's file dialogs open: Install in the download folder or the one last used, the
// Preferences pickers at the folder of the value they replace (inside the prefix), Other Prefix
// at home; and the editor's picker showing the programs of this machine for a native editor.
#include <QPushButton>

#include "resources/preferences_dialogs.h"
#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"
#include "tests/ui_support/preferences_fixture.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;
using ui::CPrefsPropSheet;

// Each test writes the settings and folders it needs, queues what the file picker is to answer,
// opens the window and presses one button or menu command. The picker shows no dialog: it takes
// its answers from `pickers.answers` and records each request in `pickers.asked`, where the tests
// read the start folder and filters. Settings and answers are in place before the window action
// that uses them. HOME points into the test's own folder, so the real home folder plays no part.
class PickerFoldersTest : public PreferencesTest {
 protected:
  PickerFoldersTest() {
    // From here the window's pickers go to the recording object.
    pickers_ = &pickers;
    fs::create_directories(Home());
  }
  fs::path Home() const { return dir_ / "home"; }
  // Symbolic links are resolved, so expected folders compare equal to resolved ones. fs::canonical
  // throws on a missing path, so drive_c has to exist by the time this is called.
  fs::path DriveC() const { return fs::canonical(install_.Prefix() / "drive_c"); }
  QString Host(const fs::path& folder) const { return QString::fromStdString(folder.string()); }
  // Presses a button of the sheet's page `tab` with the picker answering "cancelled".
  void Browse(int tab, int button) {
    // The answer is queued first because the button press inside the sheet uses it up; an empty
    // string stands for Cancel.
    pickers.answers.push_back("");
    Preferences([tab, button](CPrefsPropSheet& sheet) {
      ShowTab(sheet, tab);
      // The casts give the three page classes one common type, which the conditional operator
      // needs. A tab that is neither General nor Archives falls through to Applications.
      QWidget& page = tab == kGeneralTab    ? static_cast<QWidget&>(sheet.GeneralPage())
                      : tab == kArchivesTab ? static_cast<QWidget&>(sheet.ArchivesPage())
                                            : static_cast<QWidget&>(sheet.ApplicationsPage());
      Press(In<QPushButton>(page, button));
      ClickCancel(sheet);
    });
  }

  // Home() needs only dir_ from the base class, so it works in this initializer, and HOME is set
  // before the constructor body runs.
  ScopedEnv home_{"HOME", Home().string()};
};

TEST_F(PickerFoldersTest, TheEditorsPickerOpensAtTheEditorsFolderInThePrefix) {
  StorePictureNames();
  fs::create_directories(install_.Prefix() / "drive_c" / "windows");
  // The value says "Windows" but the folder on disk is "windows": the start folder expected below
  // has the spelling on disk, so the lookup must ignore case.
  Store(kPrefsKeyPath, "Editor", "C:\\Windows\\Notepad.exe");
  OpenWindow();
  Browse(kGeneralTab, IDC_BROWSE_EDITOR);
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].startFolder, Host(DriveC() / "windows"));
  EXPECT_EQ(pickers.asked[0].filters, QStringList({"Executable files (*.exe)", "All files (*)"}));
}

TEST_F(PickerFoldersTest, ANativeEditorsPickerOpensAtItsFolderShowingEveryProgram) {
  StorePictureNames();
  // Only the parent is made canonical, because "tools" does not exist until the script is written.
  const fs::path tools = fs::canonical(dir_.path()) / "tools";
  WriteScript(tools / "gedit", "exit 0\n");
  Store(kPrefsKeyPath, "Editor", (tools / "gedit").string());
  OpenWindow();
  Browse(kGeneralTab, IDC_BROWSE_EDITOR);
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].startFolder, Host(tools));
  // The same two filters as for a Windows editor, in reverse order: the first is the one
  // preselected, and a native program such as gedit has no .exe ending.
  EXPECT_EQ(pickers.asked[0].filters, QStringList({"All files (*)", "Executable files (*.exe)"}));
}

TEST_F(PickerFoldersTest, AnArchiveFoldersPickerOpensAtThatFolder) {
  StorePictureNames();
  OpenWindow();
  Browse(kArchivesTab, IDC_BROWSE_CFS);
  ASSERT_EQ(pickers.asked.size(), 1u);
  const fs::path archives = DriveC() / "Program Files" / "Avimor" / "AircraftCFS";
  // Shows that the expected folder really exists, so the picker had no reason to fall back to a
  // parent.
  ASSERT_TRUE(fs::is_directory(archives));
  EXPECT_EQ(pickers.asked[0].startFolder, Host(archives));
}

TEST_F(PickerFoldersTest, AnApplicationsPickerOpensInTheProgramFilesOfThePrefix) {
  StorePictureNames();
  OpenWindow();
  Browse(kApplicationsTab, IDC_ADD_APP);
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].startFolder, Host(DriveC() / "Program Files"));
}

TEST_F(PickerFoldersTest, OtherPrefixOpensAtHome) {
  pickers.answers.push_back("");
  OpenWindow();
  Activate(ID_FILE_PREFIX_OTHER);
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].startFolder, Host(Home()));
}

TEST_F(PickerFoldersTest, InstallOpensInTheDownloadFolderThenWhereTheLastDownloadWas) {
  // The desktop's own name for the download folder, as xdg-user-dirs writes it.
  fs::create_directories(Home() / "Fetched");
  WriteFile(install_.ConfigHome() / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
  const fs::path elsewhere = dir_ / "usb";
  fs::create_directories(elsewhere);
  // Cancel, then a file in "usb", then Cancel. The first Cancel leaves the second request at the
  // download folder; the choice moves the third to "usb", although missing.zip itself does not
  // exist.
  pickers.answers = {"", Host(elsewhere / "missing.zip"), ""};
  OpenWindow();
  Activate(ID_FILE_INSTALL);
  Activate(ID_FILE_INSTALL);
  Activate(ID_FILE_INSTALL);
  ASSERT_EQ(pickers.asked.size(), 3u);
  EXPECT_EQ(pickers.asked[0].title, "Install Aircraft");
  EXPECT_EQ(pickers.asked[0].startFolder, Host(Home() / "Fetched"));
  EXPECT_EQ(pickers.asked[1].startFolder, Host(Home() / "Fetched"));
  EXPECT_EQ(pickers.asked[2].startFolder, Host(elsewhere));
}

// This test writes no user-dirs.dirs and creates no download folder under HOME, which leaves home
// as the start.
TEST_F(PickerFoldersTest, InstallOpensAtHomeWithoutADownloadFolder) {
  pickers.answers = {""};
  OpenWindow();
  Activate(ID_FILE_INSTALL);
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].startFolder, Host(Home()));
}

}  // namespace
}  // namespace avimor::test
