#include "ui/widgets/picture_control.h"

#include <QPainter>
#include <QPalette>

namespace avimor::ui {

PictureControl::PictureControl(int edgeWidth, QWidget* parent) : QWidget(parent), edgeWidth_(edgeWidth) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureControl::ClientRect() const {
  return rect().adjusted(edgeWidth_, edgeWidth_, -edgeWidth_, -edgeWidth_);
}

void PictureControl::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect client = ClientRect();
  // A sunken edge: light on the bottom and right, shadow on the top and left, one line per pixel
  // of edge width, darkest inside.
  const QPalette& colours = palette();
  for (int i = 0; i < edgeWidth_; ++i) {
    const QRect ring = rect().adjusted(i, i, -i - 1, -i - 1);
    const bool inner = i == edgeWidth_ - 1;
    painter.setPen(inner ? colours.color(QPalette::Shadow) : colours.color(QPalette::Mid));
    painter.drawLine(ring.topLeft(), ring.topRight());
    painter.drawLine(ring.topLeft(), ring.bottomLeft());
    painter.setPen(inner ? colours.color(QPalette::Midlight) : colours.color(QPalette::Light));
    painter.drawLine(ring.bottomLeft(), ring.bottomRight());
    painter.drawLine(ring.topRight(), ring.bottomRight());
  }
  painter.setClipRect(client);
  painter.fillRect(client, colours.color(QPalette::Window));
  painter.drawImage(client.topLeft(), picture_);
}

}  // namespace avimor::ui
