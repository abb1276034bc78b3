/*
 * Wraps QLabel so that its text is set and read through L1 as Latin-1 bytes, and so that
 * double-clicks and the pointer entering or leaving are emitted as signals before the base
 * handling runs.
 */
#include "platform/label.h"

#include "platform/guard.h"

namespace kestrel {

TLabel::TLabel(const QString& name, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  // Plain text, so any markup-like characters show as typed.
  setTextFormat(Qt::PlainText);
}

void TLabel::setTextL1(const std::string& latin1) { setText(L1(latin1)); }
std::string TLabel::textL1() const { return L1(text()); }

void TLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  QLabel::mouseDoubleClickEvent(e);
}
void TLabel::enterEvent(QEnterEvent* e) {
  emit mouseEntered();
  QLabel::enterEvent(e);
}
void TLabel::leaveEvent(QEvent* e) {
  emit mouseLeft();
  QLabel::leaveEvent(e);
}

}  // namespace kestrel
