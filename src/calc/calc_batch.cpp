/*
 * Answers batch input line by line. LineBatch splits fed chunks into lines and hands each to the
 * subclass's Answer. It writes an error line, plain or JSON, for each line that fails, and counts
 * failures for Summary. BearingBatch reads four coordinates per line and computes bearings in
 * blocks of kBlock on one worker thread, so reading the next block overlaps with computing the
 * last. Output keeps the input order because a block's results are written before the next block
 * is handed over. Finish must follow the last Feed so that held lines are answered.
 */
#include "calc/calc_batch.h"

#include <cmath>
#include <cstring>

#include "calc/calc_json.h"
#include "calc/calc_numbers.h"
#include "calc/calc_position.h"
#include "calc/calc_text.h"
#include "geo/geodesic.h"

namespace kestrel {

void LineBatch::Feed(std::string_view chunk, std::string& out) {
  // reader_ keeps a line that straddles two chunks until its end arrives.
  reader_.Feed(chunk, [&](std::string_view line, bool tooLong) { Line(line, tooLong, out); });
}

void LineBatch::Finish(std::string& out) {
  reader_.Finish([&](std::string_view line, bool tooLong) { Line(line, tooLong, out); });
  Flush(out);
}

void LineBatch::Line(std::string_view line, bool tooLong, std::string& out) {
  ++lines_;
  std::string why;
  if (tooLong) {
    // Answers held for earlier lines are written first, so this error keeps its place in the
    // output.
    Flush(out);  // the lines before it first
    why = "the line is longer than " + std::to_string(LineReader::kDefaultMaxLine) + " bytes";
  } else {
    Answer(line, out, why);
  }
  if (!why.empty()) WriteError(lines_, why, out, json_ ? ErrorFields(line) : std::string());
}

void LineBatch::WriteError(std::uint64_t line, std::string_view why, std::string& out,
                           std::string_view fields) {
  ++failed_;
  // Lines count from 1, so 0 means no line has failed yet.
  if (firstFailed_ == 0) firstFailed_ = line;
  if (json_) {
    out += '{';
    out += fields;
    out += "\"error\":";
    AppendJsonString(out, why);
    out += "}\n";
  } else {
    out += "error: ";
    out += why;
    out += '\n';
  }
}

std::string LineBatch::Summary() const {
  if (failed_ == 0) return "";
  return std::string(kCalcTool) + ": " + name_ + ": " + std::to_string(failed_) + " of " +
         std::to_string(lines_) + " lines failed (the first is line " +
         std::to_string(firstFailed_) + ")\n";
}

// Returns the number of fields found but stores at most four. "1 2 3 4 5" returns 5 with the first
// four stored, so the caller can report the true count.
int SplitBatchFields(std::string_view line, std::string_view (&fields)[4]) {
  int count = 0;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    size_t j = i;
    while (j < line.size() && !IsBlank(line[j])) ++j;
    if (count < 4) fields[count] = line.substr(i, j - i);
    ++count;
    i = j;
  }
  return count;
}

BearingBatch::~BearingBatch() {
  // quit_ is set under the lock before notifying, so the worker cannot miss it between its check
  // and its wait.
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void BearingBatch::Answer(std::string_view line, std::string& out, std::string&) {
  Pair& p = reading_.emplace_back();
  p.line = lines();
  std::string_view fields[4];
  const int count = SplitBatchFields(line, fields);
  long double v[4];
  static const char* const kNames[] = {"LAT1", "LON1", "LAT2", "LON2"};
  if (count != 4) {
    p.error = "expected 4 numbers LAT1 LON1 LAT2 LON2, found " + std::to_string(count) + " fields";
  } else {
    // Even indexes are latitudes (limit 90) and odd indexes are longitudes (limit 180). Parsing
    // stops at the first bad field.
    for (int k = 0; k < 4 && p.error.empty(); ++k) {
      if (!ParseCalcNumber(fields[k], v[k]))
        p.error = std::string(kNames[k]) + " \"" + Shown(fields[k]) + "\" is not a number";
      else if (std::fabs(v[k]) > (k % 2 == 0 ? 90 : 180))
        p.error = std::string(kNames[k]) + " " + Shown(fields[k]) +
                  (k % 2 == 0 ? " is outside -90 to 90" : " is outside -180 to 180");
    }
    if (p.error.empty()) {
      p.from = {static_cast<double>(v[0]), static_cast<double>(v[1])};
      p.to = {static_cast<double>(v[2]), static_cast<double>(v[3])};
    }
  }
  // Lines gather until a block is full.
  if (reading_.size() < kBlock) return;
  // A block is whole: the one on the thread is written, this one goes there.
  if (!worker_.joinable()) {
    // The worker starts at the first full block, so short inputs never start a thread.
    worker_ = std::thread([this] {
      std::unique_lock<std::mutex> hold(mutex_);
      for (;;) {
        changed_.wait(hold, [this] { return work_ || quit_; });
        if (quit_) return;
        hold.unlock();
        Compute(computing_);
        hold.lock();
        work_ = false;
        done_ = true;
        changed_.notify_all();
      }
    });
  }
  // The previous block's results are written before this block takes its place. After the swap,
  // reading_ holds the emptied former block.
  TakeComputed(out);
  {
    std::lock_guard<std::mutex> hold(mutex_);
    computing_.swap(reading_);
    work_ = true;
  }
  changed_.notify_all();
  reading_.clear();
}

void BearingBatch::Compute(std::vector<Pair>& block) {
  for (Pair& p : block)
    if (p.error.empty()) p.computed = CalculateBearing(p.from, p.to, p.bearing);
}

void BearingBatch::TakeComputed(std::string& out) {
  std::unique_lock<std::mutex> hold(mutex_);
  // The wait ends once the worker is idle. done_ is false when no block was handed over yet, so
  // nothing is written.
  changed_.wait(hold, [this] { return !work_; });
  if (!done_) return;
  done_ = false;
  for (const Pair& p : computing_) Write(p, out);
  computing_.clear();
}

void BearingBatch::Flush(std::string& out) {
  // Whatever the worker holds is written first, then the last partial block is computed on this
  // thread.
  if (worker_.joinable()) TakeComputed(out);
  Compute(reading_);
  for (const Pair& p : reading_) Write(p, out);
  reading_.clear();
}

void BearingBatch::Write(const Pair& p, std::string& out) {
  // Parse errors are reported before computing failures, and each keeps its own line number.
  if (!p.error.empty()) return WriteError(p.line, p.error, out);
  if (!p.computed) return WriteError(p.line, CannotCompute(p.from, p.to), out);
  const BearingResult& r = p.bearing;
  if (json()) {
    out += '{';
    AppendNumberField(out, "azimuth", r.Azimuth, 9, true);
    AppendNumberField(out, "long_path", LongPathOf(r.Azimuth), 9);
    AppendNumberField(out, "distance_m", r.Distance, 6);
    out += "}\n";
  } else {
    AppendFixed(out, Plain(r.Azimuth), 9);
    out += ' ';
    AppendFixed(out, LongPathOf(r.Azimuth), 9);
    out += ' ';
    AppendFixed(out, Plain(r.Distance), 6);
    out += '\n';
  }
}

}  // namespace kestrel
