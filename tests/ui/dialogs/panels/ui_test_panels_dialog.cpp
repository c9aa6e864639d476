// The Panels dialog on one aircraft: what it opens with, ASSIGN with and without Backup Current,
// Restore Previous, Show Gauges and Edit, on a folder tree of panels in a fresh prefix.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include "core/panels/panel_config.h"
#include "core/parking/folder_claim.h"
#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_tree.h"
#include "tests/support/process_fixtures.h"
#include "tests/ui_support/installation.h"
#include "tests/ui_support/qt_printers.h"
#include "tests/ui_support/top_level_windows.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/gauges/gauges_dlg.h"
#include "ui/dialogs/panels/panels_dlg.h"
#include "ui/widgets/picture_image.h"

namespace avimor::test {
namespace {

using namespace resources;
using ui::CExtentListBox;
using ui::CPanelsDlg;

constexpr QRgb kTrainerRed = 0xffc03020;
constexpr QRgb kGliderGreen = 0xff20a040;
constexpr QRgb kViewGrey = 0xff808080;     // the main view's panel picture handed in
constexpr QRgb kDefaultBlue = 0xff2040c0;  // the no-picture image handed in

constexpr std::string_view kTrainerPanel =
    "// Trainer panel\r\n// two seats\r\n[Window Titles]\r\nWindow00=Main\r\n"
    "gauge01=Basic!Clock,1\r\ngauge00=basic!Airspeed,2\r\n";
constexpr std::string_view kGliderPanel = "// Glider panel\r\n[Window Titles]\r\ngauge00=Basic!Vario,1\r\n";
constexpr std::string_view kMooneyPanel = "// Mooney panel\r\n[Window Titles]\r\ngauge00=Basic!Compass,1\r\n";
constexpr std::string_view kAliasToGlider = "[fltsim]\r\nalias=Glider\\panel";
constexpr std::string_view kEditor = "C:\\Windows\\notepad.exe";

platform::Picture OneColour(QRgb colour) {
  const std::string bytes = PictureBytes(225, 140, colour & 0xffffff, "PNG");
  return platform::DecodePictureResource(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

QImage Rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

// Trainer and Glider bring their own panels with pictures; Cub borrows Trainer's panel; Mooney
// once borrowed Trainer's and kept its own panel as the backup; Stray's alias names no panel,
// Lost's a panel that is not there; Bare has no panel folder.
class PanelsDialogTest : public testing::Test {
 protected:
  PanelsDialogTest() {
    tree_.Write("Trainer\\panel\\panel.cfg", kTrainerPanel);
    tree_.Write("Trainer\\panel\\panel.png", PictureBytes(640, 480, kTrainerRed & 0xffffff, "PNG"));
    tree_.Write("Glider\\panel\\panel.cfg", kGliderPanel);
    tree_.Write("Glider\\panel\\PANEL.BMP", PictureBytes(100, 60, kGliderGreen & 0xffffff, "BMP"));
    tree_.Write("Cub\\panel\\panel.cfg", kAliasToTrainerText);
    tree_.Write("Mooney\\panel\\panel.cfg", kAliasToTrainerText);
    tree_.Write("Mooney\\panel\\panel.bak", kMooneyPanel);
    tree_.Write("Stray\\panel\\panel.cfg", "[fltsim]\r\nsim=stray\r\n");
    tree_.Write("Lost\\panel\\panel.cfg", "[fltsim]\r\nalias=Nowhere\\panel\r\n");
    tree_.Write("Bare\\aircraft.cfg", "[fltsim.0]\r\ntitle=Bare\r\n");
    settings_.m_Editor = kEditor;
    settings_.m_PanelPic = "panel";
  }

  void TearDown() override {
    dialog_.reset();
    EXPECT_EQ(TopLevelWindows(), QStringList()) << "windows left behind";
  }

  std::string OwnPanelFolder(std::string_view aircraft) const {
    return tree_.Win(std::string(aircraft) + "\\panel\\");
  }

  // The dialog as the main view opens it on the aircraft in that folder, shown.
  CPanelsDlg& Open(std::string_view aircraft) {
    const std::string own = OwnPanelFolder(aircraft);
    dialog_ = std::make_unique<CPanelsDlg>(
        nullptr,
        ui::PanelsDialogInputs{tree_.drives(), messages_, starter_, settings_, tree_.aircraftFolder(), own,
                               ResolvePanel(tree_.drives(), own + "panel.cfg", tree_.aircraftFolder()),
                               std::string(aircraft) + " title", viewPicture_, defaultPicture_});
    dialog_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return *dialog_;
  }

  template <class Widget>
  Widget& Control(int id) const {
    auto* widget = ui::FindControl<Widget>(*dialog_, id);
    if (widget == nullptr) {
      throw std::runtime_error("no control " + std::to_string(id));
    }
    return *widget;
  }
  CExtentListBox& Panels() const { return Control<CExtentListBox>(IDC_PANEL_LIST); }
  QStringList PanelEntries() const { return Entries(Panels()); }
  QStringList Comments() const { return Entries(Control<CExtentListBox>(IDC_FILE_COMMENTS)); }
  QString CurrentPanelText() const { return Control<QLineEdit>(IDC_CURRENT_PANEL).text(); }
  std::optional<QString> SelectedPanel() const {
    const int selected = Panels().Selection();
    return selected < 0 ? std::nullopt : std::optional(Panels().item(selected)->text());
  }
  QImage ShownPicture() const { return Rgb(Control<ui::PictureControl>(IDC_PANEL_PICTURE_AREA).Picture()); }
  static QImage Picture(const platform::Picture& picture) { return Rgb(ui::ToQImage(picture)); }
  // Enabled: Show Gauges, Edit, ASSIGN, Backup Current, Restore Previous.
  std::vector<bool> Buttons() const {
    return {Control<QWidget>(IDC_SHOW_GAUGES).isEnabled(), Control<QWidget>(IDC_BUTTON_EDIT).isEnabled(),
            Control<QWidget>(IDC_ASSIGN).isEnabled(), Control<QWidget>(IDC_BACKUP_CURRENT).isEnabled(),
            Control<QWidget>(IDC_RESTORE_PREVIOUS).isEnabled()};
  }

  static QStringList Entries(const CExtentListBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
      texts << list.item(i)->text();
    }
    return texts;
  }
  // Clicks the Available Panels entry showing `text`, as the user does.
  void Choose(const QString& text) const {
    const QList<QListWidgetItem*> found = Panels().findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    Panels().scrollToItem(found.first());
    QTest::mouseClick(Panels().viewport(), Qt::LeftButton, {},
                      Panels().visualItemRect(found.first()).center());
    ASSERT_EQ(SelectedPanel(), text);
  }
  void Click(int id) const { QTest::mouseClick(&Control<QAbstractButton>(id), Qt::LeftButton); }

  // Presses Show Gauges and reads the gauges dialog it opens, then closes that with OK.
  struct SeenGauges {
    QString caption;
    QStringList gauges;
  };
  SeenGauges ShowGauges() const {
    SeenGauges seen;
    QTimer::singleShot(0, [&seen] {
      auto* gauges = qobject_cast<ui::CGaugesDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(gauges, nullptr);
      seen.caption = gauges->windowTitle();
      seen.gauges = Entries(gauges->Gauges());
      gauges->OkButton().click();
    });
    Click(IDC_SHOW_GAUGES);
    return seen;
  }

  PanelTree tree_;
  Settings settings_;
  RecordingMessages messages_;
  RecordingStarter starter_;
  const platform::Picture viewPicture_ = OneColour(kViewGrey);
  const platform::Picture defaultPicture_ = OneColour(kDefaultBlue);
  std::unique_ptr<CPanelsDlg> dialog_;
};

const QStringList kAllPanels = {"Glider\\panel\\", "Trainer\\panel\\"};

struct OpeningRow {
  const char* name;
  const char* aircraft;
  std::optional<QString> selected;
  QString panelText;
  QStringList comments;
  std::optional<QRgb> picture;  // none: the view's picture, as handed in
  std::vector<bool> buttons;    // Show Gauges, Edit, ASSIGN, Backup Current, Restore Previous
};

void PrintTo(const OpeningRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsOpeningTest : public PanelsDialogTest, public testing::WithParamInterface<OpeningRow> {};

TEST_P(PanelsOpeningTest, SelectsThePanelTheAircraftUses) {
  const OpeningRow& row = GetParam();
  Open(row.aircraft);
  EXPECT_EQ(Control<QLineEdit>(IDC_SELECTED_AIRCRAFT).text(), QString(row.aircraft) + " title");
  EXPECT_EQ(PanelEntries(), kAllPanels);
  EXPECT_EQ(SelectedPanel(), row.selected);
  EXPECT_EQ(CurrentPanelText(), row.panelText);
  EXPECT_EQ(Comments(), row.comments);
  EXPECT_EQ(ShownPicture(), row.picture ? Picture(OneColour(*row.picture)) : Picture(viewPicture_));
  EXPECT_EQ(Buttons(), row.buttons);
  EXPECT_TRUE(Control<QCheckBox>(IDC_BACKUP_CURRENT).isChecked());
  EXPECT_FALSE(dialog_->Assigned());
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Aircraft, PanelsOpeningTest,
                         testing::Values(OpeningRow{"OwnPanel",
                                                    "Glider",
                                                    "Glider\\panel\\",
                                                    "Glider\\panel\\",
                                                    {"// Glider panel"},
                                                    kGliderGreen,
                                                    {true, true, false, false, false}},
                                         OpeningRow{"AliasToAnotherAircraft",
                                                    "Cub",
                                                    "Trainer\\panel\\",
                                                    "Trainer\\panel\\",
                                                    {"// Trainer panel", "// two seats"},
                                                    kTrainerRed,
                                                    {true, true, false, false, false}},
                                         OpeningRow{"AliasWithABackup",
                                                    "Mooney",
                                                    "Trainer\\panel\\",
                                                    "Trainer\\panel\\",
                                                    {"// Trainer panel", "// two seats"},
                                                    kTrainerRed,
                                                    {true, true, false, false, true}},
                                         OpeningRow{"AliasWithoutAliasLine",
                                                    "Stray",
                                                    std::nullopt,
                                                    "No panel.",
                                                    {},
                                                    std::nullopt,
                                                    {false, false, true, true, false}},
                                         OpeningRow{"AliasToAMissingPanel",
                                                    "Lost",
                                                    std::nullopt,
                                                    "No panel.",
                                                    {},
                                                    std::nullopt,
                                                    {false, false, true, true, false}},
                                         OpeningRow{"NoPanelFolder",
                                                    "Bare",
                                                    std::nullopt,
                                                    "No panel.",
                                                    {},
                                                    std::nullopt,
                                                    {false, false, true, true, false}}),
                         [](const testing::TestParamInfo<OpeningRow>& row) { return row.param.name; });

TEST_F(PanelsDialogTest, ChoosingAPanelShowsItsPictureAndCommentsAndTurnsAssignOn) {
  Open("Cub");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  EXPECT_EQ(CurrentPanelText(), "Glider\\panel\\");
  EXPECT_EQ(Comments(), QStringList({"// Glider panel"}));
  EXPECT_EQ(ShownPicture(), Picture(OneColour(kGliderGreen)));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(dialog_->PanelCfgPath(), tree_.Win("Glider\\panel\\panel.cfg"));
  ASSERT_NO_FATAL_FAILURE(Choose("Trainer\\panel\\"));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false, false})) << "the panel Cub uses already";
}

TEST_F(PanelsDialogTest, PanelWithoutPictureShowsTheDefaultPicture) {
  std::filesystem::remove(tree_.Host("Glider\\panel\\PANEL.BMP"));
  Open("Cub");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  EXPECT_EQ(ShownPicture(), Picture(defaultPicture_));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PanelsDialogTest, DamagedPictureIsReportedAndTheDialogGoesOn) {
  tree_.Write("Glider\\panel\\PANEL.BMP", "BM this is no bitmap");
  Open("Cub");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].caption, "Avimor Error");
  EXPECT_TRUE(messages_.shown[0].text.starts_with("Error ")) << messages_.shown[0].text;
  EXPECT_NE(messages_.shown[0].text.find(" decoding " + tree_.Win("Glider\\panel\\panel.bmp") + ": "),
            std::string::npos)
      << messages_.shown[0].text;
  EXPECT_EQ(Comments(), QStringList({"// Glider panel"}));
  EXPECT_EQ(ShownPicture(), Picture(OneColour(kTrainerRed))) << "the holder as it was";
}

TEST_F(PanelsDialogTest, AssignWithBackupKeepsThePreviousPanelCfgAndShowsTheChosenPanel) {
  Open("Glider");
  ASSERT_NO_FATAL_FAILURE(Choose("Trainer\\panel\\"));
  Click(IDC_ASSIGN);
  EXPECT_EQ(tree_.Read("Glider\\panel\\panel.bak"), kGliderPanel);
  EXPECT_EQ(tree_.Read("Glider\\panel\\panel.cfg"), "[fltsim]\r\nalias=Trainer\\panel");
  EXPECT_EQ(PanelEntries(), QStringList({"Trainer\\panel\\"})) << "the own panel is an alias now";
  EXPECT_EQ(SelectedPanel(), "Trainer\\panel\\");
  EXPECT_EQ(CurrentPanelText(), "Trainer\\panel\\");
  EXPECT_EQ(Comments(), QStringList({"// Trainer panel", "// two seats"}));
  EXPECT_EQ(ShownPicture(), Picture(OneColour(kTrainerRed)));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false, true}));
  EXPECT_TRUE(dialog_->Assigned());
  EXPECT_EQ(Picture(dialog_->AssignedPicture()), Picture(OneColour(kTrainerRed)));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PanelsDialogTest, AssignWithoutBackupOverwritesOnlyTheOwnPanelCfg) {
  const auto before = tree_.Snapshot();
  Open("Cub");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  Control<QCheckBox>(IDC_BACKUP_CURRENT).click();
  ASSERT_FALSE(Control<QCheckBox>(IDC_BACKUP_CURRENT).isChecked());
  Click(IDC_ASSIGN);
  auto after = tree_.Snapshot();
  EXPECT_EQ(after["Cub/panel/panel.cfg"], kAliasToGlider);
  after["Cub/panel/panel.cfg"] = before.at("Cub/panel/panel.cfg");
  EXPECT_EQ(after, before) << "no other file, Trainer's panel included, was touched";
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Picture(dialog_->AssignedPicture()), Picture(OneColour(kGliderGreen)));
}

TEST_F(PanelsDialogTest, AssignKeepsAnOlderBackupOfAnOwnPanelWhenPanelCfgIsOnlyAnAlias) {
  Open("Mooney");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  Click(IDC_ASSIGN);
  EXPECT_EQ(tree_.Read("Mooney\\panel\\panel.bak"), kMooneyPanel);
  EXPECT_EQ(tree_.Read("Mooney\\panel\\panel.cfg"), kAliasToGlider);
  EXPECT_TRUE(Control<QWidget>(IDC_RESTORE_PREVIOUS).isEnabled());
  Click(IDC_RESTORE_PREVIOUS);
  EXPECT_EQ(tree_.Read("Mooney\\panel\\panel.cfg"), kMooneyPanel);
  EXPECT_EQ(SelectedPanel(), "Mooney\\panel\\");
}

TEST_F(PanelsDialogTest, AssignWithNothingSelectedChangesNoFile) {
  const auto before = tree_.Snapshot();
  Open("Stray");
  ASSERT_EQ(SelectedPanel(), std::nullopt);
  ASSERT_TRUE(Control<QWidget>(IDC_ASSIGN).isEnabled());
  Click(IDC_ASSIGN);
  EXPECT_EQ(tree_.Snapshot(), before);
  EXPECT_EQ(CurrentPanelText(), "No panel.");
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, true, false}));
  EXPECT_FALSE(dialog_->Assigned());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PanelsDialogTest, AssignIntoAMissingPanelFolderIsShownAndChangesNothing) {
  const auto before = tree_.Snapshot();
  Open("Bare");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  Click(IDC_ASSIGN);
  EXPECT_EQ(messages_.shown,
            (std::vector<ShownMessage>{{"Error opening " + tree_.Win("Bare\\panel\\panel.cfg"), "Avimor"}}));
  EXPECT_EQ(tree_.Snapshot(), before);
  EXPECT_FALSE(dialog_->Assigned());
  EXPECT_TRUE(Control<QWidget>(IDC_ASSIGN).isEnabled());
}

// Another Avimor mothballs the aircraft meanwhile: ASSIGN and Restore Previous say so, change no
// file, and stay on for when it is done.
TEST_F(PanelsDialogTest, AssignAndRestoreWhileAnotherAvimorHoldsTheFolderAreShownAndChangeNothing) {
  Open("Mooney");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  const auto before = tree_.Snapshot();
  {
    const FolderClaim other(tree_.Host(""), "MOONEY", "mothballing MOONEY");
    ASSERT_TRUE(other.Held());
    Click(IDC_ASSIGN);
    Click(IDC_RESTORE_PREVIOUS);
  }
  const std::string holds =
      "Another Avimor is mothballing MOONEY and holds the aircraft folder Mooney until it is done. ";
  EXPECT_EQ(messages_.shown,
            (std::vector<ShownMessage>{{holds + "ASSIGN has changed nothing.", "Avimor"},
                                       {holds + "Restore Previous has changed nothing.", "Avimor"}}));
  EXPECT_EQ(tree_.Snapshot(), before);
  EXPECT_FALSE(dialog_->Assigned());
  EXPECT_TRUE(Control<QWidget>(IDC_ASSIGN).isEnabled());
  EXPECT_TRUE(Control<QWidget>(IDC_RESTORE_PREVIOUS).isEnabled());
  Click(IDC_ASSIGN);
  EXPECT_EQ(tree_.Read("Mooney\\panel\\panel.cfg"), kAliasToGlider);
}

// Edit opens the alias file itself; Show Gauges follows it to the gauges of the panel it names.
TEST_F(PanelsDialogTest, RightAfterAssignEditOpensTheAliasFileAndShowGaugesFollowsIt) {
  const std::string editCub = std::string(kEditor) + " \"" + tree_.Win("Cub\\panel\\panel.cfg") + "\"";
  const std::string editTrainer =
      std::string(kEditor) + " \"" + tree_.Win("Trainer\\panel\\panel.cfg") + "\"";
  Open("Cub");
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  Click(IDC_ASSIGN);
  Click(IDC_BUTTON_EDIT);
  const SeenGauges afterAssign = ShowGauges();
  EXPECT_EQ(afterAssign.caption, "Gauges - Glider\\panel\\");
  EXPECT_EQ(afterAssign.gauges, QStringList({"Basic!Vario"}));

  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));  // the item already selected: no new choice
  Click(IDC_BUTTON_EDIT);
  ASSERT_NO_FATAL_FAILURE(Choose("Trainer\\panel\\"));
  Click(IDC_BUTTON_EDIT);
  EXPECT_EQ(starter_.started, (std::vector<std::string>{editCub, editCub, editTrainer}));
  EXPECT_EQ(ShowGauges().gauges, QStringList({"basic!Airspeed", "Basic!Clock"}));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PanelsDialogTest, EditAndShowGaugesActOnTheChosenPanel) {
  Open("Cub");
  ASSERT_NO_FATAL_FAILURE(Choose("Trainer\\panel\\"));
  const SeenGauges seen = ShowGauges();
  EXPECT_EQ(seen.caption, "Gauges - Trainer\\panel\\");
  EXPECT_EQ(seen.gauges, QStringList({"basic!Airspeed", "Basic!Clock"})) << "sorted without regard to case";
  starter_.answer = [](std::string_view) { return false; };
  Click(IDC_BUTTON_EDIT);
  const std::string commandLine =
      std::string(kEditor) + " \"" + tree_.Win("Trainer\\panel\\panel.cfg") + "\"";
  EXPECT_EQ(starter_.started, std::vector<std::string>{commandLine});
  EXPECT_EQ(messages_.shown, (std::vector<ShownMessage>{{"Unable to start " + commandLine, "Avimor"}}));
}

TEST_F(PanelsDialogTest, SecondAssignOfTheSamePanelIsNotPossibleSoTheFirstBackupSurvives) {
  Open("Glider");
  ASSERT_NO_FATAL_FAILURE(Choose("Trainer\\panel\\"));
  Click(IDC_ASSIGN);
  ASSERT_FALSE(Control<QWidget>(IDC_ASSIGN).isEnabled());
  Click(IDC_ASSIGN);
  EXPECT_EQ(tree_.Read("Glider\\panel\\panel.bak"), kGliderPanel);
}

struct RestoreRow {
  const char* name;
  const char* aircraft;
  const char* assign;  // assigned with Backup Current before Restore Previous
  std::string_view restoredCfg;
  QString selected;
  QStringList panels;
  QRgb picture;
};

void PrintTo(const RestoreRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelsRestoreTest : public PanelsDialogTest, public testing::WithParamInterface<RestoreRow> {};

TEST_P(PanelsRestoreTest, BringsTheBackupBackAndSelectsWhatItNames) {
  const RestoreRow& row = GetParam();
  Open(row.aircraft);
  ASSERT_NO_FATAL_FAILURE(Choose(row.assign));
  Click(IDC_ASSIGN);
  ASSERT_TRUE(Control<QWidget>(IDC_RESTORE_PREVIOUS).isEnabled());
  Click(IDC_RESTORE_PREVIOUS);
  const std::string own = std::string(row.aircraft) + "\\panel\\";
  EXPECT_EQ(tree_.Read(own + "panel.cfg"), row.restoredCfg);
  EXPECT_FALSE(tree_.Exists(own + "panel.bak"));
  EXPECT_EQ(PanelEntries(), row.panels);
  EXPECT_EQ(SelectedPanel(), row.selected);
  EXPECT_EQ(CurrentPanelText(), row.selected);
  EXPECT_EQ(ShownPicture(), Picture(OneColour(row.picture)));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(dialog_->PanelCfgPath(), tree_.Win(row.selected.toStdString() + "panel.cfg"));
  EXPECT_TRUE(dialog_->Assigned());
  EXPECT_EQ(Picture(dialog_->AssignedPicture()), Picture(OneColour(row.picture)));
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Backups, PanelsRestoreTest,
    testing::Values(RestoreRow{"OwnPanelBackup", "Glider", "Trainer\\panel\\", kGliderPanel,
                               "Glider\\panel\\", kAllPanels, kGliderGreen},
                    RestoreRow{"AliasBackup", "Cub", "Glider\\panel\\", kAliasToTrainerText,
                               "Trainer\\panel\\", kAllPanels, kTrainerRed}),
    [](const testing::TestParamInfo<RestoreRow>& row) { return row.param.name; });

TEST_F(PanelsDialogTest, RestoreOfABackupThatCannotBeReadIsShownAndChangesNoFile) {
  Open("Mooney");
  // A folder where the backup was: it cannot be opened as a file.
  std::filesystem::remove(tree_.Host("Mooney\\panel\\panel.bak"));
  std::filesystem::create_directory(tree_.Host("Mooney\\panel\\panel.bak"));
  const auto before = tree_.Snapshot();
  Click(IDC_RESTORE_PREVIOUS);
  EXPECT_EQ(
      messages_.shown,
      (std::vector<ShownMessage>{{"Error opening " + tree_.Win("Mooney\\panel\\panel.bak"), "Avimor"}}));
  EXPECT_EQ(tree_.Snapshot(), before);
  EXPECT_FALSE(Control<QWidget>(IDC_RESTORE_PREVIOUS).isEnabled());
  EXPECT_EQ(SelectedPanel(), "Trainer\\panel\\");
  EXPECT_EQ(Comments(), QStringList({"// Trainer panel", "// two seats"}));
  EXPECT_FALSE(dialog_->Assigned());
}

TEST_F(PanelsDialogTest, UnreadablePanelCfgOfTheChosenPanelIsShownWithNoComments) {
  Open("Cub");
  // The scan lists Glider's panel; then its panel.cfg goes before it is chosen.
  std::filesystem::remove(tree_.Host("Glider\\panel\\panel.cfg"));
  std::filesystem::create_directory(tree_.Host("Glider\\panel\\panel.cfg"));
  ASSERT_NO_FATAL_FAILURE(Choose("Glider\\panel\\"));
  EXPECT_EQ(
      messages_.shown,
      (std::vector<ShownMessage>{{"Error opening " + tree_.Win("Glider\\panel\\panel.cfg"), "Avimor"}}));
  EXPECT_EQ(Comments(), QStringList());
}

}  // namespace
}  // namespace avimor::test
