#include "ui/widgets/picture_display.h"

#include "core/pictures/picture_lookup.h"
#include "ui/widgets/picture_image.h"

namespace avimor::ui {

void ShowPictureFile(platform::Picture& holder, PictureControl& control, const platform::DriveMap& drives,
                     const std::string& path, QSize size, MessageSink& messages) {
  try {
    holder = platform::DecodePictureFile(drives.ToHost(path));
    platform::ResizePicture(holder, size.width(), size.height());
  } catch (const platform::PictureError& error) {
    messages.ShowMessage(PictureErrorText(error.Number(), path, error.what()), kErrorCaption);
  }
  control.SetPicture(ToQImage(holder));
}

}  // namespace avimor::ui
