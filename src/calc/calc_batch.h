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

// A command's batch: lines from standard input (ended by LF, CR LF or CR), one answer line
// each, or "error: <reason>" (one JSON object each with --json); a line longer than 64 KiB is
// an error line. The run goes on after a bad line and ends with a summary of the failures.
class LineBatch {
 public:
  LineBatch(std::string name, bool json) : name_(std::move(name)), json_(json) {}
  virtual ~LineBatch() = default;
  // Answers every complete line of `chunk` (and of what was pending) into `out`.
  void Feed(std::string_view chunk, std::string& out);
  // Answers a last line that had no line end.
  void Finish(std::string& out);

  std::uint64_t lines() const { return lines_; }
  std::uint64_t failedLines() const { return failed_; }
  std::uint64_t firstFailedLine() const { return firstFailed_; }
  // The closing line for standard error when some lines failed (empty otherwise).
  std::string Summary() const;

 protected:
  bool json() const { return json_; }
  // Answers one line into `out`; a line that fails leaves `out` alone and says why.
  virtual void Answer(std::string_view line, std::string& out, std::string& why) = 0;

 private:
  void Line(std::string_view line, bool tooLong, std::string& out);

  std::string name_;  // "bearing --batch", for the summary
  bool json_;
  LineReader reader_;
  std::uint64_t lines_ = 0, failed_ = 0, firstFailed_ = 0;
};

// Input lines "LAT1 LON1 LAT2 LON2" (decimal degrees, north and east positive) become
// "AZIMUTH LONG_PATH DISTANCE_M" (9, 9 and 6 decimals) or one JSON object.
class BearingBatch : public LineBatch {
 public:
  explicit BearingBatch(bool json) : LineBatch("bearing --batch", json) {}

 protected:
  void Answer(std::string_view line, std::string& out, std::string& why) override;
};

}  // namespace kestrel
