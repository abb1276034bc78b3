// The target: the place the antenna is aimed at, with its heading and distance from home. One
// instance, owned by the program object beside the home station. Whatever aims the antenna (a
// state button, the place box, the Grid window, the call box, a click on the Great Circle Map,
// and later other programs) sets it; the main window, the Great Circle Map and the rotator's
// Turn follow it. The heading is computed here, again whenever the home station moves.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/geo_point.h"
#include "geo/geodesic.h"
#include "home/home_station.h"

namespace kestrel {

// Where an aim came from.
enum class TargetSource {
  StateButton,   // a state's centre (the main window shows no distance for it)
  PlaceBox,      // a city or DXCC country chosen in the place box
  Locator,       // a Maidenhead locator in the Grid window
  TypedPair,     // a coordinate pair typed in the Grid window
  CallSign,      // a call sign's DXCC entity (the Call box)
  MapClick,      // a click on the Great Circle Map
  OtherProgram,  // another program told the station being worked
};

struct TargetPlace {
  GeoPoint position;
  std::string note;  // written after the heading in the status bar (Latin-1)
  TargetSource source = TargetSource::TypedPair;
};

class Target {
 public:
  // Aimed: a new place. Cleared: no place any more. Recomputed: the same place, its heading
  // computed again because the home station moved.
  enum class Change { Aimed, Cleared, Recomputed };
  using Listener = std::function<void(Change)>;

  // Follows the station's position for as long as the target lives; the station must outlive it.
  explicit Target(HomeStation& home);
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Listeners are called in the order they were added, after every change.
  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

  // Aims at a place: the heading and distance from home. Without a home position it throws
  // std::runtime_error with the words that say so, and nothing changes.
  void AimAt(TargetPlace place);
  // No place: the display goes idle.
  void Clear();

  const std::optional<TargetPlace>& place() const { return place_; }
  // The short path from home: heading and distance; none without a place or a home position.
  // Where the calculation met an arithmetic fault (two equal positions at some latitudes) the
  // previous heading and distance stay, and faulted() says so.
  const std::optional<BearingResult>& bearing() const { return bearing_; }
  bool faulted() const { return faulted_; }
  // The heading to turn to (or its long path); none while there is no heading.
  std::optional<double> Heading(bool longPath) const;

 private:
  void compute(const GeoPoint& home);
  void notify(Change change);
  HomeStation& home_;
  std::optional<TargetPlace> place_;
  std::optional<BearingResult> bearing_;
  bool faulted_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace kestrel
