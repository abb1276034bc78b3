// ADIF logs of any bytes, in both forms: read as far as they go without a crash, the same
// records whatever size the pieces of input come in, a log read without a fault written back
// byte for byte, and what is written read again as the same fields.
#include <cstdint>
#include <string>

#include "support/adif_log.h"

namespace {

using namespace kestrel;
using testing::AdifLog;

std::string Fields(const AdifLog& log) {
  std::string s;
  for (const AdifRecord& r : log.records) s += testing::AdifFields(r) + '\x03';
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const AdifFormat format = (data[0] & 1) ? AdifFormat::Adx : AdifFormat::Adi;
  const size_t step = 1 + data[0] % 7;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const AdifLog log = testing::ReadAdifLog(bytes, format);
  const AdifLog pieces = testing::ReadAdifLog(bytes, format, step);
  if (Fields(log) != Fields(pieces) || log.problems != pieces.problems) __builtin_trap();

  const std::string same = testing::WriteAdifLog(log, format, format);
  if (format == AdifFormat::Adi && log.problemCount == 0 && same != bytes) __builtin_trap();
  // What was written reads as the same fields, in its own form and in the other.
  if (Fields(testing::ReadAdifLog(same, format)) != Fields(log)) __builtin_trap();
  if (format == AdifFormat::Adx) {
    const std::string adi = testing::WriteAdifLog(log, AdifFormat::Adx, AdifFormat::Adi);
    if (Fields(testing::ReadAdifLog(adi, AdifFormat::Adi)) != Fields(log)) __builtin_trap();
  }
  return 0;
}
