/*
 * Keeps a numeric value beside its text: setValue stores the value and shows it formatted by the
 * display format, or shows an empty field for zero.
 */
#include "platform/currency_edit.h"

#include "core/numbers.h"
#include "platform/guard.h"

namespace kestrel {

TCurrencyEdit::TCurrencyEdit(const QString& name, const char* displayFormat, QWidget* parent)
    : QLineEdit(parent), format_(displayFormat) {
  setObjectName(name);
  setValue(0);
}

void TCurrencyEdit::setValue(long double v) {
  value_ = v;
  setText(v == 0 ? QString() : L1(FormatFloat(format_, v)));
}

}  // namespace kestrel
