// The home station: where the antenna stands and how the user wants things shown. One instance,
// owned by the program object and handed to the windows that need it. The Home window edits
// it; the main window, the Grid window and every later feature read it. The windows' controls
// (the main window's two home texts, the Home window's boxes) are views of it: they are
// refreshed when it tells them that something changed, and nothing reads it back from them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/coord_text.h"

namespace kestrel {

class HomeStation {
 public:
  // What changed, so that each view refreshes only what it shows. `All` follows the reading of
  // the preferences file.
  enum class Change { All, Position, LongPath, MilitaryTime, Miles, Zone };
  using Listener = std::function<void(Change)>;

  // Listeners are called in the order they were added, after every change.
  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

  // ---- The position ----
  // The texts as typed ("N°29.18", "W°94.47"); they may be set while no position is.
  const std::string& latText() const { return latText_; }
  const std::string& lonText() const { return lonText_; }
  // The decimal degrees of the converted texts (two decimals), as the preferences file gives
  // them; both 0 before any texts were converted.
  const GeoPoint& typedValues() const { return typed_; }
  // The home position. The preferences file has always meant "not set" by a coordinate of 0,
  // and files written so rely on it: texts that convert to a 0 latitude or longitude give no
  // position. This is the one place where 0 means "missing".
  const std::optional<GeoPoint>& position() const { return position_; }
  bool HasPosition() const { return position_.has_value(); }
  // The position for a heading. Throws std::runtime_error "The home position is not set. Enter
  // it under Preferences." while none is set.
  GeoPoint RequirePosition() const;
  // Converts the two texts as typed (ConvertToDecMins, then the home pair's values) and, on
  // success, takes texts and position. On failure returns the conversion's warning and changes
  // nothing. Degrees that are no number throw ConversionError.
  std::string SetPosition(const std::string& latTyped, const std::string& lonTyped);

  // The checks of the Home window's Save, in order: the length of the minutes (longitude
  // first), then their range, then each text's hemisphere marker and degrees (longitude
  // first), named by the field that is wrong. Returns the first warning, or empty when both
  // texts pass.
  static std::string CheckTypedTexts(const std::string& latTyped, const std::string& lonTyped);

  // ---- GMT offset and zone ----
  double gmtOffset() const { return gmtOffset_; }
  int zoneIndex() const { return zoneIndex_; }
  // The user's choice of a zone: the index, and (for an entry of the list) its offset.
  void ChooseZone(int index);
  // Selects a zone without touching the offset, as a showing of the Home window does.
  void SetZoneIndex(int index);
  void SetGmtOffset(double hours);

  // ---- The three options ----
  bool longPath() const { return longPath_; }
  bool militaryTime() const { return militaryTime_; }
  bool miles() const { return miles_; }
  void SetLongPath(bool on);
  void SetMilitaryTime(bool on);
  void SetMiles(bool on);
  // Military time as the preferences file gave it at start-up: the tool bar's sunrise, sunset
  // and clock texts keep that form until the next start.
  bool militaryAtStart() const;

  // ---- The preferences file ----
  struct PrefsApplied {
    std::vector<std::string> problems;  // what could not be read, each naming the file and line
    std::string positionWarning;        // the home texts could not be converted
    bool positionSet = false;
  };
  // Takes the file's lines: options, texts, offset and zone first (listeners told `All`), then
  // the position from the texts (listeners told `Position`). Degrees that are no number throw
  // ConversionError after the rest has been taken.
  PrefsApplied ApplyPrefs(const std::vector<std::string>& lines);
  // The five lines to write: the option flags (characters 1 to 3 set from the options, the rest
  // kept), the texts as typed, the offset and the zone.
  std::vector<std::string> PrefsFileLines();

 private:
  void Notify(Change change);
  // Sets a field and tells the listeners, when the value is new.
  template <class T>
  void Assign(T& field, T value, Change change) {
    if (field == value) return;
    field = value;
    Notify(change);
  }
  std::vector<Listener> listeners_;
  std::string latText_, lonText_;
  GeoPoint typed_;
  std::optional<GeoPoint> position_;
  double gmtOffset_ = 0;
  int zoneIndex_ = 0;
  bool longPath_ = false, militaryTime_ = false, miles_ = false;
  std::string flags_;  // line 1 of the preferences file as last read or written
};

}  // namespace kestrel
