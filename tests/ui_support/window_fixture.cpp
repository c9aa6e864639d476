#include "tests/ui_support/window_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include "ui/widgets/picture_control.h"

namespace avimor::test {

WindowTest::WindowTest() {
  cwd_.emplace(install_.WorkFolder());
}

void WindowTest::TearDown() {
  if (frame_) {
    CloseWindow();
  }
  QStringList left;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    left << window->metaObject()->className() + QString(" ") + window->objectName();
  }
  EXPECT_TRUE(left.isEmpty()) << "windows left behind: " << left.join(", ").toStdString();
}

ui::CMainFrame& WindowTest::OpenWindow() {
  ui::ViewServices services;
  services.messages = messageBoxes_ ? nullptr : &messages_;
  services.pickers = pickers_;
  services.starter = &starter_;
  services.openUrl = [this](const QUrl& url) {
    opened_.push_back(url);
    return desktopOpens_;
  };
  frame_ = new ui::CMainFrame(services);
  frame_->InitialUpdate();
  frame_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(frame_));
  return *frame_;
}

void WindowTest::CloseWindow() {
  frame_->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(frame_.isNull()) << "closing the window did not destroy it";
}

QStringList WindowTest::Entries(const ui::CExtentListBox& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) {
    texts << list.item(i)->text();
  }
  return texts;
}

void WindowTest::Click(ui::CExtentListBox& list, const QString& text) {
  const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << "no single entry " << text.toStdString();
  list.scrollToItem(found.first());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
}

void WindowTest::ClickEntry(ui::CExtentListBox& list, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(Click(list, text));
  // The selection handler may have filled the list again: its items are new ones.
  const int selected = list.Selection();
  ASSERT_TRUE(selected >= 0 && list.item(selected)->text() == text) << text.toStdString();
}

QImage WindowTest::Shown(int pictureId) const {
  return Control<ui::PictureControl>(pictureId).Picture().convertToFormat(QImage::Format_RGB32);
}

QImage WindowTest::DefaultPicture() {
  return QImage(":/pictures/default_picture.bmp").convertToFormat(QImage::Format_RGB32);
}

std::vector<bool> WindowTest::SelectionCommands() const {
  using namespace resources;
  return {Control<QWidget>(IDC_BUTTON_MOTHBALL).isEnabled(), Control<QWidget>(IDC_BUTTON_ROLLOUT).isEnabled(),
          Control<QWidget>(IDC_BUTTON_EDIT).isEnabled(), Control<QWidget>(IDC_PANELS).isEnabled(),
          Command(ID_TOOLS_EDITCFG).isEnabled()};
}

QAction& WindowTest::Command(int id) const {
  QAction* action = frame_->Command(id);
  if (action == nullptr) {
    throw std::runtime_error("no command " + std::to_string(id));
  }
  return *action;
}

void WindowTest::Activate(int id) const {
  Command(id).trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

}  // namespace avimor::test
