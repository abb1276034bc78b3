#include "platform/edit_helpers.h"

#include <QEvent>

#include "geo/coord_text.h"
#include "platform/guard.h"

namespace kestrel {

QValidator::State Latin1Validator::validate(QString& input, int&) const {
  for (QChar c : input)
    if (c.unicode() > 0xFF) return Invalid;
  return Acceptable;
}

namespace {
class EventHook : public QObject {
 public:
  EventHook(QObject* parent, QEvent::Type type, std::function<void()> fn)
      : QObject(parent), type_(type), fn_(std::move(fn)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == type_) guard(fn_);
    return false;
  }
 private:
  QEvent::Type type_;
  std::function<void()> fn_;
};
}  // namespace

void OnDoubleClick(QWidget* w, std::function<void()> fn) {
  w->installEventFilter(new EventHook(w, QEvent::MouseButtonDblClick, std::move(fn)));
}

void BindHemisphereToggle(QLineEdit* box, char a, char b) {
  OnDoubleClick(box, [box, a, b] {
    box->setText(L1(ToggleHemisphere(L1(box->text()), a, b)));
    box->end(false);
  });
}

void OnFocusIn(QWidget* w, std::function<void()> fn) {
  w->installEventFilter(new EventHook(w, QEvent::FocusIn, std::move(fn)));
}

}  // namespace kestrel
