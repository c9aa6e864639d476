// The Preferences command on a test installation: FS2002 (current) and CFS installed, FS2002 with
// one mothballed aircraft, the sheet driven from inside its own event loop and the store read back
// from its file.
#pragma once

#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "tests/support/store_file.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/preferences/prefs_page_arc.h"
#include "ui/dialogs/preferences/prefs_page_gen.h"
#include "ui/dialogs/preferences/prefs_page_menu.h"
#include "ui/dialogs/preferences/prefs_prop_sheet.h"

namespace avimor::test {

inline constexpr std::string_view kPrefsKeyPath = "Software\\Avimor\\Prefs";
inline constexpr std::string_view kMenuKeyPath = "Software\\Avimor\\Menu";

// The tabs of the sheet, in their order.
inline constexpr int kGeneralTab = 0;
inline constexpr int kArchivesTab = 1;
inline constexpr int kApplicationsTab = 2;

// The user's own input: typing, clearing a field, a mouse click, choosing a tab.
void Type(QWidget& field, const QString& text);
void ClearField(QLineEdit& field);
void Press(QWidget& control);
void ShowTab(ui::CPrefsPropSheet& sheet, int index);

// A control of a page by its id.
template <class Widget>
Widget& In(const QWidget& page, int id) {
  auto* widget = ui::FindControl<Widget>(page, id);
  if (widget == nullptr) {
    throw std::runtime_error("no control " + std::to_string(id));
  }
  return *widget;
}

class PreferencesTest : public WindowTest {
 protected:
  PreferencesTest();

  // The Preferences command of the open window; `act` runs on the sheet while it is shown and
  // must close it.
  void Preferences(std::function<void(ui::CPrefsPropSheet&)> act);

  std::filesystem::path StoreFile() const { return install_.ConfigHome() / "avimor" / "user.reg"; }
  StoredValues Prefs() const { return ReadStoredKey(StoreFile(), kPrefsKeyPath); }
  StoredValues Menu() const { return ReadStoredKey(StoreFile(), kMenuKeyPath); }
  // The add-on part of the window's Applications menu as it now stands: "-" for a separator, then
  // each entry's text.
  QStringList AddOnMenuItems() const;
  // A value in the store before the window opens.
  void Store(std::string_view key, std::string_view name, std::string_view text) const;
  // Picture names in the store, so that an OK is not bound to write them.
  void StorePictureNames() const;
  // The add-on applications in the store, Item0/Path0 onwards.
  void StoreApps(const std::vector<std::pair<std::string, std::string>>& apps) const;

  ScriptedPickers pickers;
};

}  // namespace avimor::test
