#include "platform/speed_button.h"

#include <QApplication>

#include "platform/look.h"

namespace kestrel {
namespace {
const QColor kDarkFace(128, 112, 80);  // the tan of the panels, darkened
}  // namespace

TSpeedButton::TSpeedButton(const QString& name, QWidget* parent) : QToolButton(parent) {
  setObjectName(name);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setFontColor(colors::Navy);
}

void TSpeedButton::setFontColor(const QColor& c) {
  fontColor_ = c;
  QPalette p = palette();
  // A disabled button keeps the style's greyed text.
  // The raised face under the pointer is drawn in the Button colour (nearly white by
  // default): a light text gets a darker face, so that it stays readable.
  const QColor face = c.lightness() > 160 ? kDarkFace : QApplication::palette().color(QPalette::Button);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::ButtonText, c);
    p.setColor(group, QPalette::WindowText, c);
    p.setColor(group, QPalette::Button, face);
  }
  setPalette(p);
}

void TSpeedButton::setBold(bool bold) {
  QFont f = font();
  f.setBold(bold);
  setFont(f);
}

}  // namespace kestrel
