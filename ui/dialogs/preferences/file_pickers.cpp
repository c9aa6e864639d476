#include "ui/dialogs/preferences/file_pickers.h"

#include <QFileDialog>

namespace avimor::ui {

QStringList ProgramFilters() {
  return {QStringLiteral("Executable files (*.exe)"), QStringLiteral("All files (*)")};
}

QString QtFilePickers::PickProgram(QWidget* parent, const QString& title, const QStringList& filters) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name in an existing folder, as a program's path may be typed before the program is there.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().first();
}

QString QtFilePickers::PickFolder(QWidget* parent, const QString& title) {
  return QFileDialog::getExistingDirectory(parent, title);
}

}  // namespace avimor::ui
