#include "tests/ui_support/modal_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace avimor::test {
namespace {

constexpr int kPollMilliseconds = 5;
constexpr int kPollLimit = 1000;

void ClickButton(QDialog& dialog, QDialogButtonBox::StandardButton which, const QString& text) {
  if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* button = box->button(which);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == text) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  ADD_FAILURE() << "no " << text.toStdString() << " button";
}

}  // namespace

void OnNextModal(const char* className, std::function<void(QDialog&)> act) {
  QWidget* before = QApplication::activeModalWidget();
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  const QString name = className;
  QObject::connect(timer, &QTimer::timeout, [timer, tries, before, name, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == before || !dialog->inherits(name.toUtf8().constData()) ||
        !dialog->isVisible()) {
      if (++*tries > kPollLimit) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no " << name.toStdString() << " opened";
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << name.toStdString() << " was left open";
      dialog->reject();
    }
  });
  timer->start(kPollMilliseconds);
}

void ClickOk(QDialog& dialog) {
  ClickButton(dialog, QDialogButtonBox::Ok, "OK");
}

void ClickCancel(QDialog& dialog) {
  ClickButton(dialog, QDialogButtonBox::Cancel, "Cancel");
}

QString ScriptedPickers::PickProgram(QWidget*, const QString& title, const QStringList& filters,
                                     const QString& startFolder) {
  asked.push_back({title, filters, startFolder});
  return Answer();
}

QString ScriptedPickers::PickFolder(QWidget*, const QString& title, const QString& startFolder) {
  asked.push_back({title, {}, startFolder});
  return Answer();
}

QStringList ScriptedPickers::PickDownloads(QWidget*, const QString& title, const QStringList& filters,
                                           const QString& startFolder) {
  asked.push_back({title, filters, startFolder});
  const QString answer = Answer();
  return answer.isEmpty() ? QStringList() : QStringList{answer};
}

QString ScriptedPickers::Answer() {
  if (answers.empty()) {
    ADD_FAILURE() << "a picker was opened with no answer ready";
    return {};
  }
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace avimor::test
