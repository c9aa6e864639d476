// The main view: the start-up sequence, the selection states and their buttons, simulator
// switching, Refresh, the two display options, the update handlers and the stored simulator.
#include <QListWidget>

#include "core/simulators/simulators.h"
#include "resources/resource_ids.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

using namespace resources;

class MainViewTest : public WindowTest {
 protected:
  MainViewTest() { AddSampleFleet(install_); }
};

const QStringList kFs2002Available = {"!<Unnamed>", "Cessna Skyhawk 172SP", "Cessna Skyhawk 172SP Paint1",
                                      "Piper J-3 Cub"};
const QStringList kFs2002Mothballed = {"DHC2 Beaver", "Mooney Bravo"};

TEST_F(MainViewTest, StartUpFillsBothListsOfTheFirstInstalledSimulator) {
  OpenWindow();
  EXPECT_EQ(View().GetSettings().m_CurrentSim, SimId::FS2002);
  EXPECT_EQ(Entries(Available()), kFs2002Available);
  EXPECT_EQ(Entries(Mothballed()), kFs2002Mothballed);
  EXPECT_TRUE(Command(ID_VIEW_FS2002).isChecked());
  EXPECT_FALSE(Command(ID_VIEW_FS98).isChecked());
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MainViewTest, StartUpTakesTheStoredSimulator) {
  install_.StoreCurrentSim(SimId::FS98);
  OpenWindow();
  EXPECT_EQ(Entries(Available()), QStringList({"Sopwith Camel"}));
  EXPECT_EQ(Entries(Mothballed()), QStringList({"Learjet 45"}));
  EXPECT_TRUE(Command(ID_VIEW_FS98).isChecked());
  EXPECT_FALSE(Command(ID_VIEW_FS2002).isChecked());
}

// The selection state after some clicks, and the controls it drives.
struct StateRow {
  const char* name;
  std::vector<std::pair<int, QString>> clicks;  // list id, entry
  bool availActive;
  bool mothActive;
  std::vector<bool> commands;  // Mothball, Roll Out, Edit, Panels, "&Edit aircraft.cfg"
};

class SelectionStateTest : public MainViewTest, public testing::WithParamInterface<StateRow> {};

TEST_P(SelectionStateTest, ButtonsFollowTheSelectionState) {
  OpenWindow();
  for (const auto& [list, entry] : GetParam().clicks) {
    ClickEntry(list == IDC_AVAILABLE ? Available() : Mothballed(), entry);
  }
  EXPECT_EQ(View().AvailSelActive(), GetParam().availActive);
  EXPECT_EQ(View().MothSelActive(), GetParam().mothActive);
  EXPECT_EQ(SelectionCommands(), GetParam().commands);
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, SelectionStateTest,
    testing::Values(
        StateRow{"None", {}, false, false, {false, false, false, false, false}},
        StateRow{
            "Available", {{IDC_AVAILABLE, "Piper J-3 Cub"}}, true, false, {true, false, true, true, true}},
        StateRow{"Mothballed",
                 {{IDC_MOTHBALLED, "Mooney Bravo"}},
                 false,
                 true,
                 {false, true, false, false, false}},
        StateRow{"Unnamed", {{IDC_AVAILABLE, "!<Unnamed>"}}, false, false, {false, false, true, true, true}},
        StateRow{"MothballedAfterAvailable",
                 {{IDC_AVAILABLE, "Piper J-3 Cub"}, {IDC_MOTHBALLED, "DHC2 Beaver"}},
                 false,
                 true,
                 {false, true, false, false, false}},
        StateRow{"AvailableAfterMothballed",
                 {{IDC_MOTHBALLED, "DHC2 Beaver"}, {IDC_AVAILABLE, "Cessna Skyhawk 172SP"}},
                 true,
                 false,
                 {true, false, true, true, true}},
        StateRow{"NamedAfterUnnamed",
                 {{IDC_AVAILABLE, "!<Unnamed>"}, {IDC_AVAILABLE, "Piper J-3 Cub"}},
                 true,
                 false,
                 {true, false, true, true, true}}),
    [](const testing::TestParamInfo<StateRow>& row) { return row.param.name; });

TEST_F(MainViewTest, SelectingInOneListClearsTheOther) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  ClickEntry(Mothballed(), "Mooney Bravo");
  EXPECT_EQ(Available().Selection(), -1);
  ClickEntry(Available(), "Piper J-3 Cub");
  EXPECT_EQ(Mothballed().Selection(), -1);
}

TEST_F(MainViewTest, SwitchingSimulatorReturnsToNoSelectionWithDefaultPictures) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  ASSERT_NE(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  Command(ID_VIEW_FS98).trigger();
  EXPECT_EQ(View().GetSettings().m_CurrentSim, SimId::FS98);
  EXPECT_EQ(Entries(Available()), QStringList({"Sopwith Camel"}));
  EXPECT_EQ(Entries(Mothballed()), QStringList({"Learjet 45"}));
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_FALSE(View().AvailSelActive());
  EXPECT_FALSE(View().MothSelActive());
  EXPECT_TRUE(Command(ID_VIEW_FS98).isChecked());
  EXPECT_FALSE(Command(ID_VIEW_FS2002).isChecked());
  // A repaint shows the default pictures, not those of the aircraft selected before.
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
}

TEST_F(MainViewTest, AfterASwitchAMothballedSelectionEnablesRollOutAgain) {
  OpenWindow();
  ClickEntry(Mothballed(), "Mooney Bravo");
  Command(ID_VIEW_FS98).trigger();
  ASSERT_FALSE(Control<QWidget>(IDC_BUTTON_ROLLOUT).isEnabled());
  ClickEntry(Mothballed(), "Learjet 45");
  EXPECT_TRUE(Control<QWidget>(IDC_BUTTON_ROLLOUT).isEnabled());
  EXPECT_TRUE(View().MothSelActive());
}

// The lists come back with nothing selected, so the buttons have nothing left to act on.
TEST_F(MainViewTest, RefreshRereadsTheListsAndLeavesNothingToActOn) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  install_.AddAircraft(SimId::FS2002, "Extra", {{"Extra 300S", ""}});
  Command(ID_VIEW_REFRESH).trigger();
  EXPECT_TRUE(Entries(Available()).contains("Extra 300S"));
  EXPECT_EQ(Available().Selection(), -1);
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_FALSE(View().AvailSelActive());
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
  EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
}

TEST_F(MainViewTest, ShowMultipleAircraftRescansAndLeavesTheSelectionStateAlone) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  const QImage cub = Shown(IDC_ACFT_PICTURE);
  Command(ID_VIEW_SHOWMULTIPLE).trigger();
  EXPECT_TRUE(Command(ID_VIEW_SHOWMULTIPLE).isChecked());
  EXPECT_TRUE(View().GetSettings().m_ShowMultiple);
  EXPECT_EQ(Entries(Available()), QStringList({"!<Unnamed>", "!M0->Cessna Skyhawk 172SP",
                                               "!M0->Cessna Skyhawk 172SP Paint1", "Piper J-3 Cub"}));
  EXPECT_EQ(Entries(Mothballed()), kFs2002Mothballed);
  EXPECT_EQ(SelectionCommands(), std::vector<bool>({true, false, true, true, true}));
  EXPECT_TRUE(View().AvailSelActive());
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), cub);

  Command(ID_VIEW_SHOWMULTIPLE).trigger();
  EXPECT_FALSE(Command(ID_VIEW_SHOWMULTIPLE).isChecked());
  EXPECT_FALSE(View().GetSettings().m_ShowMultiple);
  EXPECT_EQ(Entries(Available()), kFs2002Available);
}

TEST_F(MainViewTest, ShowCslLibraryListsTheCslFolderOnceOneWasMet) {
  OpenWindow();
  ASSERT_TRUE(Command(ID_VIEW_SHOWCSL).isEnabled());
  Command(ID_VIEW_SHOWCSL).trigger();
  EXPECT_TRUE(Command(ID_VIEW_SHOWCSL).isChecked());
  EXPECT_TRUE(Entries(Available()).contains("CSL Boeing 747"));
  Command(ID_VIEW_SHOWCSL).trigger();
  EXPECT_FALSE(Command(ID_VIEW_SHOWCSL).isChecked());
  EXPECT_FALSE(Entries(Available()).contains("CSL Boeing 747"));
}

TEST_F(MainViewTest, SimulatorCommandsFollowWhatIsInstalled) {
  OpenWindow();
  for (const SimId sim : kAllSims) {
    const bool installed = sim == SimId::FS2002 || sim == SimId::FS98;
    EXPECT_EQ(Command(GetSimInfo(sim).viewCommand).isEnabled(), installed) << SimText(sim);
    EXPECT_EQ(Command(GetSimInfo(sim).startCommand).isEnabled(), installed) << SimText(sim);
  }
}

// FS2004 and FSX installed beside the sample fleet: their View, Start and Applications items
// are enabled, and each lists its own aircraft, FSX's from SimObjects\Airplanes.
TEST_F(MainViewTest, TheLaterSimulatorsAreEnabledOnceInstalledAndListTheirAircraft) {
  install_.StoreCurrentSim(SimId::FS2002);
  for (const SimId sim : {SimId::FS2004, SimId::FSX}) {
    install_.InstallSim(sim);
  }
  install_.AddAircraft(SimId::FS2004, "Vimy", {{"Vickers Vimy", ""}});
  install_.AddAircraft(SimId::FSX, "A321", {{"Airbus A321", ""}, {"Airbus A321 Paint1", ""}});
  OpenWindow();
  for (const int id :
       {ID_VIEW_FS2004, ID_VIEW_FSX, ID_START_FS2004, ID_START_FSX, ID_APPS_FS2004, ID_APPS_FSX}) {
    EXPECT_TRUE(Command(id).isEnabled()) << id;
  }
  Command(ID_VIEW_FSX).trigger();
  EXPECT_TRUE(Command(ID_VIEW_FSX).isChecked());
  EXPECT_EQ(Entries(Available()), QStringList({"Airbus A321", "Airbus A321 Paint1"}));
  Command(ID_VIEW_FS2004).trigger();
  EXPECT_EQ(Entries(Available()), QStringList({"Vickers Vimy"}));
  CloseWindow();
  EXPECT_EQ(install_.StoredCurrentSim(), "FS2004");
}

TEST_F(MainViewTest, ClosingStoresTheSimulatorSwitchedTo) {
  OpenWindow();
  Command(ID_VIEW_FS98).trigger();
  CloseWindow();
  EXPECT_EQ(install_.StoredCurrentSim(), "FS98");
}

class UpdateHandlerTest : public WindowTest {};

TEST_F(UpdateHandlerTest, ShowCslLibraryStaysGrayedWhenNoScanMetACslFolder) {
  install_.InstallSim(SimId::CFS);
  install_.AddAircraft(SimId::CFS, "Spitfire", {{"Spitfire Mk IX", ""}});
  OpenWindow();
  EXPECT_FALSE(Command(ID_VIEW_SHOWCSL).isEnabled());
  EXPECT_TRUE(Command(ID_VIEW_CFS).isEnabled());
  EXPECT_TRUE(Command(ID_START_CFS).isEnabled());
  EXPECT_FALSE(Command(ID_VIEW_FS2002).isEnabled());
  EXPECT_FALSE(Command(ID_START_FS2002).isEnabled());
}

}  // namespace
}  // namespace avimor::test
