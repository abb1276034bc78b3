/*
 * Keeps an aimed place and its bearing from the home station current: AimAt and each change of the
 * home position run compute, and then tell the listeners in order. A failed bearing calculation
 * keeps the previous bearing and sets faulted_.
 */
#include "target/target.h"

namespace kestrel {

Target::Target(HomeStation& home) : home_(home) {
  home_.Subscribe([this](HomeStation::Change change) {
    if (change != HomeStation::Change::All && change != HomeStation::Change::Position) return;
    // No place is aimed, so there is nothing to recompute or report.
    if (!place_) return;
    if (home_.position())
      compute(*home_.position());
    else
      bearing_.reset();
    notify(Change::Recomputed);
  });
}

void Target::compute(const GeoPoint& home) {
  BearingResult b;
  faulted_ = !CalculateBearing(home, place_->position, b);
  if (!faulted_) bearing_ = b;
}

void Target::AimAt(TargetPlace place) {
  // This is fetched before place_ changes, so a throw leaves the target untouched.
  const GeoPoint home = home_.RequirePosition();
  place_ = std::move(place);
  compute(home);
  notify(Change::Aimed);
}

void Target::Clear() {
  place_.reset();
  bearing_.reset();
  faulted_ = false;
  notify(Change::Cleared);
}

std::optional<double> Target::Heading(bool longPath) const {
  if (!place_ || !bearing_) return std::nullopt;
  return longPath ? LongPathOf(bearing_->Azimuth) : static_cast<double>(bearing_->Azimuth);
}

void Target::notify(Change change) {
  for (const Listener& l : listeners_) l(change);
}

}  // namespace kestrel
