// The launcher in the window: the Start commands of the toolbar and the Applications menu with
// the shutdown option, Edit and "&Edit aircraft.cfg", and the add-on entries of the Applications
// menu as the settings give them.
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "core/settings/settings_store.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

using namespace resources;
namespace fs = std::filesystem;

// What the Start commands of FS2002 and FS98 start: the folder the installer recorded and the
// simulator's program name.
const std::string kFs2002Program = "C:\\Sims\\FS2002\\fs2002.exe";
const std::string kFs98Program = "C:\\Sims\\FS98\\fltsim98.exe";

class LaunchCommandsTest : public WindowTest {
 protected:
  LaunchCommandsTest() { AddSampleFleet(install_); }

  platform::UserRegistry User() const {
    return platform::UserRegistry(install_.ConfigHome() / "avimor" / "user.reg");
  }
  void StoreShutdownOption() const {
    User().SetValue(kPrefsKey, kShutdownValue, platform::RegValue::Dword(1));
  }
  void StoreApps(const std::vector<std::pair<std::string, std::string>>& apps) const {
    platform::UserRegistry user = User();
    for (std::size_t i = 0; i < apps.size(); ++i) {
      user.SetValue(kMenuKey, "Item" + std::to_string(i), platform::RegValue::Text(apps[i].first));
      if (!apps[i].second.empty()) {
        user.SetValue(kMenuKey, "Path" + std::to_string(i), platform::RegValue::Text(apps[i].second));
      }
    }
  }
  // Starts answered as the real launcher decides them, without starting anything.
  void AnswerAsTheLauncherDoes() {
    starter_.answer = [](std::string_view line) {
      return platform::PlanLaunch(line, platform::DriveMap::FromEnvironment(),
                                  platform::LaunchEnvironment::FromProcess())
          .has_value();
    };
  }

  QMenu& Applications() const { return *Frame().Popup(kApplicationsPopup); }
  // The Applications menu as (command id, text), a separator as (0, "").
  std::vector<std::pair<int, QString>> AppMenuItems() const {
    std::vector<std::pair<int, QString>> items;
    for (const QAction* item : Applications().actions()) {
      items.emplace_back(item->isSeparator() ? 0 : item->property("commandId").toInt(),
                         item->isSeparator() ? QString() : item->text());
    }
    return items;
  }
  QAction* AppItem(int commandId) const {
    for (QAction* item : Applications().actions()) {
      if (!item->isSeparator() && item->property("commandId").toInt() == commandId) {
        return item;
      }
    }
    return nullptr;
  }
  // Lets a close that a command asked for happen; true when the window is gone.
  bool WindowClosed() {
    QPointer<ui::CMainFrame> frame(&Frame());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frame.isNull();
  }
};

const std::vector<std::pair<int, QString>> kFixedItems = {
    {ID_APPS_FS98, "Start &Flight Simulator 98"},     {ID_APPS_CFS, "Start &Combat Flight Simulator"},
    {ID_APPS_FS2K, "Start Flight Simulator &2000"},   {ID_APPS_CFS2, "Start C&ombat Flight Simulator 2"},
    {ID_APPS_FS2002, "Start F&light Simulator 2002"}, {ID_APPS_FS2004, "Start Flight Simulator 200&4"},
    {ID_APPS_FSX, "Start Flight Simulator &X"},
};

struct StartRow {
  const char* name;
  int command;
  std::string program;
};

const auto kStartRows = testing::Values(StartRow{"ToolbarFs2002", ID_START_FS2002, kFs2002Program},
                                        StartRow{"ToolbarFs98", ID_START_FS98, kFs98Program},
                                        StartRow{"MenuFs2002", ID_APPS_FS2002, kFs2002Program},
                                        StartRow{"MenuFs98", ID_APPS_FS98, kFs98Program});
const auto kStartRowName = [](const auto& info) { return std::string(info.param.name); };

class StartCommandTest : public LaunchCommandsTest, public testing::WithParamInterface<StartRow> {};

TEST_P(StartCommandTest, StartsTheSimulatorAndStaysOpen) {
  OpenWindow();
  Command(GetParam().command).trigger();
  EXPECT_EQ(starter_.started, std::vector<std::string>{GetParam().program});
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(WindowClosed());
}

TEST_P(StartCommandTest, WithTheShutdownOptionStartsThenClosesStoringTheCurrentSimulator) {
  StoreShutdownOption();
  OpenWindow();
  Command(ID_VIEW_FS98).trigger();
  EXPECT_EQ(install_.StoredCurrentSim(), "");
  Command(GetParam().command).trigger();
  EXPECT_EQ(starter_.started, std::vector<std::string>{GetParam().program});
  EXPECT_TRUE(WindowClosed());
  EXPECT_EQ(install_.StoredCurrentSim(), "FS98");
}

TEST_P(StartCommandTest, AFailedStartIsToldAndStillClosesWithTheShutdownOption) {
  StoreShutdownOption();
  OpenWindow();
  starter_.answer = [](std::string_view) { return false; };
  Command(GetParam().command).trigger();
  EXPECT_EQ(messages_.shown,
            (std::vector<ShownMessage>{{"Unable to start " + GetParam().program, "Avimor"}}));
  EXPECT_TRUE(WindowClosed());
  EXPECT_EQ(install_.StoredCurrentSim(), "FS2002");
}

INSTANTIATE_TEST_SUITE_P(Commands, StartCommandTest, kStartRows, kStartRowName);

TEST_F(LaunchCommandsTest, StartItemsOfTheApplicationsMenuAreEnabledExactlyForInstalledSimulators) {
  OpenWindow();
  for (const SimId sim : kAllSims) {
    const bool installed = sim == SimId::FS2002 || sim == SimId::FS98;
    const int item = kFixedItems[Index(sim)].first;
    EXPECT_EQ(Command(item).isEnabled(), installed) << SimText(sim);
    EXPECT_EQ(Command(item).isEnabled(), Command(GetSimInfo(sim).startCommand).isEnabled()) << SimText(sim);
  }
  // The menu's own update request keeps them so.
  Command(ID_APPS_CFS).setEnabled(true);
  emit Applications().aboutToShow();
  EXPECT_FALSE(Command(ID_APPS_CFS).isEnabled());
}

TEST_F(LaunchCommandsTest, NoAddOnsLeaveTheStartItemsAlone) {
  OpenWindow();
  EXPECT_EQ(AppMenuItems(), kFixedItems);
}

TEST_F(LaunchCommandsTest, ThreeAddOnsFollowASeparatorWithTheirIdsAndTheSecondStartsItsCommandLine) {
  const std::string planner =
      "\"C:\\Tools\\Flight Planner\\planner.exe\" /route \"C:\\Routes\\EGLL KJFK.pln\" -q";
  StoreApps({{"&Weather", "C:\\Tools\\weather.exe"}, {"Flight &Planner", planner}, {"Logbook", "logbook"}});
  OpenWindow();
  std::vector<std::pair<int, QString>> expected = kFixedItems;
  expected.insert(expected.end(),
                  {{0, ""}, {1324, "&Weather"}, {1325, "Flight &Planner"}, {1326, "Logbook"}});
  EXPECT_EQ(AppMenuItems(), expected);
  for (const int id : {1324, 1325, 1326}) {
    EXPECT_TRUE(AppItem(id)->isEnabled()) << id;
  }

  AppItem(1325)->trigger();
  EXPECT_EQ(starter_.started, std::vector<std::string>{planner});
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LaunchCommandsTest, AnAddOnNeverClosesAvimor) {
  StoreShutdownOption();
  StoreApps({{"Logbook", "logbook --today"}});
  OpenWindow();
  AppItem(1324)->trigger();
  EXPECT_EQ(starter_.started, std::vector<std::string>{"logbook --today"});
  EXPECT_FALSE(WindowClosed());
  EXPECT_EQ(install_.StoredCurrentSim(), "");
}

TEST_F(LaunchCommandsTest, AnAddOnWithNoCommandLineIsUnableToStart) {
  StoreApps({{"Nothing", ""}});
  OpenWindow();
  AnswerAsTheLauncherDoes();
  AppItem(1324)->trigger();
  EXPECT_EQ(starter_.started, std::vector<std::string>{""});
  EXPECT_EQ(messages_.shown, (std::vector<ShownMessage>{{"Unable to start ", "Avimor"}}));
  EXPECT_FALSE(WindowClosed());
}

TEST_F(LaunchCommandsTest, AnAddOnRunsWhileTheWindowGoesOnAndLeavesNoChild) {
  const Recorder recorder(dir_ / "bin" / "add-on", dir_ / "record");
  recorder.Hold();
  StoreApps({{"Recorder", "\"" + recorder.Program().string() + "\" C:\\Sims\\FS2002"}});
  OpenWindow();
  starter_.answer = [](std::string_view line) {
    return platform::StartProgram(line, platform::DriveMap::FromEnvironment());
  };
  AppItem(1324)->trigger();
  const Record record = recorder.WaitForRecord();
  EXPECT_FALSE(recorder.Done()) << "the add-on should still be running";
  // The window answers while the add-on runs.
  ClickEntry(Available(), "Piper J-3 Cub");
  EXPECT_TRUE(Control<QPushButton>(IDC_BUTTON_EDIT).isEnabled());
  EXPECT_TRUE(HasNoChildren());
  EXPECT_EQ(record.arguments,
            (std::vector<std::string>{recorder.Program().string(),
                                      (fs::canonical(install_.Prefix()) / "drive_c/Sims/FS2002").string()}));
  recorder.Release();
  EXPECT_TRUE(recorder.WaitForDone());
  EXPECT_TRUE(HasNoChildren());
  EXPECT_TRUE(messages_.shown.empty());
}

struct EditRow {
  const char* name;
  int source;  // 0 for the Edit button, else the menu command
};

class EditCommandTest : public LaunchCommandsTest, public testing::WithParamInterface<EditRow> {
 protected:
  void Edit() {
    if (GetParam().source == 0) {
      Control<QPushButton>(IDC_BUTTON_EDIT).click();
    } else {
      Command(GetParam().source).trigger();
    }
  }
};

TEST_P(EditCommandTest, StartsTheEditorOnTheQuotedConfigurationFile) {
  User().SetValue(kPrefsKey, kEditorValue, platform::RegValue::Text("C:\\Windows\\Notepad.exe"));
  StoreShutdownOption();
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  Edit();
  EXPECT_EQ(starter_.started,
            std::vector<std::string>{"C:\\Windows\\Notepad.exe \"" +
                                     install_.WindowsAircraftPath(SimId::FS2002, "Piper_Cub") +
                                     "\\aircraft.cfg\""});
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(WindowClosed()) << "the shutdown option plays no part in editing";
}

TEST_P(EditCommandTest, AMissingEditorIsUnableToStart) {
  User().SetValue(kPrefsKey, kEditorValue, platform::RegValue::Text("C:\\Editors\\missing.exe"));
  OpenWindow();
  AnswerAsTheLauncherDoes();
  ClickEntry(Available(), "Piper J-3 Cub");
  Edit();
  ASSERT_EQ(starter_.started.size(), 1u);
  EXPECT_EQ(messages_.shown,
            (std::vector<ShownMessage>{{"Unable to start " + starter_.started[0], "Avimor"}}));
}

INSTANTIATE_TEST_SUITE_P(Sources, EditCommandTest,
                         testing::Values(EditRow{"EditButton", 0},
                                         EditRow{"EditAircraftCfgCommand", ID_TOOLS_EDITCFG}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace avimor::test
