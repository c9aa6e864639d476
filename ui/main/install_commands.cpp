// Installing downloads from the window: File, Install Aircraft..., and archives or folders dropped
// on the window. Each download's contents are shown first; the chosen install runs with the
// progress dialog, then both lists are filled again with the first installed title selected.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/catalogue/available_scan.h"
#include "core/install/already_there.h"
#include "core/install/download_contents.h"
#include "core/install/install_download.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/dialogs/install/install_dialog.h"
#include "ui/main/avimor_view.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {
namespace {

// The folder last installed from while it exists, else the desktop's download folder
// (XDG_DOWNLOAD_DIR, ~/Downloads), else home.
QString DownloadsStartFolder(const QString& lastUsed) {
  for (const QString& folder :
       {lastUsed, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), QDir::homePath()}) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
      return folder;
    }
  }
  return {};
}

}  // namespace

QStringList CAvimorView::PickDownloadFiles(const QString& caption) {
  QStringList files = m_Pickers.PickDownloads(
      this, caption,
      {tr("Downloads (*.zip *.7z *.rar *.tar *.tgz *.tar.gz *.tar.bz2 *.tar.xz)"), tr("All files (*)")},
      DownloadsStartFolder(m_LastDownloadFolder));
  if (!files.isEmpty()) {
    m_LastDownloadFolder = QFileInfo(files.first()).absolutePath();
  }
  return files;
}

void CAvimorView::OnFileInstall() {
  InstallDownloads(PickDownloadFiles(tr("Install Aircraft")));
}

void CAvimorView::InstallDownloads(const QStringList& paths) {
  std::string firstTitle;
  bool mothballed = false;
  for (const QString& path : paths) {
    const DownloadContents contents = FindDownloadContents(ToUtf8(path));
    InstallDialog dialog(contents, this,
                         AlreadyThere(contents, HostAircraftRoots(m_Drives, m_Settings.m_Cur),
                                      m_Drives.ToHost(m_Settings.m_Cur.m_ArchiveFolder)));
    if (dialog.exec() != QDialog::Accepted) {
      continue;
    }
    const bool asMothballed = dialog.GetChoice() == InstallDialog::Choice::kInstallMothballed;
    InstallOutcome outcome;
    {
      ArchiveProgress progress(this);
      Workspace workspace = Ws();
      outcome = InstallDownload(workspace, contents,
                                asMothballed ? InstallMode::Mothballed : InstallMode::Installed, &progress);
    }
    if (firstTitle.empty() && !outcome.titles.empty()) {
      firstTitle = outcome.titles.front();
      mothballed = asMothballed;
    }
    ReloadLists();
  }
  if (!firstTitle.empty()) {
    SelectTitle(mothballed ? *m_Mothballed : *m_Available, firstTitle);
  }
}

// Selects the title as a click would, so that its pictures are shown and the buttons follow.
void CAvimorView::SelectTitle(CExtentListBox& list, const std::string& title) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Text(i) == title || StripMultiPrefix(list.Text(i), m_Settings.m_ShowMultiple) == title) {
      list.Select(i);
      if (&list == m_Available) {
        OnSelchangeAvailable();
      } else {
        OnSelchangeMothballed();
      }
      return;
    }
  }
}

}  // namespace avimor::ui
