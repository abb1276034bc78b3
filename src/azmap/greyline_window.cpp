/*
 * Fills the Grey Line window's list for the home position and the target's place. Recompute asks
 * PlanGreyline for seven days from the current UTC midnight, then merges the days without a window
 * in among the openings so both appear in time order. rows_ is kept in step with the list rows, so
 * windowOfRow can map a row back to its opening, or to none for a quiet day. Show on map, or a
 * double click, hands the opening's middle to showMoment; Now hands it none. Recompute runs on
 * show, on a target or home-position change while visible, and when the minute timer sees a new
 * UTC day.
 */
#include "azmap/greyline_window.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <cstdio>
#include <ctime>

#include "core/numbers.h"
#include "geo/geodesic.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"

namespace kestrel {
namespace {

// Seconds in a UTC day; t / kDay * kDay floors a non-negative time to its midnight, e.g. 90000
// gives 86400.
constexpr std::int64_t kDay = 86400;

// "Mon 14 Dec" and, with the time, "Mon 14 Dec   12:21": a moment in UTC as the list writes
// it, in the program's English whatever the desktop's language.
std::string ListMoment(std::int64_t t, bool withTime) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // gmtime_r breaks the time down in UTC, so the desktop's time zone never shifts the listed days;
  // tm_wday counts from Sunday and tm_mon from 0, matching the tables' order.
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm utc{};
  gmtime_r(&tt, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%s %02d %s", kDays[utc.tm_wday], utc.tm_mday, kMonths[utc.tm_mon]);
  std::string out = text;
  if (withTime) {
    std::snprintf(text, sizeof text, "   %02d:%02d", utc.tm_hour, utc.tm_min);
    out += text;
  }
  return out;
}

// "12:21".
std::string ClockOf(std::int64_t t) {
  char text[8];
  // Hours and minutes come from the seconds within the day, e.g. 44460 gives 12 and 21, so
  // "12:21"; the buffer fits those five characters and the terminator.
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(t % 86400 / 3600), static_cast<int>(t % 3600 / 60));
  return text;
}


}  // namespace

GreylineWindow::GreylineWindow(HomeStation& home, Target& target, QWidget* parent)
    : TForm(QStringLiteral("Greyline"), QStringLiteral("Grey Line"), QSize(420, 262), colors::Sand, parent),
      home_(home),
      target_(target) {
  PathLabel = new QLabel(this);
  PathLabel->setObjectName(QStringLiteral("PathLabel"));
  PathLabel->setGeometry(8, 6, 404, 32);
  PathLabel->setWordWrap(true);
  SetTextColor(PathLabel, colors::Navy);
  WindowList = new QListWidget(this);
  WindowList->setObjectName(QStringLiteral("WindowList"));
  WindowList->setGeometry(8, 42, 404, 180);
  WindowList->setToolTip(QStringLiteral("When home and the place aimed at are both in twilight (the sun's centre from "
                                        "6 degrees below the horizon to 3 above), in UTC; a double click shows "
                                        "the moment on the Great Circle Map"));
  ShowButton = new TSpeedButton(QStringLiteral("ShowButton"), this);
  ShowButton->setText(QStringLiteral("Show on map"));
  ShowButton->setHint(QStringLiteral("The Great Circle Map's night at the middle of the chosen window"));
  ShowButton->setGeometry(8, 234, 90, 20);
  NowButton = new TSpeedButton(QStringLiteral("NowButton"), this);
  NowButton->setText(QStringLiteral("Now"));
  NowButton->setHint(QStringLiteral("The Great Circle Map's night for now again"));
  NowButton->setGeometry(104, 234, 60, 20);
  CloseButton = AddCloseButton(this, QStringLiteral("CloseButton"), QRect(342, 234, 70, 20), colors::Tan,
                               QStringLiteral("Close"));
  DayTimer = new QTimer(this);
  DayTimer->setObjectName(QStringLiteral("DayTimer"));
  // The timer only checks for a new UTC day, so once a minute is often enough.
  DayTimer->setInterval(60000);

  connect(ShowButton, &QToolButton::clicked, this, [this] { guard([this] { ShowButtonClick(); }); });
  connect(NowButton, &QToolButton::clicked, this, [this] { guard([this] { NowButtonClick(); }); });
  connect(WindowList, &QListWidget::itemDoubleClicked, this, [this] { guard([this] { ShowButtonClick(); }); });
  connect(DayTimer, &QTimer::timeout, this, [this] {
    guard([this] {
      // The list is rebuilt only when the day's start differs from day_, not on every tick.
      if (services().clock->utcNow().toSecsSinceEpoch() / kDay * kDay != day_) Recompute();
    });
  });
  // Changes that arrive while hidden are ignored; showEvent recomputes anyway.
  target_.Subscribe([this](Target::Change) {
    if (isVisible()) Recompute();
  });
  home_.Subscribe([this](HomeStation::Change change) {
    // Only All and Position changes can alter the plan; other home changes leave the list alone.
    if (isVisible() && (change == HomeStation::Change::All || change == HomeStation::Change::Position)) Recompute();
  });
}

void GreylineWindow::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  Recompute();
  DayTimer->start();
}

void GreylineWindow::Recompute() {
  // day_ is set before the early returns, so without a home or target the timer still waits for
  // the next day instead of retrying every minute.
  day_ = services().clock->utcNow().toSecsSinceEpoch() / kDay * kDay;
  // Everything is cleared first, so an early return leaves an empty list and no stale rows for
  // windowOfRow.
  plan_ = GreylinePlan{};
  rows_.clear();
  WindowList->clear();
  const std::optional<GeoPoint> home = home_.position();
  const std::optional<TargetPlace>& place = target_.place();
  if (!home) {
    PathLabel->setText(QStringLiteral("Set the home station in Preferences to see the grey-line windows."));
    return;
  }
  if (!place) {
    PathLabel->setText(QStringLiteral("Aim Kestrel at a station (a call, a place, a locator, a click on the map) "
                                      "to see when you are both in twilight."));
    return;
  }
  // The place, and the heading to turn to for these openings.
  const size_t noteStart = place->note.find_first_not_of(' ');
  // Leading spaces are stripped from the note; a note that is empty or all blanks gets the generic
  // wording.
  std::string words = noteStart == std::string::npos ? "To the place shown" : "To " + place->note.substr(noteStart);
  if (const std::optional<BearingResult>& b = target_.bearing()) {
    // The distance is divided by 1000 for the "km" label.
    words += ": heading " + FormatHeading(b->Azimuth) + "\xB0, long path " + FormatHeading(LongPathOf(b->Azimuth)) +
             "\xB0, " + FormatFloat("#,##0", b->Distance / 1000) + " km";
  }
  PathLabel->setText(L1(words) + QStringLiteral(". Both in twilight (UTC):"));
  plan_ = PlanGreyline(*home, place->position, day_, kDays);
  size_t q = 0;
  // q only moves forward, so each quiet day is listed once, just before the first window starting
  // after its midnight.
  auto quietUpTo = [&](std::int64_t t) {
    for (; q < plan_.quietDays.size() && plan_.quietDays[q].dayStart <= t; ++q) {
      const QuietDay& d = plan_.quietDays[q];
      WindowList->addItem(QString::fromStdString(ListMoment(d.dayStart, false) + "   no window: " +
                                                 QuietReasonText(d.reason)));
      rows_.push_back(std::nullopt);
    }
  };
  for (const GreylineOpening& w : plan_.windows) {
    quietUpTo(w.start);
    // The length is rounded to whole minutes, e.g. 1770 s gives 29.5, then 30.
    const long minutes = std::lround(static_cast<double>(w.end - w.start) / 60);
    // Adding 30 before flooring to the minute rounds to the nearest minute, e.g. 44489 gives
    // 44460, 12:21.
    WindowList->addItem(QString::fromStdString(ListMoment((w.start + 30) / 60 * 60, true) + " - " +
                                               ClockOf((w.end + 30) / 60 * 60) + "   " +
                                               std::to_string(minutes) + " min   home " + SunWayName(w.home) +
                                               ", DX " + SunWayName(w.dx)));
    // rows_ is pushed in the same order as addItem, so list row n is rows_[n].
    rows_.push_back(w);
  }
  // Lists the quiet days left after the last window, up to the end of the seven days.
  quietUpTo(day_ + kDays * kDay);
}

std::optional<GreylineOpening> GreylineWindow::windowOfRow(int row) const {
  // currentRow is -1 when nothing is selected, which falls here and gives none.
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return std::nullopt;
  return rows_[static_cast<size_t>(row)];
}

void GreylineWindow::ShowButtonClick() {
  const std::optional<GreylineOpening> w = windowOfRow(WindowList->currentRow());
  if (!w || !showMoment) return;
  // The middle uses integer halving, e.g. start 1000 and end 2801 give 1900.
  showMoment(w->start + (w->end - w->start) / 2);
}

void GreylineWindow::NowButtonClick() {
  // None lets the map's night follow the clock again.
  if (showMoment) showMoment(std::nullopt);
}

}  // namespace kestrel
