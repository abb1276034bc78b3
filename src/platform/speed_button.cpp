#include "platform/speed_button.h"

#include "platform/look.h"


namespace kestrel {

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
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::ButtonText, c);
    p.setColor(group, QPalette::WindowText, c);
  }
  setPalette(p);
}

void TSpeedButton::setBold(bool bold) {
  QFont f = font();
  f.setBold(bold);
  setFont(f);
}

}  // namespace kestrel
