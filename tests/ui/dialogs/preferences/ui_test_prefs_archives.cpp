// The Archives page: the installed simulators' folder fields, the trailing backslash, host folders
// in Windows form, and what OK does to the store, the disk and the mothballed list.
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <tuple>

#include "core/preferences/preferences_command.h"
#include "resources/preferences_dialogs.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/preferences_fixture.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;
using ui::CPrefsPropSheet;

QLineEdit& Field(const CPrefsPropSheet& sheet, int id) {
  return In<QLineEdit>(sheet.ArchivesPage(), id);
}

QPushButton& Browse(const CPrefsPropSheet& sheet, int id) {
  return In<QPushButton>(sheet.ArchivesPage(), id);
}

struct SimControls {
  SimId sim;
  int field;
  int browse;
  const char* group;
};

const std::vector<SimControls> kSimControls = {
    {SimId::FS98, IDC_ARCHIVE_FS98, IDC_BROWSE_FS98, "FS98 Aircraft Archive"},
    {SimId::CFS, IDC_ARCHIVE_CFS, IDC_BROWSE_CFS, "CFS Aircraft Archive"},
    {SimId::FS2K, IDC_ARCHIVE_FS2K, IDC_BROWSE_FS2K, "FS2K Aircraft Archive"},
    {SimId::CFS2, IDC_ARCHIVE_CFS2, IDC_BROWSE_CFS2, "CFS2 Aircraft Archive"},
    {SimId::FS2002, IDC_ARCHIVE_FS2002, IDC_BROWSE_FS2002, "FS2002 Aircraft Archive"},
    {SimId::FS2004, IDC_ARCHIVE_FS2004, IDC_BROWSE_FS2004, "FS2004 Aircraft Archive"},
    {SimId::FSX, IDC_ARCHIVE_FSX, IDC_BROWSE_FSX, "FSX Aircraft Archive"},
};

class ArchivesPageTest : public PreferencesTest {
 protected:
  ArchivesPageTest() { StorePictureNames(); }

  // "<prefix>" and "<root>" in a test's text stand for the prefix and the test's own folder.
  std::string Expand(std::string text) const {
    for (const auto& [mark, folder] : {std::pair<std::string, fs::path>{"<prefix>", install_.Prefix()},
                                       std::pair<std::string, fs::path>{"<root>", install_.Root()}}) {
      if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), folder.string());
      }
    }
    return text;
  }

  // The folder as Avimor names it on this machine: Z: followed by the host path.
  std::string OnZ(const fs::path& host) const {
    std::string windows = "Z:" + host.string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
  }
};

TEST_F(ArchivesPageTest, OnlyTheInstalledSimulatorsFieldsAreEnabledAndFilled) {
  OpenWindow();
  const Settings settings = View().GetSettings();
  Preferences([&settings](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    const QWidget& page = sheet.ArchivesPage();
    // Seven rows of 31 units below a margin of 4, and 5 below the last.
    EXPECT_EQ(page.size(), ui::DialogUnits::ForScreen(page.screen()).ToPixels(271, 226));
    QStringList groups;
    for (const QGroupBox* group : page.findChildren<QGroupBox*>()) {
      groups << group->title();
    }
    QStringList expectedGroups;
    for (const SimControls& row : kSimControls) {
      expectedGroups << row.group;
      const bool installed = settings.Installed(row.sim);
      EXPECT_EQ(Field(sheet, row.field).isEnabled(), installed) << row.group;
      EXPECT_EQ(Browse(sheet, row.browse).isEnabled(), installed) << row.group;
      EXPECT_EQ(Field(sheet, row.field).text().toStdString(), settings.Sim(row.sim).m_ArchiveFolder)
          << row.group;
      EXPECT_EQ(Field(sheet, row.field).text().isEmpty(), !installed) << row.group;
      EXPECT_EQ(Browse(sheet, row.browse).text(), "Browse");
      EXPECT_EQ(Field(sheet, row.field).accessibleName(), row.group);
      EXPECT_EQ(Browse(sheet, row.browse).accessibleDescription(), row.group);
    }
    EXPECT_EQ(groups, expectedGroups);
    ClickCancel(sheet);
  });
}

// FS2004 and FSX installed: their rows are enabled and hold their default folders beside the others.
TEST_F(ArchivesPageTest, TheLaterSimulatorsRowsAreEnabledOnceInstalled) {
  install_.InstallSim(SimId::FS2004);
  install_.InstallSim(SimId::FSX);
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    for (const auto& [field, browse, folder] :
         {std::tuple{IDC_ARCHIVE_FS2004, IDC_BROWSE_FS2004, "AircraftFS2004"},
          std::tuple{IDC_ARCHIVE_FSX, IDC_BROWSE_FSX, "AircraftFSX"}}) {
      EXPECT_TRUE(Field(sheet, field).isEnabled()) << folder;
      EXPECT_TRUE(Browse(sheet, browse).isEnabled()) << folder;
      EXPECT_EQ(Field(sheet, field).text(), QString("C:\\Program Files\\Avimor\\") + folder + "\\");
    }
    ClickCancel(sheet);
  });
  EXPECT_TRUE(fs::is_directory(install_.ArchiveFolder(SimId::FSX)));
}

struct TypedCase {
  const char* name;
  std::string typed;  // into the CFS field, after clearing it; "<prefix>" and "<root>" expand
  std::string kept;   // shown after the page is left and stored by OK
  bool okOnThePage;   // OK pressed while the Archives page is the active one
};

void PrintTo(const TypedCase& row, std::ostream* out) {
  *out << row.name;
}

class TypedFolderTest : public ArchivesPageTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedFolderTest, ALeftFieldEndsInOneBackslashAndIsStoredSo) {
  OpenWindow();
  const std::string kept = Expand(GetParam().kept);
  Preferences([this, &kept](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    ClearField(Field(sheet, IDC_ARCHIVE_CFS));
    Type(Field(sheet, IDC_ARCHIVE_CFS), QString::fromStdString(Expand(GetParam().typed)));
    if (!GetParam().okOnThePage) {
      ShowTab(sheet, kGeneralTab);
      ShowTab(sheet, kArchivesTab);
      EXPECT_EQ(Field(sheet, IDC_ARCHIVE_CFS).text().toStdString(), kept);
    }
    ClickOk(sheet);
  });
  EXPECT_EQ(Prefs(), (StoredValues{{"AcftPic", "sz:aircraft"},
                                   {"PanelPic", "sz:panel"},
                                   {"Aircraft Archive CFS", "sz:" + kept}}));
  EXPECT_EQ(View().GetSettings().Sim(SimId::CFS).m_ArchiveFolder, kept);
  EXPECT_EQ(Entries(Mothballed()), QStringList({"DHC2 Beaver"})) << "CFS is not the current simulator";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedFolderTest,
    testing::Values(TypedCase{"BackslashAdded", "D:\\Archive", "D:\\Archive\\", false},
                    TypedCase{"BackslashAddedOnOk", "D:\\Archive", "D:\\Archive\\", true},
                    TypedCase{"BackslashKept", "D:\\Archive\\", "D:\\Archive\\", false},
                    TypedCase{"ClearedBecomesOneBackslash", "", "\\", false},
                    TypedCase{"HostFolderInThePrefix", "<prefix>/drive_c/Parked", "C:\\Parked\\", false}),
    [](const testing::TestParamInfo<TypedCase>& row) { return row.param.name; });

TEST_F(ArchivesPageTest, AHostFolderOutsideThePrefixIsTypedAndStoredOnZ) {
  const fs::path elsewhere = install_.Root() / "elsewhere";
  OpenWindow();
  Preferences([&elsewhere](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    ClearField(Field(sheet, IDC_ARCHIVE_CFS));
    Type(Field(sheet, IDC_ARCHIVE_CFS), QString::fromStdString(elsewhere.string()));
    ClickOk(sheet);
  });
  EXPECT_EQ(Prefs().at("Aircraft Archive CFS"), "sz:" + OnZ(elsewhere) + "\\");
  EXPECT_TRUE(fs::is_directory(elsewhere));
}

struct BrowseCase {
  const char* name;
  std::string picked;  // "" for a cancelled picker; "<prefix>" and "<root>" expand
  std::string shown;   // in the field after the picker, before the page is left
};

void PrintTo(const BrowseCase& row, std::ostream* out) {
  *out << row.name;
}

class BrowseFolderTest : public ArchivesPageTest, public testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseFolderTest, APickedFolderComesBackInWindowsForm) {
  pickers.answers.push_back(QString::fromStdString(Expand(GetParam().picked)));
  OpenWindow();
  const std::string before = View().GetSettings().Sim(SimId::CFS).m_ArchiveFolder;
  const std::string shown = GetParam().picked.empty() ? before : Expand(GetParam().shown);
  Preferences([&shown](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    Press(Browse(sheet, IDC_BROWSE_CFS));
    EXPECT_EQ(Field(sheet, IDC_ARCHIVE_CFS).text().toStdString(), shown);
    ClickOk(sheet);
  });
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked[0].title, "Select CFS Aircraft Archive Folder");
  const StoredValues prefs = Prefs();
  if (GetParam().picked.empty()) {
    EXPECT_EQ(prefs.count("Aircraft Archive CFS"), 0u) << "a cancelled picker changes nothing";
    return;
  }
  const std::string stored = shown.ends_with('\\') ? shown : shown + "\\";
  EXPECT_EQ(prefs.at("Aircraft Archive CFS"), "sz:" + stored);
  EXPECT_EQ(View().GetSettings().Sim(SimId::CFS).m_ArchiveFolder, stored);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BrowseFolderTest,
    testing::Values(BrowseCase{"FolderInThePrefix", "<prefix>/drive_c/Parked", "C:\\Parked"},
                    BrowseCase{"DriveRoot", "<prefix>/drive_c", "C:\\"}, BrowseCase{"Cancelled", "", ""}),
    [](const testing::TestParamInfo<BrowseCase>& row) { return row.param.name; });

TEST_F(ArchivesPageTest, AFolderBrowsedOutsideThePrefixIsOnZ) {
  const fs::path elsewhere = install_.Root() / "picked";
  fs::create_directories(elsewhere);
  pickers.answers.push_back(QString::fromStdString(elsewhere.string()));
  OpenWindow();
  Preferences([this, &elsewhere](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    Press(Browse(sheet, IDC_BROWSE_FS2002));
    EXPECT_EQ(Field(sheet, IDC_ARCHIVE_FS2002).text().toStdString(), OnZ(elsewhere));
    ClickOk(sheet);
  });
  EXPECT_EQ(Prefs().at("Aircraft Archive FS2002"), "sz:" + OnZ(elsewhere) + "\\");
  EXPECT_TRUE(Entries(Mothballed()).isEmpty()) << "the current simulator's list is read from the new folder";
}

TEST_F(ArchivesPageTest, TheCurrentSimulatorsNewFolderIsListedAndTheOldArchivesStay) {
  OpenWindow();
  ASSERT_EQ(Entries(Mothballed()), QStringList({"DHC2 Beaver"}));
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    ClearField(Field(sheet, IDC_ARCHIVE_FS2002));
    Type(Field(sheet, IDC_ARCHIVE_FS2002), "C:\\New Archive\\FS2002");
    ClickOk(sheet);
  });
  EXPECT_TRUE(Entries(Mothballed()).isEmpty());
  EXPECT_TRUE(fs::is_directory(install_.Prefix() / "drive_c" / "New Archive" / "FS2002"));
  EXPECT_TRUE(fs::exists(install_.ArchiveFolder(SimId::FS2002) / "Beaver.zip"));
  EXPECT_EQ(View().GetSettings().m_Cur.m_ArchiveFolder, "C:\\New Archive\\FS2002\\");
  EXPECT_EQ(Prefs().at("Aircraft Archive FS2002"), "sz:C:\\New Archive\\FS2002\\");
}

TEST_F(ArchivesPageTest, AnotherSimulatorsFolderIsCreatedAndStoredButTheListIsNotReadAgain) {
  OpenWindow();
  // An archive that appears after the list was read shows only when the list is read again.
  install_.AddArchive(SimId::FS2002, "Mooney", {{"Mooney Bravo", ""}});
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    ClearField(Field(sheet, IDC_ARCHIVE_CFS));
    Type(Field(sheet, IDC_ARCHIVE_CFS), "C:\\Parked\\CFS");
    ClickOk(sheet);
  });
  EXPECT_TRUE(fs::is_directory(install_.Prefix() / "drive_c" / "Parked" / "CFS"));
  EXPECT_EQ(Prefs().at("Aircraft Archive CFS"), "sz:C:\\Parked\\CFS\\");
  EXPECT_EQ(Prefs().count("Aircraft Archive FS2002"), 0u);
  EXPECT_EQ(Entries(Mothballed()), QStringList({"DHC2 Beaver"}));
}

TEST_F(ArchivesPageTest, TypingAndRestoringTheCurrentFolderStillStoresItAndReadsTheListAgain) {
  OpenWindow();
  install_.AddArchive(SimId::FS2002, "Mooney", {{"Mooney Bravo", ""}});
  const std::string folder = View().GetSettings().m_Cur.m_ArchiveFolder;
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    Type(Field(sheet, IDC_ARCHIVE_FS2002), "x");
    QTest::keyClick(&Field(sheet, IDC_ARCHIVE_FS2002), Qt::Key_Backspace);
    ClickOk(sheet);
  });
  EXPECT_EQ(Prefs(), (StoredValues{{"AcftPic", "sz:aircraft"},
                                   {"PanelPic", "sz:panel"},
                                   {"Aircraft Archive FS2002", "sz:" + folder}}));
  EXPECT_EQ(Entries(Mothballed()), QStringList({"DHC2 Beaver", "Mooney Bravo"}));
}

// A store that cannot be written (a file stands where its folder should be, as a full disk or a
// read-only settings folder would refuse it): OK says so, naming the file, and the window goes on
// with the new folder until Avimor ends.
TEST_F(ArchivesPageTest, AFolderTheStoreCannotTakeIsShownAndStillUsed) {
  OpenWindow();
  fs::remove_all(StoreFile().parent_path());
  WriteFile(StoreFile().parent_path(), "a file where the settings folder should be");
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    ClearField(Field(sheet, IDC_ARCHIVE_FS2002));
    Type(Field(sheet, IDC_ARCHIVE_FS2002), "C:\\New Archive");
    ClickOk(sheet);
  });
  EXPECT_EQ(messages_.shown, (std::vector<ShownMessage>{{PreferencesNotSavedText(StoreFile()), "Avimor"}}));
  EXPECT_EQ(View().GetSettings().m_Cur.m_ArchiveFolder, "C:\\New Archive\\");
}

TEST_F(ArchivesPageTest, ShowingAndLeavingThePageWritesNoFolder) {
  OpenWindow();
  Preferences([](CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    ShowTab(sheet, kApplicationsTab);
    ShowTab(sheet, kArchivesTab);
    ClickOk(sheet);
  });
  EXPECT_EQ(Prefs(), (StoredValues{{"AcftPic", "sz:aircraft"}, {"PanelPic", "sz:panel"}}));
}

}  // namespace
}  // namespace avimor::test
