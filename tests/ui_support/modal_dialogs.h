// Driving modal dialogs from a test: the steps run inside the dialog's own event loop.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "ui/dialogs/preferences/file_pickers.h"

namespace avimor::test {

// Runs `act` on the next modal dialog of that class to open (matched by its class name, so
// dialogs of subclasses count), from inside its event loop. A dialog that `act` leaves open is
// rejected and the test fails; so does waiting five seconds for none.
void OnNextModal(const char* className, std::function<void(QDialog&)> act);

template <class Dialog>
void OnNext(std::function<void(Dialog&)> act) {
  OnNextModal(Dialog::staticMetaObject.className(),
              [act = std::move(act)](QDialog& dialog) { act(static_cast<Dialog&>(dialog)); });
}

// Clicks the dialog's OK or Cancel button as the user does.
void ClickOk(QDialog& dialog);
void ClickCancel(QDialog& dialog);

// Pickers that give the answers queued for them ("" for a cancelled picker) and remember each
// question. A question with no answer queued fails the test and is cancelled.
class ScriptedPickers : public ui::FilePickers {
 public:
  struct Question {
    QString title;
    QStringList filters;  // empty for the folder picker
    QString startFolder;
  };

  QString PickProgram(QWidget* parent, const QString& title, const QStringList& filters,
                      const QString& startFolder) override;
  QString PickFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
  // Each answer is one file, or none for "".
  QStringList PickDownloads(QWidget* parent, const QString& title, const QStringList& filters,
                            const QString& startFolder) override;

  std::deque<QString> answers;
  std::vector<Question> asked;

 private:
  QString Answer();
};

}  // namespace avimor::test
