// CPrefsPageMenu: the Applications page (dialog 138), the add-on applications of the
// Applications menu.
#pragma once

#include "core/messages.h"
#include "core/preferences/app_list_prefs.h"
#include "platform/paths/paths.h"
#include "ui/dialogs/preferences/file_pickers.h"
#include "ui/dialogs/preferences/prefs_page.h"

class QPushButton;

namespace avimor::ui {

class CExtentListBox;

// The page's list and its four selection buttons, as the core's list edits see them.
class AppListWidgets : public AppListControls {
 public:
  AppListWidgets(CExtentListBox& list, QPushButton& up, QPushButton& down, QPushButton& remove,
                 QPushButton& rename)
      : list_(list), up_(up), down_(down), remove_(remove), rename_(rename) {}

  void Reset() override;
  void Append(std::string_view name) override;
  void Insert(int index, std::string_view name) override;
  // Deleting the selected item leaves none selected, as in a list box.
  void Delete(int index) override;
  std::string Text(int index) const override;
  int Selection() const override;
  void Select(int index) override;
  void EnableSelectionButtons(bool enable) override;

 private:
  void ShowAsInTheMenu(int index);

  CExtentListBox& list_;
  QPushButton& up_;
  QPushButton& down_;
  QPushButton& remove_;
  QPushButton& rename_;
};

class CPrefsPageMenu : public CPrefsPage {
  Q_OBJECT

 public:
  CPrefsPageMenu(AppListPrefs& values, FilePickers& pickers, MessageSink& messages,
                 const platform::DriveMap& drives, QWidget* parent);

  void OnSetActive() override;
  void OnKillActive() override;

 private:
  void OnAdd();
  void OnRename();

  AppListPrefs& m_Values;
  FilePickers& m_Pickers;
  MessageSink& m_Messages;
  const platform::DriveMap& m_Drives;
  AppListWidgets m_Controls;
};

}  // namespace avimor::ui
