// ADIF logs of any bytes, in both forms: read as far as they go without a crash, the same
// records whatever size the pieces of input come in, a log read without a fault written back
// byte for byte, and what is written read again as the same fields.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "adif/adif_writer.h"

namespace {

using namespace kestrel;

// Hands out its bytes a few at a time.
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

struct Log {
  AdifHeader header;
  std::vector<AdifRecord> records;
  std::string trailing, lineEnd;
  long long problems = 0;
};

Log Read(ByteSource& in, AdifFormat format) {
  AdifReader reader(in, format);
  Log log;
  AdifRecord r;
  if (reader.ReadHeader(log.header))
    while (reader.Next(r)) log.records.push_back(r);
  log.trailing = reader.trailing();
  log.lineEnd = reader.lineEnd();
  log.problems = reader.problemCount();
  return log;
}

std::string Write(const Log& log, AdifFormat from, AdifFormat to) {
  const AdifLayout layout{from, to, log.lineEnd};
  std::string out;
  AppendAdifHeader(out, log.header, layout);
  for (const AdifRecord& r : log.records) AppendAdifRecord(out, r, layout);
  AppendAdifTrailing(out, log.trailing, layout);
  return out;
}

std::string Fields(const Log& log) {
  std::string s;
  for (const AdifRecord& r : log.records) {
    for (const AdifPiece& p : r.pieces)
      if (p.kind == AdifPiece::Kind::Field) s += p.name + '\x01' + p.value + '\x02';
    s += '\x03';
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const AdifFormat format = (data[0] & 1) ? AdifFormat::Adx : AdifFormat::Adi;
  const size_t step = 1 + data[0] % 7;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  StringSource whole(bytes);
  const Log log = Read(whole, format);
  DribbleSource dribble(bytes, step);
  const Log pieces = Read(dribble, format);
  if (Fields(log) != Fields(pieces) || log.problems != pieces.problems) __builtin_trap();

  const std::string same = Write(log, format, format);
  if (format == AdifFormat::Adi && log.problems == 0 && same != bytes) __builtin_trap();
  // What was written reads as the same fields, in its own form and in the other.
  StringSource again(same);
  if (Fields(Read(again, format)) != Fields(log)) __builtin_trap();
  if (format == AdifFormat::Adx) {
    const std::string adi = Write(log, AdifFormat::Adx, AdifFormat::Adi);
    StringSource asAdi(adi);
    if (Fields(Read(asAdi, AdifFormat::Adi)) != Fields(log)) __builtin_trap();
  }
  return 0;
}
