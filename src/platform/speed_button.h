// A flat button (TSpeedButton).
#pragma once
#include <QColor>
#include <QToolButton>

namespace kestrel {

// A flat button with a caption, a font colour and an optional two-state (stays down) mode.
class TSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  TSpeedButton(const QString& name, QWidget* parent);
  void setFontColor(const QColor& c);
  QColor fontColor() const { return fontColor_; }
  void setBold(bool bold);
  bool isBold() const { return font().bold(); }
  void setHint(const QString& hint) { setToolTip(hint); }
 private:
  QColor fontColor_;
};

}  // namespace kestrel
