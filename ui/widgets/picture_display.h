// Showing a picture file in a picture control, the one way the main view and the Panels dialog
// show the pictures they find.
#pragma once

#include <QSize>

#include <string>

#include "core/messages.h"
#include "platform/image/image.h"
#include "platform/paths/paths.h"
#include "ui/widgets/picture_control.h"

namespace avimor::ui {

// Decodes the picture file at `path` (Windows form) into `holder`, keeping the file's colour
// depth, scales it to `size` and draws it in `control`. A picture that cannot be decoded or scaled
// is reported ("Error %d decoding %s: %s", captioned "Avimor Error") and the holder is drawn as it
// is.
void ShowPictureFile(platform::Picture& holder, PictureControl& control, const platform::DriveMap& drives,
                     const std::string& path, QSize size, MessageSink& messages);

}  // namespace avimor::ui
