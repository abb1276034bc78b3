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
  reader_.Feed(chunk, [&](std::string_view line, bool tooLong) { Line(line, tooLong, out); });
}

void LineBatch::Finish(std::string& out) {
  reader_.Finish([&](std::string_view line, bool tooLong) { Line(line, tooLong, out); });
}

void LineBatch::Line(std::string_view line, bool tooLong, std::string& out) {
  ++lines_;
  std::string why;
  if (tooLong)
    why = "the line is longer than " + std::to_string(LineReader::kDefaultMaxLine) + " bytes";
  else
    Answer(line, out, why);
  if (why.empty()) return;
  ++failed_;
  if (firstFailed_ == 0) firstFailed_ = lines_;
  if (json_) {
    out += "{\"error\":";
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

void BearingBatch::Answer(std::string_view line, std::string& out, std::string& why) {
  std::string_view fields[4];
  const int count = SplitBatchFields(line, fields);
  long double v[4];
  BearingResult r;
  static const char* const kNames[] = {"LAT1", "LON1", "LAT2", "LON2"};
  if (count != 4) {
    why = "expected 4 numbers LAT1 LON1 LAT2 LON2, found " + std::to_string(count) + " fields";
    return;
  }
  for (int k = 0; k < 4; ++k) {
    if (!ParseCalcNumber(fields[k], v[k])) {
      why = std::string(kNames[k]) + " \"" + Shown(fields[k]) + "\" is not a number";
      return;
    }
    if (std::fabs(v[k]) > (k % 2 == 0 ? 90 : 180)) {
      why = std::string(kNames[k]) + " " + Shown(fields[k]) +
            (k % 2 == 0 ? " is outside -90 to 90" : " is outside -180 to 180");
      return;
    }
  }
  const GeoPoint from{static_cast<double>(v[0]), static_cast<double>(v[1])};
  const GeoPoint to{static_cast<double>(v[2]), static_cast<double>(v[3])};
  if (!CalculateBearing(from, to, r)) {
    why = CannotCompute(from, to);
    return;
  }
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
