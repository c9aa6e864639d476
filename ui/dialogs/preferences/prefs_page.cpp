#include "ui/dialogs/preferences/prefs_page.h"

#include "ui/dialogs/preferences/field_names.h"

namespace avimor::ui {

CPrefsPage::CPrefsPage(const resources::DialogTemplate& dialog, QWidget* parent) : QWidget(parent) {
  BuildDialog(dialog, *this, DialogUnits::ForScreen(screen()));
  NameFieldsAfterTheirGroups(*this);
}

}  // namespace avimor::ui
