// The General page's values: the editor, the two picture prefixes and the shutdown option, with
// a flag for each that only the user's own edits set.
#pragma once

#include <string>

namespace avimor {

struct GeneralPrefs {
  bool m_EditorChanged = false;
  bool m_AcftPicChanged = false;
  bool m_PanelPicChanged = false;
  bool m_ShutdownChanged = false;
  std::string m_Editor;
  std::string m_AcftPic;
  std::string m_PanelPic;
  bool m_ShutdownStatus = false;

  // A click on the shutdown box turns the page's own value over; the box's state is never read
  // back, so two clicks leave the value as it was but still count as a change.
  void ClickShutdown();
  // An editor chosen in the file picker.
  void PickEditor(std::string path);
  // Leaving the page: the fields' whole texts, which the user may have changed.
  void ReadFields(std::string editor, std::string acftPic, std::string panelPic);
};

}  // namespace avimor
