// Dialog templates: a dialog's size, font and controls in dialog units, as the dialog editor
// would have laid them out. ui/dialog_builder turns a template into widgets.
#pragma once

#include <span>
#include <string_view>

namespace avimor::resources {

enum class ControlKind { kGroupBox, kListBox, kPicture, kPushButton, kStatic, kEdit, kCheckBox };

enum ControlStyle : unsigned {
  kStyleDisabled = 1u << 0,
  kStyleSorted = 1u << 1,   // a list box that keeps its items in order
  kStyleVScroll = 1u << 2,  // scroll bars shown when the content needs them
  kStyleHScroll = 1u << 3,
  kStyleSunkenEdge = 1u << 4,     // a picture with a sunken client edge around its drawing area
  kStyleCentered = 1u << 5,       // a static whose text is centred
  kStyleEtchedFrame = 1u << 6,    // a static that is only an etched frame, with no text
  kStyleReadOnly = 1u << 7,       // an edit that shows its text without letting it be changed
  kStyleDefaultButton = 1u << 8,  // the push button Enter presses
  kStyleNoSelection = 1u << 9,    // a list box whose items are only read, never selected
};

struct ControlTemplate {
  ControlKind kind;
  int id;                 // IDC_STATIC for controls nobody refers to
  std::string_view name;  // the id's symbol, which becomes the widget's object name
  std::string_view text;
  int x, y, cx, cy;  // dialog units
  unsigned style;
};

struct DialogTemplate {
  int id;
  std::string_view caption;
  int cx, cy;  // dialog units
  std::string_view fontName;
  int fontPointSize;
  bool contextHelp;  // What's This help for the controls
  std::span<const ControlTemplate> controls;
};

// The main view's form.
const DialogTemplate& MainFormTemplate();

}  // namespace avimor::resources
