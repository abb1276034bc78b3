// The world map's mark texts: any bytes are read, and an accepted mark written again in its own
// form reads back to the same mark.
#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "worldmap/map_marks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<kestrel::MapMark> mark;
  try {
    mark = kestrel::ParseMapMark(text);
  } catch (const kestrel::ConversionError&) {
    return 0;
  }
  if (!mark) return 0;
  const bool pointer = mark->kind == kestrel::MapMark::Pointer;
  const std::string again = std::string(pointer ? "#a" : "#c") + std::to_string(mark->x) + (pointer ? "#b" : "#d") +
                            std::to_string(mark->y);
  if (kestrel::ParseMapMark(again) != mark) __builtin_trap();
  return 0;
}
