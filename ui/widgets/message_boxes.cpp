#include "ui/widgets/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/qt_text.h"

namespace avimor::ui {

void MessageBoxes::ShowMessage(std::string_view text, std::string_view caption) {
  // A message of a modal dialog stands over that dialog, not behind it over the main window.
  QWidget* modal = QApplication::activeModalWidget();
  // Avimor speaks through these boxes when something is in the way; the picture errors are errors.
  const QMessageBox::Icon icon = caption == kErrorCaption ? QMessageBox::Critical : QMessageBox::Warning;
  QMessageBox box(icon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                  modal != nullptr ? modal : owner_.data());
  box.exec();
}

}  // namespace avimor::ui
