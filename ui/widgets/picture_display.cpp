/*
 * Decodes and scales a picture file into the caller's holder, then hands the control a copy as a
 * QImage.
 */
#include "ui/widgets/picture_display.h"

#include "core/pictures/picture_lookup.h"
#include "ui/widgets/picture_image.h"

namespace avimor::ui {

void ShowPictureFile(platform::Picture& holder, PictureControl& control, const platform::DriveMap& drives,
                     const std::string& path, MessageSink& messages) {
  const QSize devicePixels = control.DeviceClientSize();
  try {
    holder = platform::DecodePictureFile(drives.ToHost(path), path);
    platform::ResizePicture(holder, devicePixels.width(), devicePixels.height());
  } catch (const platform::PictureError& error) {
    messages.ShowMessage(PictureErrorText(error.Number(), path, error.what()), kErrorCaption);
  }
  // Outside the try, so a failure also ends in drawing, once the message is dismissed.
  DrawPicture(holder, control);
}

void DrawPicture(const platform::Picture& holder, PictureControl& control) {
  // At ratio 1.5 a 100 x 80 area matches a 150 x 120 picture, which then fills it exactly.
  const bool scaledForScreen = QSize(holder.Width(), holder.Height()) == control.DeviceClientSize();
  control.SetPicture(ToQImage(holder), scaledForScreen ? control.devicePixelRatioF() : 1.0);
}

}  // namespace avimor::ui
