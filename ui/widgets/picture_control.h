// A picture static: a sunken client edge around an area the owner's picture is drawn into, at the
// area's top-left corner. Screen readers know it as a graphic, by its accessible name.
#pragma once

#include <QImage>
#include <QWidget>

namespace avimor::ui {

class PictureControl : public QWidget {
  Q_OBJECT

 public:
  PictureControl(int edgeWidth, QWidget* parent);

  // The drawing area inside the edge, in the control's coordinates.
  QRect ClientRect() const;
  // The drawing area's size in the screen's own pixels: what a picture is scaled to so that it is
  // drawn pixel for pixel, sharp on a high-density screen.
  QSize DeviceClientSize() const;
  // Shows `picture`, whose pixels are `pixelRatio` to a pixel of the control's coordinates: 1 for
  // a picture shown at its own size, devicePixelRatioF() for one of DeviceClientSize().
  void SetPicture(const QImage& picture, double pixelRatio = 1.0);
  const QImage& Picture() const { return picture_; }
  // A line written across the middle of the picture, such as why there is none to show; empty for
  // none. Screen readers get it as the control's description.
  void SetNote(const QString& note);
  const QString& Note() const { return note_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int edgeWidth_;
  QImage picture_;
  QString note_;
};

}  // namespace avimor::ui
