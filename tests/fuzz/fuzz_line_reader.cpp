// kestrel-calc's line reader: any bytes, cut into any pieces, give the lines the whole text
// splits into (LF, CR LF, CR), each too long line once as too long and empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/line_reader.h"
#include "core/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t maxLine = 1 + data[0] % 16;  // small, so that too long lines are common
  const size_t piece = 1 + data[1] % 7;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

  struct Line {
    std::string text;
    bool tooLong;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> got, want;
  for (const std::string& l : kestrel::SplitLines(text))
    want.push_back(l.size() > maxLine ? Line{"", true} : Line{l, false});
  kestrel::LineReader reader(maxLine);
  auto take = [&](std::string_view line, bool tooLong) { got.push_back({std::string(line), tooLong}); };
  for (size_t at = 0; at < text.size(); at += piece) reader.Feed(std::string_view(text).substr(at, piece), take);
  reader.Finish(take);
  if (got != want) __builtin_trap();
  return 0;
}
