// Draws Avimor's pictures at build time: the no-picture image (bitmap 135), the toolbar strips
// (bitmap 128, at one and two times its size), the application icon (icon 128, every size a
// desktop asks for), the About picture (JPEG 161, at one and two times its size) and the
// Applications page's arrows (bitmaps 139 and 140).
//
//   avimor-draw-pictures OUTDIR
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/simulators/per_sim.h"

namespace {

using avimor::kSimCount;
using avimor::PerSim;

// Context help and Preferences, each simulator's View and Start buttons, About.
constexpr int kToolbarButtons = 2 + 2 * kSimCount + 1;
constexpr int kGlyph = 16;  // toolbar glyphs are designed on a 16-unit grid
constexpr int kJpegQuality = 92;

// Aircraft seen from above, nose up, in a 100 by 100 box.
QPainterPath LightAircraft() {
  QPainterPath fuselage;
  fuselage.moveTo(50, 4);
  fuselage.cubicTo(55, 4, 56.5, 14, 56.5, 24);
  fuselage.lineTo(55.5, 50);
  fuselage.cubicTo(54, 70, 52.5, 86, 51.5, 93);
  fuselage.lineTo(48.5, 93);
  fuselage.cubicTo(47.5, 86, 46, 70, 44.5, 50);
  fuselage.lineTo(43.5, 24);
  fuselage.cubicTo(43.5, 14, 45, 4, 50, 4);
  QPainterPath wing;
  wing.addRoundedRect(QRectF(3, 27, 94, 14), 6, 6);
  QPainterPath tail;
  tail.addRoundedRect(QRectF(32, 80, 36, 10), 4.5, 4.5);
  return fuselage.united(wing).united(tail).simplified();
}

QPainterPath Fighter() {
  QPainterPath fuselage;
  fuselage.moveTo(50, 2);
  fuselage.cubicTo(55, 2, 57, 12, 57, 26);
  fuselage.lineTo(56, 52);
  fuselage.cubicTo(54.5, 72, 52.5, 88, 51.5, 95);
  fuselage.lineTo(48.5, 95);
  fuselage.cubicTo(47.5, 88, 45.5, 72, 44, 52);
  fuselage.lineTo(43, 26);
  fuselage.cubicTo(43, 12, 45, 2, 50, 2);
  QPainterPath wing;
  wing.moveTo(50, 28);
  wing.cubicTo(80, 28, 98, 34, 98, 40);
  wing.cubicTo(98, 45, 80, 50, 50, 52);
  wing.cubicTo(20, 50, 2, 45, 2, 40);
  wing.cubicTo(2, 34, 20, 28, 50, 28);
  QPainterPath tail;
  tail.moveTo(50, 80);
  tail.cubicTo(62, 80, 70, 83, 70, 86);
  tail.cubicTo(70, 89, 62, 91, 50, 91);
  tail.cubicTo(38, 91, 30, 89, 30, 86);
  tail.cubicTo(30, 83, 38, 80, 50, 80);
  return fuselage.united(wing).united(tail).simplified();
}

// Maps the 100-unit aircraft box onto `box`, turned by `degrees` about its centre.
QPainterPath Placed(const QPainterPath& aircraft, const QRectF& box, double degrees = 0) {
  QTransform transform;
  transform.translate(box.center().x(), box.center().y());
  transform.rotate(degrees);
  transform.scale(box.width() / 100.0, box.height() / 100.0);
  transform.translate(-50, -50);
  return transform.map(aircraft);
}

QLinearGradient Vertical(double top, double bottom, const QColor& from, const QColor& to) {
  QLinearGradient gradient(0, top, 0, bottom);
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  return gradient;
}

// ---- The no-picture image: 225 by 140 pixels, 256 colours.

// A median cut palette: the pixels are split into boxes along their widest channel until there
// are 256, and each box gives its mean colour.
std::vector<QRgb> MedianCutPalette(const QImage& image, int colours) {
  std::vector<QRgb> pixels;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    pixels.insert(pixels.end(), row, row + image.width());
  }
  using Box = std::pair<std::size_t, std::size_t>;  // [first, last) in `pixels`
  const auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
  const auto widest = [&](const Box& box, int& range) {
    int best = 0;
    range = -1;
    for (int k = 0; k < 3; ++k) {
      const auto [low, high] =
          std::minmax_element(pixels.begin() + box.first, pixels.begin() + box.second,
                              [&](QRgb a, QRgb b) { return channel(a, k) < channel(b, k); });
      const int spread = channel(*high, k) - channel(*low, k);
      if (spread > range) {
        range = spread;
        best = k;
      }
    }
    return best;
  };
  std::vector<Box> boxes = {{0, pixels.size()}};
  while (static_cast<int>(boxes.size()) < colours) {
    int splitAt = -1;
    int splitChannel = 0;
    int bestRange = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      int range = 0;
      const int k = widest(boxes[i], range);
      if (boxes[i].second - boxes[i].first > 1 && range > bestRange) {
        bestRange = range;
        splitAt = static_cast<int>(i);
        splitChannel = k;
      }
    }
    if (splitAt < 0) {
      break;
    }
    const Box box = boxes[splitAt];
    const auto middle = pixels.begin() + (box.first + box.second) / 2;
    std::nth_element(pixels.begin() + box.first, middle, pixels.begin() + box.second,
                     [&](QRgb a, QRgb b) { return channel(a, splitChannel) < channel(b, splitChannel); });
    const std::size_t cut = static_cast<std::size_t>(middle - pixels.begin());
    boxes[splitAt] = {box.first, cut};
    boxes.push_back({cut, box.second});
  }
  std::vector<QRgb> palette;
  for (const Box& box : boxes) {
    long sum[3] = {0, 0, 0};
    for (std::size_t i = box.first; i < box.second; ++i) {
      for (int k = 0; k < 3; ++k) {
        sum[k] += channel(pixels[i], k);
      }
    }
    const long count = static_cast<long>(box.second - box.first);
    palette.push_back(qRgb(static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
                           static_cast<int>(sum[2] / count)));
  }
  palette.resize(colours, qRgb(0, 0, 0));
  return palette;
}

QImage ToPaletted(const QImage& image) {
  const std::vector<QRgb> palette = MedianCutPalette(image, 256);
  QImage paletted(image.size(), QImage::Format_Indexed8);
  paletted.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = paletted.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      int best = 0;
      int bestDistance = 1 << 30;
      for (int i = 0; i < 256; ++i) {
        const int dr = qRed(row[x]) - qRed(palette[i]);
        const int dg = qGreen(row[x]) - qGreen(palette[i]);
        const int db = qBlue(row[x]) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
          bestDistance = distance;
          best = i;
        }
      }
      out[x] = static_cast<uchar>(best);
    }
  }
  return paletted;
}

QImage DefaultPicture() {
  QImage image(225, 140, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), Vertical(0, 140, QColor(0xee, 0xf2, 0xf7), QColor(0xc9, 0xd3, 0xdf)));
  QRadialGradient glow(112, 52, 95);
  glow.setColorAt(0, QColor(255, 255, 255, 150));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(image.rect(), glow);

  const QPainterPath aircraft = Placed(LightAircraft(), QRectF(72, 12, 82, 82), -8);
  p.setPen(QPen(QColor(0x9d, 0xab, 0xbd), 1.6, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0xdc, 0xe3, 0xec));
  p.drawPath(aircraft);

  QFont font("DejaVu Sans");
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0x4f, 0x5f, 0x73));
  p.drawText(QRectF(0, 98, 225, 20), Qt::AlignCenter, "No picture");
  font.setBold(false);
  font.setPixelSize(10);
  p.setFont(font);
  p.setPen(QColor(0x6d, 0x7b, 0x8c));
  p.drawText(QRectF(0, 116, 225, 14), Qt::AlignCenter, "none found beside this aircraft");
  p.end();
  return ToPaletted(image);
}

// ---- Toolbar glyphs, each drawn on a 16-unit grid.

struct SimLook {
  QColor colour;
  bool combat;
};

struct SimLookRow {
  QRgb colour;
  bool combat;
};

// In SimId order: FS98, CFS, FS2K, CFS2, FS2002, FS2004, FSX.
constexpr auto kSimLooks = PerSim<SimLookRow>({{0xff2f7fd8, false},
                                               {0xff6b7d2e, true},
                                               {0xff1f9a8a, false},
                                               {0xffa0522d, true},
                                               {0xff5a4fcf, false},
                                               {0xffc0396b, false},
                                               {0xffd08a1a, false}});

std::vector<SimLook> SimLooks() {
  std::vector<SimLook> looks;
  for (const SimLookRow& row : kSimLooks) {
    looks.push_back({QColor::fromRgb(row.colour), row.combat});
  }
  return looks;
}

QPainterPath SimAircraft(const SimLook& look) {
  return look.combat ? Fighter() : LightAircraft();
}

void DrawContextHelp(QPainter& p) {
  QPolygonF arrow({{1.5, 1.5}, {1.5, 12.5}, {4.3, 9.8}, {6.4, 14.2}, {8.2, 13.4}, {6.2, 9.1}, {10, 9.1}});
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  font.setBold(true);
  QPainterPath mark;
  mark.addText(9.2, 10.5, font, "?");
  p.setPen(QPen(Qt::white, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mark);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x5f, 0xbf));
  p.drawPath(mark);
}

void DrawPreferences(QPainter& p) {
  QPainterPath gear;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth * 4; ++i) {
    const double angle = (i - 0.5) * 3.14159265358979 * 2 / (kTeeth * 4);
    const double radius = (i % 4 == 0 || i % 4 == 1) ? 7.2 : 5.4;
    const QPointF point(8 + radius * std::cos(angle), 8 + radius * std::sin(angle));
    if (i == 0) {
      gear.moveTo(point);
    } else {
      gear.lineTo(point);
    }
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(QPointF(8, 8), 2.3, 2.3);
  gear = gear.subtracted(hole);
  p.setPen(QPen(QColor(0x3b, 0x45, 0x52), 0.9));
  p.setBrush(Vertical(1, 15, QColor(0xc4, 0xcd, 0xd8), QColor(0x6a, 0x78, 0x88)));
  p.drawPath(gear);
}

void DrawSimBadge(QPainter& p, const SimLook& look) {
  const QRectF badge(1, 1, 14, 14);
  p.setPen(QPen(look.colour.darker(150), 1));
  p.setBrush(Vertical(1, 15, look.colour.lighter(135), look.colour.darker(115)));
  p.drawRoundedRect(badge, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawRoundedRect(QRectF(2, 2, 12, 5), 2, 2);
  p.setPen(QPen(look.colour.darker(170), 0.5));
  p.setBrush(Qt::white);
  p.drawPath(Placed(SimAircraft(look), QRectF(2.5, 2.5, 11, 11)));
}

void DrawPlayTriangle(QPainter& p) {
  QPolygonF play({{8.2, 7.2}, {8.2, 15.2}, {15.4, 11.2}});
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(play);
  p.setPen(QPen(QColor(0x1e, 0x7a, 0x2a), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Vertical(7, 15, QColor(0x7d, 0xd8, 0x6a), QColor(0x2e, 0x9b, 0x3a)));
  p.drawPolygon(play);
}

void DrawSimStart(QPainter& p, const SimLook& look) {
  p.setPen(QPen(look.colour.darker(160), 0.8));
  p.setBrush(Vertical(0, 13, look.colour.lighter(125), look.colour.darker(105)));
  p.drawPath(Placed(SimAircraft(look), QRectF(0, 0, 13, 13), 0));
  DrawPlayTriangle(p);
}

void DrawAbout(QPainter& p) {
  p.setPen(QPen(QColor(0x17, 0x48, 0x94), 0.9));
  p.setBrush(Vertical(1, 15, QColor(0x6a, 0xa6, 0xf0), QColor(0x1d, 0x5b, 0xb8)));
  p.drawEllipse(QPointF(8, 8), 6.9, 6.9);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 4.6), 1.25, 1.25);
  p.drawRoundedRect(QRectF(6.9, 6.7, 2.2, 5.9), 0.6, 0.6);
}

QImage ToolbarStrip(int scale) {
  using Draw = std::function<void(QPainter&)>;
  const auto looks = SimLooks();
  std::vector<Draw> glyphs = {DrawContextHelp, DrawPreferences};
  for (const SimLook& look : looks) {
    glyphs.push_back([look](QPainter& p) { DrawSimBadge(p, look); });
  }
  for (const SimLook& look : looks) {
    glyphs.push_back([look](QPainter& p) { DrawSimStart(p, look); });
  }
  glyphs.push_back(DrawAbout);

  const int size = kGlyph * scale;
  QImage strip(size * kToolbarButtons, size, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < kToolbarButtons; ++i) {
    p.save();
    p.translate(i * size, 0);
    p.scale(scale, scale);
    glyphs[i](p);
    p.restore();
  }
  return strip;
}

// ---- The application icon, drawn on a 256-unit grid.

QImage ApplicationIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);

  const QRectF tile(10, 10, 236, 236);
  p.setPen(QPen(QColor(0x12, 0x3f, 0x7a), 4));
  p.setBrush(Vertical(10, 246, QColor(0x5c, 0xb4, 0xf5), QColor(0x17, 0x57, 0xa6)));
  p.drawRoundedRect(tile, 46, 46);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 45));
  p.drawEllipse(QRectF(-30, 120, 200, 90));
  p.drawEllipse(QRectF(90, 150, 210, 100));

  const QPainterPath aircraft = Placed(LightAircraft(), QRectF(26, 18, 168, 168), 40);
  p.setBrush(QColor(0, 0, 0, 55));
  p.drawPath(aircraft.translated(5, 7));
  p.setPen(QPen(QColor(0x1b, 0x4a, 0x86), 3));
  p.setBrush(Vertical(20, 190, Qt::white, QColor(0xdd, 0xe6, 0xf0)));
  p.drawPath(aircraft);

  // The archive box an aircraft is mothballed into.
  const QRectF box(146, 160, 86, 70);
  p.setPen(QPen(QColor(0x7a, 0x45, 0x0c), 4, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
  p.setBrush(Vertical(box.top(), box.bottom(), QColor(0xf2, 0xb4, 0x52), QColor(0xc5, 0x77, 0x1a)));
  p.drawRoundedRect(box, 7, 7);
  const QRectF lid(138, 142, 102, 26);
  p.setBrush(Vertical(lid.top(), lid.bottom(), QColor(0xfa, 0xd0, 0x82), QColor(0xe0, 0x98, 0x36)));
  p.drawRoundedRect(lid, 6, 6);
  p.setPen(QPen(QColor(0x5c, 0x33, 0x08), 5, Qt::SolidLine, Qt::FlatCap));
  for (double y = 174; y < 224; y += 10) {
    p.drawLine(QPointF(183, y), QPointF(195, y));
  }
  p.drawLine(QPointF(189, 145), QPointF(189, 226));
  p.end();
  return icon;
}

// ---- The About picture: 308 by 113 pixels, a JPEG, drawn on a grid of that size.

constexpr QRectF kAboutBox(0, 0, 308, 113);

// A band of hills along the bottom of the About picture: from the left edge at `startY`, two curves
// (their control points and ends) to the right edge, shaded from top to bottom.
void DrawHills(QPainter& p, double startY, const std::array<QPointF, 6>& curves, const QColor& top,
               const QColor& bottom) {
  QPainterPath hills;
  hills.moveTo(0, startY);
  hills.cubicTo(curves[0], curves[1], curves[2]);
  hills.cubicTo(curves[3], curves[4], curves[5]);
  hills.lineTo(kAboutBox.bottomRight());
  hills.lineTo(kAboutBox.bottomLeft());
  p.setBrush(Vertical(hills.boundingRect().top(), kAboutBox.bottom(), top, bottom));
  p.drawPath(hills);
}

QImage AboutPicture(int scale) {
  QImage image((kAboutBox.size() * scale).toSize(), QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  p.fillRect(kAboutBox, Vertical(0, kAboutBox.bottom(), QColor(0x2f, 0x74, 0xc8), QColor(0xb9, 0xdc, 0xf7)));
  QRadialGradient sun(250, 30, 70);
  sun.setColorAt(0, QColor(255, 248, 220, 200));
  sun.setColorAt(1, QColor(255, 248, 220, 0));
  p.fillRect(kAboutBox, sun);

  // Clouds, then the far and near hills.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  for (const QRectF& puff :
       {QRectF(18, 22, 46, 14), QRectF(38, 15, 34, 18), QRectF(196, 62, 58, 13), QRectF(222, 55, 34, 16)}) {
    p.drawEllipse(puff);
  }
  DrawHills(p, 92, {{{60, 78}, {110, 86}, {160, 82}, {210, 78}, {260, 88}, {308, 80}}},
            QColor(0x6f, 0x9c, 0x7a), QColor(0x4d, 0x7a, 0x58));
  DrawHills(p, 104, {{{80, 94}, {150, 108}, {220, 99}, {260, 94}, {290, 98}, {308, 96}}},
            QColor(0x4e, 0x86, 0x45), QColor(0x2f, 0x5e, 0x2c));

  // The aircraft climbing away to the right.
  const QPainterPath aircraft = Placed(LightAircraft(), QRectF(208, 8, 62, 62), 62);
  p.setPen(QPen(QColor(0x1b, 0x4a, 0x86), 1.4));
  p.setBrush(Vertical(8, 70, Qt::white, QColor(0xd6, 0xe1, 0xee)));
  p.drawPath(aircraft);

  QFont font("DejaVu Sans");
  font.setPixelSize(40);
  font.setBold(true);
  QPainterPath name;
  name.addText(18, 66, font, "Avimor");
  p.setPen(QPen(QColor(0x0e, 0x2f, 0x5c, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(name.translated(1.5, 2));
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(30, 66, Qt::white, QColor(0xdc, 0xea, 0xfa)));
  p.drawPath(name);
  font.setPixelSize(11);
  font.setBold(false);
  p.setFont(font);
  p.setPen(QColor(0xf2, 0xf7, 0xfd));
  p.drawText(QPointF(21, 82), "keeps your hangar tidy");
  p.end();
  return image;
}

// ---- The arrows of the Applications page's UP and DN buttons: 15 by 60 pixels in the 16 colours
// of the standard VGA palette, a black arrow on the grey of a button face.

QList<QRgb> VgaPalette() {
  return {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
          0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
}

QImage ArrowButtonPicture(bool up) {
  constexpr int kWidth = 15;
  constexpr int kHeight = 60;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(QColor(0xc0, 0xc0, 0xc0));
  // Drawn pointing up, pixel by pixel so that no shade between the two colours appears: a head
  // of 6 rows widening by one pixel on each side per row, then a stem 3 pixels wide.
  constexpr int kHeadTop = 22;
  constexpr int kHeadRows = 6;
  constexpr int kStemRows = 9;
  const int middle = kWidth / 2;
  const auto black = [&](int x, int y) { image.setPixel(x, up ? y : kHeight - 1 - y, qRgb(0, 0, 0)); };
  for (int row = 0; row < kHeadRows; ++row) {
    for (int x = middle - row; x <= middle + row; ++x) {
      black(x, kHeadTop + row);
    }
  }
  for (int row = 0; row < kStemRows; ++row) {
    for (int x = middle - 1; x <= middle + 1; ++x) {
      black(x, kHeadTop + kHeadRows + row);
    }
  }
  return image.convertToFormat(QImage::Format_Indexed8, VgaPalette(), Qt::ThresholdDither);
}

bool Save(const QImage& image, const QString& file, int quality = -1) {
  if (!image.save(file, nullptr, quality)) {
    std::fprintf(stderr, "avimor-draw-pictures: cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: avimor-draw-pictures OUTDIR\n", stderr);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    return 1;
  }
  bool ok = Save(DefaultPicture(), out.filePath("default_picture.bmp")) &&
            Save(ToolbarStrip(1), out.filePath("toolbar.png")) &&
            Save(ToolbarStrip(2), out.filePath("toolbar@2x.png")) &&
            Save(AboutPicture(1), out.filePath("about_picture.jpg"), kJpegQuality) &&
            Save(AboutPicture(2), out.filePath("about_picture@2x.jpg"), kJpegQuality);
  ok = ok && Save(ArrowButtonPicture(true), out.filePath("arrow_up.bmp")) &&
       Save(ArrowButtonPicture(false), out.filePath("arrow_down.bmp"));
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    ok = ok && Save(ApplicationIcon(size), out.filePath(QString("avimor-%1.png").arg(size)));
  }
  return ok ? 0 : 1;
}
