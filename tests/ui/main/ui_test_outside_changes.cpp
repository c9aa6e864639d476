// The lists follow the changes made outside Avimor to the aircraft and archive folders: what is
// copied in appears, what is removed goes, the selection stays while its entry is there, a burst
// of changes gives one refresh, and nothing is refreshed while a command works on the lists.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "platform/zip/zip.h"
#include "resources/preferences_dialogs.h"
#include "resources/resource_ids.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/ui_support/preferences_fixture.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/main/outside_changes.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

constexpr int kWaitMs = 10000;

std::string Joined(const QStringList& texts) {
  return texts.join(", ").toStdString();
}

class OutsideChangesTest : public WindowTest {
 protected:
  OutsideChangesTest() { AddSampleFleet(install_); }

  ui::CMainFrame& Open() {
    ui::CMainFrame& frame = OpenWindow();
    settled_ = std::make_unique<QSignalSpy>(&Changes(), &ui::OutsideChanges::Settled);
    return frame;
  }
  ui::OutsideChanges& Changes() const {
    auto* changes = View().findChild<ui::OutsideChanges*>("outsideChanges");
    if (changes == nullptr) {
      throw std::runtime_error("no outside changes");
    }
    return *changes;
  }
  fs::path Aircraft() const { return install_.AircraftFolder(SimId::FS2002); }
  fs::path Archives() const { return install_.ArchiveFolder(SimId::FS2002); }

  // An aircraft folder made elsewhere and copied in whole, as a file manager does.
  void CopyFolderIn(const std::string& folder, const std::string& title) {
    const fs::path elsewhere = dir_ / "elsewhere" / folder;
    MakeAircraftFolder(elsewhere.parent_path(), folder, {title});
    WriteFile(elsewhere / "texture" / "paint.bmp", std::string(4000, 'p'));
    fs::copy(elsewhere, Aircraft() / folder, fs::copy_options::recursive);
  }
  // An archive made in another simulator's archive folder and copied into this one's.
  void CopyArchiveIn(const std::string& folder, const std::string& title, SimId to = SimId::FS2002) {
    const fs::path made =
        install_.AddArchive(to == SimId::FS98 ? SimId::FS2002 : SimId::FS98, folder, {{title, ""}});
    fs::copy_file(made, install_.ArchiveFolder(to) / made.filename());
    fs::remove(made);
  }

  static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }
  // Waits for at least `count` refreshes in all, and for no more to be due.
  bool WaitForRefreshes(int count) {
    return WaitFor([&] { return settled_->count() >= count && !Changes().Due(); });
  }
  QString SelectedText(const ui::CExtentListBox& list) const {
    const int row = list.Selection();
    return row < 0 ? QString() : list.item(row)->text();
  }

  // What a selection shows: the buttons' states and the aircraft picture.
  struct Noted {
    std::vector<bool> commands;
    QImage picture;
  };
  Noted SelectAndNote(ui::CExtentListBox& list, const QString& text) {
    ClickEntry(list, text);
    Noted noted{SelectionCommands(), Shown(IDC_ACFT_PICTURE)};
    EXPECT_NE(noted.picture, DefaultPicture());
    return noted;
  }
  // The entry is still the one selection of both lists, showing what it showed before.
  void ExpectStillSelected(const ui::CExtentListBox& list, const QString& text, const Noted& noted) {
    EXPECT_EQ(SelectedText(list), text);
    EXPECT_EQ((&list == &Available() ? Mothballed() : Available()).Selection(), -1);
    EXPECT_EQ(SelectionCommands(), noted.commands);
    EXPECT_EQ(Shown(IDC_ACFT_PICTURE), noted.picture);
  }

  std::unique_ptr<QSignalSpy> settled_;
};

// The watch alone: changes during nested holds are noted, and reported once when the last ends.
TEST(OutsideChangesHoldTest, ChangesDuringAHoldAreReportedOnceWhenTheLastHoldEnds) {
  TempDir dir;
  ui::OutsideChanges changes(
      nullptr,
      [&] {
        return WatchedPaths{{dir.path()}, {}};
      },
      [&] { return dir.path().string(); });
  changes.SetQuietTime(std::chrono::milliseconds(0));
  QSignalSpy settled(&changes, &ui::OutsideChanges::Settled);
  // The end of a command arms the watch.
  { const ui::OutsideChanges::Hold first(changes); }
  ASSERT_EQ(changes.Watched(), QStringList{QString::fromStdString(dir.path().string())});
  {
    const ui::OutsideChanges::Hold outer(changes);
    { const ui::OutsideChanges::Hold inner(changes); }
    WriteFile(dir / "one.zip", "1");
    WriteFile(dir / "two.zip", "2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.Due(); }, kWaitMs));
    { const ui::OutsideChanges::Hold inner(changes); }
    QCoreApplication::processEvents();
    EXPECT_EQ(settled.count(), 0);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return settled.count() == 1 && !changes.Due(); }, kWaitMs));
  EXPECT_EQ(settled.count(), 1);
}

// More paths than one watcher holds: every one is watched, and a change to the last one is seen.
TEST(OutsideChangesHoldTest, ManyPathsAreAllWatchedAndEachIsFollowed) {
  TempDir dir;
  WatchedPaths paths{{dir.path()}, {}};
  for (int i = 0; i < 2500; ++i) {
    paths.files.push_back(dir / ("aircraft" + std::to_string(i) + ".cfg"));
    WriteFile(paths.files.back(), "title=A");
  }
  ui::OutsideChanges changes(
      nullptr, [&] { return paths; }, [&] { return dir.path().string(); });
  changes.SetQuietTime(std::chrono::milliseconds(0));
  QSignalSpy settled(&changes, &ui::OutsideChanges::Settled);
  { const ui::OutsideChanges::Hold arm(changes); }
  const QStringList watched = changes.Watched();
  ASSERT_EQ(watched.size(), 2501);
  EXPECT_TRUE(watched.contains(QString::fromStdString(paths.files.back().string())));
  std::ofstream(paths.files.back(), std::ios::binary | std::ios::trunc) << "title=B";
  EXPECT_TRUE(QTest::qWaitFor([&] { return settled.count() == 1; }, kWaitMs));
}

// More changes than the kernel queues before the window reads them: the queue overflows and drops
// the news that a watched folder was deleted and made again. The watch is armed anew from nothing,
// so what is written in the new folder is followed.
TEST(OutsideChangesHoldTest, AFolderMadeAgainDuringAnOverflowIsFollowed) {
  TempDir dir;
  fs::create_directory(dir / "Cub");
  ui::OutsideChanges changes(
      nullptr,
      [&] {
        return WatchedPaths{{dir.path(), dir / "Cub"}, {}};
      },
      [&] { return dir.path().string(); });
  changes.SetQuietTime(std::chrono::milliseconds(0));
  QSignalSpy settled(&changes, &ui::OutsideChanges::Settled);
  { const ui::OutsideChanges::Hold arm(changes); }
  // No event is processed in between.
  if (!OverflowWatchQueue(dir.path())) {
    GTEST_SKIP() << "the kernel's queue of changes is too long to fill";
  }
  fs::remove(dir / "Cub");
  fs::create_directory(dir / "Cub");
  ASSERT_TRUE(QTest::qWaitFor([&] { return settled.count() == 1 && !changes.Due(); }, kWaitMs));
  WriteFile(dir / "Cub" / "aircraft.cfg", "title=Cub");
  EXPECT_TRUE(QTest::qWaitFor([&] { return settled.count() == 2; }, kWaitMs));
}

class OutsidePreferencesTest : public PreferencesTest {};

// The archive folder chosen in Preferences (OK makes it) is watched from then on.
TEST_F(OutsidePreferencesTest, AnArchiveFolderChosenInPreferencesIsWatchedFromThen) {
  OpenWindow();
  Preferences([](ui::CPrefsPropSheet& sheet) {
    ShowTab(sheet, kArchivesTab);
    QLineEdit& field = In<QLineEdit>(sheet.ArchivesPage(), IDC_ARCHIVE_FS2002);
    ClearField(field);
    Type(field, "C:\\Hangar\\Parked");
    ClickOk(sheet);
  });
  ASSERT_EQ(View().GetSettings().m_Cur.m_ArchiveFolder, "C:\\Hangar\\Parked\\");
  EXPECT_EQ(Entries(Mothballed()), QStringList());
  const fs::path parked = install_.Prefix() / "drive_c" / "Hangar" / "Parked";
  const fs::path made = install_.AddArchive(SimId::CFS, "Stearman", {{"Boeing Stearman", ""}});
  fs::copy_file(made, parked / "Stearman.zip");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Entries(Mothballed()) == QStringList{"Boeing Stearman"}; }, kWaitMs))
      << Joined(Entries(Mothballed()));
}

struct CopyRow {
  const char* name;
  bool selectMothballed;
  QString selected;
  bool archive;         // an archive copied into the archive folder, else a folder into the aircraft folder
  QStringList entries;  // what the list the copy goes to shows then
  friend void PrintTo(const CopyRow& row, std::ostream* out) { *out << row.name; }
};

class OutsideCopyTest : public OutsideChangesTest, public testing::WithParamInterface<CopyRow> {};

TEST_P(OutsideCopyTest, WhatIsCopiedInAppearsAndTheSelectedAircraftStaysSelected) {
  const CopyRow& row = GetParam();
  Open();
  ui::CExtentListBox& selectedList = row.selectMothballed ? Mothballed() : Available();
  const Noted noted = SelectAndNote(selectedList, row.selected);
  ui::CExtentListBox& copiedTo = row.archive ? Mothballed() : Available();
  if (row.archive) {
    CopyArchiveIn("Stearman", "Boeing Stearman");
  } else {
    CopyFolderIn("Extra", "Extra 300S");
  }
  ASSERT_TRUE(WaitFor([&] { return Entries(copiedTo) == row.entries; })) << Joined(Entries(copiedTo));
  ExpectStillSelected(selectedList, row.selected, noted);
  EXPECT_TRUE(messages_.shown.empty());
}

const QStringList kAvailableWithExtra{"!<Unnamed>", "Cessna Skyhawk 172SP", "Cessna Skyhawk 172SP Paint1",
                                      "Extra 300S", "Piper J-3 Cub"};
const QStringList kMothballedWithStearman{"Boeing Stearman", "DHC2 Beaver", "Mooney Bravo"};

INSTANTIATE_TEST_SUITE_P(
    Copies, OutsideCopyTest,
    testing::Values(
        CopyRow{"FolderBesideTheSelectedFolder", false, "Piper J-3 Cub", false, kAvailableWithExtra},
        CopyRow{"ArchiveBesideTheSelectedArchive", true, "DHC2 Beaver", true, kMothballedWithStearman},
        CopyRow{"FolderWhileAnArchiveIsSelected", true, "DHC2 Beaver", false, kAvailableWithExtra},
        CopyRow{"ArchiveWhileAFolderIsSelected", false, "Piper J-3 Cub", true, kMothballedWithStearman}),
    [](const testing::TestParamInfo<CopyRow>& info) { return std::string(info.param.name); });

// An editor saves aircraft.cfg either in place (Wine's Notepad) or as a new file renamed over it.
enum class Save { kInPlace, kReplaced };

void SaveEdited(const fs::path& cfg, Save save, const std::string& text) {
  if (save == Save::kInPlace) {
    std::ofstream(cfg, std::ios::binary | std::ios::trunc) << text;
  } else {
    const fs::path saved = cfg.parent_path() / "aircraft.cfg~";
    WriteFile(saved, text);
    fs::rename(saved, cfg);
  }
}

struct EditRow {
  const char* name;
  Save save;
  friend void PrintTo(const EditRow& row, std::ostream* out) { *out << row.name; }
};

class OutsideEditTest : public OutsideChangesTest, public testing::WithParamInterface<EditRow> {
 protected:
  fs::path CubCfg() const { return Aircraft() / "Piper_Cub" / "aircraft.cfg"; }
  void RetitleCub() { SaveEdited(CubCfg(), GetParam().save, CfgText({{"Piper J-3 Cub Clipped Wing", ""}})); }
};

// The list follows an edit of a title however it is saved, and again after a second edit (the
// replaced file is watched in its turn).
TEST_P(OutsideEditTest, AnEditedTitleIsListedInsteadOfTheOldOne) {
  Open();
  RetitleCub();
  QElapsedTimer seen;
  seen.start();
  ASSERT_TRUE(WaitFor([&] { return Entries(Available()).contains("Piper J-3 Cub Clipped Wing"); }))
      << Joined(Entries(Available()));
  // Within about the quiet time of a burst; measured here, not asserted, as the machine may be busy.
  RecordProperty("seen_after_ms", static_cast<int>(seen.elapsed()));
  EXPECT_FALSE(Entries(Available()).contains("Piper J-3 Cub"));
  ASSERT_TRUE(WaitForRefreshes(settled_->count()));
  SaveEdited(CubCfg(), GetParam().save, CfgText({{"Piper J-3 Cub", ""}}));
  EXPECT_TRUE(WaitFor([&] { return Entries(Available()).contains("Piper J-3 Cub"); }))
      << Joined(Entries(Available()));
  EXPECT_TRUE(messages_.shown.empty());
}

// A command on the old title before the watch has followed the edit: the lists are read again and
// the message says why, and nothing is mothballed, edited or opened.
TEST_P(OutsideEditTest, ACommandOnTheOldTitleReadsTheListsAgainAndSaysSo) {
  const std::string gone =
      "No aircraft.cfg holds the title Piper J-3 Cub any more. The lists have been read again.";
  struct CommandRow {
    int button;
    std::string message;
  };
  Open();
  for (const CommandRow& command : {CommandRow{IDC_BUTTON_MOTHBALL, gone + " Mothball has changed nothing."},
                                    CommandRow{IDC_BUTTON_EDIT, gone}, CommandRow{IDC_PANELS, gone}}) {
    SCOPED_TRACE(command.button);
    SaveEdited(CubCfg(), Save::kInPlace, CfgText({{"Piper J-3 Cub", ""}}));
    ASSERT_TRUE(WaitFor([&] { return Entries(Available()).contains("Piper J-3 Cub") && !Changes().Due(); }));
    ClickEntry(Available(), "Piper J-3 Cub");
    messages_.shown.clear();
    RetitleCub();
    // A dialog that should not have opened is closed again, so that the test goes on.
    bool dialogOpened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialogOpened = true;
        dialog->reject();
      }
    });
    closer.start(50);
    Control<QPushButton>(command.button).click();
    closer.stop();
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{command.message});
    EXPECT_TRUE(Entries(Available()).contains("Piper J-3 Cub Clipped Wing")) << Joined(Entries(Available()));
    EXPECT_EQ(Available().Selection(), -1);
    EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
    EXPECT_TRUE(fs::exists(CubCfg()));
    EXPECT_TRUE(starter_.started.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, OutsideEditTest,
                         testing::Values(EditRow{"SavedInPlace", Save::kInPlace},
                                         EditRow{"SavedAsANewFile", Save::kReplaced}),
                         [](const testing::TestParamInfo<EditRow>& info) {
                           return std::string(info.param.name);
                         });

// A folder's files are followed through the folder: after a folder is renamed, and in a folder
// copied in after the start, an aircraft.cfg saved in place is seen.
TEST_F(OutsideChangesTest, ARenamedFolderIsFollowedUnderItsNewName) {
  Open();
  fs::rename(Aircraft() / "Piper_Cub", Aircraft() / "Cub");
  ASSERT_TRUE(WaitForRefreshes(1));
  ASSERT_TRUE(Entries(Available()).contains("Piper J-3 Cub"));
  SaveEdited(Aircraft() / "Cub" / "aircraft.cfg", Save::kInPlace,
             CfgText({{"Piper J-3 Cub Clipped Wing", ""}}));
  EXPECT_TRUE(WaitFor([&] { return Entries(Available()).contains("Piper J-3 Cub Clipped Wing"); }))
      << Joined(Entries(Available()));
  EXPECT_FALSE(Entries(Available()).contains("Piper J-3 Cub"));
}

TEST_F(OutsideChangesTest, AFolderCopiedInAfterTheStartIsFollowedWhenItsTitleIsEditedInPlace) {
  Open();
  CopyFolderIn("Extra", "Extra 300S");
  ASSERT_TRUE(WaitFor([&] { return Entries(Available()).contains("Extra 300S") && !Changes().Due(); }));
  SaveEdited(Aircraft() / "Extra" / "aircraft.cfg", Save::kInPlace, CfgText({{"Extra 330LX", ""}}));
  EXPECT_TRUE(WaitFor([&] { return Entries(Available()).contains("Extra 330LX"); }))
      << Joined(Entries(Available()));
  EXPECT_FALSE(Entries(Available()).contains("Extra 300S"));
}

// An archive written over in place (as a zip tool updates it) is seen through the archive folder.
TEST_F(OutsideChangesTest, AnArchiveWrittenOverInPlaceIsListedWithItsNewTitles) {
  Open();
  const fs::path made = install_.AddArchive(SimId::FS98, "Mooney", {{"Mooney Bravo Turbo", ""}});
  const std::string bytes = ReadFile(made);
  fs::remove(made);
  std::ofstream(Archives() / "Mooney.zip", std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_TRUE(WaitFor([&] {
    return Entries(Mothballed()) == QStringList({"DHC2 Beaver", "Mooney Bravo Turbo"});
  })) << Joined(Entries(Mothballed()));
}

// A slow copy: the folder comes first, its configuration file only after the folder has been
// looked at. The new folder is watched too, so the file is seen when it comes.
TEST_F(OutsideChangesTest, AFolderWhoseFilesComeLaterIsListedWhenTheyCome) {
  Open();
  fs::create_directory(Aircraft() / "Slow");
  ASSERT_TRUE(WaitForRefreshes(1));
  EXPECT_FALSE(Entries(Available()).contains("Slow Coach"));
  WriteFile(Aircraft() / "Slow" / "aircraft.cfg", AircraftCfg({"Slow Coach"}));
  EXPECT_TRUE(WaitFor([&] { return Entries(Available()).contains("Slow Coach"); }))
      << Joined(Entries(Available()));
}

TEST_F(OutsideChangesTest, AfterASimulatorSwitchItsFoldersAreWatchedInstead) {
  Open();
  Command(ID_VIEW_FS98).trigger();
  ASSERT_EQ(Entries(Available()), QStringList{"Sopwith Camel"});
  const QStringList watched = Changes().Watched();
  const auto watches = [&](const fs::path& folder) {
    return watched.contains(QString::fromStdString(folder.string()));
  };
  EXPECT_TRUE(watches(install_.AircraftFolder(SimId::FS98)));
  EXPECT_TRUE(watches(install_.ArchiveFolder(SimId::FS98)));
  EXPECT_FALSE(watches(Aircraft()));
  EXPECT_FALSE(watches(Archives()));
  CopyArchiveIn("Stearman", "Boeing Stearman", SimId::FS98);
  EXPECT_TRUE(WaitFor([&] {
    return Entries(Mothballed()) == QStringList({"Boeing Stearman", "Learjet 45"});
  })) << Joined(Entries(Mothballed()));
}

// The archive folder deleted outside and made again (as the first Mothball makes a new one): what
// comes into it then is followed as before.
TEST_F(OutsideChangesTest, AnArchiveFolderRemovedAndMadeAgainIsFollowed) {
  Open();
  fs::remove_all(Archives());
  ASSERT_TRUE(WaitFor([&] { return Mothballed().count() == 0; })) << Joined(Entries(Mothballed()));
  fs::create_directory(Archives());
  CopyArchiveIn("Stearman", "Boeing Stearman");
  EXPECT_TRUE(WaitFor([&] { return Entries(Mothballed()) == QStringList{"Boeing Stearman"}; }))
      << Joined(Entries(Mothballed()));
}

struct RemovalRow {
  const char* name;
  bool selectMothballed;
  QString selected;
  const char* removed;  // relative to the aircraft folder, or to the archive folder for an archive
  QString gone;         // an entry that leaves the lists with it
  bool selectionStays;
  friend void PrintTo(const RemovalRow& row, std::ostream* out) { *out << row.name; }
};

class OutsideRemovalTest : public OutsideChangesTest, public testing::WithParamInterface<RemovalRow> {};

TEST_P(OutsideRemovalTest, TheEntryGoesAndTheSelectionOnlyWithIt) {
  const RemovalRow& row = GetParam();
  Open();
  ui::CExtentListBox& list = row.selectMothballed ? Mothballed() : Available();
  const Noted noted = SelectAndNote(list, row.selected);
  const fs::path removed =
      fs::path(row.removed).extension() == ".zip" ? Archives() / row.removed : Aircraft() / row.removed;
  ASSERT_TRUE(fs::exists(removed));
  fs::remove_all(removed);

  ASSERT_TRUE(WaitFor(
      [&] { return !Entries(Available()).contains(row.gone) && !Entries(Mothballed()).contains(row.gone); }));
  if (row.selectionStays) {
    ExpectStillSelected(list, row.selected, noted);
  } else {
    EXPECT_EQ(Available().Selection(), -1);
    EXPECT_EQ(Mothballed().Selection(), -1);
    EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
    EXPECT_EQ(Shown(IDC_ACFT_PICTURE), DefaultPicture());
    EXPECT_EQ(Shown(IDC_PANEL_PICTURE), DefaultPicture());
  }
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Removals, OutsideRemovalTest,
    testing::Values(RemovalRow{"SelectedFolder", false, "Piper J-3 Cub", "Piper_Cub", "Piper J-3 Cub", false},
                    RemovalRow{"SelectedArchive", true, "DHC2 Beaver", "Beaver.zip", "DHC2 Beaver", false},
                    RemovalRow{"AnotherFolder", false, "Piper J-3 Cub", "c172", "Cessna Skyhawk 172SP", true},
                    RemovalRow{"AnotherArchive", true, "DHC2 Beaver", "Mooney.zip", "Mooney Bravo", true}),
    [](const testing::TestParamInfo<RemovalRow>& info) { return std::string(info.param.name); });

TEST_F(OutsideChangesTest, ABurstOfChangesGivesOneRefresh) {
  Open();
  ClickEntry(Available(), "Piper J-3 Cub");
  // All of it before the window gets to look, as an unzip of many files is to it.
  QStringList copied;
  for (int i = 0; i < 12; ++i) {
    const std::string number = std::to_string(i);
    CopyFolderIn("Folder" + number, "Folder Aircraft " + number);
    CopyArchiveIn("Archive" + number, "Archived Aircraft " + number);
    copied << QString::fromStdString("Folder Aircraft " + number);
  }
  fs::remove_all(Aircraft() / "c172");
  ASSERT_TRUE(WaitForRefreshes(1));
  EXPECT_EQ(settled_->count(), 1);
  for (const QString& title : copied) {
    EXPECT_TRUE(Entries(Available()).contains(title)) << title.toStdString();
  }
  EXPECT_EQ(Entries(Mothballed()).size(), 2 + 12);
  EXPECT_FALSE(Entries(Available()).contains("Cessna Skyhawk 172SP"));
  EXPECT_EQ(SelectedText(Available()), "Piper J-3 Cub");
}

// The find text still narrows the lists, and the sizes are shown for what came in.
TEST_F(OutsideChangesTest, TheFindTextAndTheSizesApplyToWhatComesIn) {
  Open();
  Command(ID_VIEW_SHOWSIZES).trigger();
  auto* field = Frame().findChild<QLineEdit*>("findField");
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClicks(field, "cessna");
  CopyFolderIn("C150", "Cessna 150");
  CopyFolderIn("Zlin", "Zlin 242");
  const auto row = [&](const QString& title) { return Available().RowOf(title.toStdString()); };
  ASSERT_TRUE(WaitFor([&] { return row("Cessna 150") >= 0 && row("Zlin 242") >= 0; }));
  EXPECT_FALSE(Available().isRowHidden(row("Cessna 150")));
  EXPECT_TRUE(Available().isRowHidden(row("Zlin 242")));
  EXPECT_TRUE(WaitFor([&] { return !Available().SideText(row("Cessna 150")).isEmpty(); }))
      << "no size beside Cessna 150";
}

// Avimor's own Mothball changes both folders; following it leaves everything as Mothball left it:
// no selection, the buttons and pictures as Mothball left them.
TEST_F(OutsideChangesTest, OwnChangesLeaveTheListsAndTheSelectionAsTheCommandLeftThem) {
  Open();
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  Control<QPushButton>(IDC_BUTTON_MOTHBALL).click();
  const std::vector<bool> commands = SelectionCommands();
  const QImage aircraftPicture = Shown(IDC_ACFT_PICTURE);
  ASSERT_FALSE(fs::exists(Aircraft() / "c172"));
  const QStringList available = Entries(Available());
  const QStringList mothballed = Entries(Mothballed());
  ASSERT_TRUE(WaitForRefreshes(1));
  EXPECT_EQ(Entries(Available()), available);
  EXPECT_EQ(Entries(Mothballed()), mothballed);
  EXPECT_EQ(Available().Selection(), -1);
  EXPECT_EQ(Mothballed().Selection(), -1);
  EXPECT_EQ(SelectionCommands(), commands);
  EXPECT_EQ(Shown(IDC_ACFT_PICTURE), aircraftPicture);
  EXPECT_TRUE(messages_.shown.empty());
}

// The files of an archive by entry name, each read in full (every CRC checked).
std::map<std::string, std::string> ArchiveFiles(const fs::path& archive) {
  std::map<std::string, std::string> files;
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const platform::ZipEntryInfo info = zip.ZipEntry(i);
    if (!info.isFolder) {
      files[info.name] = zip.ReadZipEntry(i, info.size + 1).value_or("unreadable");
    }
  }
  zip.Discard();
  return files;
}

class ShowAtOnce {
 public:
  ShowAtOnce() : before_(ui::ArchiveProgress::SetShowDelay(0)) {}
  ~ShowAtOnce() { ui::ArchiveProgress::SetShowDelay(before_); }

 private:
  int before_;
};

// While Mothball runs under its progress dialog (which processes events), an archive and a folder
// are copied in from outside. Mothball ends exactly as alone would, and only then do the lists
// follow, showing both the mothballed aircraft and what came in.
TEST_F(OutsideChangesTest, AnOutsideChangeDuringAMothballWaitsUntilItEnds) {
  std::map<std::string, std::string> files;
  std::mt19937 random(19);
  MakeAircraftFolder(Aircraft(), "Heavy", {"Heavy Lifter"});
  files["Heavy\\aircraft.cfg"] = ReadFile(Aircraft() / "Heavy" / "aircraft.cfg");
  for (int i = 0; i < 8; ++i) {
    std::string bytes(60000, '\0');
    for (char& byte : bytes) {
      byte = static_cast<char>(random());
    }
    const std::string name = "model" + std::to_string(i) + ".mdl";
    WriteFile(Aircraft() / "Heavy" / "model" / name, bytes);
    files["Heavy\\model\\" + name] = bytes;
  }
  const ShowAtOnce showAtOnce;
  Open();
  // Quiet at once: were the lists not held while Mothball runs, they would be filled under it.
  Changes().SetQuietTime(std::chrono::milliseconds(0));
  ClickEntry(Available(), "Heavy Lifter");

  bool copiedWhileUp = false;
  bool refreshedWhileUp = false;
  QTimer whileUp;
  QObject::connect(&whileUp, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (copiedWhileUp || dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    copiedWhileUp = true;
    CopyArchiveIn("Stearman", "Boeing Stearman");
    CopyFolderIn("Extra", "Extra 300S");
  });
  QObject::connect(&Changes(), &ui::OutsideChanges::Settled, [&] {
    refreshedWhileUp = refreshedWhileUp || QApplication::activeModalWidget() != nullptr;
  });
  whileUp.start(1);
  Control<QPushButton>(IDC_BUTTON_MOTHBALL).click();
  whileUp.stop();

  ASSERT_TRUE(copiedWhileUp);
  EXPECT_FALSE(refreshedWhileUp);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(fs::exists(Aircraft() / "Heavy"));
  EXPECT_EQ(ArchiveFiles(Archives() / "Heavy.zip"), files);
  EXPECT_TRUE(WaitFor([&] {
    return Entries(Available()).contains("Extra 300S") && Entries(Mothballed()).contains("Boeing Stearman");
  })) << Joined(Entries(Available()))
      << " / " << Joined(Entries(Mothballed()));
  EXPECT_TRUE(WaitForRefreshes(1));
  EXPECT_FALSE(refreshedWhileUp);
  EXPECT_FALSE(Entries(Available()).contains("Heavy Lifter"));
  EXPECT_TRUE(Entries(Mothballed()).contains("Heavy Lifter"));
  EXPECT_TRUE(Entries(Mothballed()).contains("DHC2 Beaver"));
  EXPECT_TRUE(Entries(Available()).contains("Piper J-3 Cub"));
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace avimor::test
