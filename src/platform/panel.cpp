/*
 * Paints a colour-filled frame with an optional black single-pixel border, an outer and an inner
 * bevel ring, and a caption drawn over them all. Subclasses that paint their own content can call
 * paintFrame afterwards to put the same frame on top. Setters store the value and request a
 * repaint. Double-clicks and mouse moves are emitted as signals before QFrame's handling.
 */
#include "platform/panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/text.h"
#include "platform/guard.h"

namespace kestrel {

TPanel::TPanel(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setAutoFillBackground(true);
}

void TPanel::setColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Window, c);
  setPalette(p);
}

void TPanel::setBevels(Bevel outer, Bevel inner) {
  outer_ = outer;
  inner_ = inner;
  update();
}

namespace {
// Raised gives a white top and left with grey bottom and right; Lowered swaps the two colours, so
// the edge looks pressed in.
void DrawBevel(QPainter& p, QRect r, TPanel::Bevel b) {
  if (b == TPanel::Bevel::None) return;
  QColor light(255, 255, 255), dark(128, 128, 128);
  QColor tl = b == TPanel::Bevel::Raised ? light : dark;
  QColor br = b == TPanel::Bevel::Raised ? dark : light;
  p.setPen(tl);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(br);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}
}  // namespace

void TPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintFrame(p);
}

void TPanel::paintFrame(QPainter& p) {
  // The right and bottom edges are pulled in by one because line drawing includes both end pixels:
  // on a 100x50 panel, r spans x 0..99 and y 0..49, the last pixels inside.
  QRect r = rect().adjusted(0, 0, -1, -1);
  if (single_) {
    p.setPen(Qt::black);
    p.drawRect(r);
    // Each ring drawn shrinks r by one pixel per side, so the next ring lies just inside it; a
    // None bevel takes no pixel.
    r.adjust(1, 1, -1, -1);
  }
  DrawBevel(p, r, outer_);
  if (outer_ != Bevel::None) r.adjust(1, 1, -1, -1);
  DrawBevel(p, r, inner_);
  if (!caption_.empty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    // The caption uses the whole panel less two pixels on each side, not the area inside the
    // rings, so it is placed the same whatever the border and bevels.
    p.drawText(rect().adjusted(2, 0, -2, 0), static_cast<int>(align_) | Qt::TextSingleLine,
               L1(CaptionDisplayText(caption_)));
  }
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  QFrame::mouseDoubleClickEvent(e);
}

void TPanel::mouseMoveEvent(QMouseEvent* e) {
  emit mouseMoved();
  QFrame::mouseMoveEvent(e);
}

}  // namespace kestrel
