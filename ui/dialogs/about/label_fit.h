// Statics drawn for a narrower font: a text that does not fit its static would be cut off, so the
// static grows to its text within the page, and wraps onto more lines only when the page is too
// narrow for it.
#pragma once

#include <QRect>
#include <QWidget>

namespace avimor::ui {

// The place of a static holding a text `textWidth` pixels wide: the same place when the text fits;
// else wider, about its centre for a centred static and to the right for one aligned left, never
// beyond `area`.
QRect WidenToText(const QRect& place, int textWidth, bool centred, const QRect& area);

// Does that for every label of `page`; a label still too narrow wraps and grows downwards.
void FitLabelsToText(QWidget& page, const QRect& area);

}  // namespace avimor::ui
