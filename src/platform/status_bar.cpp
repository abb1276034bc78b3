/*
 * Draws a row of panels side by side, each a sunken frame holding one line of text, and turns a
 * double-click into a signal. Every setter changes the panel list and calls update(), so the next
 * paintEvent lays all panels out again from the left edge.
 */
#include "platform/status_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/guard.h"

namespace kestrel {

TStatusBar::TStatusBar(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAutoFillBackground(true);
}

void TStatusBar::addPanel(const std::string& text, int width, Qt::Alignment align) {
  panels_.push_back({text, width, align});
  update();
}

void TStatusBar::removeLastPanel() {
  if (!panels_.empty()) panels_.pop_back();
  update();
}

// at() throws std::out_of_range for an index that is no panel, here and in setPanelWidth.
void TStatusBar::setPanelText(int i, const std::string& latin1) {
  panels_.at(i).text = latin1;
  update();
}

void TStatusBar::setPanelWidth(int i, int w) {
  panels_.at(i).width = w;
  update();
}

void TStatusBar::setColor(const QColor& c) {
  color_ = c;
  QPalette p = palette();
  p.setColor(QPalette::Window, c);
  setPalette(p);
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  int x = 0;
  for (size_t i = 0; i < panels_.size(); ++i) {
    const Panel& pn = panels_[i];
    // The last panel reaches to the right edge.
    int w = i + 1 == panels_.size() ? std::max(pn.width, width() - x) : pn.width;
    QRect r(x, 2, w - 2, height() - 2);
    // Grey top and left edges with white bottom and right edges make each frame look sunken.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r.adjusted(2, 0, -2, 0), static_cast<int>(pn.align | Qt::AlignVCenter) | Qt::TextSingleLine,
               L1(pn.text));
    // x advances by the stored width, not the drawn one: with panels 100 and 80 wide in a 300-wide
    // bar, the second starts at 100 and is drawn max(80, 200) = 200 wide.
    x += pn.width;
  }
}

void TStatusBar::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  QWidget::mouseDoubleClickEvent(e);
}

}  // namespace kestrel
