/*
 * Builds a form from a dialog template in two stages: DialogUnits fixes the conversion from
 * template units to pixels, then BuildDialog walks the controls, creates the widget for each kind
 * and applies the settings common to all kinds. Font and units have to agree: the BuildDialog
 * overload without units derives them from the same DialogFont that the form gets, while a caller
 * that passes units must see to the match. Each widget carries its control id as a property, which
 * FindControl searches for later.
 */
#include "ui/dialog_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#include "resources/control_help.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"
#include "ui/widgets/picture_control.h"

namespace avimor::ui {
namespace {

using resources::ControlKind;
using resources::ControlTemplate;

constexpr double kStandardDpi = 96.0;
// The dialog font's metrics at 96 dpi, for which the templates were drawn.
constexpr double kStandardBaseX = 6.0;
constexpr double kStandardBaseY = 13.0;
// The size of the desktop's font that the templates' point size stands for.
constexpr double kUsualDesktopPointSize = 9.0;
// What Windows measures a dialog font's average character width with.
constexpr char kAverageWidthSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Spreads the advance of the 52-letter sample over its length and keeps the fraction; a rounded
// width would add up to a visible error on wide controls.
QSizeF AverageCharacter(const QFont& font) {
  const QFontMetricsF metrics(font);
  const QString sample = QString::fromLatin1(kAverageWidthSample);
  return QSizeF(metrics.horizontalAdvance(sample) / static_cast<double>(sample.size()), metrics.height());
}

Qt::ScrollBarPolicy ScrollPolicy(unsigned style, unsigned flag) {
  return (style & flag) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

// An etched static becomes a bare frame and its template text is dropped; the others become
// labels.
QWidget* MakeStatic(const ControlTemplate& control, QWidget* form) {
  if ((control.style & resources::kStyleEtchedFrame) != 0) {
    auto* frame = new QFrame(form);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
  }
  // A static shows its text as it is: no markup, no mnemonic.
  auto* label = new QLabel(FromUtf8(control.text), form);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignTop |
                      ((control.style & resources::kStyleCentered) != 0 ? Qt::AlignHCenter : Qt::AlignLeft));
  return label;
}

QWidget* MakePushButton(const ControlTemplate& control, QWidget* form) {
  auto* button = new QPushButton(FromUtf8(control.text), form);
  button->setDefault((control.style & resources::kStyleDefaultButton) != 0);
  return button;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* form) {
  auto* edit = new QLineEdit(FromUtf8(control.text), form);
  edit->setReadOnly((control.style & resources::kStyleReadOnly) != 0);
  return edit;
}

QWidget* MakeListBox(const ControlTemplate& control, QWidget* form) {
  auto* list = new CExtentListBox((control.style & resources::kStyleSorted) != 0, form);
  if ((control.style & resources::kStyleNoSelection) != 0) {
    list->setSelectionMode(QAbstractItemView::NoSelection);
  }
  return list;
}

QWidget* MakeControl(const ControlTemplate& control, QWidget* form, const DialogUnits& units) {
  switch (control.kind) {
    case ControlKind::kGroupBox:
      return new QGroupBox(FromUtf8(control.text), form);
    case ControlKind::kPushButton:
      return MakePushButton(control, form);
    case ControlKind::kCheckBox:
      return new QCheckBox(FromUtf8(control.text), form);
    case ControlKind::kEdit:
      return MakeEdit(control, form);
    case ControlKind::kPicture:
      return new PictureControl(units.Edge((control.style & resources::kStyleSunkenEdge) != 0 ? 3 : 0), form);
    case ControlKind::kListBox:
      return MakeListBox(control, form);
    case ControlKind::kStatic:
      return MakeStatic(control, form);
  }
  return nullptr;
}

// A list has no text of its own: it is known by the group box it stands in, as a screen reader on
// Windows names it.
QString EnclosingGroupTitle(const resources::DialogTemplate& dialog, const ControlTemplate& control) {
  // Both rectangles are in dialog units, so no conversion is needed. With nested groups the first
  // in template order wins, and a list that sticks out of its group by even one unit gets no name
  // from it.
  const QRect place(control.x, control.y, control.cx, control.cy);
  for (const ControlTemplate& other : dialog.controls) {
    if (other.kind == ControlKind::kGroupBox && QRect(other.x, other.y, other.cx, other.cy).contains(place)) {
      return FromUtf8(other.text);
    }
  }
  return {};
}

// A name from the resources wins; only a list box without one falls back to its group's title.
// Other kinds may end up with an empty name, which BuildDialog leaves unset.
QString AccessibleName(const resources::DialogTemplate& dialog, const ControlTemplate& control) {
  QString name = FromUtf8(resources::ControlName(control.id));
  if (!name.isEmpty() || control.kind != ControlKind::kListBox) {
    return name;
  }
  return EnclosingGroupTitle(dialog, control);
}

}  // namespace

// At 144 dpi, for example, the bases become 6 * 144 / 96 = 9 and 13 * 144 / 96 = 19.5, with a
// frame scale of 1.5.
DialogUnits::DialogUnits(double logicalDpiX, double logicalDpiY)
    : DialogUnits(kStandardBaseX * logicalDpiX / kStandardDpi, kStandardBaseY * logicalDpiY / kStandardDpi,
                  logicalDpiX / kStandardDpi) {}

DialogUnits::DialogUnits(double baseX, double baseY, double dpiScale)
    : baseX_(baseX), baseY_(baseY), dpiScale_(dpiScale) {}

// A font already at the template size gives a ratio of 1 and leaves the bases as the dpi set them,
// however wide its family runs. Without a screen, 96 dpi is assumed.
DialogUnits DialogUnits::ForFont(const QFont& font, int templatePointSize, const QScreen* screen) {
  const DialogUnits standard = screen != nullptr
                                   ? DialogUnits(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY())
                                   : DialogUnits(kStandardDpi, kStandardDpi);
  QFont templateFont = font;
  templateFont.setPointSize(templatePointSize);
  const QSizeF measured = AverageCharacter(font);
  const QSizeF reference = AverageCharacter(templateFont);
  return DialogUnits(standard.baseX_ * measured.width() / reference.width(),
                     standard.baseY_ * measured.height() / reference.height(), standard.dpiScale_);
}

DialogUnits DialogUnits::ForScreen(const QScreen* screen) {
  return ForFont(DialogFont(kTemplateFontPointSize), kTemplateFontPointSize, screen);
}

// Rounds to the nearest pixel, halves away from zero: with a base of 6, 50 units give 75 pixels
// and 7 units give 10.5, so 11.
int DialogUnits::ToPixelsX(int units) const {
  return static_cast<int>(std::lround(units * baseX_ / 4.0));
}

int DialogUnits::ToPixelsY(int units) const {
  return static_cast<int>(std::lround(units * baseY_ / 8.0));
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
  return QRect(QPoint(ToPixelsX(x), ToPixelsY(y)), ToPixels(cx, cy));
}

QSize DialogUnits::ToPixels(int cx, int cy) const {
  return QSize(ToPixelsX(cx), ToPixelsY(cy));
}

// At a scale of 1.5, a 3-pixel edge comes to 4.5 and is rounded to 5.
int DialogUnits::Edge(int pixelsAt96) const {
  return static_cast<int>(std::lround(pixelsAt96 * dpiScale_));
}

QFont DialogFont(int templatePointSize) {
  QFont font = QApplication::font();
  // QFontInfo reports the size of the font in use, where QFont itself returns -1 for a font set in
  // pixels. With a 12-point desktop font an 8-point template gets 8 * 12 / 9, about 10.7 points;
  // if no positive size comes back, the template's size is taken as it is.
  const double desktopSize = QFontInfo(font).pointSizeF();
  font.setPointSizeF(desktopSize > 0 ? templatePointSize * desktopSize / kUsualDesktopPointSize
                                     : templatePointSize);
  return font;
}

void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form, const DialogUnits& units) {
  form.setFixedSize(units.ToPixels(dialog.cx, dialog.cy));
  if (!dialog.caption.empty()) {
    form.setWindowTitle(FromUtf8(dialog.caption));
  }
  // The template's font stands for the desktop's dialog font at the template's size.
  form.setFont(DialogFont(dialog.fontPointSize));

  for (const ControlTemplate& control : dialog.controls) {
    QWidget* widget = MakeControl(control, &form, units);
    // The cast yields null for widgets that cannot scroll. A list box whose template lacks a
    // scroll style gets that bar switched off, not left to Qt's default of showing it when needed.
    if (auto* list = qobject_cast<QAbstractScrollArea*>(widget)) {
      list->setVerticalScrollBarPolicy(ScrollPolicy(control.style, resources::kStyleVScroll));
      list->setHorizontalScrollBarPolicy(ScrollPolicy(control.style, resources::kStyleHScroll));
    }
    widget->setObjectName(FromUtf8(control.name));
    widget->setProperty(kControlIdProperty, control.id);
    widget->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
    widget->setEnabled((control.style & resources::kStyleDisabled) == 0);
    const QString name = AccessibleName(dialog, control);
    if (!name.isEmpty()) {
      widget->setAccessibleName(name);
    }
    if (dialog.contextHelp) {
      widget->setWhatsThis(FromUtf8(resources::ControlHelpText(control.id)));
    }
  }
}

void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form) {
  BuildDialog(dialog, form,
              DialogUnits::ForFont(DialogFont(dialog.fontPointSize), dialog.fontPointSize, form.screen()));
}

// Searches the descendants at every depth and returns the first match, so an id has to be unique
// within its form. The templated overload also gives null when the id exists but the widget is of
// another type.
QWidget* FindControl(const QWidget& form, int id) {
  for (QWidget* child : form.findChildren<QWidget*>()) {
    if (child->property(kControlIdProperty) == QVariant(id)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace avimor::ui
