#include "ui/dialog_builder.h"

#include <QCheckBox>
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

Qt::ScrollBarPolicy ScrollPolicy(unsigned style, unsigned flag) {
  return (style & flag) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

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

}  // namespace

DialogUnits::DialogUnits(double logicalDpiX, double logicalDpiY)
    : dpiScaleX_(logicalDpiX / kStandardDpi), dpiScaleY_(logicalDpiY / kStandardDpi) {}

DialogUnits DialogUnits::ForScreen(const QScreen* screen) {
  if (screen == nullptr) {
    return DialogUnits(kStandardDpi, kStandardDpi);
  }
  return DialogUnits(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

int DialogUnits::ToPixelsX(int units) const {
  return static_cast<int>(std::lround(units * 6.0 / 4.0 * dpiScaleX_));
}

int DialogUnits::ToPixelsY(int units) const {
  return static_cast<int>(std::lround(units * 13.0 / 8.0 * dpiScaleY_));
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
  return QRect(QPoint(ToPixelsX(x), ToPixelsY(y)), ToPixels(cx, cy));
}

QSize DialogUnits::ToPixels(int cx, int cy) const {
  return QSize(ToPixelsX(cx), ToPixelsY(cy));
}

int DialogUnits::Edge(int pixelsAt96) const {
  return static_cast<int>(std::lround(pixelsAt96 * dpiScaleX_));
}

void BuildDialog(const resources::DialogTemplate& dialog, QWidget& form, const DialogUnits& units) {
  form.setFixedSize(units.ToPixels(dialog.cx, dialog.cy));
  if (!dialog.caption.empty()) {
    form.setWindowTitle(FromUtf8(dialog.caption));
  }
  // The template's font stands for the desktop's dialog font at the template's size.
  QFont font = form.font();
  font.setPointSize(dialog.fontPointSize);
  form.setFont(font);

  for (const ControlTemplate& control : dialog.controls) {
    QWidget* widget = MakeControl(control, &form, units);
    if (auto* list = qobject_cast<QAbstractScrollArea*>(widget)) {
      list->setVerticalScrollBarPolicy(ScrollPolicy(control.style, resources::kStyleVScroll));
      list->setHorizontalScrollBarPolicy(ScrollPolicy(control.style, resources::kStyleHScroll));
    }
    widget->setObjectName(FromUtf8(control.name));
    widget->setProperty(kControlIdProperty, control.id);
    widget->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
    widget->setEnabled((control.style & resources::kStyleDisabled) == 0);
    if (dialog.contextHelp) {
      widget->setWhatsThis(FromUtf8(resources::ControlHelpText(control.id)));
    }
  }
}

QWidget* FindControl(const QWidget& form, int id) {
  for (QWidget* child : form.findChildren<QWidget*>()) {
    if (child->property(kControlIdProperty) == QVariant(id)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace avimor::ui
