// The Clocks window: the home clock, the GMT clock and 24 place clocks, kept in the clocks file.
#pragma once
#include <QTime>
#include <array>
#include <string>

#include "platform/form.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QAction;

namespace kestrel {

class TPanel;
class TSpeedButton;
class TLabel;
class TTimer;

// What InitializeParameters does: read the clocks file (at the window's creation) or write it.
enum class ClockParameters { ProgramStart, Update };

// A clock display that asks its owner for the time on every refresh (every 450 ms).
class HomeClockDisplay : public QWidget {
  Q_OBJECT
 public:
  HomeClockDisplay(const QString& name, QWidget* parent);
  std::function<QTime()> onGetTime;
  void setTwentyFourHour(bool on) { twentyFour_ = on; refresh(); }
  bool twentyFourHour() const { return twentyFour_; }
  QString text() const { return text_; }
  void refresh();
 protected:
  void paintEvent(QPaintEvent*) override;
 private:
  TTimer* timer_;
  bool twentyFour_ = true;
  QString text_;
};

class ClocksWindow : public TForm {
  Q_OBJECT
 public:
  explicit ClocksWindow(QWidget* parent = nullptr);

  QLineEdit* HomeClockTitle;
  HomeClockDisplay* HomeClock;
  QLineEdit* GmtClockTitle;
  TPanel* GmtClock;                    // GMT clock
  std::array<TPanel*, 24> PlaceTimes;     // the 24 place times
  std::array<QLineEdit*, 24> PlaceNames;   // the 24 place names and offsets
  std::array<int, 24> DaylightSaving{};         // daylight-saving switches (1 = on)
  QCheckBox* MilitaryBox;               // "Military"
  TSpeedButton* OkButton;         // "OK"
  TSpeedButton* ResetButton;         // "Reset"
  TLabel* HelpLabel;                   // "Help"
  TPanel* HelpPanel;                    // the help panel
  QMenu* TimeMenu;
  QAction* StdTimeAction;
  QAction* DsTimeAction;

  std::string ClockFlagLine;
  bool ClocksActive = false;
  bool ClocksEditing = false;
  bool FractionError = false;
  int LastMinute = 99;
  std::string PopupPanelName;

  // True when the clocks file was read at the start with its flag line (whose switches then
  // count); false without a file or with an empty one.
  bool InitializeParameters(ClockParameters mode);
  void UpdateClocks();
  void ShowPlaceTime(int clock);  // clock 0 to 23
  QTime HomeClockTime();        // the minute tick; returns the local time shown
  void PlaceNameChange();
  void MilitaryBoxClick();
  void OkButtonClick();  // OK
  void ResetButtonClick();  // Reset
  void SetDaylightSaving(bool on);  // "DS Time" / "Std Time" on the panel last pressed
  void FormActivate() override { ClocksActive = true; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool closingByOk_ = false;
  bool warningOpen_ = false;
  void FormCreate();
  void setEditColor(QLineEdit* e, bool red);
};

}  // namespace kestrel
