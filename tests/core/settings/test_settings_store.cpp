#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_store.h"
#include "core/simulators/host_folders.h"
#include "core/simulators/simulators.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using platform::RegValue;

// A prefix with FS2002, FS2K and CFS installed, a per-user store that does not exist yet, and a
// folder for the default archive folders, all in one temporary folder.
class SettingsStoreTest : public testing::Test {
 protected:
  SettingsStoreTest()
      : prefix_(test::MakePrefix(dir_ / "prefix", test::InstalledSimsSystemReg())),
        drives_(platform::DriveMap::ForPrefix(prefix_)),
        machine_(prefix_ / "system.reg"),
        userFile_(dir_ / "config" / "avimor" / "user.reg"),
        user_(userFile_) {
    fs::create_directories(dir_ / "program");
  }

  Settings Load() {
    Settings settings;
    LoadSettings(settings, {machine_, user_, drives_, messages_, DefaultsFolder()});
    return settings;
  }

  std::string DefaultsFolder() const { return drives_.ToWindows(dir_ / "program"); }

  void Store(std::string_view key, std::string_view name, const RegValue& value) {
    ASSERT_TRUE(user_.SetValue(key, name, value));
  }

  test::TempDir dir_;
  fs::path prefix_;
  platform::DriveMap drives_;
  platform::MachineRegistry machine_;
  fs::path userFile_;
  platform::UserRegistry user_;
  test::RecordingMessages messages_;
};

TEST_F(SettingsStoreTest, FirstStartTakesTheDefaultsAndWritesNothing) {
  const Settings s = Load();
  EXPECT_EQ(s.m_Editor, "C:\\Windows\\Notepad.exe");
  EXPECT_EQ(s.m_AcftPic, "aircraft");
  EXPECT_EQ(s.m_PanelPic, "panel");
  EXPECT_TRUE(s.m_PicNamesDefaulted);
  EXPECT_EQ(s.m_AppCount, 0);
  EXPECT_FALSE(s.m_AddAppSeparator);
  EXPECT_FALSE(s.m_ShutdownStatus);
  EXPECT_EQ(s.m_CurrentSim, SimId::FS2002);
  EXPECT_TRUE(messages_.shown.empty());

  for (SimId id : kAllSims) {
    const std::string& archive = s.Sim(id).m_ArchiveFolder;
    if (!s.Installed(id)) {
      EXPECT_EQ(archive, "") << SimText(id);
      EXPECT_FALSE(fs::exists(dir_ / "program" / ("Aircraft" + std::string(SimText(id)))));
      continue;
    }
    EXPECT_EQ(archive, DefaultsFolder() + "\\Aircraft" + std::string(SimText(id)) + "\\");
    EXPECT_TRUE(fs::is_directory(dir_ / "program" / ("Aircraft" + std::string(SimText(id))))) << archive;
  }
  EXPECT_EQ(s.Sim(SimId::FS2002).m_ArchiveFolder.substr(0, 3), "Z:\\");
  EXPECT_FALSE(fs::exists(userFile_));
}

TEST_F(SettingsStoreTest, LoadLeavesAnExistingStoreUntouched) {
  Store(kPrefsKey, kEditorValue, RegValue::Text("C:\\vim.exe"));
  const std::string before = test::ReadFile(userFile_);
  const auto stamp = fs::last_write_time(userFile_);
  EXPECT_EQ(Load().m_Editor, "C:\\vim.exe");
  EXPECT_EQ(test::ReadFile(userFile_), before);
  EXPECT_EQ(fs::last_write_time(userFile_), stamp);
}

// The load the window and avimor-cli run: its defaults come from Avimor's program folder, so
// where it is started never changes them and nothing is made there.
TEST_F(SettingsStoreTest, DefaultArchiveFoldersAreTheSameFromEveryWorkingFolder) {
  std::vector<std::vector<std::string>> seen;
  for (const char* start : {"home", "checkout"}) {
    fs::create_directories(dir_ / start);
    test::ScopedCwd cwd(dir_ / start);
    Settings settings;
    LoadSettings(settings, {machine_, user_, drives_, messages_, ProgramFolder(drives_)});
    std::vector<std::string> archives;
    for (SimId id : kAllSims) {
      archives.push_back(settings.Sim(id).m_ArchiveFolder);
    }
    seen.push_back(archives);
    EXPECT_TRUE(fs::is_empty(dir_ / start)) << start;
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0][static_cast<int>(SimId::FS2002)], "C:\\Program Files\\Avimor\\AircraftFS2002\\");
  for (SimId id : {SimId::CFS, SimId::FS2K, SimId::FS2002}) {
    EXPECT_TRUE(fs::is_directory(test::DefaultArchivesIn(prefix_, SimText(id)))) << SimText(id);
  }
  EXPECT_TRUE(messages_.shown.empty());
}

struct StoredCase {
  std::string name;
  std::function<void(platform::UserRegistry&)> store;
  std::function<void(const Settings&)> check;
};

class StoredValuesTest : public SettingsStoreTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValuesTest, LoadReadsThem) {
  GetParam().store(user_);
  GetParam().check(Load());
  EXPECT_TRUE(messages_.shown.empty());
}

void SetText(platform::UserRegistry& user, std::string_view key, std::string_view name,
             std::string_view text) {
  user.SetValue(key, name, RegValue::Text(text));
}

void StoreApps(platform::UserRegistry& user, int first, int last, bool withPaths) {
  for (int i = first; i <= last; ++i) {
    SetText(user, kMenuKey, "Item" + std::to_string(i), "App " + std::to_string(i));
    if (withPaths) {
      SetText(user, kMenuKey, "Path" + std::to_string(i), "C:\\app" + std::to_string(i) + ".exe");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValuesTest,
    testing::Values(
        StoredCase{"Item0MissingMeansNoApps", [](auto& u) { StoreApps(u, 1, 3, true); },
                   [](const Settings& s) {
                     EXPECT_EQ(s.m_AppCount, 0);
                     EXPECT_FALSE(s.m_AddAppSeparator);
                   }},
        StoredCase{"AtMostTwentyApps", [](auto& u) { StoreApps(u, 0, 24, true); },
                   [](const Settings& s) {
                     ASSERT_EQ(s.m_AppCount, 20);
                     EXPECT_TRUE(s.m_AddAppSeparator);
                     EXPECT_EQ(s.m_Apps[19].m_Name, "App 19");
                     EXPECT_EQ(s.m_Apps[19].m_Path, "C:\\app19.exe");
                     EXPECT_EQ(s.m_Apps[0].m_CommandId, 1324);
                     EXPECT_EQ(s.m_Apps[19].m_CommandId, 1343);
                   }},
        StoredCase{"MissingPathIsEmpty",
                   [](auto& u) {
                     StoreApps(u, 0, 2, true);
                     StoreApps(u, 3, 3, false);
                   },
                   [](const Settings& s) {
                     ASSERT_EQ(s.m_AppCount, 4);
                     EXPECT_EQ(s.m_Apps[3].m_Name, "App 3");
                     EXPECT_EQ(s.m_Apps[3].m_Path, "");
                   }},
        StoredCase{"CurrentSimWithOtherCapitalsIsNotRecognised",
                   [](auto& u) { SetText(u, kAvimorKey, kCurrentSimValue, "cfs"); },
                   [](const Settings& s) { EXPECT_EQ(s.m_CurrentSim, SimId::FS2002); }},
        StoredCase{"CurrentSimIsRead", [](auto& u) { SetText(u, kAvimorKey, kCurrentSimValue, "CFS"); },
                   [](const Settings& s) { EXPECT_EQ(s.m_CurrentSim, SimId::CFS); }},
        StoredCase{"EmptyEditorStaysEmpty", [](auto& u) { SetText(u, kPrefsKey, kEditorValue, ""); },
                   [](const Settings& s) { EXPECT_EQ(s.m_Editor, ""); }},
        StoredCase{"EmptyPictureNameTakesTheDefault",
                   [](auto& u) {
                     SetText(u, kPrefsKey, kAcftPicValue, "");
                     SetText(u, kPrefsKey, kPanelPicValue, "dash");
                   },
                   [](const Settings& s) {
                     EXPECT_EQ(s.m_AcftPic, "aircraft");
                     EXPECT_EQ(s.m_PanelPic, "dash");
                     EXPECT_TRUE(s.m_PicNamesDefaulted);
                   }},
        StoredCase{"StoredPictureNamesAreNotDefaulted",
                   [](auto& u) {
                     SetText(u, kPrefsKey, kAcftPicValue, "shot");
                     SetText(u, kPrefsKey, kPanelPicValue, "dash");
                   },
                   [](const Settings& s) { EXPECT_FALSE(s.m_PicNamesDefaulted); }},
        StoredCase{"ShutdownStatusAsTextIsFalse", [](auto& u) { SetText(u, kPrefsKey, kShutdownValue, "1"); },
                   [](const Settings& s) { EXPECT_FALSE(s.m_ShutdownStatus); }},
        StoredCase{"ShutdownStatusAsNumber",
                   [](auto& u) { u.SetValue(kPrefsKey, kShutdownValue, RegValue::Dword(7)); },
                   [](const Settings& s) { EXPECT_TRUE(s.m_ShutdownStatus); }},
        StoredCase{"ShortDwordCountsAsAbsent",
                   [](auto& u) {
                     u.SetValue(kPrefsKey, kShutdownValue, RegValue{platform::kRegDword, {1, 0}});
                   },
                   [](const Settings& s) { EXPECT_FALSE(s.m_ShutdownStatus); }},
        StoredCase{"ExpandableEditorIsTakenUnexpanded",
                   [](auto& u) {
                     u.SetValue(kPrefsKey, kEditorValue,
                                RegValue::Text("%windir%\\edit.exe", platform::kRegExpandSz));
                   },
                   [](const Settings& s) { EXPECT_EQ(s.m_Editor, "%windir%\\edit.exe"); }}),
    [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST_F(SettingsStoreTest, ArchiveFolderOfAnInstalledSimulatorIsReadAndCreated) {
  const fs::path mine = dir_ / "my archives" / "fs2002";
  const std::string stored = drives_.ToWindows(mine) + "\\";
  Store(kPrefsKey, ArchiveValueName(SimId::FS2002), RegValue::Text(stored));
  Store(kPrefsKey, ArchiveValueName(SimId::CFS2), RegValue::Text(drives_.ToWindows(dir_ / "cfs2") + "\\"));
  const Settings s = Load();
  EXPECT_EQ(s.Sim(SimId::FS2002).m_ArchiveFolder, stored);
  EXPECT_TRUE(fs::is_directory(mine));
  EXPECT_EQ(s.Sim(SimId::CFS2).m_ArchiveFolder, "");
  EXPECT_FALSE(fs::exists(dir_ / "cfs2"));
}

TEST_F(SettingsStoreTest, ReplacingFiveAppsByThreeLeavesNoStaleEntries) {
  SettingsRegistry registry(user_);
  Settings settings;
  settings.m_AppCount = 5;
  for (int i = 0; i < 5; ++i) {
    settings.m_Apps[i] = {"App " + std::to_string(i), "C:\\app" + std::to_string(i) + ".exe", 1324 + i};
  }
  WriteAppList(registry, settings);
  settings.m_AppCount = 3;
  WriteAppList(registry, settings);

  for (const char* gone : {"Item3", "Item4", "Path3", "Path4"}) {
    EXPECT_FALSE(user_.Query(kMenuKey, gone)) << gone;
  }
  EXPECT_EQ(user_.Query(kMenuKey, "Path2"), RegValue::Text("C:\\app2.exe"));
  EXPECT_EQ(Load().m_AppCount, 3);

  settings.m_AppCount = 0;
  WriteAppList(registry, settings);
  EXPECT_FALSE(user_.KeyExists(kMenuKey));
}

TEST_F(SettingsStoreTest, CurrentSimIsStoredAsItsText) {
  Settings settings = Load();
  SelectCurrentSim(settings, SimId::FS2K);
  SaveCurrentSim(settings, user_);
  EXPECT_EQ(user_.Query(kAvimorKey, kCurrentSimValue), RegValue::Text("FS2K"));
  EXPECT_EQ(Load().m_CurrentSim, SimId::FS2K);
}

// Values another program stored with carriage returns at their ends come back whole after the
// writes Avimor makes around them: the current simulator at the end, the application list from
// Preferences.
TEST_F(SettingsStoreTest, SettingsEndingInCarriageReturnsSurviveEveryWriteBack) {
  const std::string archiveFolder = drives_.ToWindows(dir_ / "archives") + "\\\r";
  Store(kPrefsKey, kEditorValue, RegValue::Text("C:\\vim.exe\r"));
  Store(kPrefsKey, kAcftPicValue, RegValue::Text("plane\r\r"));
  Store(kPrefsKey, kPanelPicValue, RegValue::Text("%P%\r", platform::kRegExpandSz));
  Store(kPrefsKey, ArchiveValueName(SimId::FS2002), RegValue::Text(archiveFolder));
  Store(kMenuKey, "Item0", RegValue::Text("Planner\r"));
  Store(kMenuKey, "Path0", RegValue::Text("C:\\plan.exe\r"));
  const Settings loaded = Load();

  SaveCurrentSim(loaded, user_);
  SettingsRegistry registry(user_);
  WriteAppList(registry, loaded);
  const Settings again = Load();
  for (const Settings* s : {&loaded, &again}) {
    EXPECT_EQ(s->m_Editor, "C:\\vim.exe\r");
    EXPECT_EQ(s->m_AcftPic, "plane\r\r");
    EXPECT_EQ(s->m_PanelPic, "%P%\r");
    EXPECT_EQ(s->Sim(SimId::FS2002).m_ArchiveFolder, archiveFolder);
    ASSERT_EQ(s->m_AppCount, 1);
    EXPECT_EQ(s->m_Apps[0].m_Name, "Planner\r");
    EXPECT_EQ(s->m_Apps[0].m_Path, "C:\\plan.exe\r");
  }
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SettingsStoreTest, DamagedStoreIsReportedAndKeptAside) {
  const std::string damaged = "this is not\x01 a registry file\n[unterminated\n";
  test::WriteFile(userFile_, damaged);

  Settings settings = Load();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0],
            (test::ShownMessage{"Couldn't open registry key HKEY_CURRENT_USER", "Avimor"}));
  EXPECT_EQ(settings.m_Editor, "C:\\Windows\\Notepad.exe");
  EXPECT_EQ(test::ReadFile(userFile_), damaged);

  SaveCurrentSim(settings, user_);
  ASSERT_FALSE(user_.KeptAside().empty());
  EXPECT_EQ(test::ReadFile(user_.KeptAside()), damaged);
  EXPECT_EQ(user_.Query(kAvimorKey, kCurrentSimValue), RegValue::Text("FS2002"));
}

// One damaged line in the store costs only its own setting: the archive folder, the editor and
// the current simulator stay, the message names the file and the line, and the load itself
// changes nothing (the damaged file is kept aside by the next write).
TEST_F(SettingsStoreTest, ADamagedLineKeepsEveryOtherSetting) {
  const fs::path archives = dir_ / "my archives";
  const std::string archiveFolder = drives_.ToWindows(archives) + "\\";
  Store(kPrefsKey, kEditorValue, RegValue::Text("C:\\vim.exe"));
  Store(kPrefsKey, ArchiveValueName(SimId::FS2002), RegValue::Text(archiveFolder));
  Store(kAvimorKey, kCurrentSimValue, RegValue::Text("FS2K"));
  std::string damaged = test::ReadFile(userFile_);
  const std::size_t lineCount = test::Lines(damaged).size();
  damaged += "\"PanelPic\"=\"unterminated\n";
  test::WriteFile(userFile_, damaged);

  const Settings s = Load();
  EXPECT_EQ(s.m_Editor, "C:\\vim.exe");
  EXPECT_EQ(s.Sim(SimId::FS2002).m_ArchiveFolder, archiveFolder);
  EXPECT_EQ(s.m_CurrentSim, SimId::FS2K);
  EXPECT_EQ(s.m_PanelPic, "panel");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, DamagedSettingsText(userFile_, {lineCount + 1}));
  EXPECT_NE(messages_.shown[0].text.find(userFile_.string()), std::string::npos);
  EXPECT_NE(messages_.shown[0].text.find("line " + std::to_string(lineCount + 1) + " "), std::string::npos);
  EXPECT_EQ(test::ReadFile(userFile_), damaged);
}

struct DamagedTextCase {
  std::string name;
  std::vector<std::size_t> lines;
  std::string named;
};

class DamagedTextTest : public testing::TestWithParam<DamagedTextCase> {};

TEST_P(DamagedTextTest, NamesTheFileAndTheFirstLines) {
  const std::string text = DamagedSettingsText("/home/u/.config/avimor/user.reg", GetParam().lines);
  EXPECT_TRUE(text.starts_with("The settings file /home/u/.config/avimor/user.reg is damaged: " +
                               GetParam().named + " could not be read."))
      << text;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, DamagedTextTest,
    testing::Values(DamagedTextCase{"One", {7}, "line 7"}, DamagedTextCase{"Two", {7, 9}, "lines 7, 9"},
                    DamagedTextCase{"Five", {1, 2, 3, 4, 5}, "lines 1, 2, 3, 4, 5"},
                    DamagedTextCase{"Seven", {1, 2, 3, 4, 5, 6, 8}, "lines 1, 2, 3, 4, 5 and 2 more"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
