#include "ui/dialogs/preferences/prefs_page_gen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/preferences/program_path.h"
#include "resources/preferences_dialogs.h"
#include "ui/qt_text.h"

namespace avimor::ui {

using namespace resources;

CPrefsPageGen::CPrefsPageGen(GeneralPrefs& values, FilePickers& pickers, const platform::DriveMap& drives,
                             QWidget* parent)
    : CPrefsPage(PrefsGeneralTemplate(), parent),
      m_Values(values),
      m_Pickers(pickers),
      m_Drives(drives),
      m_ShutdownBox(Control<QCheckBox>(IDC_SHUTDOWN)),
      m_PanelPicEdit(Control<QLineEdit>(IDC_PANEL_PIC_PREFIX)),
      m_AcftPicEdit(Control<QLineEdit>(IDC_ACFT_PIC_PREFIX)),
      m_EditorEdit(Control<QLineEdit>(IDC_EDITOR)) {
  // textEdited and clicked come from the user only, never from the page's own filling.
  connect(&m_EditorEdit, &QLineEdit::textEdited, this, [this] { m_Values.m_EditorChanged = true; });
  connect(&m_AcftPicEdit, &QLineEdit::textEdited, this, [this] { m_Values.m_AcftPicChanged = true; });
  connect(&m_PanelPicEdit, &QLineEdit::textEdited, this, [this] { m_Values.m_PanelPicChanged = true; });
  connect(&m_ShutdownBox, &QCheckBox::clicked, this, [this] { m_Values.ClickShutdown(); });
  connect(&Control<QPushButton>(IDC_BROWSE_EDITOR), &QPushButton::clicked, this, &CPrefsPageGen::OnBrowse);
}

void CPrefsPageGen::DoDataExchange() {
  m_EditorEdit.setText(FromUtf8(m_Values.m_Editor));
  m_AcftPicEdit.setText(FromUtf8(m_Values.m_AcftPic));
  m_PanelPicEdit.setText(FromUtf8(m_Values.m_PanelPic));
  m_ShutdownBox.setChecked(m_Values.m_ShutdownStatus);
}

void CPrefsPageGen::OnSetActive() {
  DoDataExchange();
}

void CPrefsPageGen::OnKillActive() {
  m_Values.ReadFields(ToUtf8(m_EditorEdit.text()), ToUtf8(m_AcftPicEdit.text()),
                      ToUtf8(m_PanelPicEdit.text()));
  DoDataExchange();
}

void CPrefsPageGen::OnBrowse() {
  const QString chosen = m_Pickers.PickProgram(this, tr("Select Editor"), ProgramFilters(m_EditorEdit.text()),
                                               PickerStart(m_Drives, m_EditorEdit.text()));
  if (chosen.isEmpty()) {
    return;
  }
  m_Values.PickEditor(ProgramPathFromHost(m_Drives, ToUtf8(chosen)));
  m_EditorEdit.setText(FromUtf8(m_Values.m_Editor));
}

}  // namespace avimor::ui
