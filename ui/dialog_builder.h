// Turns a dialog template into widgets: every control at its place, found again by its id.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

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
  // A frame drawn 1 pixel wide at 96 dpi.
  int Edge(int pixelsAt96) const;

 private:
  double scaleX_;
  double scaleY_;
};

// Makes the widget for a control; nullptr to have the builder make its standard one.
using MakeControl = std::function<QWidget*(const resources::ControlTemplate&, QWidget* form)>;

// The property that holds a control's id; the object name holds its symbol ("IDC_AVAILABLE").
inline constexpr char kControlIdProperty[] = "controlId";

// Sizes `form` to the template and creates its controls as children of it, in template order (which
// is also the tab order), with their texts, initial states and What's This texts.
void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form, const DialogUnits& units,
                 const MakeControl& makeControl = {});

// The control with that id among the children of `form`; nullptr when there is none.
QWidget* FindControl(const QWidget& form, int id);
template <class Widget>
Widget* FindControl(const QWidget& form, int id) {
  return qobject_cast<Widget*>(FindControl(form, id));
}

}  // namespace avimor::ui
