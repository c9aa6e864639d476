// A page of the Preferences sheet, built from its dialog template. The sheet tells it when its tab
// is shown and when it is left.
#pragma once

#include <QWidget>

#include "resources/dialog_template.h"

namespace avimor::ui {

class CPrefsPage : public QWidget {
  Q_OBJECT

 public:
  // Each time the page's tab is shown, the first time included: the page fills its controls from
  // its values. Filling never counts as the user's change.
  virtual void OnSetActive() = 0;
  // Each time the page is left (another tab, or OK while it is the active one): the page reads its
  // controls back into its values. Leaving is always allowed.
  virtual void OnKillActive() = 0;

 protected:
  CPrefsPage(const resources::DialogTemplate& dialog, QWidget* parent);

  // The control with that id; the templates give every id the page asks for.
  template <class Widget>
  Widget& Control(int id) const;
};

}  // namespace avimor::ui

#include "ui/dialog_builder.h"

namespace avimor::ui {

template <class Widget>
Widget& CPrefsPage::Control(int id) const {
  return *FindControl<Widget>(*this, id);
}

}  // namespace avimor::ui
