// The image kit's picture holder as a QImage, to draw it.
#pragma once

#include <QImage>

#include "platform/image/image.h"

namespace avimor::ui {

// A copy of the picture with its pixels as they are: palette pictures stay paletted. The empty
// picture gives a null image.
QImage ToQImage(const platform::Picture& picture);

}  // namespace avimor::ui
