#include "ui/widgets/message_boxes.h"

#include <QMessageBox>

#include "ui/qt_text.h"

namespace avimor::ui {

void MessageBoxes::ShowMessage(std::string_view text, std::string_view caption) {
  QMessageBox box(QMessageBox::NoIcon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner_);
  box.exec();
}

}  // namespace avimor::ui
