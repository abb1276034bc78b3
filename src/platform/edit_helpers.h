// Helpers for edit boxes: Latin-1 only, double-click and focus hooks, the hemisphere switch.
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

// A coordinate box's hemisphere switch on double click: letters a (N or W) and b (S or E);
// the caret goes behind the last character, nothing selected.
void BindHemisphereToggle(QLineEdit* box, char a, char b);
// Runs `fn` (guarded) when `w` receives the keyboard focus.
void OnFocusIn(QWidget* w, std::function<void()> fn);

}  // namespace kestrel
