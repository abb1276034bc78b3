// The preferences file: any bytes are read, and what is written back reads the same again,
// the home texts and the position they convert to included.
#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "core/text_file.h"
#include "home/home_station.h"
#include "home/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kestrel::PrefsRead read = kestrel::ReadPrefs(kestrel::SplitLines(text));
  std::vector<std::string> lines = kestrel::PrefsLines(read.prefs);
  std::string written;
  for (const auto& l : lines) written += l + "\r\n";
  kestrel::PrefsRead again = kestrel::ReadPrefs(kestrel::SplitLines(written));
  // A written file reads back to the same options, texts, offset and zone.
  if (again.prefs.flags != read.prefs.flags || again.prefs.latText != read.prefs.latText ||
      again.prefs.lonText != read.prefs.lonText || again.prefs.gmtOffset != read.prefs.gmtOffset ||
      again.prefs.zoneIndex != read.prefs.zoneIndex)
    __builtin_trap();
  // The home station converts the texts; what it writes converts to the same position.
  kestrel::HomeStation home;
  try {
    home.ApplyPrefs(kestrel::SplitLines(text));
  } catch (const kestrel::ConversionError&) {
    return 0;  // degrees that are no number: said by the window, the texts kept to be mended
  }
  kestrel::HomeStation back;
  back.ApplyPrefs(home.PrefsFileLines());
  if (back.position() != home.position() || back.latText() != home.latText() || back.lonText() != home.lonText())
    __builtin_trap();
  return 0;
}
