// When the antenna turns for a station that another program is working: only with the switch
// on, only when the new heading differs from the antenna's by more than the dead band, never
// while a program transmits (the turn waits until it stops), and not more often than every few
// seconds (a later station replaces one still waiting). Pure logic, times given.
#pragma once
#include <optional>

namespace kestrel {

struct TurnRules {
  bool turn = false;          // off until the user switches it on
  bool longPath = false;      // turn to the long path instead
  double deadBand = 5;        // degrees
  long long intervalMs = 5000;
  bool operator==(const TurnRules&) const = default;
};

// The least angle between two headings, 0 to 180 degrees.
double HeadingDifference(double a, double b);

class TurnPlan {
 public:
  explicit TurnPlan(TurnRules rules = {}) : rules_(rules) {}
  void SetRules(const TurnRules& rules) { rules_ = rules; }
  const TurnRules& rules() const { return rules_; }

  // A new station to turn to: its short-path heading.
  void NewStation(double shortPathHeading);
  // A manual aim or Stop: nothing waits any more.
  void Cancel() { wanted_.reset(); }
  // The heading to turn to now, taken once; none while nothing is due. `antenna` is where the
  // antenna points when the rotator tells (unknown: the turn goes out).
  std::optional<double> Due(long long nowMs, bool transmitting, std::optional<double> antenna);
  // Whether a turn waits (for the transmission to end or the interval to pass).
  bool Waiting() const { return wanted_.has_value(); }
  // When the interval lets the waiting turn go, or none.
  std::optional<long long> NextDueMs() const;

 private:
  TurnRules rules_;
  std::optional<double> wanted_;
  std::optional<long long> lastTurnMs_;
};

}  // namespace kestrel
