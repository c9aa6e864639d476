#include "ui/dialogs/preferences/file_pickers.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

#include "core/preferences/picker_start.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

// The places beside the folders: home, and where the programs of this machine are.
QList<QUrl> ProgramPlaces() {
  QList<QUrl> places{QUrl::fromLocalFile(QDir::homePath())};
  for (const QString& folder : {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"),
                                QDir::homePath() + QStringLiteral("/.local/bin")}) {
    if (QDir(folder).exists()) {
      places << QUrl::fromLocalFile(folder);
    }
  }
  return places;
}

}  // namespace

QStringList ProgramFilters(const QString& current) {
  QStringList filters{QStringLiteral("Executable files (*.exe)"), QStringLiteral("All files (*)")};
  if (current.startsWith(QLatin1Char('/'))) {
    filters.swapItemsAt(0, 1);
  }
  return filters;
}

QString PickerStart(const platform::DriveMap& drives, const QString& value) {
  const std::filesystem::path driveC = drives.DriveTarget('c');
  const std::filesystem::path fallback =
      driveC.empty() ? std::filesystem::path(ToUtf8(QDir::homePath())) : driveC;
  return FromUtf8(PickerStartFolder(drives, ToUtf8(value), fallback).string());
}

QString QtFilePickers::PickProgram(QWidget* parent, const QString& title, const QStringList& filters,
                                   const QString& startFolder) {
  QFileDialog dialog(parent, title, startFolder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name in an existing folder, as a program's path may be typed before the program is there.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setSidebarUrls(dialog.sidebarUrls() + ProgramPlaces());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().first();
}

QString QtFilePickers::PickFolder(QWidget* parent, const QString& title, const QString& startFolder) {
  return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

QStringList QtFilePickers::PickDownloads(QWidget* parent, const QString& title, const QStringList& filters,
                                         const QString& startFolder) {
  return QFileDialog::getOpenFileNames(parent, title, startFolder, filters.join(QStringLiteral(";;")));
}

}  // namespace avimor::ui
