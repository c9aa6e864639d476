// The file and folder pickers of the Preferences pages, behind an interface so that tests can
// answer them.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace avimor::ui {

class FilePickers {
 public:
  virtual ~FilePickers() = default;
  // A program to open: an existing folder and a file name, which need not exist. The host path,
  // empty when the user cancelled.
  virtual QString PickProgram(QWidget* parent, const QString& title, const QStringList& filters) = 0;
  // A folder, picked or typed. The host path, empty when the user cancelled.
  virtual QString PickFolder(QWidget* parent, const QString& title) = 0;
};

// Qt's own file dialogs.
class QtFilePickers : public FilePickers {
 public:
  QString PickProgram(QWidget* parent, const QString& title, const QStringList& filters) override;
  QString PickFolder(QWidget* parent, const QString& title) override;
};

// The filters of the editor and application pickers: Windows programs first, then any file, since
// a native editor or tool usually has no extension.
QStringList ProgramFilters();

}  // namespace avimor::ui
