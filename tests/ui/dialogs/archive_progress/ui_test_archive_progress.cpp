// The progress dialog of Mothball and Roll Out: one bar over the whole command, the step named, no
// minimise or maximise button, and a Cancel button that stops the command with nothing changed
// until the deletion or the move into place begins, and is disabled from then on.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "tests/support/mothball_fixture.h"
#include "ui/dialogs/archive_progress/archive_progress.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using Step = ParkingStep;

TEST(ArchiveProgressDialogTest, IsAModalDialogWithOnlyACancelButton) {
  ui::ArchiveProgress progress(nullptr);
  const QProgressDialog& dialog = progress.dialog();
  EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(dialog.windowTitle(), "Avimor");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(progress.CancelButton().text(), "Cancel");
  EXPECT_FALSE(progress.CancelButton().accessibleName().isEmpty());
  EXPECT_TRUE(progress.CancelButton().isEnabled());
  EXPECT_EQ(dialog.value(), dialog.minimum());
  EXPECT_FALSE(progress.StopRequested());
}

// Passes everything on to the dialog, noting what it shows, and presses Cancel when `target` begins.
class CancelAt : public ParkingProgress {
 public:
  CancelAt(ui::ArchiveProgress& dialog, Step target) : dialog_(dialog), target_(target) {}
  void StepBegun(Step step) override {
    dialog_.StepBegun(step);
    steps.push_back(step);
    labels.push_back(dialog_.dialog().labelText());
    cancelEnabled.push_back(dialog_.CancelButton().isEnabled());
    if (step == target_) {
      QTest::mouseClick(&dialog_.CancelButton(), Qt::LeftButton);
      if (!CanStopDuring(step)) {
        // Neither Escape nor the close box may stop it either.
        QTest::keyClick(&dialog_.dialog(), Qt::Key_Escape);
        dialog_.dialog().close();
      }
    }
  }
  void ShareDone(double share) override {
    dialog_.ShareDone(share);
    if (!dialog_.StopRequested()) {
      values.push_back(dialog_.dialog().value());
    }
  }
  bool StopRequested() override { return dialog_.StopRequested(); }

  std::vector<Step> steps;
  std::vector<QString> labels;
  std::vector<bool> cancelEnabled;
  std::vector<int> values;

 private:
  ui::ArchiveProgress& dialog_;
  Step target_;
};

struct CancelCase {
  const char* name;
  bool rollOut;
  Step step;
  friend void PrintTo(const CancelCase& row, std::ostream* out) { *out << row.name; }
};

class ArchiveProgressCancelTest : public testing::TestWithParam<CancelCase> {
 protected:
  ArchiveProgressCancelTest() {
    w_.MakeRichAircraft("Cessna", {"Cessna 172"});
    if (GetParam().rollOut) {
      Run(nullptr);
    }
  }
  void Run(ParkingProgress* progress) {
    w_.Refresh();
    if (GetParam().rollOut && progress != nullptr) {
      w_.SelectMothballed("Cessna 172");
      OnButtonRollOut(w_.workspace, w_.available, w_.mothballed, progress);
    } else {
      w_.SelectAvailable("Cessna 172");
      OnButtonMothball(w_.workspace, w_.available, w_.mothballed, progress);
    }
  }
  ListsWorkspace w_;
};

TEST_P(ArchiveProgressCancelTest, CancelStopsWithNothingChangedUntilThePointOfNoReturn) {
  ASSERT_TRUE(w_.messages.shown.empty());
  const TreeSnapshot before = Snapshot(w_.dir.path());
  ui::ArchiveProgress dialog(nullptr);
  CancelAt progress(dialog, GetParam().step);
  Run(&progress);
  EXPECT_TRUE(w_.messages.shown.empty());

  // Each step is named, and Cancel is offered exactly while stopping leaves everything as it was.
  ASSERT_FALSE(progress.steps.empty());
  for (std::size_t i = 0; i < progress.steps.size(); ++i) {
    EXPECT_EQ(progress.labels[i], ui::ArchiveProgress::StepText(progress.steps[i]));
    EXPECT_EQ(progress.cancelEnabled[i], CanStopDuring(progress.steps[i]));
  }
  std::vector<QString> distinct = progress.labels;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));

  if (CanStopDuring(GetParam().step)) {
    EXPECT_EQ(progress.steps.back(), GetParam().step);
    EXPECT_TRUE(dialog.StopRequested());
    EXPECT_EQ(Snapshot(w_.dir.path()), before);
  } else {
    EXPECT_FALSE(dialog.StopRequested());
    EXPECT_EQ(progress.values.back(), dialog.dialog().maximum());
    EXPECT_EQ(fs::exists(w_.AircraftHost() / "Cessna"), GetParam().rollOut);
    EXPECT_EQ(fs::exists(w_.ArchiveHost() / "Cessna.zip"), !GetParam().rollOut);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ArchiveProgressCancelTest,
                         testing::Values(CancelCase{"Packing", false, Step::kPacking},
                                         CancelCase{"CheckingTheArchive", false, Step::kCheckingArchive},
                                         CancelCase{"DeletingTheFolder", false, Step::kDeletingFolder},
                                         CancelCase{"Unpacking", true, Step::kUnpacking},
                                         CancelCase{"CheckingTheUnpackedFiles", true,
                                                    Step::kCheckingUnpacked},
                                         CancelCase{"MovingIntoPlace", true, Step::kMovingIntoPlace}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor::test
