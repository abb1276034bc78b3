/*
 * Composes light-weight graphic controls onto one picture that a host panel paints. Each control
 * paints into a Bitmap through a Canvas at its bounds. The host renders all visible controls in
 * order over its window colour, keeps the result, and redraws it until a control, a resize or a
 * palette change calls composeAgain. Mouse presses and releases go to the topmost visible control
 * under the pointer that has a handler, and otherwise to the panel.
 */
#include "platform/graphics.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace kestrel {

QImage ToImage(const Bitmap& bmp) {
  QImage img(bmp.width, bmp.height, QImage::Format_RGB32);
  for (int y = 0; y < bmp.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // The bitmap holds 24-bit colour; the alpha byte is set opaque here and stripped again in
    // ToBitmap.
    for (int x = 0; x < bmp.width; ++x) line[x] = 0xFF000000u | bmp.at(x, y);
  }
  return img;
}

Bitmap ToBitmap(const QImage& image) {
  QImage img = image.convertToFormat(QImage::Format_RGB32);
  Bitmap bmp(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) bmp.set(x, y, line[x] & 0xFFFFFFu);
  }
  return bmp;
}

void TGraphicControl::invalidate() {
  if (host) host->composeAgain();
}

void TImage::setPicture(const QImage& picture) {
  picture_ = ToBitmap(picture);
  invalidate();
}

void TImage::paint(Canvas& canvas) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x)
      canvas.SetPixel(x, y, picture_.at(x, y));
}

void TShape::paint(Canvas& canvas) {
  canvas.pen.assign(pen);
  // The outline lies inside the bounds: the pen's width is taken off each side.
  const int w = bounds_.width, h = bounds_.height, inset = pen.width / 2;
  // For example, a 40 by 20 shape with a 3-pixel pen has inset 1, so l 1, t 1, r 38, b 18, and a
  // corner radius of 5.
  const int l = inset, t = inset, r = w - 1 - inset, b = h - 1 - inset;
  const int c = std::min(w, h) / 4;  // the corners' radius
  // The four straight sides stop c short of each corner; the arcs below join them inside 2c by 2c
  // corner boxes.
  canvas.MoveTo(l + c, t);
  canvas.LineTo(r - c, t);
  canvas.MoveTo(r, t + c);
  canvas.LineTo(r, b - c);
  canvas.MoveTo(r - c, b);
  canvas.LineTo(l + c, b);
  canvas.MoveTo(l, b - c);
  canvas.LineTo(l, t + c);
  canvas.Arc(r - 2 * c, t, r, t + 2 * c, r, t + c, r - c, t);          // top right
  canvas.Arc(l, t, l + 2 * c, t + 2 * c, l + c, t, l, t + c);          // top left
  canvas.Arc(l, b - 2 * c, l + 2 * c, b, l, b - c, l + c, b);          // bottom left
  canvas.Arc(r - 2 * c, b - 2 * c, r, b, r - c, b, r, b - c);          // bottom right
}

TGraphicHost::TGraphicHost(const QString& name, QWidget* parent) : TPanel(name, parent) {
  setAutoFillBackground(false);
}

void TGraphicHost::addGraphic(TGraphicControl* g) {
  g->host = this;
  graphics_.push_back(g);
  composeAgain();
}

void TGraphicHost::composeAgain() {
  stale_ = true;
  update();
}

void TGraphicHost::resizeEvent(QResizeEvent* e) {
  composeAgain();
  TPanel::resizeEvent(e);
}

void TGraphicHost::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange) composeAgain();
  TPanel::changeEvent(e);
}

QImage TGraphicHost::render() const {
  // Controls paint in the order they were added, so a later one covers an earlier one; at()
  // searches in reverse to match this.
  Bitmap frame(width(), height(), palette().color(QPalette::Window).rgb() & 0xFFFFFFu);
  for (TGraphicControl* g : graphics_) {
    if (!g->visible()) continue;
    const Bounds b = g->bounds();
    Canvas canvas(frame, b.left, b.top, b.width, b.height);
    g->paint(canvas);
  }
  return ToImage(frame);
}

void TGraphicHost::paintEvent(QPaintEvent* e) {
  // Moving the panel (dragging the map) repaints it without changing it: the kept picture
  // is drawn again, only where it is exposed.
  if (stale_ || composed_.size() != size()) {
    composed_ = render();
    stale_ = false;
    ++compositions_;
  }
  QPainter p(this);
  p.drawImage(e->rect(), composed_, e->rect());
  paintFrame(p);
}

TGraphicControl* TGraphicHost::at(const QPoint& p) const {
  // The last control added is topmost, so it is tested first. The bounds include the left and top
  // edges but exclude the right and bottom edges.
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    const Bounds b = (*it)->bounds();
    if ((*it)->visible() && p.x() >= b.left && p.y() >= b.top && p.x() < b.left + b.width &&
        p.y() < b.top + b.height)
      return *it;
  }
  return nullptr;
}

void TGraphicHost::mousePressEvent(QMouseEvent* e) {
  // A control without a handler lets the press through to the panel's own handling.
  if (TGraphicControl* g = at(e->position().toPoint()); g && g->onMouseDown) {
    g->onMouseDown(e);
    return;
  }
  TPanel::mousePressEvent(e);
}

void TGraphicHost::mouseReleaseEvent(QMouseEvent* e) {
  if (TGraphicControl* g = at(e->position().toPoint()); g && g->onMouseUp) {
    g->onMouseUp(e);
    return;
  }
  TPanel::mouseReleaseEvent(e);
}

}  // namespace kestrel
