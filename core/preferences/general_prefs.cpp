#include "core/preferences/general_prefs.h"

#include <utility>

namespace avimor {

void GeneralPrefs::ClickShutdown() {
  m_ShutdownStatus = !m_ShutdownStatus;
  m_ShutdownChanged = true;
}

void GeneralPrefs::PickEditor(std::string path) {
  m_EditorChanged = true;
  m_Editor = std::move(path);
}

void GeneralPrefs::ReadFields(std::string editor, std::string acftPic, std::string panelPic) {
  m_Editor = std::move(editor);
  m_AcftPic = std::move(acftPic);
  m_PanelPic = std::move(panelPic);
}

}  // namespace avimor
