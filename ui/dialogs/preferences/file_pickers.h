// The file and folder pickers of the window, behind an interface so that tests can answer them.
// Each opens at the folder it is given (a host path).
#pragma once

#include <QString>
#include <QStringList>

#include "platform/paths/paths.h"

class QWidget;

namespace avimor::ui {

class FilePickers {
 public:
  virtual ~FilePickers() = default;
  // A program to open: an existing folder and a file name, which need not exist. The host path,
  // empty when the user cancelled.
  virtual QString PickProgram(QWidget* parent, const QString& title, const QStringList& filters,
                              const QString& startFolder) = 0;
  // A folder, picked or typed. The host path, empty when the user cancelled.
  virtual QString PickFolder(QWidget* parent, const QString& title, const QString& startFolder) = 0;
  // Existing files to install. Their host paths, none when the user cancelled.
  virtual QStringList PickDownloads(QWidget* parent, const QString& title, const QStringList& filters,
                                    const QString& startFolder) = 0;
};

// Qt's own file dialogs.
class QtFilePickers : public FilePickers {
 public:
  QString PickProgram(QWidget* parent, const QString& title, const QStringList& filters,
                      const QString& startFolder) override;
  QString PickFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
  QStringList PickDownloads(QWidget* parent, const QString& title, const QStringList& filters,
                            const QString& startFolder) override;
};

// The filters of the editor and application pickers: Windows programs and any file, since a
// native editor or tool usually has no extension. The picker starts with the first: Windows
// programs, unless the program now chosen (`current`) is one of this machine.
QStringList ProgramFilters(const QString& current = {});

// The folder a Preferences picker opens at for the value it replaces (a program or a folder, in
// Windows form or a host path): that value's folder, else the prefix's drive C:, else home.
QString PickerStart(const platform::DriveMap& drives, const QString& value);

}  // namespace avimor::ui
