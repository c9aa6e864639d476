// The window's messages: a modal box with an OK button and the caption given, and the command
// boundary that turns a failure into one such box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/qt_printers.h"
#include "ui/main/command_boundary.h"
#include "ui/widgets/message_boxes.h"

namespace avimor::test {
namespace {

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::Information;
  QList<QMessageBox::StandardButton> buttons;
};

// Answers the next modal message box with OK, noting what it showed.
SeenBox AnswerNextBox(const std::function<void()>& show) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << box->standardButton(button);
    }
    box->button(QMessageBox::Ok)->click();
  });
  show();
  return seen;
}

TEST(MessageBoxes, ShowTheTextInAModalBoxWithOkAndTheCaptionGiven) {
  ui::MessageBoxes boxes(nullptr);
  const SeenBox seen =
      AnswerNextBox([&] { boxes.ShowMessage("Error 5 decoding C:\\a.jpg: damaged", "Avimor Error"); });
  EXPECT_EQ(seen.caption, "Avimor Error");
  EXPECT_EQ(seen.text, "Error 5 decoding C:\\a.jpg: damaged");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST(MessageBoxes, ApplicationMessagesCarryTheApplicationTitle) {
  ui::MessageBoxes boxes(nullptr);
  const SeenBox seen = AnswerNextBox([&] { boxes.Show("List selection error"); });
  EXPECT_EQ(seen.caption, "Avimor");
  EXPECT_EQ(seen.text, "List selection error");
}

TEST(MessageBoxes, StandOverTheModalDialogShowingThemNotBehindIt) {
  QWidget window;
  window.setObjectName("window");
  ui::MessageBoxes boxes(&window);
  QDialog dialog(&window);
  QString parentWhileDialogOpen;
  QString parentAfterwards;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      parentWhileDialogOpen = box->parentWidget() == &dialog ? "dialog" : "other";
      box->button(QMessageBox::Ok)->click();
    });
    boxes.Show("Error opening C:\\Aircraft\\Glider\\panel\\panel.cfg");
    dialog.accept();
  });
  dialog.exec();
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    parentAfterwards = box->parentWidget() == &window ? "window" : "other";
    box->button(QMessageBox::Ok)->click();
  });
  boxes.Show("List selection error");
  EXPECT_EQ(parentWhileDialogOpen, "dialog");
  EXPECT_EQ(parentAfterwards, "window");
}

TEST(CommandBoundary, AFailureEndsTheCommandInOneBoxWithItsText) {
  RecordingMessages messages;
  EXPECT_FALSE(ui::RunCommand(
      messages, [] { throw platform::FileError("Reading C:\\Sim\\Aircraft\\c172\\aircraft.cfg failed"); }));
  EXPECT_EQ(messages.shown,
            std::vector<ShownMessage>({{"Reading C:\\Sim\\Aircraft\\c172\\aircraft.cfg failed", "Avimor"}}));
}

// What Qt logs while it lives, by category; it puts the handler before it back when it ends.
class LogRecorder {
 public:
  LogRecorder() { previous_ = qInstallMessageHandler(&LogRecorder::Record); }
  ~LogRecorder() { qInstallMessageHandler(previous_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  static inline std::vector<std::pair<std::string, std::string>> logged;

 private:
  static void Record(QtMsgType, const QMessageLogContext& context, const QString& message) {
    logged.emplace_back(context.category ? context.category : "", message.toStdString());
  }
  QtMessageHandler previous_ = nullptr;
};

// The user sees the failure's own words; the codes behind them go to the commands log.
TEST(CommandBoundary, TheCodesBehindAFailureGoToTheCommandsLog) {
  LogRecorder::logged.clear();
  const LogRecorder recorder;
  RecordingMessages messages;
  EXPECT_FALSE(ui::RunCommand(messages, [] {
    throw platform::ZipError("Unable to open the archive C:\\Archives\\Cub.zip: it does not exist.",
                             "/archives/Cub.zip", {}, {}, 9, 2);
  }));
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Unable to open the archive C:\\Archives\\Cub.zip: it does not exist."});
  EXPECT_EQ(LogRecorder::logged, (std::vector<std::pair<std::string, std::string>>{
                                     {"avimor.commands",
                                      "Unable to open the archive C:\\Archives\\Cub.zip: it does not exist.: "
                                      "libzip error 9, system error 2 (No such file or directory)"}}));

  // A failure that carries no codes logs nothing.
  LogRecorder::logged.clear();
  EXPECT_FALSE(ui::RunCommand(messages, [] { throw platform::FileError("Reading C:\\x.cfg failed"); }));
  EXPECT_TRUE(LogRecorder::logged.empty());
}

TEST(CommandBoundary, ACommandThatEndsNormallyShowsNothing) {
  RecordingMessages messages;
  int runs = 0;
  EXPECT_TRUE(ui::RunCommand(messages, [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace avimor::test
