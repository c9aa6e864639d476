// CPrefsPageArc: the Archives page (dialog 142), each installed simulator's archive folder.
#pragma once

#include <array>

#include "core/preferences/archive_prefs.h"
#include "platform/paths/paths.h"
#include "ui/dialogs/preferences/file_pickers.h"
#include "ui/dialogs/preferences/prefs_page.h"

class QLineEdit;
class QPushButton;

namespace avimor::ui {

class CPrefsPageArc : public CPrefsPage {
  Q_OBJECT

 public:
  CPrefsPageArc(ArchivePrefs& values, FilePickers& pickers, const platform::DriveMap& drives,
                QWidget* parent);

  void OnSetActive() override;
  void OnKillActive() override;

 private:
  // The fields of installed simulators are enabled and show their folders; the others stay
  // disabled and empty.
  void DoDataExchange();
  void OnBrowse(SimId id);

  ArchivePrefs& m_Values;
  FilePickers& m_Pickers;
  const platform::DriveMap& m_Drives;
  std::array<QPushButton*, kSimCount> m_Browse{};
  std::array<QLineEdit*, kSimCount> m_Edit{};
};

}  // namespace avimor::ui
