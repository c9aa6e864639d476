#include "ui/dialogs/preferences/prefs_page_arc.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/simulators/per_sim.h"
#include "resources/preferences_dialogs.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

using namespace resources;

struct ArchiveControls {
  int edit;
  int browse;
};

// Indexed by SimId.
constexpr auto kControls = PerSim<ArchiveControls>({{IDC_ARCHIVE_FS98, IDC_BROWSE_FS98},
                                                    {IDC_ARCHIVE_CFS, IDC_BROWSE_CFS},
                                                    {IDC_ARCHIVE_FS2K, IDC_BROWSE_FS2K},
                                                    {IDC_ARCHIVE_CFS2, IDC_BROWSE_CFS2},
                                                    {IDC_ARCHIVE_FS2002, IDC_BROWSE_FS2002},
                                                    {IDC_ARCHIVE_FS2004, IDC_BROWSE_FS2004},
                                                    {IDC_ARCHIVE_FSX, IDC_BROWSE_FSX}});

}  // namespace

CPrefsPageArc::CPrefsPageArc(ArchivePrefs& values, FilePickers& pickers, const platform::DriveMap& drives,
                             QWidget* parent)
    : CPrefsPage(PrefsArchivesTemplate(), parent), m_Values(values), m_Pickers(pickers), m_Drives(drives) {
  for (const SimId id : kAllSims) {
    const int i = Index(id);
    m_Edit[i] = &Control<QLineEdit>(kControls[i].edit);
    m_Browse[i] = &Control<QPushButton>(kControls[i].browse);
    connect(m_Edit[i], &QLineEdit::textEdited, this, [this, i] { m_Values.m_Changed[i] = true; });
    connect(m_Browse[i], &QPushButton::clicked, this, [this, id] { OnBrowse(id); });
  }
}

void CPrefsPageArc::DoDataExchange() {
  for (const SimId id : kAllSims) {
    const int i = Index(id);
    if (m_Values.m_Installed[i]) {
      m_Edit[i]->setEnabled(true);
      m_Browse[i]->setEnabled(true);
      m_Edit[i]->setText(FromUtf8(m_Values.GetArchiveFolder(id)));
    }
  }
}

void CPrefsPageArc::OnSetActive() {
  DoDataExchange();
}

void CPrefsPageArc::OnKillActive() {
  for (const SimId id : kAllSims) {
    m_Values.ReadField(m_Drives, id, ToUtf8(m_Edit[Index(id)]->text()));
  }
  DoDataExchange();
}

void CPrefsPageArc::OnBrowse(SimId id) {
  const QString chosen = m_Pickers.PickFolder(this, FromUtf8(ArchiveBrowseTitle(id)),
                                              PickerStart(m_Drives, m_Edit[Index(id)]->text()));
  if (chosen.isEmpty()) {
    return;
  }
  m_Edit[Index(id)]->setText(FromUtf8(FolderFromHost(m_Drives, ToUtf8(chosen))));
  m_Values.m_Changed[Index(id)] = true;
}

}  // namespace avimor::ui
