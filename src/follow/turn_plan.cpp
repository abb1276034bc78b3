/*
 * Decides when and where the antenna turns: NewStation records a wanted heading, Due hands it out
 * once dead band, transmitting and interval allow, and NextDueMs tells the caller when to ask
 * again.
 */
#include "follow/turn_plan.h"

#include <cmath>

namespace kestrel {

// 350 and 10 differ by 340, folded to 20.
double HeadingDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

void TurnPlan::NewStation(double shortPathHeading) {
  if (!rules_.turn) return;
  double h = rules_.longPath ? shortPathHeading + 180 : shortPathHeading;
  wanted_ = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
}

std::optional<double> TurnPlan::Due(long long nowMs, bool transmitting, std::optional<double> antenna) {
  if (!wanted_ || !rules_.turn) return std::nullopt;
  // Checked before transmitting, so a turn no longer needed is dropped even during a transmission.
  if (antenna && HeadingDifference(*antenna, *wanted_) <= rules_.deadBand) {
    wanted_.reset();  // the antenna points there already
    return std::nullopt;
  }
  if (transmitting) return std::nullopt;
  if (lastTurnMs_ && nowMs - *lastTurnMs_ < rules_.intervalMs) return std::nullopt;
  const double h = *wanted_;
  wanted_.reset();
  lastTurnMs_ = nowMs;
  return h;
}

std::optional<long long> TurnPlan::NextDueMs() const {
  if (!wanted_ || !lastTurnMs_) return std::nullopt;
  return *lastTurnMs_ + rules_.intervalMs;
}

}  // namespace kestrel
