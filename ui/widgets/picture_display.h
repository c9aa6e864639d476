// Showing a picture in a picture control, the one way the main view and the Panels dialog show
// the pictures they find.
#pragma once

#include <string>

#include "core/messages.h"
#include "platform/image/image.h"
#include "platform/paths/paths.h"
#include "ui/widgets/picture_control.h"

namespace avimor::ui {

// Decodes the picture file at `path` (Windows form) into `holder`, keeping the file's colour
// depth, scales it to the control's drawing area in the screen's own pixels and draws it there.
// A picture that cannot be decoded or scaled is reported ("Error %d decoding %s: %s", captioned
// "Avimor Error") and the holder is drawn as it is.
void ShowPictureFile(platform::Picture& holder, PictureControl& control, const platform::DriveMap& drives,
                     const std::string& path, MessageSink& messages);

// Draws `holder` in `control`: pixel for pixel when it has the size of the drawing area in the
// screen's own pixels (a picture scaled for it), else at its own size (the default picture).
void DrawPicture(const platform::Picture& holder, PictureControl& control);

}  // namespace avimor::ui
