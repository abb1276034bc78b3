/*
 * Paints the window's small pictures with QPainter on transparent pixmaps. ToolbarIcon picks one
 * 16 x 16 drawing by its kind, and WindowIcon builds the 32 x 32 icon. Each call paints a new
 * picture from scratch, and nothing is kept between calls.
 */
#include "app/main_window_look.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrel {

// Sunrise, Sunset, GreatCircle and Rotator have branches of their own. The last branch draws a
// disc for the two kinds left: white with two hands for Clock, pale blue with an equator and one
// meridian ellipse for Globe.
QPixmap ToolbarIcon(ToolbarIconKind kind) {
  QPixmap pm(16, 16);
  // A new QPixmap's contents are undefined, so it is cleared first; the corners outside each
  // drawing stay see-through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (kind == ToolbarIconKind::Sunrise || kind == ToolbarIconKind::Sunset) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 160, 0));
    // Qt angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of a 12-pixel
    // disc centred at (8, 11), and the half sun sits on the horizon line at y 11.5.
    p.drawPie(QRectF(2, 5, 12, 12), 0, 180 * 16);
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.drawLine(QPointF(0, 11.5), QPointF(16, 11.5));
    QPainterPath arrow;
    if (kind == ToolbarIconKind::Sunrise) {
      // Sunrise's arrow points up, with its tip at y 0.5 and its base at 4.5; Sunset's swaps the
      // two so it points down.
      arrow.moveTo(8, 0.5);
      arrow.lineTo(11.5, 4.5);
      arrow.lineTo(4.5, 4.5);
    } else {
      arrow.moveTo(8, 4.5);
      arrow.lineTo(11.5, 0.5);
      arrow.lineTo(4.5, 0.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawPath(arrow);
  } else if (kind == ToolbarIconKind::GreatCircle) {
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(QColor(150, 200, 255));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 128), 0.8, Qt::DotLine));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    p.setPen(QPen(QColor(196, 0, 0), 1.6));
    p.drawLine(QPointF(8, 8), QPointF(12.5, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
  } else if (kind == ToolbarIconKind::Rotator) {
    // The mast, the boom and three elements of a beam, and an arc arrow round the mast.
    p.setPen(QPen(QColor(0, 0, 128), 1.4));
    p.drawLine(QPointF(8, 6), QPointF(8, 15.5));
    p.drawLine(QPointF(2, 6), QPointF(14, 6));
    for (double x : {3.0, 8.0, 13.0}) p.drawLine(QPointF(x, 1.5), QPointF(x, 10.5));
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 200 degrees, low on the left of the 9 by 4 ellipse round the mast's foot,
    // and sweeps 140 degrees counter-clockwise to low on the right, where the head is drawn.
    p.drawArc(QRectF(3.5, 11, 9, 4), 200 * 16, 140 * 16);
    QPainterPath head;
    head.moveTo(13.5, 12);
    head.lineTo(12.5, 15.5);
    head.lineTo(10, 13.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 0, 0));
    p.drawPath(head);
  } else {
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(kind == ToolbarIconKind::Clock ? QColor(255, 255, 255) : QColor(150, 200, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    if (kind == ToolbarIconKind::Globe) {
      p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      p.drawEllipse(QRectF(5, 1.5, 6, 13));
    } else {
      // Both hands start at the centre (8, 8): one goes straight up to y 4, the other goes down
      // and right to (11, 9.5).
      p.drawLine(QPointF(8, 8), QPointF(8, 4));
      p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    }
  }
  return pm;
}

QIcon WindowIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(0, 0, 128), 2));
  p.setBrush(QColor(255, 255, 0));
  p.drawEllipse(QRectF(2, 2, 28, 28));
  QPainterPath arrow;
  // The outline has its tip at (16, 4) and a head 10 wide down to y 14, then a shaft 3 wide down
  // to y 28; closing the path joins the last corner back to the tip.
  arrow.moveTo(16, 4);
  arrow.lineTo(21, 14);
  arrow.lineTo(17.5, 14);
  arrow.lineTo(17.5, 28);
  arrow.lineTo(14.5, 28);
  arrow.lineTo(14.5, 14);
  arrow.lineTo(11, 14);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(0, 0, 128), 1));
  p.setBrush(QColor(255, 136, 72));
  p.drawPath(arrow);
  return QIcon(pm);
}

}  // namespace kestrel
