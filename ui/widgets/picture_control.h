// A picture static: a sunken client edge around an area the owner's picture is drawn into, at the
// area's top-left corner and at the picture's own size.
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
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int edgeWidth_;
  QImage picture_;
};

}  // namespace avimor::ui
