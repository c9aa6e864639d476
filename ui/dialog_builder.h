// Turns a dialog template into widgets: every control at its place, found again by its id.
#pragma once

#include <QRect>
#include <QWidget>

#include "resources/dialog_template.h"

class QScreen;

namespace avimor::ui {

// Dialog units to pixels: a unit is 6/4 pixel across and 13/8 pixel down at 96 dpi (the metrics
// of the 8-point dialog font the templates were drawn for), scaled with the logical dpi.
class DialogUnits {
 public:
  DialogUnits(double logicalDpiX, double logicalDpiY);
  static DialogUnits ForScreen(const QScreen* screen);

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  // Places and sizes are converted each on its own, as the dialog manager does, so that every
  // control of a given size has the same pixel size wherever it stands.
  QRect ToPixels(int x, int y, int cx, int cy) const;
  QSize ToPixels(int cx, int cy) const;
  // The width of a frame that is `pixelsAt96` wide at 96 dpi.
  int Edge(int pixelsAt96) const;

 private:
  double dpiScaleX_;
  double dpiScaleY_;
};

// The property that holds a control's id; the object name holds its symbol ("IDC_AVAILABLE").
inline constexpr char kControlIdProperty[] = "controlId";

// Sizes `form` to the template and creates its controls as children of it, in template order (which
// is also the tab order), with their texts, initial states and What's This texts. List boxes are
// CExtentListBox controls; one without a horizontal scroll bar never shows its extent.
void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form, const DialogUnits& units);

// The control with that id among the children of `form`; nullptr when there is none.
QWidget* FindControl(const QWidget& form, int id);
template <class Widget>
Widget* FindControl(const QWidget& form, int id) {
  return qobject_cast<Widget*>(FindControl(form, id));
}

}  // namespace avimor::ui
