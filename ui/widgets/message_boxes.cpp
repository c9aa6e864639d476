#include "ui/widgets/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/qt_text.h"

namespace avimor::ui {

QWidget* MessageBoxes::Owner() const {
  // A message of a modal dialog (a progress dialog among them) stands over that dialog, not behind
  // it over the main window.
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : owner_.data();
}

void MessageBoxes::ShowMessage(std::string_view text, std::string_view caption) {
  // Avimor speaks through these boxes when something is in the way; the picture errors are errors.
  const QMessageBox::Icon icon = caption == kErrorCaption ? QMessageBox::Critical : QMessageBox::Warning;
  QMessageBox box(icon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, Owner());
  box.exec();
}

bool MessageBoxes::AskYesNo(std::string_view question) {
  QMessageBox box(QMessageBox::Question, FromUtf8(kAppTitle), FromUtf8(question),
                  QMessageBox::Yes | QMessageBox::No, Owner());
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace avimor::ui
