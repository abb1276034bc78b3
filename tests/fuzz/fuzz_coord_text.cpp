// Coordinate texts: the conversion of a pair, the reading of the converted pair, the home
// values and the hemisphere switch, on any bytes. A typed pair that is accepted (and lies on
// the earth) is the position its own pair text reads back to, to the last bit.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "geo/coord_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kestrel::DecMinsResult r = kestrel::ConvertToDecMins(text);
  if (r.ok) {
    try {
      kestrel::SplitCoordPair(r.pair);
      kestrel::HomePairValues(text, text, r.pair);
    } catch (const kestrel::ConversionError&) {
    }
  }
  for (char a : {'N', 'W'}) kestrel::ToggleHemisphere(text, a, a == 'N' ? 'S' : 'E');
  kestrel::PairReading typed;
  try {
    typed = kestrel::ReadCoordPair(text);
  } catch (const kestrel::ConversionError&) {
    return 0;
  }
  const kestrel::GeoPoint p = typed.value;
  if (!typed.ok || !std::isfinite(p.latNorthDeg) || !std::isfinite(p.lonEastDeg) ||
      !kestrel::PairRangeWarning(p).empty())
    return 0;
  const kestrel::PairReading back = kestrel::ReadCoordPair(kestrel::PairText(p));
  if (!back.ok || back.value != p) __builtin_trap();
  return 0;
}
