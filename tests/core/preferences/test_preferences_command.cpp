/*
 * Takes the preferences pages through a full round: CopyInPreferences fills them from the
 * settings, a test edits them, and ApplyPreferences writes the changes to the store and back into
 * the settings. Change flags, not a comparison of values, decide what is written, apart from
 * defaulted picture names. PickEditor and ClickShutdown raise their own flags; tests that set a
 * value more directly raise the flag by hand. Results are read from the store file, the settings,
 * the returned outcome and the list of mothballed aircraft, which is rebuilt when the current
 * simulator's archive folder changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/lists/sorted_list.h"
#include "core/preferences/preferences_command.h"
#include "core/settings/settings_store.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/store_file.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::StoredValues;

// Settings as a load leaves them: FS2002 (current) and CFS installed with their archive folders,
// two applications, an editor; the store file does not exist yet.
class PreferencesCommandTest : public test::CatalogueWorkspace, public testing::Test {
 protected:
  PreferencesCommandTest() : userFile_(dir / "config" / "user.reg"), user_(userFile_), registry_(user_) {
    settings.m_Installed[Index(SimId::FS2002)] = true;
    settings.m_Installed[Index(SimId::CFS)] = true;
    // The two folders differ, so a mix-up between simulators shows in the results.
    settings.Sim(SimId::FS2002).m_ArchiveFolder = "C:\\Archives\\";
    settings.Sim(SimId::CFS).m_ArchiveFolder = "C:\\CfsArchives\\";
    settings.m_CurrentSim = SimId::FS2002;
    settings.m_Editor = "C:\\Windows\\Notepad.exe";
    settings.m_AcftPic = "aircraft";
    settings.m_PanelPic = "panel";
    settings.m_AppCount = 2;
    // One entry is a Windows program and the other a native path, so both forms go through the
    // pages and the store.
    settings.m_Apps[0] = {"notepad", "C:\\Tools\\notepad.exe", 1324};
    settings.m_Apps[1] = {"mousepad", "/usr/bin/mousepad", 1325};
    // A marker that no test puts into an archive: if it is still listed after an OK, the list was
    // not rebuilt.
    mothballed_.Add("Stale Title");
  }

  // Applies the pages as they stand. It does not copy the settings in first, so a test has to call
  // CopyInPreferences before it.
  PreferencesOutcome Ok() { return ApplyPreferences(pages_, workspace, registry_, mothballed_); }
  // Reads the file from disk instead of asking registry_, so the checks cover what was really
  // written. A missing file or key reads as an empty set of values.
  StoredValues Prefs() const { return test::ReadStoredKey(userFile_, kPrefsKey); }
  StoredValues Menu() const { return test::ReadStoredKey(userFile_, kMenuKey); }

  // The path initializes user_, and user_ initializes registry_, so these three members have to
  // stay in this order.
  fs::path userFile_;
  platform::UserRegistry user_;
  SettingsRegistry registry_;
  SortedList mothballed_;
  PreferencesPages pages_;
};

TEST_F(PreferencesCommandTest, CopyInTakesEveryPageValueFromTheSettings) {
  // Set to true because the fixture leaves it false, and a copy that skipped it would otherwise go
  // unnoticed.
  settings.m_ShutdownStatus = true;
  CopyInPreferences(settings, pages_);
  EXPECT_EQ(pages_.general.m_Editor, "C:\\Windows\\Notepad.exe");
  EXPECT_EQ(pages_.general.m_AcftPic, "aircraft");
  EXPECT_EQ(pages_.general.m_PanelPic, "panel");
  EXPECT_TRUE(pages_.general.m_ShutdownStatus);
  ASSERT_EQ(pages_.apps.GetAppCount(), 2);
  EXPECT_EQ(pages_.apps.GetAppName(1), "mousepad");
  EXPECT_EQ(pages_.apps.GetAppPath(1), "/usr/bin/mousepad");
  EXPECT_EQ(pages_.apps.GetAppCommandId(1), 1325);
  EXPECT_EQ(pages_.archives.m_Installed, settings.m_Installed);
  EXPECT_EQ(pages_.archives.GetArchiveFolder(SimId::CFS), "C:\\CfsArchives\\");
  // A simulator without a folder gives an empty text here, not the lone backslash that reading an
  // empty field would produce.
  EXPECT_EQ(pages_.archives.GetArchiveFolder(SimId::FS98), "");
  // Copying in must leave the flags down, or the next OK would write values that nobody touched.
  EXPECT_FALSE(pages_.general.m_EditorChanged || pages_.general.m_AcftPicChanged ||
               pages_.general.m_PanelPicChanged || pages_.general.m_ShutdownChanged || pages_.apps.m_Changed);
  EXPECT_EQ(pages_.archives.m_Changed, (std::array<bool, kSimCount>{}));
}

// One OK after some edits on the pages: what the Prefs key holds afterwards, and the record.
struct GeneralCase {
  const char* name;
  // Goes into m_PicNamesDefaulted before the edit. When it is true, OK writes both picture names
  // even if no page was changed.
  bool defaulted;
  std::function<void(PreferencesPages&)> edit;
  // The whole Prefs key is compared with this, so a value written without need fails the row just
  // as a missing one does.
  StoredValues prefs;
  std::string editor;
  std::string acftPic;
  bool shutdown;
};

void PrintTo(const GeneralCase& row, std::ostream* out) {
  *out << row.name;
}

class GeneralOkTest : public PreferencesCommandTest, public testing::WithParamInterface<GeneralCase> {};

TEST_P(GeneralOkTest, WritesExactlyTheChangedValues) {
  settings.m_PicNamesDefaulted = GetParam().defaulted;
  CopyInPreferences(settings, pages_);
  GetParam().edit(pages_);
  const PreferencesOutcome outcome = Ok();
  EXPECT_EQ(Prefs(), GetParam().prefs);
  // No row touches the applications, so the Menu key must not appear.
  EXPECT_FALSE(test::StoreHasKey(userFile_, kMenuKey));
  EXPECT_EQ(settings.m_Editor, GetParam().editor);
  EXPECT_EQ(settings.m_AcftPic, GetParam().acftPic);
  EXPECT_EQ(settings.m_ShutdownStatus, GetParam().shutdown);
  EXPECT_EQ(settings.m_PicNamesDefaulted, GetParam().defaulted) << "the flag is never cleared";
  EXPECT_FALSE(outcome.appListChanged);
  EXPECT_EQ(mothballed_.Count(), 1) << "no archive folder changed";
}

// The rows keep flag and value apart. EditorTypedAndRestored raises the flag without changing the
// text and still gets a write; EditedValueWithoutFlagIsNotWritten changes the text without the
// flag, and neither the store nor the settings take it.
INSTANTIATE_TEST_SUITE_P(
    Pages, GeneralOkTest,
    testing::Values(
        GeneralCase{
            "NoChange", false, [](PreferencesPages&) {}, {}, "C:\\Windows\\Notepad.exe", "aircraft", false},
        GeneralCase{"NoChangeWithDefaultedNames",
                    true,
                    [](PreferencesPages&) {},
                    {{"AcftPic", "sz:aircraft"}, {"PanelPic", "sz:panel"}},
                    "C:\\Windows\\Notepad.exe",
                    "aircraft",
                    false},
        GeneralCase{"EditorTypedAndRestored",
                    false,
                    [](PreferencesPages& p) { p.general.m_EditorChanged = true; },
                    {{"Editor", "sz:C:\\Windows\\Notepad.exe"}},
                    "C:\\Windows\\Notepad.exe",
                    "aircraft",
                    false},
        GeneralCase{"EditorPicked",
                    false,
                    [](PreferencesPages& p) { p.general.PickEditor("/usr/bin/mousepad"); },
                    {{"Editor", "sz:/usr/bin/mousepad"}},
                    "/usr/bin/mousepad",
                    "aircraft",
                    false},
        GeneralCase{"EditedValueWithoutFlagIsNotWritten",
                    false,
                    [](PreferencesPages& p) { p.general.m_Editor = "C:\\vi.exe"; },
                    {},
                    "C:\\Windows\\Notepad.exe",
                    "aircraft",
                    false},
        GeneralCase{"ShutdownClickedTwice",
                    false,
                    [](PreferencesPages& p) {
                      // Two clicks take the status from false to true and back, but the flag stays
                      // up, so dword:0 is written although the value is the old one.
                      p.general.ClickShutdown();
                      p.general.ClickShutdown();
                    },
                    {{"ShutdownStatus", "dword:0"}},
                    "C:\\Windows\\Notepad.exe",
                    "aircraft",
                    false},
        GeneralCase{"ShutdownClickedOnce",
                    false,
                    [](PreferencesPages& p) { p.general.ClickShutdown(); },
                    {{"ShutdownStatus", "dword:1"}},
                    "C:\\Windows\\Notepad.exe",
                    "aircraft",
                    true},
        GeneralCase{"ClearedPrefixIsSavedEmpty",
                    false,
                    [](PreferencesPages& p) {
                      // The flag is raised by hand, since this row goes through ReadFields and not
                      // through a click or a pick. The cleared text is stored as sz:, an empty
                      // value that exists, which is not the same as no value.
                      p.general.m_AcftPicChanged = true;
                      p.general.ReadFields(p.general.m_Editor, "", p.general.m_PanelPic);
                    },
                    {{"AcftPic", "sz:"}},
                    "C:\\Windows\\Notepad.exe",
                    "",
                    false}),
    [](const testing::TestParamInfo<GeneralCase>& row) { return row.param.name; });

TEST_F(PreferencesCommandTest, AChangedListReplacesTheMenuKeyAndAsksForTheMenu) {
  // Index 4 lies beyond the two entries written later, so these values disappear only if the whole
  // key is replaced; overwriting item by item would leave them behind.
  registry_.WriteSetting(kMenuKey, "Item4", "old");
  registry_.WriteSetting(kMenuKey, "Path4", "C:\\old.exe");
  CopyInPreferences(settings, pages_);
  // Setting a name does not raise m_Changed, so the next line does it.
  pages_.apps.SetAppName(1, "Mousepad editor");
  pages_.apps.m_Changed = true;
  const PreferencesOutcome outcome = Ok();
  EXPECT_TRUE(outcome.appListChanged);
  EXPECT_EQ(Menu(), (StoredValues{{"Item0", "sz:notepad"},
                                  {"Path0", "sz:C:\\Tools\\notepad.exe"},
                                  {"Item1", "sz:Mousepad editor"},
                                  {"Path1", "sz:/usr/bin/mousepad"}}));
  EXPECT_EQ(settings.m_Apps[1].m_Name, "Mousepad editor");
  // The command id has no value in the Menu key, so it survives only by travelling through the
  // page and back.
  EXPECT_EQ(settings.m_Apps[1].m_CommandId, 1325);
  EXPECT_TRUE(settings.m_AddAppSeparator);
  EXPECT_EQ(Prefs(), StoredValues{});
}

TEST_F(PreferencesCommandTest, AnEmptiedListDeletesTheMenuKey) {
  registry_.WriteSetting(kMenuKey, "Item0", "notepad");
  CopyInPreferences(settings, pages_);
  // With no entries left there is nothing to write, and the key itself has to go instead of
  // staying behind with old items.
  pages_.apps.SetAppCount(0);
  pages_.apps.m_Changed = true;
  EXPECT_TRUE(Ok().appListChanged);
  EXPECT_FALSE(test::StoreHasKey(userFile_, kMenuKey));
  EXPECT_EQ(settings.m_AppCount, 0);
  // Set for an emptied list too: the flag follows the change, not the number of entries.
  EXPECT_TRUE(settings.m_AddAppSeparator);
}

TEST_F(PreferencesCommandTest, AnUnchangedListIsNeitherWrittenNorCopiedBack) {
  CopyInPreferences(settings, pages_);
  // m_Changed stays down, so OK drops this edit and the settings keep the old name.
  pages_.apps.SetAppName(0, "not through the page's operations");
  EXPECT_FALSE(Ok().appListChanged);
  EXPECT_EQ(settings.m_Apps[0].m_Name, "notepad");
  // Nothing was flagged, so OK must not even create the store file.
  EXPECT_FALSE(fs::exists(userFile_));
}

TEST_F(PreferencesCommandTest, TheCurrentSimulatorsNewFolderIsCreatedSavedAndListed) {
  // The archive is filled beforehand, so the rebuilt list holds a title that can be told from the
  // stale one.
  test::MakeMothballArchive(drive_c() / "New Archives", "Beaver", {"DHC2 Beaver"});
  CopyInPreferences(settings, pages_);
  // Reading the field adds the closing backslash, and that form is what the store and the settings
  // receive.
  pages_.archives.ReadField(drives, SimId::FS2002, "C:\\New Archives");
  pages_.archives.m_Changed[Index(SimId::FS2002)] = true;
  Ok();
  EXPECT_EQ(Prefs(), (StoredValues{{"Aircraft Archive FS2002", "sz:C:\\New Archives\\"}}));
  EXPECT_EQ(settings.Sim(SimId::FS2002).m_ArchiveFolder, "C:\\New Archives\\");
  EXPECT_EQ(settings.m_Cur.m_ArchiveFolder, "C:\\New Archives\\");
  // One title, not two: the stale entry has to be cleared before the new folder is listed.
  ASSERT_EQ(mothballed_.Count(), 1);
  EXPECT_EQ(mothballed_.Text(0), "DHC2 Beaver");
}

TEST_F(PreferencesCommandTest, AnotherSimulatorsFolderIsCreatedAndSavedButTheListStays) {
  CopyInPreferences(settings, pages_);
  // The path is two levels deep and this test makes neither, so OK has to create the parent as
  // well.
  pages_.archives.ReadField(drives, SimId::CFS, "C:\\Parked\\CFS");
  pages_.archives.m_Changed[Index(SimId::CFS)] = true;
  Ok();
  EXPECT_EQ(Prefs(), (StoredValues{{"Aircraft Archive CFS", "sz:C:\\Parked\\CFS\\"}}));
  EXPECT_TRUE(fs::is_directory(drive_c() / "Parked" / "CFS"));
  // The constructor above does not set m_Cur itself; after OK it must hold the current simulator's
  // folder, not the one just edited.
  EXPECT_EQ(settings.m_Cur.m_ArchiveFolder, "C:\\Archives\\");
  ASSERT_EQ(mothballed_.Count(), 1);
  EXPECT_EQ(mothballed_.Text(0), "Stale Title");
}

TEST_F(PreferencesCommandTest, FoldersAreWrittenInSimulatorOrderAndOnlyForInstalledOnes) {
  CopyInPreferences(settings, pages_);
  // Each simulator is flagged, installed or not, so m_Installed alone decides which folders are
  // made, stored and copied back.
  for (const SimId id : kAllSims) {
    pages_.archives.ReadField(drives, id, "C:\\All\\" + std::string(SimText(id)));
    pages_.archives.m_Changed[Index(id)] = true;
  }
  Ok();
  EXPECT_EQ(Prefs(), (StoredValues{{"Aircraft Archive CFS", "sz:C:\\All\\CFS\\"},
                                   {"Aircraft Archive FS2002", "sz:C:\\All\\FS2002\\"}}));
  EXPECT_FALSE(fs::exists(drive_c() / "All" / "FS98"));
  EXPECT_EQ(settings.Sim(SimId::FS98).m_ArchiveFolder, "");
  // The raw text is searched because this check is about the order inside the file: CFS has to
  // come before FS2002.
  const std::string text = test::ReadFile(userFile_);
  EXPECT_LT(text.find("Aircraft Archive CFS"), text.find("Aircraft Archive FS2002"));
}

TEST_F(PreferencesCommandTest, AFolderThatCannotBeMadeIsStillSavedAndMadeCurrent) {
  // A plain file takes the parent folder's name, so creating Archive beneath it fails.
  test::WriteFile(drive_c() / "blocker", "a file where a folder should be");
  CopyInPreferences(settings, pages_);
  pages_.archives.ReadField(drives, SimId::FS2002, "C:\\blocker\\Archive");
  pages_.archives.m_Changed[Index(SimId::FS2002)] = true;
  Ok();
  EXPECT_EQ(Prefs(), (StoredValues{{"Aircraft Archive FS2002", "sz:C:\\blocker\\Archive\\"}}));
  EXPECT_EQ(settings.m_Cur.m_ArchiveFolder, "C:\\blocker\\Archive\\");
  // The list is still rebuilt for the new folder. Nothing can be read there, so it ends empty and
  // the stale title is gone.
  EXPECT_EQ(mothballed_.Count(), 0);
}

// A store that cannot take a write (a file where its folder should be, as a full disk or a
// read-only settings folder would refuse it): OK says so, and the settings still hold the change.
struct UnsavedCase {
  std::string name;
  // Gets the drive map as well, because reading an archive field needs it to convert the text.
  std::function<void(PreferencesPages&, const platform::DriveMap&)> change;
  std::function<void(const Settings&)> expectHeld;
};

class UnsavedPreferencesTest : public PreferencesCommandTest,
                               public testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedPreferencesTest, OkSaysTheStoreDidNotTakeThem) {
  CopyInPreferences(settings, pages_);
  // An OK with nothing to write succeeds first, so the later failure can be put down to the
  // blocked store.
  EXPECT_TRUE(Ok().saved);
  // remove_all accepts a missing folder, so this works whether or not the first OK created one. A
  // file then takes the folder's name, and user.reg can no longer be made below it.
  fs::remove_all(userFile_.parent_path());
  test::WriteFile(userFile_.parent_path(), "a file where the settings folder should be");
  // The pages still carry the values copied in before the first OK, so this row's change is the
  // one thing the second OK has to write.
  GetParam().change(pages_, drives);
  EXPECT_FALSE(Ok().saved);
  GetParam().expectHeld(settings);
}

// The rows fail in different writes: a single Prefs value, the Menu key, and a Prefs value that
// goes with a new archive folder. In the last one the archive folder itself is not blocked, only
// the store is.
INSTANTIATE_TEST_SUITE_P(
    Pages, UnsavedPreferencesTest,
    testing::Values(UnsavedCase{"Editor",
                                [](PreferencesPages& pages, const platform::DriveMap&) {
                                  pages.general.PickEditor("C:\\vim.exe");
                                },
                                [](const Settings& s) { EXPECT_EQ(s.m_Editor, "C:\\vim.exe"); }},
                    UnsavedCase{"ApplicationList",
                                [](PreferencesPages& pages, const platform::DriveMap&) {
                                  pages.apps.SetAppName(0, "Notepad");
                                  pages.apps.m_Changed = true;
                                },
                                [](const Settings& s) { EXPECT_EQ(s.m_Apps[0].m_Name, "Notepad"); }},
                    UnsavedCase{"ArchiveFolder",
                                [](PreferencesPages& pages, const platform::DriveMap& drives) {
                                  pages.archives.ReadField(drives, SimId::CFS, "C:\\Parked");
                                  pages.archives.m_Changed[Index(SimId::CFS)] = true;
                                },
                                [](const Settings& s) {
                                  EXPECT_EQ(s.Sim(SimId::CFS).m_ArchiveFolder, "C:\\Parked\\");
                                }}),
    [](const testing::TestParamInfo<UnsavedCase>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
