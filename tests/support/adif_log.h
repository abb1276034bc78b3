// A whole ADIF log read into memory and written back, for the tests and the fuzz target: the
// reader fed in pieces of any size, the writer in either form, a record's fields as text.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "adif/adif_writer.h"

namespace kestrel::testing {

// Hands out its bytes a few at a time, so that every buffer boundary is crossed.
class DribbleSource : public ByteSource {
 public:
  DribbleSource(const std::string& bytes, size_t step) : bytes_(bytes), step_(step) {}
  size_t Read(char* to, size_t most) override {
    const size_t n = std::min({most, step_, bytes_.size() - at_});
    std::memcpy(to, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  const std::string& bytes_;
  size_t step_, at_ = 0;
};

struct AdifLog {
  AdifHeader header;
  std::vector<AdifRecord> records;
  std::string trailing, lineEnd;
  std::vector<std::string> problems;
  long long problemCount = 0;
  long long charCounted = 0;
  bool readable = false;
};

inline AdifLog ReadAdifLog(ByteSource& in, AdifFormat format) {
  AdifReader reader(in, format);
  AdifLog log;
  log.readable = reader.ReadHeader(log.header);
  AdifRecord r;
  while (log.readable && reader.Next(r)) log.records.push_back(r);
  log.trailing = reader.trailing();
  log.lineEnd = reader.lineEnd();
  log.problems = reader.problems();
  log.problemCount = reader.problemCount();
  log.charCounted = reader.charCountedFields();
  return log;
}

// The log in `bytes`, handed to the reader whole, or `step` bytes at a time.
inline AdifLog ReadAdifLog(const std::string& bytes, AdifFormat format = AdifFormat::Adi, size_t step = 0) {
  if (step) {
    DribbleSource dribble(bytes, step);
    return ReadAdifLog(dribble, format);
  }
  StringSource whole(bytes);
  return ReadAdifLog(whole, format);
}

inline std::string WriteAdifLog(const AdifLog& log, AdifFormat from, AdifFormat to) {
  const AdifLayout layout{from, to, log.lineEnd};
  std::string out;
  AppendAdifHeader(out, log.header, layout);
  for (const AdifRecord& r : log.records) AppendAdifRecord(out, r, layout);
  AppendAdifTrailing(out, log.trailing, layout);
  return out;
}

// The fields of a record as "NAME=value" lines.
inline std::string AdifFields(const AdifRecord& r) {
  std::string s;
  for (const AdifPiece& p : r.pieces)
    if (p.kind == AdifPiece::Kind::Field) s += p.name + "=" + p.value + "\n";
  return s;
}

}  // namespace kestrel::testing
