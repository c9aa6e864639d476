// A message that Install or Mothball shows while its progress dialog may come up: the message
// stands over the progress dialog (or alone, before it shows) and answers the keyboard, the
// progress dialog never comes up over it, and the work goes on to its end once it is answered.
#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <ostream>

#include "resources/resource_ids.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/dialogs/install/install_dialog.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

// Long enough for a progress dialog that shows itself after its delay to come up while the
// message is open.
constexpr int kMessageOpenMs = 400;
constexpr int kShowDelayMs = 60;
constexpr int kWaitMs = 10000;

class MessagesDuringWorkTest : public WindowTest {
 protected:
  MessagesDuringWorkTest() : delayBefore_(ui::ArchiveProgress::SetShowDelay(kShowDelayMs)) {
    AddSampleFleet(install_);
    messageBoxes_ = true;
  }
  ~MessagesDuringWorkTest() override { ui::ArchiveProgress::SetShowDelay(delayBefore_); }

  fs::path Aircraft() const { return install_.AircraftFolder(SimId::FS2002); }

  // Drops the download on the window as a file manager does; the install dialog's Install is
  // pressed when it opens.
  void InstallDropped(const fs::path& download) {
    OnNext<ui::InstallDialog>([](ui::InstallDialog& dialog) { dialog.InstallButton().click(); });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(download.string()))});
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &enter);
    QCoreApplication::sendEvent(&Frame(), &drop);
  }

  // What the message box met, checked while it stayed open.
  struct Seen {
    QString text;
    bool answered = false;
    bool alwaysOnTop = true;       // it stayed the active modal window
    bool progressLabelled = true;  // a visible progress dialog never had an empty label
  };

  // Answers the next message box with Return after it has been open a while.
  void AnswerNextMessage(Seen& seen) {
    OnNext<QMessageBox>([&seen](QMessageBox& box) {
      seen.text = box.text();
      QElapsedTimer open;
      open.start();
      while (open.elapsed() < kMessageOpenMs) {
        QTest::qWait(10);
        seen.alwaysOnTop = seen.alwaysOnTop && QApplication::activeModalWidget() == &box;
        for (QWidget* window : QApplication::topLevelWidgets()) {
          if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible()) {
            seen.progressLabelled = seen.progressLabelled && !progress->labelText().isEmpty();
          }
        }
      }
      QTest::keyClick(&box, Qt::Key_Return);
      seen.answered = !box.isVisible();
    });
  }

  static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

 private:
  int delayBefore_;
};

TEST_F(MessagesDuringWorkTest, TheGaugeMessageOfAnInstallAnswersAndTheInstallEnds) {
  const fs::path gauges = Aircraft().parent_path() / "Gauges";
  WriteFile(gauges / "moth_asi.gau", "the installed asi");
  const fs::path download = MakeDownload(dir_ / "downloads", "Moth", DownloadFormat::Zip,
                                         {{"Aircraft/Moth/aircraft.cfg", AircraftCfg({"Tiger Moth"})},
                                          {"Gauges/moth_asi.gau", "the download's asi"}});
  OpenWindow();
  Seen seen;
  AnswerNextMessage(seen);
  InstallDropped(download);
  ASSERT_TRUE(WaitFor([&] { return Entries(Available()).contains("Tiger Moth"); }));
  EXPECT_TRUE(seen.text.startsWith("The Gauges folder already holds a different moth_asi.gau"))
      << seen.text.toStdString();
  EXPECT_TRUE(seen.answered);
  EXPECT_TRUE(seen.alwaysOnTop);
  EXPECT_TRUE(seen.progressLabelled);
  EXPECT_EQ(ReadFile(gauges / "moth_asi.gau"), "the installed asi");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessagesDuringWorkTest, AMothballRefusalAnswersAndNothingIsLeftOpen) {
  MakeMothballArchive(install_.ArchiveFolder(SimId::FS2002), "PIPER_CUB", {"An earlier Cub"});
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  Seen seen;
  AnswerNextMessage(seen);
  Control<QPushButton>(IDC_BUTTON_MOTHBALL).click();
  EXPECT_EQ(seen.text.toStdString(),
            "The archive folder already holds PIPER_CUB.zip. Mothball has changed nothing.");
  EXPECT_TRUE(seen.answered);
  EXPECT_TRUE(seen.alwaysOnTop);
  EXPECT_TRUE(seen.progressLabelled);
  EXPECT_TRUE(Entries(Available()).contains("Piper J-3 Cub"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Several at once, the progress dialog up when the second aircraft is refused: the message stands
// over the progress dialog, answers, and the run ends there with the first one done.
TEST_F(MessagesDuringWorkTest, ARefusalDuringSeveralAtOnceStandsOverTheVisibleProgressDialog) {
  ui::ArchiveProgress::SetShowDelay(0);
  fs::create_directory_symlink(Aircraft() / "c172", Aircraft() / "Piper_Cub" / "link");
  OpenWindow();
  ClickEntry(Available(), "Cessna Skyhawk 172SP");
  const QList<QListWidgetItem*> cub = Available().findItems("Piper J-3 Cub", Qt::MatchExactly);
  ASSERT_EQ(cub.size(), 1);
  QTest::mouseClick(Available().viewport(), Qt::LeftButton, Qt::ControlModifier,
                    Available().visualItemRect(cub.first()).center());
  Seen seen;
  bool overProgress = false;
  OnNext<QMessageBox>([&](QMessageBox& box) {
    overProgress =
        qobject_cast<QProgressDialog*>(box.parentWidget()) != nullptr && box.parentWidget()->isVisible();
    seen.text = box.text();
    seen.alwaysOnTop = QApplication::activeModalWidget() == &box;
    QTest::keyClick(&box, Qt::Key_Return);
    seen.answered = !box.isVisible();
  });
  Control<QPushButton>(IDC_BUTTON_MOTHBALL).click();
  EXPECT_NE(seen.text.indexOf("symbolic link"), -1) << seen.text.toStdString();
  EXPECT_TRUE(overProgress);
  EXPECT_TRUE(seen.alwaysOnTop);
  EXPECT_TRUE(seen.answered);
  EXPECT_FALSE(fs::exists(Aircraft() / "c172"));
  EXPECT_TRUE(fs::exists(Aircraft() / "Piper_Cub" / "aircraft.cfg"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace avimor::test
