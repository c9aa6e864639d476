#include "tests/ui_support/window_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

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
  services.messages = &messages_;
  services.openUrl = [this](const QUrl& url) {
    opened_.push_back(url);
    return true;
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

QAction& WindowTest::Command(int id) const {
  QAction* action = frame_->Command(id);
  if (action == nullptr) {
    throw std::runtime_error("no command " + std::to_string(id));
  }
  return *action;
}

}  // namespace avimor::test
