// A label with double-click and pointer enter/leave signals (TLabel).
#pragma once
#include <QLabel>
#include <string>

namespace kestrel {

// A label that reports double-clicks and the pointer entering and leaving it.
class TLabel : public QLabel {
  Q_OBJECT
 public:
  TLabel(const QString& name, QWidget* parent);
  void setTextL1(const std::string& latin1);
  std::string textL1() const;
 signals:
  void doubleClicked();
  void mouseEntered();
  void mouseLeft();
 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
};

}  // namespace kestrel
