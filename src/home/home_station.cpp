/*
 * Turns the two typed coordinate texts into the home position, checks those texts before the Home
 * window saves them, and holds the zone, GMT offset and three display options. It also reads the
 * preferences file's lines into the station and makes the lines to write back. Every change ends
 * in Notify, which calls each listener in the order it subscribed. The Set… option methods notify
 * only when the value is new, while SetPosition, ChooseZone and ApplyPrefs notify every time they
 * run.
 */
#include "home/home_station.h"

#include <stdexcept>

#include "core/numbers.h"
#include "core/text.h"
#include "home/prefs.h"
#include "home/zones.h"

namespace kestrel {
namespace {

// The minutes of a coordinate text: the characters after the first "." (at most ten), or the
// first ten characters when there is no ".".
std::string MinutesOf(const std::string& text) {
  size_t dot = text.find('.');
  // For "N°29.18" this gives "18"; a text ending in "." gives an empty string, which the length
  // check rejects.
  return dot == std::string::npos ? text.substr(0, 10) : text.substr(dot + 1, 10);
}

bool MinutesInRange(const std::string& text) {
  long double m = 0;
  // Two characters that are no number are as wrong as minutes out of range.
  return TryStrToFloat(MinutesOf(text), m) && m >= 0 && m <= 59;
}

}  // namespace

GeoPoint HomeStation::RequirePosition() const {
  if (!position_) throw std::runtime_error("The home position is not set. Enter it under Preferences.");
  return *position_;
}

std::string HomeStation::SetPosition(const std::string& latTyped, const std::string& lonTyped) {
  // Both texts go to ConvertToDecMins as one string joined by a backslash.
  DecMinsResult converted = ConvertToDecMins(latTyped + "\\" + lonTyped);
  // Returning here leaves texts, values and position exactly as they were.
  if (!converted.ok) return converted.warning;
  typed_ = HomePairValues(latTyped, lonTyped, converted.pair);
  latText_ = latTyped;
  lonText_ = lonTyped;
  // The texts and typed values are kept even when a zero coordinate leaves no position.
  if (typed_.latNorthDeg != 0 && typed_.lonEastDeg != 0)
    position_ = typed_;
  else
    position_.reset();
  // Listeners hear Position both when a position is set and when it is cleared.
  Notify(Change::Position);
  return "";
}

std::string HomeStation::CheckTypedTexts(const std::string& latTyped, const std::string& lonTyped) {
  // Each check runs over the longitude first, so a longitude fault is reported before a latitude
  // fault of the same kind.
  for (const std::string* text : {&lonTyped, &latTyped})
    if (MinutesOf(*text).size() != 2) return "Minutes must be two characters in length.";
  for (const std::string* text : {&lonTyped, &latTyped})
    if (!MinutesInRange(*text)) return "Minutes must be between 00 and 59.";
  struct Field { const std::string& text; const char* name; char a, b; const char* example; };
  // Field holds references to the two arguments, which outlive the loop.
  for (const Field& f : {Field{lonTyped, "longitude", 'W', 'E', "94.47"}, Field{latTyped, "latitude", 'N', 'S', "29.18"}}) {
    // Either hemisphere marker is accepted; the first one named is looked for first.
    size_t marker = f.text.find(Marker(f.a));
    if (marker == std::string::npos) marker = f.text.find(Marker(f.b));
    const std::string invalid = "Invalid degrees for the " + std::string(f.name) + ": \"" + f.text + "\".";
    if (marker == std::string::npos)
      return invalid + " It begins with " + Marker(f.a) + " or " + Marker(f.b) +
             " (a double-click in the box puts it in), as in " + Marker(f.a) + f.example + ".";
    // The degrees run from two characters past the marker's start to the next '.', so "W°94.47"
    // gives "94".
    const size_t from = marker + 2, dot = f.text.find('.', from);
    long double degrees = 0;
    // A missing '.' after the degrees, or degrees that are no number, gives the bare invalid
    // warning.
    if (dot == std::string::npos || !TryStrToFloat(f.text.substr(from, dot - from), degrees)) return invalid;
  }
  return "";
}

void HomeStation::ChooseZone(int index) {
  zoneIndex_ = index;
  // An index outside the list, such as -1 for typed text, is still recorded and announced, but the
  // offset stays as it was.
  if (index >= 0 && index < static_cast<int>(ZoneOffsets.size())) gmtOffset_ = ZoneOffsets[index].offset;
  Notify(Change::Zone);
}

void HomeStation::SetZoneIndex(int index) { Assign(zoneIndex_, index, Change::Zone); }
void HomeStation::SetGmtOffset(double hours) { Assign(gmtOffset_, hours, Change::Zone); }
void HomeStation::SetLongPath(bool on) { Assign(longPath_, on, Change::LongPath); }
void HomeStation::SetMilitaryTime(bool on) { Assign(militaryTime_, on, Change::MilitaryTime); }
void HomeStation::SetMiles(bool on) { Assign(miles_, on, Change::Miles); }

// Character 2 of flags_, which only ApplyPrefs and PrefsFileLines rewrite, so SetMilitaryTime on
// its own does not change this.
bool HomeStation::militaryAtStart() const { return FlagOn(flags_, 2); }

HomeStation::PrefsApplied HomeStation::ApplyPrefs(const std::vector<std::string>& lines) {
  PrefsRead read = ReadPrefs(lines);
  const Prefs& p = read.prefs;
  // Kept whole so that PrefsFileLines carries the characters beyond the three options back into
  // the file.
  flags_ = p.flags;
  // A '0' for long path or military time leaves the option as it is; miles is set either way.
  if (FlagOn(flags_, 1)) longPath_ = true;
  if (FlagOn(flags_, 2)) militaryTime_ = true;
  miles_ = FlagOn(flags_, 3);
  latText_ = p.latText;
  lonText_ = p.lonText;
  gmtOffset_ = p.gmtOffset;
  zoneIndex_ = p.zoneIndex;
  // Listeners hear All before the position is converted, so the texts show even when their
  // conversion fails.
  Notify(Change::All);

  PrefsApplied applied;
  applied.problems = read.problems;
  if (read.hasHomeTexts) {
    // On success SetPosition tells the listeners Position a second time.
    const std::string warning = SetPosition(p.latText, p.lonText);
    applied.positionSet = warning.empty();
    // The texts stay to be mended under Preferences; no position is set.
    if (!warning.empty())
      applied.positionWarning = warning + "\n(\"" + kPrefsFile + "\", lines 3 and 2)";
  }
  return applied;
}

std::vector<std::string> HomeStation::PrefsFileLines() {
  // With no flags read yet, the line starts as kFlagsLength zeros before the options are written
  // into it.
  if (flags_.empty()) flags_ = std::string(kFlagsLength, '0');
  flags_ = WithOptionFlags(flags_, longPath_, militaryTime_, miles_);
  Prefs p;
  p.flags = flags_;
  p.lonText = lonText_;
  p.latText = latText_;
  p.gmtOffset = gmtOffset_;
  p.zoneIndex = zoneIndex_;
  return PrefsLines(p);
}

void HomeStation::Notify(Change change) {
  for (const Listener& l : listeners_) l(change);
}

}  // namespace kestrel
