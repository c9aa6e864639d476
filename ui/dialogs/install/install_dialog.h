// What a download holds, before it is installed: each aircraft with its folder name, titles and
// size, the gauges with theirs, and what is left out and why, with Install, Install as Mothballed
// and Cancel.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "core/install/download_contents.h"

class QPushButton;
class QLabel;
class QTreeWidget;

namespace avimor::ui {

class InstallDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Choice { kCancel, kInstall, kInstallMothballed };

  // `alreadyThere`: what the simulator already holds of the download, one sentence each
  // (AlreadyThere), shown under the list before the user chooses.
  InstallDialog(const DownloadContents& contents, QWidget* parent,
                const std::vector<std::string>& alreadyThere = {});

  Choice GetChoice() const { return choice_; }
  // The text about what is already there; empty when nothing is.
  QString AlreadyThereText() const;
  QTreeWidget& Found() const { return *found_; }
  QPushButton& InstallButton() const { return *install_; }
  QPushButton& MothballedButton() const { return *mothballed_; }

 private:
  void Choose(Choice choice);

  QTreeWidget* found_;
  QLabel* alreadyThere_;
  QPushButton* install_;
  QPushButton* mothballed_;
  Choice choice_ = Choice::kCancel;
};

}  // namespace avimor::ui
