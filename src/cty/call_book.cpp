/*
 * Reads a country file on first need and keeps what to tell the user about it, and formats texts
 * about a found call. Load runs once, from the first call to Resolver, TakeReport or Description.
 * It takes the file LoadChosenCountryFile picks and names at most kReportedProblems of its
 * unreadable lines, counting the rest. It then builds the CallResolver from that file, or records
 * why none could be built. DxStationTimes uses the day-count helpers here to move the UTC date to
 * the DX station's own date before asking for sunrise and sunset.
 */
#include "cty/call_book.h"

#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "geo/solar.h"

namespace kestrel {
namespace {

// At most this many lines of a broken country file are named; the rest are counted.
constexpr size_t kReportedProblems = 10;

// The civil date of a day count from 1970-01-01, and back.
long DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at its end; 1970-01-01 gives y=1969, doy=306 and a result of 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return static_cast<long>(era) * 146097 + (yoe * 365 + yoe / 4 - yoe / 100 + doy) - 719468;
}

// The inverse of DaysFromCivil: 0 gives 1970-01-01, and -1 gives 1969-12-31.
void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string Clock(long minutes) {
  // Folds any minute count, negative or beyond a day, into 0..1439: -30 becomes 1410 ("23:30"),
  // 1500 becomes 60 ("01:00").
  minutes = ((minutes % 1440) + 1440) % 1440;
  char text[8];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

}  // namespace

CallBook::CallBook(std::string shippedPath, std::string userPath)
    : shippedPath_(std::move(shippedPath)), userPath_(std::move(userPath)) {}

void CallBook::Load() {
  // loaded_ is set before reading, so a file that cannot be read is not tried again.
  if (loaded_) return;
  loaded_ = true;
  ChosenCountryFile chosen = LoadChosenCountryFile(shippedPath_, userPath_);
  // The messages that are not the file's line problems are counted first. Example: 2 such messages
  // and 25 problems give 27; indices 0..11 are kept, then "... and 15 more" replaces the rest.
  const size_t choiceMessages = chosen.messages.size() - (chosen.file ? chosen.file->problems.size() : 0);
  for (size_t i = 0; i < chosen.messages.size(); ++i) {
    if (i >= choiceMessages + kReportedProblems) {
      messages_.push_back("... and " + std::to_string(chosen.messages.size() - i) +
                          " more lines that could not be read; the rest of the file is used.");
      break;
    }
    messages_.push_back(chosen.messages[i]);
  }
  if (chosen.file) {
    // path_ is set only when a file was read; Description uses it only in that case.
    path_ = chosen.source == CountryFileSource::User ? userPath_ : shippedPath_;
    resolver_ = std::make_unique<CallResolver>(std::move(*chosen.file));
  } else {
    messages_.push_back("No country file could be read (\"" + shippedPath_ +
                        "\"): call signs cannot be looked up.");
  }
}

const CallResolver* CallBook::Resolver() {
  Load();
  return resolver_.get();
}

std::string CallBook::TakeReport() {
  Load();
  std::string report;
  for (const std::string& m : messages_) report += (report.empty() ? "" : "\n") + m;
  messages_.clear();
  return report;
}

std::string CallBook::Description() {
  Load();
  if (!resolver_) return "no country file (" + shippedPath_ + " cannot be read)";
  const std::string& version = resolver_->File().version;
  return "cty.dat of " + (version.empty() ? std::string("unknown date") : VersionDate(version) + " (VER" + version + ")") +
         ", " + path_;
}

std::string CallNote(const std::string& call, const CallResult& found) {
  return call + "  " + std::string(found.entityName) + "  CQ " + std::to_string(found.cqZone) +
         " ITU " + std::to_string(found.ituZone) + " " + found.continent;
}

std::string DxStationTimes(const CallResult& found, int utcYear, int utcMonth, int utcDay, int utcHour,
                           int utcMinute) {
  const double offsetHours = found.UtcOffsetEast();
  const long utcMinutes = utcHour * 60L + utcMinute;
  // Fractional offsets are rounded to whole minutes: +5.5 h adds 330.
  const long localMinutes = utcMinutes + std::lround(offsetHours * 60);
  // The station's own date: the UTC date, a day on or back where its clock has passed midnight.
  const long dayShift = localMinutes >= 1440 ? 1 : (localMinutes < 0 ? -1 : 0);
  int y = utcYear, m = utcMonth, d = utcDay;
  // Example: 23:00 UTC at +2 h gives 1500 minutes, so the station's date is the next day and Clock
  // shows 01:00.
  CivilFromDays(DaysFromCivil(utcYear, utcMonth, utcDay) + dayShift, y, m, d);
  // The file gives longitude as west-positive; negating it gives east-positive.
  const SunEvents sun = SunEventsUtc(y, m, d, found.latNorth, -found.lonWest);
  std::string offset = ShortestDecimal(offsetHours);
  // Only zero and positive offsets get a "+".
  if (offsetHours >= 0) offset = "+" + offset;
  std::string text = "local time " + Clock(localMinutes) + " (UTC" + offset + "), ";
  text += sun.riseUtcMinutes ? "sunrise " + UtcTimeText(*sun.riseUtcMinutes) : std::string("no sunrise");
  text += ", ";
  text += sun.setUtcMinutes ? "sunset " + UtcTimeText(*sun.setUtcMinutes) : std::string("no sunset");
  return text;
}

}  // namespace kestrel
