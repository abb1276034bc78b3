// The main window: compass, place box, state button bar, home fields, heading display,
// command buttons, tool bar clocks and the status bar.
#pragma once
#include <QSystemTrayIcon>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/aim.h"
#include "geo/geodesic.h"
#include "compass/antenna_needle.h"
#include "dxcc/call_book.h"
#include "home/home_station.h"
#include "platform/combo_box.h"
#include "platform/currency_edit.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/speed_button.h"
#include "platform/status_bar.h"
#include "platform/timer.h"
#include "platform/form.h"
#include "compass/pie_arrow_control.h"
#include "platform/graphics.h"
#include "rotator/rotator_link.h"

namespace kestrel {

class MainWindow : public TForm {
  Q_OBJECT
 public:
  MainWindow(HomeStation& home, CallBook& calls, RotatorLink& rotator, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The windows the buttons open and the clocks file's writer, handed over by the program
  // object once every window exists.
  struct Links {
    TForm* home = nullptr;      // Preferences
    TForm* grid = nullptr;      // GRID
    TForm* usMap = nullptr;     // US Map
    TForm* worldMap = nullptr;  // World Map
    TForm* usBands = nullptr;   // US Bands
    TForm* clocks = nullptr;    // Clocks
    TForm* about = nullptr;     // the tool bar's help button
    TForm* rotator = nullptr;   // the tool bar's rotator button
    std::function<void()> showGreatCircleMap;  // the tool bar's map button (a window left open)
    std::function<void(const Aim&)> aimShown;  // told each time the display shows another place
    std::function<void()> writeClocksFile;  // the Close button writes the clocks file
  };
  void SetLinks(Links links) { links_ = std::move(links); }

  // ---- Controls, by the names the program gives them ----
  TPanel* ToolBar;
  TPanel* SunClockStrip;
  TLabel* SunriseLabel;  // sunrise ("Rise")
  TLabel* SunsetLabel;  // sunset ("Set")
  TLabel* LocalClockLabel;  // local clock
  TLabel* UtcClockLabel;  // UTC clock
  QLabel* CallLabel;
  QLineEdit* CallBox;           // a call sign, for the heading to its DXCC entity
  TSpeedButton* TurnButton;      // turns the antenna to the heading shown; Stop while it turns
  TSpeedButton* RotatorButton;   // the Rotator window
  TSpeedButton* GreatCircleButton;  // the Great Circle Map window
  TSpeedButton* AboutButton;  // About
  TSpeedButton* HideButton;  // hide
  TGraphicHost* CompassPanel;         // the compass panel
  TImage* CompassImage;               // the compass picture
  TPieArrowControl* HeadingArrow;  // the heading arrow
  TAntennaNeedle* AntennaNeedle;  // where the rotator says the antenna points
  TPanel* ArrowTailMarker;               // arrow tail marker (never shown)
  TPanel* ArrowTipMarker;               // arrow tip marker (never shown)
  TPanel* PlaceBoxSeparator;               // separator, focus target of PlaceListTimer
  TComboBox* PlaceBox;         // the place box
  TSpeedButton* SortButton;  // sort
  TPanel* StateButtonBar;               // the state button bar
  std::array<TSpeedButton*, 50> StateButtons;  // in the order of the state table
  TSpeedButton* DxccButton;  // DXCC
  TSpeedButton* GridButton;  // GRID
  TPanel* HomePanel;
  // Views of the home station, never read back: the texts as typed, and (never shown) the
  // decimal degrees.
  QLineEdit* HomeLatText;  // home latitude as typed
  QLineEdit* HomeLonText;  // home longitude as typed
  TCurrencyEdit* HomeLatDegrees;  // home latitude, decimal degrees (north positive)
  TCurrencyEdit* HomeLonDegrees;  // home longitude, decimal degrees (west positive)
  TPanel* HeadingPanel;
  TLabel* HeadingLabel;  // heading
  TLabel* LongPathLabel;  // long path
  TPanel* CommandPanel;
  TSpeedButton* PreferencesButton;  // Preferences
  TSpeedButton* CloseButton;  // Close
  TSpeedButton* UsMapButton;  // US Map
  TSpeedButton* WorldMapButton;  // World Map
  TSpeedButton* UsBandsButton;  // US Bands
  TSpeedButton* ClocksButton;  // Clocks
  TSpeedButton* ClearButton;  // Clear
  TStatusBar* StatusBar;
  TPanel* StatusOverlay;  // overlay over the status bar for long heading texts
  TTimer* PlaceListTimer;
  TTimer* ClockTimer;
  QSystemTrayIcon* TrayIcon;

  // ---- State ----
  std::vector<std::string> PlaceList;  // the lines of the place file
  std::vector<std::string> CountryFirstEntries;   // the DXCC entries in country-first form
  BearingResult Bearing;
  double LongPathHeading = 0;
  bool LongPathToggle = false;
  bool PlaceButtonUsed = false;
  bool ListNotByPrefix = false;
  bool FirstActivationDone = false;
  bool HoverFlag = false;
  int LastClockMinute = -1;  // the UTC minute the tool bar clocks show; none yet
  // True when the last heading display was reset by a zero coordinate.
  bool DisplayResetByZero = true;

  // ---- Operations ----
  // Shows the heading from home to the aim's place (with the distance when the aim asks for
  // it) and fills the place box from the aim's key. The one way into the heading display for
  // every part of the program. Without a home position it throws the words that say so.
  void AimAt(const Aim& aim);
  // The place whose heading the display shows; a place of latitude 0 when it shows none.
  const Aim& ShownAim() const { return shownAim_; }
  // The heading the display shows (or its long path), as computed; none when it shows none.
  std::optional<double> ShownHeading(bool longPath) const;
  // The rotator's state on the compass (the antenna's needle), in the status bar (its own
  // panel while the rotator is on) and on the turn button.
  void ShowRotator();
  // The degrees panel's width: narrower while the rotator's panel is shown.
  int DegreesPanelWidth() const;
  // The Grid window's reset while it is open: compass markers at rest (the arrow follows at
  // the next heading), heading texts idle, distance empty, the place box emptied and captioned.
  void ShowGridCalcPending();
  void BreakOutCity(const std::string& key, const std::string& note, long double homeLat,
                    long double homeLonWest, long double targetLat, long double targetLonWest);
  void DistanceDisplay();
  void ResetComboBox();
  // Points the compass arrow at a heading, or puts it at rest pointing north.
  void SetCompassArrow(long double heading);
  void ResetCompassArrow();
  void ChgButtonColors(int index);
  // Reads the preferences file into the home station, then shows today's sunrise and sunset
  // at home.
  void LoadPrefs();
  // Writes the preferences file from the home station.
  void SavePrefs();
  // Computes the sunrise and sunset texts at home and shows them in the tool bar.
  void ShowSunTimes();
  // Shows the window again (from the tray, minimised or behind others) and makes it active.
  void BringForward();

  // ---- Handlers ----
  void FormCreate();
  void FormActivate() override;
  void StateButtonClick(int n);  // state button n, 1 to 50
  void DxccButtonClick();     // DXCC
  void GridButtonClick();     // GRID
  void AboutButtonClick();     // About
  void HideButtonClick();     // hide
  void PreferencesButtonClick();     // Preferences
  void CloseButtonClick();     // Close
  void UsMapButtonClick();     // US Map
  void WorldMapButtonClick();     // World Map
  void UsBandsButtonClick();     // US Bands
  void ClearButtonClick();     // Clear
  void ClocksButtonClick();     // Clocks
  void TrayIconClick();
  void PlaceListTimerTick();
  void ClockTimerTick();
  void StateButtonBarMouseMove();
  void StatusBarDblClick();
  void StatusOverlayDblClick();
  void HeadingLabelDblClick();
  void PlaceBoxDropDown();
  void PlaceBoxKeyPress(QString& key);
  void PlaceBoxChange();
  void PlaceBoxExit();
  void SortButtonClick();  // sort
  // Enter in the call box: the heading to the call's DXCC entity, as a chosen city shows it;
  // the DX station's local time, sunrise and sunset in the box's hint.
  void CallBoxEnter();
  // Turns the antenna to the heading shown, with Shift to its long path; while it turns,
  // stops it. With the rotator off, opens the Rotator window.
  void TurnButtonClick();
  void RotatorButtonClick();
  void GreatCircleButtonClick();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildLayout();
  // Refreshes the controls that show the home station.
  void showHome(HomeStation::Change change);
  void setIdleTexts(const char* distanceText);
  // The place shown, and the windows that follow it told.
  void setShownAim(const Aim& aim);
  void openPlaceList();
  void setStatusDegrees(const std::string& statusText, const std::string& panel8Text);
  void placeBoxWarning(const std::string& text);
  void pointArrowAtMarkers();
  HomeStation& home_;
  CallBook& calls_;
  RotatorLink& rotator_;
  Links links_;
  Aim shownAim_;
  long double shownAzimuth_ = 0;  // the heading of shownAim_, before the arrow's rounding
  std::string rotatorNote_;       // a word of the turn button's, shown until the rotator's next news
  std::unique_ptr<TAntennaNeedle> antennaNeedle_;
  std::unique_ptr<TImage> image1_;
  std::unique_ptr<TPieArrowControl> pieArrow1_;
};

}  // namespace kestrel
