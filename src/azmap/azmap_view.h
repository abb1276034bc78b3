// The great-circle map's drawing surface: the scene's picture as large as the widget's shorter
// side allows, centred; tells where the pointer is on the map and where it was clicked.
#pragma once
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "azmap/azmap_picture.h"

namespace kestrel {

class AzMapView : public QWidget {
  Q_OBJECT
 public:
  explicit AzMapView(QWidget* parent = nullptr);

  // The scene to draw (none: `emptyText` in its place). Call again after changing it.
  void setScene(std::shared_ptr<const AzMapScene> scene);
  void setEmptyText(const QString& text);
  // The picture's side and its top left corner in the widget.
  int side() const;
  QPoint pictureOrigin() const;
  // The map point under a position of the widget (none outside the rim or without a scene).
  std::optional<MapPoint> mapPointAt(QPointF pos) const;
  // The widget position of a map point.
  QPointF positionOf(MapPoint m) const;
  // While the size keeps changing, the frames show the last map scaled, and the map is drawn
  // anew this long after the last change.
  static constexpr int kSettleMs = 150;
  bool drawnAtSize() const { return drawn_.width() == side(); }

 signals:
  void pointerMoved(double mapX, double mapY);  // over the map, inside the rim
  void pointerOff();                            // outside the rim, or out of the widget
  void clicked(double mapX, double mapY);       // a left click inside the rim

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  std::shared_ptr<const AzMapScene> scene_;
  QString emptyText_;
  QImage drawn_;  // the picture at the side it was drawn for, drawn again when the scene changes
  QTimer settle_;  // draws the map anew once the size holds still
};

}  // namespace kestrel
