// Helpers for edit boxes: Latin-1 only, double-click and focus hooks.
#pragma once
#include <QLineEdit>
#include <QValidator>
#include <QWidget>
#include <functional>

namespace kestrel {

// Refuses, at the edit box, any character that Latin-1 cannot hold, so what is saved reads
// back the same.
class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// Runs `fn` (guarded) on a double click in `w`, in place of the widget's own handling of it
// (an edit box does not also select the word under the pointer).
void OnDoubleClick(QWidget* w, std::function<void()> fn);
// Runs `fn` (guarded) when `w` receives the keyboard focus.
void OnFocusIn(QWidget* w, std::function<void()> fn);

}  // namespace kestrel
