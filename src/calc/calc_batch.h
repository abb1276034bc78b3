// The streaming heading calculator of `kestrel-calc bearing --batch`.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/line_reader.h"
#include "core/geo_point.h"
#include "geo/geodesic.h"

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
  // Answers one line into `out`; a line that fails leaves `out` alone and says why. A batch may
  // also keep the line to answer it later, in order, in Flush.
  virtual void Answer(std::string_view line, std::string& out, std::string& why) = 0;
  // Writes the answers of the lines kept so far, in order (nothing kept: nothing to do).
  virtual void Flush(std::string& /*out*/) {}
  // The JSON fields, each followed by ",", that name what a failed line was about, written
  // before its "error" (none by default).
  virtual std::string ErrorFields(std::string_view /*line*/) const { return {}; }
  // The error line of line number `line`, counted as a failure; fields as ErrorFields gives.
  void WriteError(std::uint64_t line, std::string_view why, std::string& out,
                  std::string_view fields = {});

 private:
  void Line(std::string_view line, bool tooLong, std::string& out);

  std::string name_;  // "bearing --batch", for the summary
  bool json_;
  LineReader reader_;
  std::uint64_t lines_ = 0, failed_ = 0, firstFailed_ = 0;
};

// Input lines "LAT1 LON1 LAT2 LON2" (decimal degrees, north and east positive) become
// "AZIMUTH LONG_PATH DISTANCE_M" (9, 9 and 6 decimals) or one JSON object.
//
// The lines are read in blocks: while the headings of one block are computed on a thread of
// their own, the next block is read, and the block before written, so that a machine's second
// core carries the geodesic and the batch takes little longer than its reading and writing.
// The answers come in the order of the lines, whatever the threads do.
class BearingBatch : public LineBatch {
 public:
  explicit BearingBatch(bool json) : LineBatch("bearing --batch", json) {}
  ~BearingBatch() override;

 protected:
  void Answer(std::string_view line, std::string& out, std::string& why) override;
  void Flush(std::string& out) override;

 private:
  static constexpr size_t kBlock = 4096;  // lines a block
  struct Pair {
    std::uint64_t line = 0;
    std::string error;  // the line is no pair: why (nothing is computed)
    GeoPoint from, to;
    bool computed = false;
    BearingResult bearing;
  };
  void Compute(std::vector<Pair>& block);
  // Waits for the block on the thread and writes its answers.
  void TakeComputed(std::string& out);
  void Write(const Pair& p, std::string& out);

  std::vector<Pair> reading_, computing_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool work_ = false, done_ = false, quit_ = false;
};

}  // namespace kestrel
