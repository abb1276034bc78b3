// The clocks file and the place-clock texts: any bytes are read, and what is written back reads
// the same again, and writes the same again.
#include <cstdint>
#include <string>

#include "clocks/clock_text.h"
#include "core/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kestrel::ClocksFileContent c = kestrel::ReadClocksFile(kestrel::SplitLines(text));
  const std::vector<std::string> written = kestrel::ClocksFileLines(c);
  if (written.size() != 25) __builtin_trap();
  const kestrel::ClocksFileContent again = kestrel::ReadClocksFile(written);
  if (again.flagLine != c.flagLine || again.names != c.names) __builtin_trap();
  if (kestrel::ClocksFileLines(again) != written) __builtin_trap();
  const int hour = size > 0 ? data[0] % 24 : 0, minute = size > 1 ? data[1] % 60 : 0;
  for (const std::string& name : c.names)
    for (bool dst : {false, true}) {
      kestrel::PlaceTime t = kestrel::ShowPlaceTime(name, dst, dst, hour, minute);
      if (t.kind == kestrel::PlaceTime::Shown && t.caption.size() > 12) __builtin_trap();
    }
  kestrel::ShowPlaceTime(text, false, false, hour, minute);
  return 0;
}
