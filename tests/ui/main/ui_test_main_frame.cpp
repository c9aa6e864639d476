// The main frame: its menu bar, toolbar and status bar, its place on the screen, context help,
// Help Topics, and closing.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>

#include "core/simulators/simulators.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/toolbar.h"
#include "tests/ui_support/screen_child.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/qt_text.h"

namespace avimor::test {
namespace {

using namespace resources;
using ui::CMainFrame;

struct MenuRow {
  QString popup;
  int id;  // 0 for a separator
  QString text;
  bool enabled;
  bool checkable;
};

// Menu 128 as a window with no simulator installed shows it: the items' initial states, since no
// update handler finds anything to enable, and the Applications menu's Start items grayed, as
// they are for every simulator that is not installed.
const std::vector<MenuRow> kMenuBar = {
    {"&File", ID_FILE_INSTALL, "&Install Aircraft...", true, false},
    {"&File", ID_FILE_PREFIX, "Wine &Prefix", true, false},
    {"&File", 0, "", true, false},
    {"&File", ID_APP_EXIT, "E&xit", true, false},
    {"&View", ID_VIEW_FS98, "&Flight Simulator 98", false, true},
    {"&View", ID_VIEW_CFS, "&Combat Flight Simulator", false, true},
    {"&View", ID_VIEW_FS2K, "Flight Simulator &2000", false, true},
    {"&View", ID_VIEW_CFS2, "C&ombat Flight Simulator 2", false, true},
    {"&View", ID_VIEW_FS2002, "F&light Simulator 2002", false, true},
    {"&View", ID_VIEW_FS2004, "Flight Simulator 200&4", false, true},
    {"&View", ID_VIEW_FSX, "Flight Simulator &X", false, true},
    {"&View", 0, "", true, false},
    {"&View", ID_VIEW_REFRESH, "&Refresh", true, false},
    {"&View", ID_VIEW_SHOWCSL, "Show CSL &Library", false, true},
    {"&View", ID_VIEW_SHOWMULTIPLE, "Show &Multiple Aircraft", true, true},
    {"&View", ID_VIEW_SHOWSIZES, "Show Si&zes", true, true},
    {"&View", 0, "", true, false},
    {"&View", ID_VIEW_TOOLBAR, "&Toolbar", true, true},
    {"&View", ID_VIEW_STATUS_BAR, "&Status Bar", true, true},
    {"&Tools", ID_TOOLS_PREFERENCES, "&Preferences", true, false},
    {"&Tools", 0, "", true, false},
    {"&Tools", ID_TOOLS_EDITCFG, "&Edit aircraft.cfg", false, false},
    {"&Tools", ID_TOOLS_CHECK, "&Check Aircraft...", true, false},
    {"&Applications", ID_APPS_FS98, "Start &Flight Simulator 98", false, false},
    {"&Applications", ID_APPS_CFS, "Start &Combat Flight Simulator", false, false},
    {"&Applications", ID_APPS_FS2K, "Start Flight Simulator &2000", false, false},
    {"&Applications", ID_APPS_CFS2, "Start C&ombat Flight Simulator 2", false, false},
    {"&Applications", ID_APPS_FS2002, "Start F&light Simulator 2002", false, false},
    {"&Applications", ID_APPS_FS2004, "Start Flight Simulator 200&4", false, false},
    {"&Applications", ID_APPS_FSX, "Start Flight Simulator &X", false, false},
    {"&Help", ID_HELP_TOPICS, "&Help Topics\tF1", true, false},
    {"&Help", 0, "", true, false},
    {"&Help", ID_APP_ABOUT, "&About Avimor...", true, false},
};

class MainFrameTest : public WindowTest {};

TEST_F(MainFrameTest, MenuBarHoldsMenu128WithItsInitialStates) {
  CMainFrame& frame = OpenWindow();
  std::vector<MenuRow> shown;
  for (QAction* popup : frame.menuBar()->actions()) {
    for (QAction* item : popup->menu()->actions()) {
      shown.push_back({popup->text(), item->isSeparator() ? 0 : item->property("commandId").toInt(),
                       item->text(), item->isEnabled(), item->isCheckable()});
    }
  }
  ASSERT_EQ(shown.size(), kMenuBar.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(kMenuBar[i].text.toStdString());
    EXPECT_EQ(shown[i].popup, kMenuBar[i].popup);
    EXPECT_EQ(shown[i].id, kMenuBar[i].id);
    EXPECT_EQ(shown[i].text, kMenuBar[i].text);
    EXPECT_EQ(shown[i].enabled, kMenuBar[i].enabled);
    // The simulator items are check items too: the view checks the current one.
    EXPECT_EQ(shown[i].checkable, kMenuBar[i].checkable);
  }
  EXPECT_EQ(frame.Popup(kApplicationsPopup)->title(), "&Applications");
  EXPECT_TRUE(Command(ID_VIEW_TOOLBAR).isChecked());
  EXPECT_TRUE(Command(ID_VIEW_STATUS_BAR).isChecked());
  EXPECT_FALSE(Command(ID_VIEW_SHOWMULTIPLE).isChecked());
  EXPECT_FALSE(Command(ID_VIEW_SHOWCSL).isChecked());
}

// Each command of the menu bar has an id of its own: two items sharing one would both run the
// handler bound last.
TEST(MenuTemplate, EveryItemHasACommandIdOfItsOwn) {
  std::map<int, std::string> seen;
  for (const PopupTemplate& popup : MainMenu()) {
    for (const MenuItemTemplate& item : popup.items) {
      if (item.id == 0) {
        continue;
      }
      const auto [place, added] = seen.emplace(item.id, std::string(item.text));
      EXPECT_TRUE(added) << item.text << " has the id of " << place->second << ": " << item.id;
      for (const MenuItemTemplate& subitem : Submenu(item.id)) {
        const auto [subplace, subadded] = seen.emplace(subitem.id, std::string(subitem.text));
        EXPECT_TRUE(subadded) << subitem.text << " has the id of " << subplace->second << ": " << subitem.id;
      }
    }
  }
  EXPECT_GT(seen.size(), 20u);
}

// The simulators' commands collide with nothing: each View command is its own item of the View
// menu, each Start command (a toolbar button only) is no menu item's, and none falls among the
// ids that the add-on applications of the Applications menu are given.
TEST(MenuTemplate, EverySimulatorsCommandsAreItsOwn) {
  std::map<int, std::string> menuItems;
  for (const PopupTemplate& popup : MainMenu()) {
    for (const MenuItemTemplate& item : popup.items) {
      if (item.id != 0) {
        menuItems.emplace(item.id, std::string(popup.text));
      }
    }
  }
  std::set<int> simulatorCommands;
  for (const SimId sim : kAllSims) {
    SCOPED_TRACE(std::string(SimText(sim)));
    const SimInfo& info = GetSimInfo(sim);
    ASSERT_TRUE(menuItems.contains(info.viewCommand));
    EXPECT_EQ(menuItems.at(info.viewCommand), "&View");
    EXPECT_FALSE(menuItems.contains(info.startCommand));
    for (const int id : {info.viewCommand, info.startCommand}) {
      EXPECT_TRUE(simulatorCommands.insert(id).second) << id;
      EXPECT_FALSE(id >= kFirstAppCommand && id < kFirstAppCommand + kMaxApps) << id;
    }
  }
  const std::span<const int> toolbar = MainToolbar();
  for (const int id : simulatorCommands) {
    EXPECT_EQ(std::count(toolbar.begin(), toolbar.end(), id), 1) << id;
  }
  for (const auto& [id, popup] : menuItems) {
    EXPECT_FALSE(id >= kFirstAppCommand && id < kFirstAppCommand + kMaxApps) << id;
  }
}

// The letter after "&", in lower case; 0 for an item without one.
char Accelerator(std::string_view text) {
  const std::size_t at = text.find('&');
  return at == std::string_view::npos || at + 1 >= text.size()
             ? '\0'
             : static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
}

// The items of FS2004 and FSX have letters that no other item of their popup uses, so that
// Alt+View, 4 and Alt+View, X reach them at once.
TEST(MenuTemplate, TheLaterSimulatorsItemsHaveAcceleratorsOfTheirOwn) {
  for (const PopupTemplate& popup : MainMenu()) {
    for (const MenuItemTemplate& item : popup.items) {
      if (item.id != ID_VIEW_FS2004 && item.id != ID_VIEW_FSX && item.id != ID_APPS_FS2004 &&
          item.id != ID_APPS_FSX) {
        continue;
      }
      const char letter = Accelerator(item.text);
      ASSERT_NE(letter, '\0') << item.text;
      for (const MenuItemTemplate& other : popup.items) {
        if (other.id != item.id) {
          EXPECT_NE(Accelerator(other.text), letter) << item.text << " and " << other.text;
        }
      }
    }
  }
}

TEST_F(MainFrameTest, ToolbarHoldsItsButtonsInOrderWithSixteenPixelImages) {
  CMainFrame& frame = OpenWindow();
  const std::vector<int> expected = {ID_CONTEXT_HELP,
                                     ID_TOOLS_PREFERENCES,
                                     0,
                                     ID_VIEW_FS98,
                                     ID_VIEW_CFS,
                                     ID_VIEW_FS2K,
                                     ID_VIEW_CFS2,
                                     ID_VIEW_FS2002,
                                     ID_VIEW_FS2004,
                                     ID_VIEW_FSX,
                                     0,
                                     ID_START_FS98,
                                     ID_START_CFS,
                                     ID_START_FS2K,
                                     ID_START_CFS2,
                                     ID_START_FS2002,
                                     ID_START_FS2004,
                                     ID_START_FSX,
                                     0,
                                     ID_APP_ABOUT};
  std::vector<int> buttons;
  std::vector<QImage> images;
  for (QAction* button : frame.Toolbar().actions()) {
    buttons.push_back(button->isSeparator() ? 0 : button->property("commandId").toInt());
    if (!button->isSeparator()) {
      images.push_back(button->icon().pixmap(QSize(16, 16)).toImage());
      EXPECT_EQ(images.back().size(), QSize(16, 16));
    }
  }
  EXPECT_EQ(buttons, expected);
  EXPECT_EQ(frame.Toolbar().iconSize(), QSize(16, 16));
  // Each button shows its own picture of the strip.
  for (std::size_t i = 0; i < images.size(); ++i) {
    for (std::size_t j = i + 1; j < images.size(); ++j) {
      EXPECT_NE(images[i], images[j]) << "buttons " << i << " and " << j;
    }
  }
}

struct PromptRow {
  int id;
  const char* prompt;
  const char* tooltip;
};

class CommandPromptTest : public WindowTest, public testing::WithParamInterface<PromptRow> {};

TEST_P(CommandPromptTest, StatusBarShowsThePromptAndTheButtonItsTooltip) {
  CMainFrame& frame = OpenWindow();
  QAction& command = Command(GetParam().id);
  command.showStatusText(&frame);
  EXPECT_EQ(frame.statusBar()->currentMessage(), GetParam().prompt);
  EXPECT_EQ(command.toolTip(), GetParam().tooltip);
  frame.statusBar()->clearMessage();
  EXPECT_EQ(frame.IdleText(), "For Help, press F1");
}

INSTANTIATE_TEST_SUITE_P(
    StringTable, CommandPromptTest,
    testing::Values(
        PromptRow{ID_TOOLS_PREFERENCES, "Open preferences dialogue", "Preferences"},
        PromptRow{ID_START_CFS, "Start Combat Flight Simulator", "Start Combat Flight Simulator"},
        PromptRow{ID_TOOLS_EDITCFG, "Edit the aircraft.cfg file of the currently selected aircraft",
                  "Edit aircraft.cfg"},
        PromptRow{ID_VIEW_REFRESH, "Refresh aircraft lists", "Refresh aircraft lists"},
        PromptRow{ID_VIEW_SHOWSIZES, "Show the size of each aircraft in the lists", "Show sizes"},
        PromptRow{ID_TOOLS_CHECK,
                  "Check the aircraft and archives for what would trouble the simulator or Avimor",
                  "Check Aircraft"},
        PromptRow{ID_VIEW_CFS, "List Combat Flight Simulator aircraft",
                  "List Combat Flight Simulator aircraft"},
        PromptRow{ID_VIEW_SHOWMULTIPLE, "Show multiple aircraft in the same aircraft.cfg file",
                  "Show multiple aircraft in the same aircraft.cfg file"},
        PromptRow{ID_VIEW_SHOWCSL, "Show CSL library aircraft", "Show CSL library aircraft"},
        PromptRow{ID_START_FS2K, "Start Flight Simulator 2000", "Start Flight Simulator 2000"},
        PromptRow{ID_VIEW_FS98, "List Flight Simulator 98 aircraft", "List Flight Simulator 98 aircraft"},
        PromptRow{ID_VIEW_FS2K, "List Flight Simulator 2000 aircraft", "List Flight Simulator 2000 aircraft"},
        PromptRow{ID_START_FS98, "Start Flight Simulator 98", "Start Flight Simulator 98"},
        PromptRow{ID_VIEW_CFS2, "List Combat Flight Simulator 2 aircraft",
                  "List Combat Flight Simulator 2 aircraft"},
        PromptRow{ID_START_FS2002, "Start Flight Simulator 2002", "Start Flight Simulator 2002"},
        PromptRow{ID_START_CFS2, "Start Combat Flight Simulator 2", "Start Combat Flight Simulator 2"},
        PromptRow{ID_VIEW_FS2002, "List Flight Simulator 2002 aircraft",
                  "List Flight Simulator 2002 aircraft"},
        PromptRow{ID_VIEW_FS2004, "List Flight Simulator 2004 aircraft",
                  "List Flight Simulator 2004 aircraft"},
        PromptRow{ID_START_FS2004, "Start Flight Simulator 2004", "Start Flight Simulator 2004"},
        PromptRow{ID_VIEW_FSX, "List Flight Simulator X aircraft", "List Flight Simulator X aircraft"},
        PromptRow{ID_START_FSX, "Start Flight Simulator X", "Start Flight Simulator X"},
        PromptRow{ID_APP_ABOUT, "Display program information, version number and copyright", "About Avimor"},
        PromptRow{ID_APP_EXIT, "Quit the application", "Exit"},
        PromptRow{ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows", "Help"},
        PromptRow{ID_FILE_PREFIX, "Work on the simulators of another Wine prefix", "Wine Prefix"},
        PromptRow{ID_FILE_PREFIX_OTHER, "Choose the folder of a Wine prefix to work on", "Other Prefix"}),
    [](const testing::TestParamInfo<PromptRow>& row) { return "Command" + std::to_string(row.param.id); });

TEST_F(MainFrameTest, StatusBarHasTheMessagePaneThenTheThreeIndicators) {
  CMainFrame& frame = OpenWindow();
  QStringList panes;
  for (const QLabel* pane : frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    panes << pane->text();
  }
  // Then the size pane, empty while nothing is selected.
  EXPECT_EQ(panes, QStringList({"For Help, press F1", "CAP", "NUM", "SCRL", ""}));
}

TEST_F(MainFrameTest, ContextHelpButtonEntersWhatsThisModeWithItsOwnPrompt) {
  CMainFrame& frame = OpenWindow();
  Command(ID_CONTEXT_HELP).trigger();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
            Qt::WhatsThisCursor);
  EXPECT_EQ(frame.IdleText(), "Select an object on which to get Help");
  QWhatsThis::leaveWhatsThisMode();
  EXPECT_EQ(frame.IdleText(), "For Help, press F1");
}

TEST_F(MainFrameTest, EveryControlOfTheFormHasAWhatsThisText) {
  OpenWindow();
  for (const int id : {IDC_AVAILABLE, IDC_MOTHBALLED, IDC_ACFT_PICTURE, IDC_PANEL_PICTURE,
                       IDC_BUTTON_MOTHBALL, IDC_BUTTON_ROLLOUT, IDC_BUTTON_EDIT, IDC_PANELS}) {
    EXPECT_FALSE(Control<QWidget>(id).whatsThis().isEmpty()) << id;
  }
}

TEST_F(MainFrameTest, HelpTopicsOpensTheUserGuideInTheBrowser) {
  OpenWindow();
  Command(ID_HELP_TOPICS).trigger();
  ASSERT_EQ(opened_.size(), 1u);
  ASSERT_TRUE(opened_[0].isLocalFile());
  QFile guide(opened_[0].toLocalFile());
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly)) << opened_[0].toString().toStdString();
  EXPECT_TRUE(guide.readAll().contains("<title>Avimor User Guide</title>"));
  EXPECT_TRUE(opened_[0].toLocalFile().startsWith(QString::fromStdString((dir_.path() / "cache").string())));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MainFrameTest, HelpTopicsOpensAvimorChmWhenItIsThere) {
  WriteFile(install_.WorkFolder() / "Avimor.chm", "ITSF");
  OpenWindow();
  Command(ID_HELP_TOPICS).trigger();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0],
            QUrl::fromLocalFile(QString::fromStdString((install_.WorkFolder() / "Avimor.chm").string())));
}

TEST_F(MainFrameTest, TheFrameShrinksToShowTheWholeForm) {
  CMainFrame& frame = OpenWindow();
  EXPECT_LE(frame.width(), 800);
  EXPECT_LE(frame.height(), 600);
  const QSize shown = View().viewport()->size();
  EXPECT_GE(shown.width(), View().Form().width());
  EXPECT_GE(shown.height(), View().Form().height());
}

TEST_F(MainFrameTest, ClosingNeverAsksAndStoresTheCurrentSimulator) {
  install_.InstallSim(SimId::CFS2);
  OpenWindow();
  EXPECT_EQ(install_.StoredCurrentSim(), "");
  CloseWindow();
  EXPECT_EQ(install_.StoredCurrentSim(), "CFS2");
}

TEST_F(MainFrameTest, ExitClosesTheWindow) {
  install_.InstallSim(SimId::FS2K);
  OpenWindow();
  Command(ID_APP_EXIT).trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
  EXPECT_EQ(install_.StoredCurrentSim(), "FS2K");
}

TEST_F(MainFrameTest, ExitRefreshAndTheApplicationsMenuHaveTheirKeys) {
  CMainFrame& frame = OpenWindow();
  EXPECT_EQ(Command(ID_APP_EXIT).shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(Command(ID_VIEW_REFRESH).shortcut(), QKeySequence(Qt::Key_F5));
  // Help Topics names F1, which the help command behind it answers wherever the window has the focus.
  EXPECT_TRUE(Command(ID_HELP_TOPICS).shortcut().isEmpty());
  EXPECT_EQ(Command(ID_HELP).shortcut(), QKeySequence(Qt::Key_F1));
  QMenu* applications = frame.Popup(kApplicationsPopup);
  frame.activateWindow();
  QTest::keyClick(&frame, Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return applications->isVisible(); }, 2000)) << "Alt+A opens Applications";
  applications->close();
  QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), 0) << "Ctrl+Q closes the window";
}

// Run by FirstSizeOnASmallScaledScreen in a program of its own on that screen.
TEST_F(MainFrameTest, TheFirstSizeFitsTheScreensAvailableArea) {
  if (qEnvironmentVariableIsEmpty("AVIMOR_TEST_SMALL_SCREEN")) {
    GTEST_SKIP() << "runs on the small screen only";
  }
  CMainFrame& frame = OpenWindow();
  const QRect room = frame.screen()->availableGeometry();
  EXPECT_TRUE(room.contains(frame.frameGeometry()))
      << frame.frameGeometry().x() << "," << frame.frameGeometry().y() << " " << frame.frameGeometry().width()
      << "x" << frame.frameGeometry().height() << " in " << room.width() << "x" << room.height() << " min "
      << frame.minimumSizeHint().width() << "x" << frame.minimumSizeHint().height() << " size "
      << frame.width() << "x" << frame.height();
  EXPECT_TRUE(room.contains(frame.menuBar()->mapToGlobal(QPoint(0, 0))));
}

// A 1024 by 768 screen at QT_SCALE_FACTOR=2 has room for 512 by 384 pixels of 96 dpi: less than
// the 800 by 600 first size.
TEST(FirstSize, OnASmallScaledScreen) {
  QProcessEnvironment extra;
  extra.insert("QT_SCALE_FACTOR", "2");
  extra.insert("AVIMOR_TEST_SMALL_SCREEN", "1");
  const ChildRun run =
      RunOnScreen(QSize(1024, 768), 96, extra, "MainFrameTest.TheFirstSizeFitsTheScreensAvailableArea");
  ASSERT_TRUE(run.finished) << run.output.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
  EXPECT_FALSE(run.output.contains("SKIPPED")) << run.output.toStdString();
}

struct PlacementRow {
  const char* name;
  QRect available;
  QPoint topLeft;
  QSize size;
};

void PrintTo(const PlacementRow& row, std::ostream* out) {
  *out << row.name;
}

class FramePlacementTest : public testing::TestWithParam<PlacementRow> {};

TEST_P(FramePlacementTest, CentresAn800By600FrameOnTheAvailableAreaAndNeverPassesItsEdges) {
  EXPECT_EQ(ui::InitialFrameRect(GetParam().available), QRect(GetParam().topLeft, GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FramePlacementTest,
    testing::Values(
        PlacementRow{"FullHd", QRect(0, 0, 1920, 1040), QPoint(560, 220), QSize(800, 600)},
        PlacementRow{"OddSizesTruncate", QRect(0, 0, 1025, 767), QPoint(112, 83), QSize(800, 600)},
        PlacementRow{"SecondScreen", QRect(1920, 24, 1280, 1000), QPoint(2160, 224), QSize(800, 600)},
        // A smaller area (a small screen, or QT_SCALE_FACTOR=2) gets all of it.
        PlacementRow{"SmallerThanTheFrame", QRect(0, 0, 640, 480), QPoint(0, 0), QSize(640, 480)},
        PlacementRow{"SlightlySmaller", QRect(0, 0, 797, 597), QPoint(0, 0), QSize(797, 597)},
        PlacementRow{"NarrowerOnly", QRect(0, 30, 700, 900), QPoint(0, 180), QSize(700, 600)},
        PlacementRow{"SmallSecondScreen", QRect(1024, 20, 512, 364), QPoint(1024, 20), QSize(512, 364)}),
    [](const testing::TestParamInfo<PlacementRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
