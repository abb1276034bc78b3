// The peer of `kestrel-calc bearing --batch` that only reads and writes: the same line reader,
// field split, number reading and fixed-decimal writing, and the same large reads and writes,
// with no geodesic between them (it writes the first three numbers of each line back). The
// batch's time over this one's is what the geodesic costs.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_batch.h"
#include "calc/calc_numbers.h"
#include "calc/line_reader.h"

int main() {
  constexpr size_t kChunk = 1 << 20;
  std::vector<char> buffer(kChunk);
  std::string out;
  out.reserve(kChunk + kChunk / 2);
  kestrel::LineReader reader;
  auto line = [&](std::string_view text, bool) {
    std::string_view fields[4];
    long double v[4] = {0, 0, 0, 0};
    if (kestrel::SplitBatchFields(text, fields) == 4)
      for (int k = 0; k < 4; ++k) kestrel::ParseCalcNumber(fields[k], v[k]);
    kestrel::AppendFixed(out, v[0], 9);
    out += ' ';
    kestrel::AppendFixed(out, v[1], 9);
    out += ' ';
    kestrel::AppendFixed(out, v[2], 6);
    out += '\n';
  };
  for (;;) {
    const ssize_t n = ::read(0, buffer.data(), buffer.size());
    if (n <= 0) break;
    reader.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)), line);
    if (out.size() >= kChunk) {
      if (::write(1, out.data(), out.size()) < 0) return 1;
      out.clear();
    }
  }
  reader.Finish(line);
  return ::write(1, out.data(), out.size()) < 0 ? 1 : 0;
}
