// Writes ADIF records as they were read, changed only where a field was set or added, or anew
// in the other form (ADI to ADX and back).
//
// In the form they were read in, every piece keeps its bytes: a field set here is written anew
// in its place (its name as written, its LENGTH the byte count of what is written), a new field
// goes at the end of the record, before the space or line that ends it. In the other form,
// records are written plainly: ADI one record a line, ADX one field a line; application fields
// (APP_<PROGRAM>_<NAME>) and user-defined ones become ADX's APP and USERDEF elements and back.
#pragma once
#include <string>
#include <string_view>

#include "adif/adif_record.h"

namespace kestrel {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when it cannot be written (error() says why).
  virtual bool Write(std::string_view bytes) = 0;
  virtual std::string error() const { return {}; }
};

class StringSink : public ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    text.append(bytes);
    return true;
  }
  std::string text;
};

// A file descriptor; it is not closed here.
class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  bool Write(std::string_view bytes) override;
  std::string error() const override { return error_; }

 private:
  int fd_;
  std::string error_;
};

// How one log is written: the form it was read in and the form written, and the line end of
// what is written anew.
struct AdifLayout {
  AdifFormat from = AdifFormat::Adi, to = AdifFormat::Adi;
  std::string lineEnd = "\n";
};

void AppendAdifHeader(std::string& out, const AdifHeader& header, const AdifLayout& layout);
void AppendAdifRecord(std::string& out, const AdifRecord& record, const AdifLayout& layout);
// What ends the log: the text read after the last record, or in the other form its own end.
void AppendAdifTrailing(std::string& out, const std::string& trailing, const AdifLayout& layout);

// One field as ADI writes it: "<NAME:LENGTH>DATA" ("<NAME:LENGTH:T>DATA" with a type), LENGTH
// counting the bytes of DATA.
std::string AdiField(std::string_view name, std::string_view value, std::string_view type = {});

}  // namespace kestrel
