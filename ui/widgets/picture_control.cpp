#include "ui/widgets/picture_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace avimor::ui {
namespace {

QAccessibleInterface* PictureAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(PictureControl::staticMetaObject.className()) && object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  }
  return nullptr;
}

void InstallAccessibleFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(PictureAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace

PictureControl::PictureControl(int edgeWidth, QWidget* parent) : QWidget(parent), edgeWidth_(edgeWidth) {
  InstallAccessibleFactoryOnce();
  // Every pixel is painted below, so nothing of what stood there before can show through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureControl::ClientRect() const {
  return rect().adjusted(edgeWidth_, edgeWidth_, -edgeWidth_, -edgeWidth_);
}

QSize PictureControl::DeviceClientSize() const {
  const QSize client = ClientRect().size();
  const double ratio = devicePixelRatioF();
  return QSize(static_cast<int>(std::lround(client.width() * ratio)),
               static_cast<int>(std::lround(client.height() * ratio)));
}

void PictureControl::SetPicture(const QImage& picture, double pixelRatio) {
  picture_ = picture;
  picture_.setDevicePixelRatio(pixelRatio);
  update();
}

void PictureControl::SetNote(const QString& note) {
  if (note == note_) {
    return;
  }
  note_ = note;
  setAccessibleDescription(note);
  update();
}

void PictureControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect client = ClientRect();
  // A sunken edge: shadow on the top and left, light on the bottom and right, one ring per pixel of
  // edge width, darkest inside. Each side is a filled strip, so the rings cover every pixel up to
  // the last row and column at any device pixel ratio; the bottom and right sides own the corners
  // they share with the top and left.
  const QPalette& colours = palette();
  for (int i = 0; i < edgeWidth_; ++i) {
    const QRect ring = rect().adjusted(i, i, -i, -i);
    const bool inner = i == edgeWidth_ - 1;
    const QColor shadow = colours.color(inner ? QPalette::Shadow : QPalette::Mid);
    const QColor light = colours.color(inner ? QPalette::Midlight : QPalette::Light);
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), shadow);
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height() - 1), shadow);
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), light);
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), light);
  }
  painter.setClipRect(client);
  painter.fillRect(client, colours.color(QPalette::Window));
  painter.drawImage(client.topLeft(), picture_);
  if (!note_.isEmpty()) {
    // On a band of the window's own colour, so that it reads over any picture in any palette.
    const QFontMetrics metrics = painter.fontMetrics();
    QRect band(client.left(), 0, client.width(), metrics.height() * 2);
    band.moveCenter(client.center());
    QColor background = colours.color(QPalette::Window);
    background.setAlpha(220);
    painter.fillRect(band, background);
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, note_);
  }
}

}  // namespace avimor::ui
