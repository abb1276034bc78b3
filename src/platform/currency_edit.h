// A numeric field with a display format (TCurrencyEdit).
#pragma once
#include <QLineEdit>
#include <string>

namespace kestrel {

// A numeric field with a display format ("00.00", "0"). The value is kept exactly; the text is
// the value formatted, and empty for the value 0.
class TCurrencyEdit : public QLineEdit {
  Q_OBJECT
 public:
  TCurrencyEdit(const QString& name, const char* displayFormat, QWidget* parent);
  void setValue(long double v);
  long double value() const { return value_; }
 private:
  long double value_ = 0;
  std::string format_;
};

}  // namespace kestrel
