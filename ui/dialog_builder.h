// Turns a dialog template into widgets: every control at its place, found again by its id.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

#include "resources/dialog_template.h"

class QScreen;

namespace avimor::ui {

// The point size the templates were drawn for.
inline constexpr int kTemplateFontPointSize = 8;

// Dialog units to pixels. A unit is a quarter of the dialog font's average character width across
// and an eighth of its height down, as Windows measures them. The templates' 8-point font at 96 dpi
// stands for the metrics they were drawn with, 6/4 pixel across and 13/8 pixel down; a larger
// font, a desktop font of a larger size or a higher logical dpi gives larger units. (Qt's own
// device pixel ratio, from a high-density screen or QT_SCALE_FACTOR, comes on top of these.)
class DialogUnits {
 public:
  // The templates' 8-point font at that logical dpi.
  DialogUnits(double logicalDpiX, double logicalDpiY);
  // The units of `font` for a template drawn for `templatePointSize`: its average character width
  // and height, measured against the same family at the template's size, so that only its size
  // and the dpi change them.
  static DialogUnits ForFont(const QFont& font, int templatePointSize, const QScreen* screen);
  // The desktop's dialog font (DialogFont) at the templates' 8 points, on that screen.
  static DialogUnits ForScreen(const QScreen* screen);

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  // Places and sizes are converted each on its own, as the dialog manager does, so that every
  // control of a given size has the same pixel size wherever it stands.
  QRect ToPixels(int x, int y, int cx, int cy) const;
  QSize ToPixels(int cx, int cy) const;
  // The width of a frame that is `pixelsAt96` wide at 96 dpi; frames follow the dpi, not the font.
  int Edge(int pixelsAt96) const;
  // Pixels per 4 units across and per 8 units down.
  double BaseX() const { return baseX_; }
  double BaseY() const { return baseY_; }

 private:
  DialogUnits(double baseX, double baseY, double dpiScale);

  double baseX_;
  double baseY_;
  double dpiScale_;
};

// The font a template's controls are drawn in: the desktop's own font, at the template's point size
// when the desktop's font has the usual 9 points, and larger or smaller in step with it.
QFont DialogFont(int templatePointSize);

// The property that holds a control's id; the object name holds its symbol ("IDC_AVAILABLE").
inline constexpr char kControlIdProperty[] = "controlId";

// Sizes `form` to the template and creates its controls as children of it, in template order (which
// is also the tab order), with their texts, initial states, accessible names and What's This texts,
// in the template's DialogFont. List boxes are CExtentListBox controls; one without a horizontal
// scroll bar never shows its extent. A list box inside a group box is named by the group's title.
void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form, const DialogUnits& units);
// The same in the units of the template's own DialogFont on the form's screen.
void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form);

// The control with that id among the children of `form`; nullptr when there is none.
QWidget* FindControl(const QWidget& form, int id);
template <class Widget>
Widget* FindControl(const QWidget& form, int id) {
  return qobject_cast<Widget*>(FindControl(form, id));
}

}  // namespace avimor::ui
