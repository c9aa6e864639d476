// Avimor's own pictures in a dark palette: the no-picture image, the UP and DN arrows and the
// context-help arrow are drawn for a light one, dark lines and text on light greys.
#pragma once

#include <QImage>
#include <QPalette>

namespace avimor::ui {

// True when the palette draws light text on dark windows.
bool IsDarkPalette(const QPalette& palette);

// The picture as it is in a light palette; in a dark one its greys turned over, light for dark
// and dark for light, while its colours keep their hue and strength (a blue stays blue).
QImage ForPalette(const QImage& picture, const QPalette& palette);

}  // namespace avimor::ui
