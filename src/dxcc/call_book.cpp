/*
 * Reads a country file on first need and keeps what to tell the user about it, and formats texts
 * about a found call. Load runs once, from the first call to Resolver, TakeReport, Description or
 * DataNote. It keeps every message LoadChosenCountryFile returns and remembers which source was
 * chosen. That source decides whether DataNote says anything.
 */
#include "dxcc/call_book.h"

#include <cmath>

#include "core/civil_date.h"
#include "core/numbers.h"
#include "geo/solar.h"

namespace kestrel {
CallBook::CallBook(std::string shippedPath, std::string userPath)
    : shippedPath_(std::move(shippedPath)), userPath_(std::move(userPath)) {}

void CallBook::Load() {
  if (loaded_) return;
  // Set before reading, so a failed read is not retried and its messages are not added twice.
  loaded_ = true;
  ChosenCountryFile chosen = LoadChosenCountryFile(shippedPath_, userPath_);
  messages_ = std::move(chosen.messages);
  // The source is kept even when no file was read; DataNote reads it.
  source_ = chosen.source;
  if (chosen.file) {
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
  // Messages are joined with a newline between them, with none at the end; clearing them means a
  // second call returns "" until nothing new is added.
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

std::string CallBook::DataNote() {
  Load();
  // Only the shipped file gets the note; a user's file, or no file at all, gives "".
  if (source_ != CountryFileSource::Shipped) return "";
  return "The shipped country file is written from AD1C's comma-separated form (cty.csv), which "
         "leaves out about 1,300 US stations that AD1C's full cty.dat lists with their own CQ and "
         "ITU zones: such a call gets the zones of its call area, and a few (AL4US, KH7Z, KL2YE "
         "among them) the entity of their prefix (Alaska, Hawaii) instead of the United States. "
         "AD1C's full cty.dat, placed in " + userPath_ + " when it is newer, is used instead.";
}

std::string CallNote(const std::string& call, const CallResult& found) {
  return call + "  " + std::string(found.entityName) + "  CQ " + std::to_string(found.cqZone) +
         " ITU " + std::to_string(found.ituZone) + " " + found.continent;
}

std::string DxStationTimes(const CallResult& found, int utcYear, int utcMonth, int utcDay, int utcHour,
                           int utcMinute) {
  const double offsetHours = found.UtcOffsetEast();
  const long utcMinutes = utcHour * 60L + utcMinute;
  // Fractional offsets are rounded to whole minutes, so +5.75 h adds 345.
  const long localMinutes = utcMinutes + std::lround(offsetHours * 60);
  // The station's own date: the UTC date, a day on or back where its clock has passed midnight.
  const long dayShift = localMinutes >= 1440 ? 1 : (localMinutes < 0 ? -1 : 0);
  // Example: 00:30 UTC at -5 h gives -270 minutes, so the station's date is the day before and
  // ClockText shows 19:30.
  const CivilDate local = CivilFromDays(DaysFromCivil(utcYear, utcMonth, utcDay) + dayShift);
  const SunEvents sun = SunEventsUtc(local.year, local.month, local.day, found.position);
  std::string offset = ShortestDecimal(offsetHours);
  // Only zero and positive offsets get a "+".
  if (offsetHours >= 0) offset = "+" + offset;
  std::string text = "local time " + ClockText(localMinutes) + " (UTC" + offset + "), ";
  text += sun.riseUtcMinutes ? "sunrise " + UtcTimeText(*sun.riseUtcMinutes) : std::string("no sunrise");
  text += ", ";
  text += sun.setUtcMinutes ? "sunset " + UtcTimeText(*sun.setUtcMinutes) : std::string("no sunset");
  return text;
}

}  // namespace kestrel
