// A quit signal while Mothball runs under its progress dialog: before the deletion it stops the
// command, which leaves everything as it was; once the folder is being deleted Mothball runs to
// its end. Either way what the window keeps is stored and every event loop is told to end.
#include <signal.h>

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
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

class SignalDuringMothballTest : public WindowTest, public testing::WithParamInterface<StepRow> {
 protected:
  // The dialog shows at once, so that the window processes events under it from the start.
  SignalDuringMothballTest() : showDelayBefore_(ui::ArchiveProgress::SetShowDelay(0)) {}
  ~SignalDuringMothballTest() override { ui::ArchiveProgress::SetShowDelay(showDelayBefore_); }

  void TearDown() override {
    // The ending told the event loops to end for good, as the program's last act; the tests after
    // this one need loops that run, as a new start of the program has them. Running the main loop
    // once and leaving it clears that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    WindowTest::TearDown();
  }

  fs::path Folder() const { return install_.AircraftFolder(SimId::FS2002) / "Heavy"; }
  fs::path Archive() const { return install_.ArchiveFolder(SimId::FS2002) / "Heavy.zip"; }

 private:
  int showDelayBefore_;
};

TEST_P(SignalDuringMothballTest, StopsBeforeThePointOfNoReturnAndFinishesAfterIt) {
  install_.InstallSim(SimId::FS2002);
  install_.AddAircraft(SimId::FS2002, "Heavy", {{"Heavy Lifter", ""}});
  std::set<std::string> files = {"Heavy\\aircraft.cfg"};
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "part" + std::to_string(i) + ".bin";
    install_.AddFile(SimId::FS2002, "Heavy/model/" + name, std::string(4000 + i, static_cast<char>(i)));
    files.insert("Heavy\\model\\" + name);
  }
  const QString during = ui::ArchiveProgress::StepText(GetParam().step);
  QString storedDuring = "not stored";
  ui::SignalEnding ending([&] { storedDuring = ShownStep(); });
  OpenWindow();
  ClickEntry(Available(), "Heavy Lifter");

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
  watch.stop();

  ASSERT_TRUE(signalled);
  // Handled while the step was still under way, not once Mothball had ended.
  EXPECT_EQ(storedDuring, during);
  EXPECT_TRUE(ending.Requested());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  if (GetParam().finishes) {
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_EQ(ArchiveFileNames(Archive()), files);
    EXPECT_TRUE(Entries(Mothballed()).contains("Heavy Lifter"));
  } else {
    EXPECT_EQ(FileCount(Folder()), files.size());
    EXPECT_FALSE(fs::exists(Archive()));
    EXPECT_TRUE(Entries(Available()).contains("Heavy Lifter"));
  }
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(install_.ArchiveFolder(SimId::FS2002))) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, GetParam().finishes ? std::set<std::string>{"Heavy.zip"} : std::set<std::string>{});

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

}  // namespace
}  // namespace avimor::test
