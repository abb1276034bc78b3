// The streaming heading calculator of `kestrel-calc bearing --batch`.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/line_reader.h"

namespace kestrel {

// The fields of a batch line, separated by blanks or tabs: the first four into `fields`; the
// number of fields is returned.
int SplitBatchFields(std::string_view line, std::string_view (&fields)[4]);

// Input lines "LAT1 LON1 LAT2 LON2" (decimal degrees, north and east positive; ended by LF,
// CR LF or CR) become "AZIMUTH LONG_PATH DISTANCE_M" (9, 9 and 6 decimals) or one JSON object;
// a bad line, or one longer than 64 KiB, becomes "error: <reason>".
class BearingBatch {
 public:
  explicit BearingBatch(bool json) : json_(json) {}
  // Answers every complete line of `chunk` (and of what was pending) into `out`.
  void Feed(std::string_view chunk, std::string& out);
  // Answers a last line that had no line end.
  void Finish(std::string& out);

  std::uint64_t lines() const { return lines_; }
  std::uint64_t failedLines() const { return failed_; }
  std::uint64_t firstFailedLine() const { return firstFailed_; }
  // The closing line for standard error when some lines failed (empty otherwise).
  std::string Summary() const;

 private:
  void Line(std::string_view line, bool tooLong, std::string& out);

  bool json_;
  LineReader reader_;
  std::uint64_t lines_ = 0, failed_ = 0, firstFailed_ = 0;
};

}  // namespace kestrel
