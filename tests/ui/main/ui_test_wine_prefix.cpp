// File, Wine Prefix: the prefixes found, the one in use checked, switching the whole window to
// another one, and the choice kept for the next start.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "core/prefixes/prefix_choice.h"
#include "core/prefixes/prefix_settings.h"
#include "core/settings/settings_store.h"
#include "platform/registry/registry.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/main/find_bar.h"
#include "ui/qt_text.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

struct ShownItem {
  QString text;
  bool checked;
  bool operator==(const ShownItem&) const = default;
  friend void PrintTo(const ShownItem& item, std::ostream* out) {
    *out << item.text.toStdString() << (item.checked ? " (checked)" : "");
  }
};

// Started without WINEPREFIX, as from the desktop: ~/.wine (the installation's prefix) and a
// PlayOnLinux prefix in the home folder, both with FS2002 and each with aircraft of its own.
class WinePrefixTest : public WindowTest {
 protected:
  WinePrefixTest() {
    install_.InstallSim(SimId::FS2002);
    install_.InstallSim(SimId::CFS2);
    install_.AddAircraft(SimId::FS2002, "cub", {{"Alpha Cub", ""}});
    other_.InstallSim(SimId::FS2002);
    other_.AddAircraft(SimId::FS2002, "jet", {{"Bravo Jet", ""}});
    other_.AddArchive(SimId::FS2002, "old", {{"Charlie Old", ""}});
    fs::create_directories(Home() / ".PlayOnLinux" / "wineprefix");
    fs::create_directory_symlink(install_.Prefix(), Home() / ".wine");
    fs::create_directory_symlink(other_.Prefix(), Home() / ".PlayOnLinux" / "wineprefix" / "Other");
  }

  fs::path Home() const { return dir_ / "home"; }
  fs::path OtherPrefix() const { return fs::canonical(other_.Prefix()); }
  fs::path DefaultSettings() const { return install_.ConfigHome() / "avimor" / "user.reg"; }

  QMenu& PrefixMenu() const {
    QMenu* menu = Frame().SubmenuOf(ID_FILE_PREFIX);
    if (menu == nullptr) {
      throw std::runtime_error("no Wine Prefix submenu");
    }
    return *menu;
  }
  // The submenu's items as it shows them when it opens; a separator shows as "-".
  std::vector<ShownItem> OpenPrefixMenu() const {
    emit PrefixMenu().aboutToShow();
    std::vector<ShownItem> shown;
    for (const QAction* item : PrefixMenu().actions()) {
      shown.push_back({item->isSeparator() ? "-" : item->text(), item->isChecked()});
    }
    return shown;
  }
  // Chooses the item with that text, as a click does, and lets the switch run.
  void Choose(const QString& text) {
    OpenPrefixMenu();
    for (QAction* item : PrefixMenu().actions()) {
      if (item->text() == text) {
        item->trigger();
        QCoreApplication::processEvents();
        return;
      }
    }
    ADD_FAILURE() << "no item " << text.toStdString();
  }
  std::string CurrentSimIn(const fs::path& settingsFile) const {
    const platform::UserRegistry user(settingsFile);
    const auto value = user.Query(kAvimorKey, kCurrentSimValue);
    return value ? value->AsText().value_or("") : "";
  }

  Installation other_{dir_ / "other"};
  ScopedEnv home_{"HOME", Home().string()};
  ScopedEnv noWineprefix_{"WINEPREFIX", ""};
};

TEST_F(WinePrefixTest, MenuListsBothPrefixesWithTheOneInUseChecked) {
  OpenWindow();
  EXPECT_EQ(
      OpenPrefixMenu(),
      (std::vector<ShownItem>{
          {"~/.wine", true}, {"PlayOnLinux: Other", false}, {"-", false}, {"&Other Prefix...", false}}));
  // Opening it again lists them again, not twice.
  EXPECT_EQ(OpenPrefixMenu().size(), 4u);
  const QAction* other = PrefixMenu().actions().at(1);
  EXPECT_EQ(other->statusTip(), ui::FromUtf8(OtherPrefix().string()));
  EXPECT_TRUE(other->isCheckable());
}

TEST_F(WinePrefixTest, TheKeyboardReachesEveryPrefix) {
  OpenWindow();
  QMenu* file = Frame().Popup(0);
  file->popup(Frame().mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  QTest::keyClick(file, Qt::Key_P);  // Wine &Prefix
  ASSERT_TRUE(QTest::qWaitFor([&] { return PrefixMenu().isVisible(); }, 2000));
  EXPECT_EQ(PrefixMenu().activeAction()->text(), "~/.wine");
  QTest::keyClick(&PrefixMenu(), Qt::Key_Down);
  QTest::keyClick(&PrefixMenu(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Entries(Available()) == QStringList{"Bravo Jet"}; }, 2000));
  EXPECT_FALSE(file->isVisible());
}

TEST_F(WinePrefixTest, SwitchingShowsTheOtherPrefixsListsWithItsOwnSettings) {
  OpenWindow();
  Command(ID_VIEW_CFS2).trigger();
  Command(ID_VIEW_FS2002).trigger();
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
  Command(ID_VIEW_CFS2).trigger();
  Choose("PlayOnLinux: Other");

  EXPECT_EQ(Frame().Prefix(), OtherPrefix());
  EXPECT_EQ(Entries(Available()), QStringList{"Bravo Jet"});
  EXPECT_EQ(Entries(Mothballed()), QStringList{"Charlie Old"});
  // The old prefix's current simulator was stored in its own file; the new one starts on its
  // own first-start choice.
  EXPECT_EQ(install_.StoredCurrentSim(), "CFS2");
  EXPECT_TRUE(Command(ID_VIEW_FS2002).isChecked());
  EXPECT_FALSE(Command(ID_VIEW_CFS2).isEnabled()) << "CFS2 is not installed in the other prefix";
  // One find bar and one size pane: the old view took its own along.
  EXPECT_EQ(Frame().findChildren<ui::FindBar*>().size(), 1);
  EXPECT_EQ(Frame().statusBar()->findChildren<QLabel*>("sizePane").size(), 1);
  EXPECT_EQ(OpenPrefixMenu().at(1), (ShownItem{"PlayOnLinux: Other", true}));

  CloseWindow();
  EXPECT_EQ(CurrentSimIn(PrefixSettingsFile(OtherPrefix(), install_.Prefix(), DefaultSettings())), "FS2002");
  EXPECT_EQ(install_.StoredCurrentSim(), "CFS2") << "the other prefix's choice stays in its own file";
}

TEST_F(WinePrefixTest, TheChoiceSurvivesARestart) {
  OpenWindow();
  Choose("PlayOnLinux: Other");
  CloseWindow();
  OpenWindow();
  EXPECT_EQ(Frame().Prefix(), OtherPrefix());
  EXPECT_EQ(Entries(Available()), QStringList{"Bravo Jet"});
  Choose("~/.wine");
  CloseWindow();
  OpenWindow();
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WinePrefixTest, ARememberedPrefixThatIsGoneLeavesTheEnvironmentsWithoutAMessage) {
  fs::create_directories(dir_ / "gone");
  ASSERT_TRUE(WritePrefixChoice(PrefixChoiceFile(DefaultSettings()), dir_ / "gone"));
  fs::remove(dir_ / "gone");
  OpenWindow();
  EXPECT_EQ(Frame().Prefix(), Home() / ".wine");
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WinePrefixTest, WineprefixSetAtTheStartComesBeforeTheRememberedChoice) {
  OpenWindow();
  Choose("PlayOnLinux: Other");
  CloseWindow();
  const ScopedEnv named("WINEPREFIX", install_.Prefix().string());
  OpenWindow();
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
  EXPECT_EQ(OpenPrefixMenu().front(), (ShownItem{ui::FromUtf8(install_.Prefix().string()), true}));
}

TEST_F(WinePrefixTest, OtherPrefixTakesAPickedPrefixFolderAndRefusesAnyOtherFolder) {
  ScriptedPickers pickers;
  pickers_ = &pickers;
  fs::create_directories(dir_ / "plain");
  pickers.answers = {ui::FromUtf8((dir_ / "plain").string()), "", ui::FromUtf8(other_.Prefix().string())};
  OpenWindow();
  Activate(ID_FILE_PREFIX_OTHER);
  EXPECT_EQ(messages_.Texts(),
            std::vector<std::string>{(dir_ / "plain").string() +
                                     " is not a Wine prefix: it has no dosdevices folder and "
                                     "system.reg."});
  Activate(ID_FILE_PREFIX_OTHER);  // cancelled
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
  Activate(ID_FILE_PREFIX_OTHER);
  EXPECT_EQ(Entries(Available()), QStringList{"Bravo Jet"});
  EXPECT_EQ(pickers.asked.size(), 3u);
}

TEST_F(WinePrefixTest, ChoosingThePrefixInUseKeepsTheWindowAsItIs) {
  OpenWindow();
  ClickEntry(Available(), "Alpha Cub");
  const ui::CAvimorView* view = &View();
  Choose("~/.wine");
  EXPECT_EQ(&View(), view);
  EXPECT_EQ(Available().Selection(), 0);
  EXPECT_FALSE(fs::exists(PrefixChoiceFile(DefaultSettings()))) << "nothing chosen, nothing remembered";
}

TEST_F(WinePrefixTest, NoSwitchWhileADialogIsOpen) {
  OpenWindow();
  QDialog dialog(&Frame());
  dialog.setModal(true);
  dialog.show();
  EXPECT_FALSE(Frame().SwitchPrefix(other_.Prefix()));
  dialog.close();
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
  EXPECT_TRUE(Frame().SwitchPrefix(other_.Prefix()));
  EXPECT_EQ(Entries(Available()), QStringList{"Bravo Jet"});
}

TEST_F(WinePrefixTest, TheSizeTheUserGaveStaysThroughFourSwitches) {
  OpenWindow();
  Frame().resize(Frame().size() + QSize(37, 23));
  QCoreApplication::processEvents();
  const QRect given = Frame().geometry();
  for (const QString prefix : {"PlayOnLinux: Other", "~/.wine", "PlayOnLinux: Other", "~/.wine"}) {
    SCOPED_TRACE(prefix.toStdString());
    Choose(prefix);
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().geometry(), given);
  }
  EXPECT_EQ(Entries(Available()), QStringList{"Alpha Cub"});
}

TEST_F(WinePrefixTest, TheTitleBarNamesTheSimulatorAndThePrefix) {
  OpenWindow();
  EXPECT_EQ(Frame().windowTitle(), "Avimor - Flight Simulator 2002 - ~/.wine");
  Command(ID_VIEW_CFS2).trigger();
  EXPECT_EQ(Frame().windowTitle(), "Avimor - Combat Flight Simulator 2 - ~/.wine");
  Choose("PlayOnLinux: Other");
  // The folder the link leads to, outside the home folder.
  EXPECT_EQ(Frame().windowTitle(),
            "Avimor - Flight Simulator 2002 - " + ui::FromUtf8(OtherPrefix().string()));
}

TEST_F(WinePrefixTest, PrefixesAndSimulatorsAreRadioItems) {
  OpenWindow();
  OpenPrefixMenu();
  const QActionGroup* prefixes = PrefixMenu().actions().at(0)->actionGroup();
  ASSERT_NE(prefixes, nullptr);
  EXPECT_EQ(prefixes->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
  EXPECT_EQ(PrefixMenu().actions().at(1)->actionGroup(), prefixes);
  EXPECT_EQ(Command(ID_FILE_PREFIX_OTHER).actionGroup(), nullptr);
  const QActionGroup* simulators = Command(ID_VIEW_FS2002).actionGroup();
  ASSERT_NE(simulators, nullptr);
  EXPECT_EQ(simulators->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
  EXPECT_EQ(simulators->actions().size(), kSimCount);
  EXPECT_EQ(simulators->checkedAction(), &Command(ID_VIEW_FS2002));
  Command(ID_VIEW_CFS2).trigger();
  EXPECT_EQ(simulators->checkedAction(), &Command(ID_VIEW_CFS2));
  EXPECT_FALSE(Command(ID_VIEW_FS2002).isChecked());
}

TEST_F(WinePrefixTest, APrefixChosenWithOtherPrefixStaysInTheMenuWhileItExists) {
  ScriptedPickers pickers;
  pickers_ = &pickers;
  Installation chosen(dir_ / "elsewhere");
  chosen.InstallSim(SimId::FS98);
  const QString chosenLabel = ui::FromUtf8(fs::canonical(chosen.Prefix()).string());
  pickers.answers = {ui::FromUtf8(chosen.Prefix().string())};
  OpenWindow();
  Activate(ID_FILE_PREFIX_OTHER);
  Choose("~/.wine");
  EXPECT_EQ(OpenPrefixMenu(), (std::vector<ShownItem>{{chosenLabel, false},
                                                      {"~/.wine", true},
                                                      {"PlayOnLinux: Other", false},
                                                      {"-", false},
                                                      {"&Other Prefix...", false}}));
  Choose(chosenLabel);
  EXPECT_EQ(Frame().windowTitle(), "Avimor - Flight Simulator 98 - " + chosenLabel);
  Choose("~/.wine");
  fs::remove_all(chosen.Prefix());
  EXPECT_EQ(OpenPrefixMenu().size(), 4u) << "a prefix that is gone is not offered";
}

}  // namespace
}  // namespace avimor::test
