/*
 * Renders an AzMapPicture with QPainter. It fills a background square, then draws each path in
 * order, then places the texts by their anchors. Dots are stamped as ready-made discs, and other
 * paths are stroked and filled by the even-odd rule. PaintAzMap saves and restores the painter's
 * state around its work, and AzMapImage paints into a new square image of the picture's size.
 */
#include "azmap/azmap_painter.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace kestrel {
namespace {

// QColor parses the hex string, and the 0..1 opacity becomes its alpha.
QColor Colour(const std::string& hex, double opacity) {
  QColor c(QString::fromStdString(hex));
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

}  // namespace

void PaintAzMap(QPainter& painter, const AzMapPicture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The whole square is filled first, which also covers every pixel of the new image made by
  // AzMapImage.
  painter.fillRect(QRectF(0, 0, picture.size, picture.size), Colour(picture.background, 1));
  for (const PicturePath& item : picture.paths) {
    if (item.dots) {
      // One disc drawn once, antialiased, then set down at every point: many thousands of
      // dots in a few milliseconds.
      const double w = std::max(item.paint.strokeWidth, 1.0);
      const int side = static_cast<int>(std::ceil(w)) + 2;
      QImage disc(side, side, QImage::Format_ARGB32_Premultiplied);
      disc.fill(Qt::transparent);
      {
        QPainter d(&disc);
        d.setRenderHint(QPainter::Antialiasing, true);
        d.setPen(Qt::NoPen);
        d.setBrush(Colour(item.paint.stroke, item.paint.strokeOpacity));
        d.drawEllipse(QPointF(side / 2.0, side / 2.0), w / 2, w / 2);
      }
      const double half = side / 2.0;
      for (const auto& line : item.polylines)
        if (!line.empty())
          painter.drawImage(QPoint(static_cast<int>(std::lround(line[0].x - half)), static_cast<int>(std::lround(line[0].y - half))), disc);
      continue;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& line : item.polylines) {
      if (line.empty()) continue;
      path.moveTo(line[0].x, line[0].y);
      for (size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
      // Closed items join each polyline back to its start.
      if (item.closed) path.closeSubpath();
    }
    const Paint& p = item.paint;
    if (p.stroke.empty()) {
      painter.setPen(Qt::NoPen);
    } else {
      QPen pen(Colour(p.stroke, p.strokeOpacity), p.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      if (!p.dashes.empty()) {
        // Qt measures dashes in pen widths, SVG in pixels.
        QVector<qreal> dashes;
        // Dashes 6 and 3 at width 2 become 3 and 1.5; the 0.1 floor keeps a zero width from
        // dividing by zero.
        for (double d : p.dashes) dashes << d / std::max(p.strokeWidth, 0.1);
        pen.setDashPattern(dashes);
      }
      painter.setPen(pen);
    }
    if (!p.fill.empty() && !p.stroke.empty() && p.fillOpacity >= 1 && p.strokeOpacity >= 1) {
      // An opaque fill under its own outline (the land): filled without antialiasing, which is
      // many times faster on long coasts, as the antialiased outline covers its edge.
      const QPen pen = painter.pen();
      painter.setPen(Qt::NoPen);
      painter.setBrush(Colour(p.fill, 1));
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.drawPath(path);
      // Antialiasing is turned back on for the outline and for the items drawn after it.
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
      continue;
    }
    painter.setBrush(p.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(Colour(p.fill, p.fillOpacity)));
    painter.drawPath(path);
  }
  for (const PictureText& t : picture.texts) {
    QFont font(QStringLiteral("Liberation Sans"));
    // The pixel size is rounded and kept at 1 or more.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(t.size))));
    painter.setFont(font);
    painter.setPen(Colour(t.color, 1));
    const QString text = QString::fromStdString(t.text);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // Start keeps x, End moves it left by the whole width, and any other anchor moves it left by
    // half; y is the text's baseline.
    const double x = t.anchor == PictureText::Anchor::Start ? t.at.x
                     : t.anchor == PictureText::Anchor::End ? t.at.x - width
                                                            : t.at.x - width / 2;
    painter.drawText(QPointF(x, t.at.y), text);
  }
  painter.restore();
}

QImage AzMapImage(const AzMapPicture& picture) {
  QImage image(picture.size, picture.size, QImage::Format_ARGB32_Premultiplied);
  // The painter is destroyed when the function returns, which ends the drawing on the image before
  // the caller gets it.
  QPainter painter(&image);
  PaintAzMap(painter, picture);
  return image;
}

}  // namespace kestrel
