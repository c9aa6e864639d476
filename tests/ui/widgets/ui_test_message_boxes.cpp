// The window's messages: a modal box with an OK button and the caption given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/ui_support/qt_printers.h"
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
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST(MessageBoxes, ApplicationMessagesCarryTheApplicationTitle) {
  ui::MessageBoxes boxes(nullptr);
  const SeenBox seen = AnswerNextBox([&] { boxes.Show("List selection error"); });
  EXPECT_EQ(seen.caption, "Avimor");
  EXPECT_EQ(seen.text, "List selection error");
  EXPECT_EQ(seen.icon, QMessageBox::Warning) << "every message box has its picture";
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

}  // namespace
}  // namespace avimor::test
