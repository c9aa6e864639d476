// A quit signal while Mothball runs under its progress dialog: before the deletion it stops the
// command, which leaves everything as it was; once the folder is being deleted Mothball runs to
// its end. Either way what the window keeps is stored and every event loop is told to end.
#include <signal.h>

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <set>
#include <string>

#include "core/parking/parking_progress.h"
#include "platform/zip/zip.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/main/signal_ending.h"
#include "ui/widgets/message_boxes.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

constexpr int kFiles = 300;

struct StepRow {
  const char* name;
  ParkingStep step;  // the step under way when the signal comes
  bool finishes;     // Mothball is past its point of no return then, and goes on to its end
};

const StepRow kSteps[] = {{"Packing", ParkingStep::kPacking, false},
                          {"DeletingTheFolder", ParkingStep::kDeletingFolder, true}};

std::string RowName(const testing::TestParamInfo<StepRow>& row) {
  return row.param.name;
}

void PrintTo(const StepRow& row, std::ostream* out) {
  *out << row.name;
}

// The step the progress dialog shows; empty when none is up.
QString ShownStep() {
  const auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
  return dialog != nullptr && dialog->isVisible() ? dialog->labelText() : QString();
}

std::set<std::string> ArchiveFileNames(const fs::path& archive) {
  std::set<std::string> names;
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    if (!zip.ZipEntry(i).isFolder) {
      names.insert(zip.ZipEntry(i).name);
    }
  }
  zip.Discard();
  return names;
}

// 0 when the folder is gone.
std::size_t FileCount(const fs::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    count += entry->is_regular_file() ? 1 : 0;
  }
  return count;
}

class SignalDuringWorkTest : public WindowTest {
 protected:
  // The dialog shows at once, so that the window processes events under it from the start.
  SignalDuringWorkTest() : showDelayBefore_(ui::ArchiveProgress::SetShowDelay(0)) {
    install_.InstallSim(SimId::FS2002);
  }
  ~SignalDuringWorkTest() override { ui::ArchiveProgress::SetShowDelay(showDelayBefore_); }

  void TearDown() override {
    // The ending told the event loops to end for good, as the program's last act; the tests after
    // this one need loops that run, as a new start of the program has them. Running the main loop
    // once and leaving it clears that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    WindowTest::TearDown();
  }

  // An aircraft of many files, so that each step of its Mothball lets the window process events
  // many times; gives the archive entries of its files.
  std::set<std::string> AddBigAircraft(const std::string& folder, const std::string& title) {
    install_.AddAircraft(SimId::FS2002, folder, {{title, ""}});
    std::set<std::string> files = {folder + "\\aircraft.cfg"};
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = "part" + std::to_string(i) + ".bin";
      install_.AddFile(SimId::FS2002, folder + "/model/" + name, std::string(4000 + i, static_cast<char>(i)));
      files.insert(folder + "\\model\\" + name);
    }
    return files;
  }

  // Presses Mothball and sends SIGTERM once the progress dialog shows `step`. True when it did.
  bool MothballWithSignalDuring(ParkingStep step) {
    const QString during = ui::ArchiveProgress::StepText(step);
    bool signalled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!signalled && ShownStep() == during) {
        signalled = true;
        raise(SIGTERM);
      }
    });
    watch.start(0);
    Control<QPushButton>(resources::IDC_BUTTON_MOTHBALL).click();
    return signalled;
  }

  fs::path AircraftFolder() const { return install_.AircraftFolder(SimId::FS2002); }
  // The archive folder's names.
  std::set<std::string> Archives() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(install_.ArchiveFolder(SimId::FS2002))) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  fs::path Archive(const std::string& name) const { return install_.ArchiveFolder(SimId::FS2002) / name; }

 private:
  int showDelayBefore_;
};

class SignalDuringMothballTest : public SignalDuringWorkTest, public testing::WithParamInterface<StepRow> {};

TEST_P(SignalDuringMothballTest, StopsBeforeThePointOfNoReturnAndFinishesAfterIt) {
  const std::set<std::string> files = AddBigAircraft("Heavy", "Heavy Lifter");
  QString storedDuring = "not stored";
  ui::SignalEnding ending([&] { storedDuring = ShownStep(); });
  OpenWindow();
  ClickEntry(Available(), "Heavy Lifter");
  ASSERT_TRUE(MothballWithSignalDuring(GetParam().step));

  // Handled while the step was still under way, not once Mothball had ended.
  EXPECT_EQ(storedDuring, ui::ArchiveProgress::StepText(GetParam().step));
  EXPECT_TRUE(ending.Requested());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  if (GetParam().finishes) {
    EXPECT_FALSE(fs::exists(AircraftFolder() / "Heavy"));
    EXPECT_EQ(ArchiveFileNames(Archive("Heavy.zip")), files);
    EXPECT_TRUE(Entries(Mothballed()).contains("Heavy Lifter"));
  } else {
    EXPECT_EQ(FileCount(AircraftFolder() / "Heavy"), files.size());
    EXPECT_TRUE(Entries(Available()).contains("Heavy Lifter"));
  }
  EXPECT_EQ(Archives(), GetParam().finishes ? std::set<std::string>{"Heavy.zip"} : std::set<std::string>{});

  // Every event loop is to end: one started now returns at once.
  QEventLoop loop;
  QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
  EXPECT_EQ(loop.exec(), -1);

  // A message the work shows from now on waits for nobody; its text goes to the standard error.
  QTimer rescue;
  bool waited = false;
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      waited = true;
      box->close();
    }
  });
  rescue.start(5000);
  testing::internal::CaptureStderr();
  ui::MessageBoxes(&Frame()).ShowMessage("The aircraft Heavy has been moved in.", "Avimor");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(waited);
  EXPECT_NE(written.find("The aircraft Heavy has been moved in."), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(Steps, SignalDuringMothballTest, testing::ValuesIn(kSteps), RowName);

// Two aircraft selected: the signal comes while the first one's folder is being deleted. That one
// is finished; the second is not mothballed, and nothing of it changes.
TEST_F(SignalDuringWorkTest, OfSeveralMothballsOnlyTheOnePastItsPointOfNoReturnIsFinished) {
  const std::set<std::string> first = AddBigAircraft("Alpha", "Alpha");
  const std::set<std::string> second = AddBigAircraft("Bravo", "Bravo");
  ui::SignalEnding ending([] {});
  OpenWindow();
  ClickEntry(Available(), "Alpha");
  const QListWidgetItem* bravo = Available().findItems("Bravo", Qt::MatchExactly).value(0);
  ASSERT_NE(bravo, nullptr);
  QTest::mouseClick(Available().viewport(), Qt::LeftButton, Qt::ControlModifier,
                    Available().visualItemRect(bravo).center());
  ASSERT_EQ(Available().SelectedTexts().size(), 2u);
  ASSERT_TRUE(MothballWithSignalDuring(ParkingStep::kDeletingFolder));

  EXPECT_FALSE(fs::exists(AircraftFolder() / "Alpha"));
  EXPECT_EQ(ArchiveFileNames(Archive("Alpha.zip")), first);
  EXPECT_EQ(FileCount(AircraftFolder() / "Bravo"), second.size());
  EXPECT_EQ(Archives(), std::set<std::string>{"Alpha.zip"});
  EXPECT_EQ(Entries(Available()), QStringList{"Bravo"});
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
}

}  // namespace
}  // namespace avimor::test
