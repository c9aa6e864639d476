// CPrefsPageGen: the General page (dialog 130), the editor, the picture prefixes and the shutdown
// option.
#pragma once

#include "core/preferences/general_prefs.h"
#include "platform/paths/paths.h"
#include "ui/dialogs/preferences/file_pickers.h"
#include "ui/dialogs/preferences/prefs_page.h"

class QCheckBox;
class QLineEdit;

namespace avimor::ui {

class CPrefsPageGen : public CPrefsPage {
  Q_OBJECT

 public:
  CPrefsPageGen(GeneralPrefs& values, FilePickers& pickers, const platform::DriveMap& drives,
                QWidget* parent);

  void OnSetActive() override;
  void OnKillActive() override;

 private:
  void DoDataExchange();
  void OnBrowse();

  GeneralPrefs& m_Values;
  FilePickers& m_Pickers;
  const platform::DriveMap& m_Drives;
  QCheckBox& m_ShutdownBox;
  QLineEdit& m_PanelPicEdit;
  QLineEdit& m_AcftPicEdit;
  QLineEdit& m_EditorEdit;
};

}  // namespace avimor::ui
