/*
 * The widget that shows the scene's picture as a square of side(), centred. The picture is cached
 * in drawn_ and drawn again only when the scene or the size changes; while a resize is under way,
 * the cached picture is scaled instead. Pointer positions are mapped to map points through
 * pictureOrigin and PictureToMap, and become signals only inside the rim.
 */
#include "azmap/azmap_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "azmap/azmap_painter.h"

namespace kestrel {

AzMapView::AzMapView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  // When the timer fires, it only schedules a paint. paintEvent then sees that the timer has
  // stopped and draws at the new size.
  connect(&settle_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void AzMapView::resizeEvent(QResizeEvent*) {
  // A drawing of the whole map takes some 20 ms at 1000 pixels: while the user drags the
  // window's edge the last drawing is shown scaled, and the map drawn anew when it stops.
  if (!drawn_.isNull()) settle_.start();
}

void AzMapView::setScene(std::shared_ptr<const AzMapScene> scene) {
  scene_ = std::move(scene);
  drawn_ = QImage();
  update();
}

void AzMapView::setEmptyText(const QString& text) {
  emptyText_ = text;
  update();
}

// At least 1, so a collapsed widget still gives a picture size that can be drawn.
int AzMapView::side() const { return std::max(1, std::min(width(), height())); }

// Centres the square, leaving equal strips along the longer side.
QPoint AzMapView::pictureOrigin() const { return {(width() - side()) / 2, (height() - side()) / 2}; }

std::optional<MapPoint> AzMapView::mapPointAt(QPointF pos) const {
  if (!scene_) return std::nullopt;
  const QPoint o = pictureOrigin();
  const MapPoint m = PictureToMap({pos.x() - o.x(), pos.y() - o.y()}, side());
  // A radius over 1 lies outside the rim.
  if (std::hypot(m.x, m.y) > 1) return std::nullopt;
  return m;
}

QPointF AzMapView::positionOf(MapPoint m) const {
  const MapPoint p = PicturePoint(m, side());
  return QPointF(p.x, p.y) + pictureOrigin();
}

void AzMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!scene_) {
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().windowText().color());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    return;
  }
  const int s = side();
  // A picture of the wrong size is drawn again only once the settle timer has stopped. Until then
  // the old picture is reused and scaled.
  if (drawn_.isNull() || (drawn_.width() != s && !settle_.isActive())) drawn_ = AzMapImage(DrawAzMap(*scene_, s));
  // The strips beside the square picture in its background colour.
  painter.fillRect(rect(), drawn_.pixelColor(0, 0));
  if (drawn_.width() == s) {
    painter.drawImage(pictureOrigin(), drawn_);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(pictureOrigin(), QSize(s, s)), drawn_);
  }
}

void AzMapView::mouseMoveEvent(QMouseEvent* e) {
  if (const std::optional<MapPoint> m = mapPointAt(e->position()))
    emit pointerMoved(m->x, m->y);
  else
    emit pointerOff();
}

void AzMapView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (const std::optional<MapPoint> m = mapPointAt(e->position())) emit clicked(m->x, m->y);
}

void AzMapView::leaveEvent(QEvent*) { emit pointerOff(); }

}  // namespace kestrel
