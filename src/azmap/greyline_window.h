// The Grey Line window, reached from the Great Circle Map: for the place Kestrel is aimed at,
// the grey-line windows of today and the six days after (when home and that place are both in
// twilight: start and end in UTC, dawn or dusk at each end), and the days without one. "Show on
// map" sets the map's night to the middle of the chosen window, so that the terminator is seen
// through both stations; "Now" gives the map back the present. It recomputes when the target,
// the home or the UTC day changes.
#pragma once
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "geo/greyline.h"
#include "home/home_station.h"
#include "platform/form.h"
#include "target/target.h"

class QLabel;
class QListWidget;

namespace kestrel {

class TSpeedButton;

class GreylineWindow : public TForm {
  Q_OBJECT
 public:
  GreylineWindow(HomeStation& home, Target& target, QWidget* parent = nullptr);

  QLabel* PathLabel;          // the place, its heading and distance, or why there is no list
  QListWidget* WindowList;    // one row a window or a day without one
  TSpeedButton* ShowButton;   // "Show on map"
  TSpeedButton* NowButton;    // "Now"
  TSpeedButton* CloseButton;
  QTimer* DayTimer;           // looks each minute whether the UTC day has changed

  // Sets the Great Circle Map's night to a moment (seconds since 1970 UTC), or back to now.
  std::function<void(std::optional<std::int64_t>)> showMoment;

  // The windows from 00:00 UTC of today for seven days, for the present target and home.
  void Recompute();
  const GreylinePlan& plan() const { return plan_; }
  // The window of a row of the list (none for a day without one).
  std::optional<GreylineOpening> windowOfRow(int row) const;

  void ShowButtonClick();
  void NowButtonClick();

  static constexpr int kDays = 7;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  HomeStation& home_;
  Target& target_;
  GreylinePlan plan_;
  std::vector<std::optional<GreylineOpening>> rows_;
  std::int64_t day_ = -1;  // the UTC day the list starts with
};

}  // namespace kestrel
