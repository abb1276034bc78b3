#include "platform/edit_helpers.h"

#include <QEvent>

#include "platform/guard.h"

namespace kestrel {

QValidator::State Latin1Validator::validate(QString& input, int&) const {
  for (QChar c : input)
    if (c.unicode() > 0xFF) return Invalid;
  return Acceptable;
}

namespace {
// Runs a function when its widget gets an event of one type; `consume` keeps the event from
// the widget itself.
class EventHook : public QObject {
 public:
  EventHook(QObject* parent, QEvent::Type type, std::function<void()> fn, bool consume = false)
      : QObject(parent), type_(type), fn_(std::move(fn)), consume_(consume) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != type_) return false;
    guard(fn_);
    return consume_;
  }
 private:
  QEvent::Type type_;
  std::function<void()> fn_;
  bool consume_;
};
}  // namespace

void OnDoubleClick(QWidget* w, std::function<void()> fn) {
  w->installEventFilter(new EventHook(w, QEvent::MouseButtonDblClick, std::move(fn), true));
}

void OnFocusIn(QWidget* w, std::function<void()> fn) {
  w->installEventFilter(new EventHook(w, QEvent::FocusIn, std::move(fn)));
}

}  // namespace kestrel
