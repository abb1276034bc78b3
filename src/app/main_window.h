// The main window: compass, place box, state button bar, home fields, heading display,
// command buttons, tool bar clocks and the status bar. It shows the target (the place aimed at,
// its heading and distance) and sets it from its own controls: the state buttons, the place
// box and the call box.
#pragma once
#include <QDate>
#include <QSystemTrayIcon>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compass/antenna_needle.h"
#include "compass/pie_arrow_control.h"
#include "dxcc/call_book.h"
#include "geo/geodesic.h"
#include "home/home_station.h"
#include "platform/combo_box.h"
#include "platform/currency_edit.h"
#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/speed_button.h"
#include "platform/status_bar.h"
#include "platform/timer.h"
#include "rotator/rotator_link.h"
#include "target/target.h"

namespace kestrel {

class MainWindow : public TForm {
  Q_OBJECT
 public:
  MainWindow(HomeStation& home, Target& target, CallBook& calls, RotatorLink& rotator,
             QWidget* parent = nullptr);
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
    std::function<void()> writeClocksFile;  // the Close button writes the clocks file
  };
  void SetLinks(Links links) { links_ = std::move(links); }

  // ---- Controls ----
  TPanel* ToolBar;
  TPanel* SunClockStrip;            // sunrise, sunset, local and UTC clock
  TLabel* SunriseLabel;             // "Rise" until the sunrise is known
  TLabel* SunsetLabel;              // "Set" until the sunset is known
  TLabel* LocalClockLabel;
  TLabel* UtcClockLabel;
  QLabel* CallLabel;
  QLineEdit* CallBox;               // a call sign, for the heading to its DXCC entity
  TSpeedButton* TurnButton;         // turns the antenna to the heading shown; Stop while it turns
  TSpeedButton* RotatorButton;      // the Rotator window
  TSpeedButton* GreatCircleButton;  // the Great Circle Map window
  TSpeedButton* AboutButton;        // "?": the About window
  TSpeedButton* HideButton;         // "_": to the tray
  TGraphicHost* CompassPanel;
  TImage* CompassImage;             // the compass picture
  TPieArrowControl* HeadingArrow;   // the heading, from the tail marker to the tip marker
  TAntennaNeedle* AntennaNeedle;    // where the rotator says the antenna points
  TPanel* ArrowTailMarker;          // never shown
  TPanel* ArrowTipMarker;           // never shown
  TPanel* PlaceBoxSeparator;        // focus target of PlaceListTimer
  TComboBox* PlaceBox;              // cities and DXCC countries
  TSpeedButton* SortButton;         // "S": DXCC by prefix or by country
  TPanel* StateButtonBar;
  std::array<TSpeedButton*, 50> StateButtons;  // in the order of the state table
  TSpeedButton* DxccButton;
  TSpeedButton* GridButton;         // the Grid window
  TPanel* HomePanel;
  // Views of the home station, never read back: the texts as typed, and (never shown) the
  // decimal degrees as the preferences file's home fields hold them.
  QLineEdit* HomeLatText;
  QLineEdit* HomeLonText;
  TCurrencyEdit* HomeLatDegrees;    // north positive
  TCurrencyEdit* HomeLonDegrees;    // WEST positive
  TPanel* HeadingPanel;
  TLabel* HeadingLabel;             // "Degrees:  41.3"; a double click shows the long path
  TLabel* LongPathLabel;            // "  (221.3)"
  TPanel* CommandPanel;
  TSpeedButton* PreferencesButton;
  TSpeedButton* CloseButton;
  TSpeedButton* UsMapButton;
  TSpeedButton* WorldMapButton;
  TSpeedButton* UsBandsButton;
  TSpeedButton* ClocksButton;
  TSpeedButton* ClearButton;
  TStatusBar* StatusBar;            // degrees, distance and (while it is on) the rotator
  TPanel* StatusOverlay;            // over the status bar for long heading texts
  TTimer* PlaceListTimer;           // runs while the place box's list is open
  TTimer* ClockTimer;               // the tool bar clocks, each second
  QSystemTrayIcon* TrayIcon;

  // ---- State ----
  std::vector<std::string> PlaceList;            // the lines of the place file
  std::vector<std::string> CountryFirstEntries;  // the DXCC entries in country-first form
  // The heading and distance the display shows; after each heading the azimuth is the even
  // whole heading the arrow was set for. When a calculation meets an arithmetic fault the
  // display shows these again.
  BearingResult Bearing;
  double LongPathHeading = 0;
  bool LongPathToggle = false;
  bool PlaceButtonUsed = false;
  bool ListNotByPrefix = false;
  bool FirstActivationDone = false;
  bool HoverFlag = false;
  int LastClockMinute = -1;  // the UTC minute the tool bar clocks show; none yet

  // ---- Operations ----
  // The heading display for the target: the heading, long path and arrow (and the distance,
  // unless it is a state's centre), or the idle display when there is no target.
  void ShowTarget();
  // The place list step of a place key: a state's key ("TX~") or the DXCC key fills the place
  // box with its entries; a state's key also suspends the prefix step and hides the sort button.
  void ShowPlaceKey(const std::string& key);
  // The rotator's state on the compass (the antenna's needle), in the status bar (its own
  // panel while the rotator is on) and on the turn button.
  void ShowRotator();
  // The degrees panel's width: narrower while the rotator's panel is shown.
  int DegreesPanelWidth() const;
  // The Grid window's reset while it is open: compass markers at rest (the arrow follows at
  // the next heading), heading texts idle, distance empty, the place box emptied and captioned.
  void ShowGridCalcPending();
  void DistanceDisplay();
  void ResetComboBox();
  // Points the compass arrow at a heading, or puts it at rest pointing north (while the Grid
  // window waits for its result, only the markers go to rest: the arrow follows at the next
  // heading).
  void SetCompassArrow(long double heading);
  void ResetCompassArrow();
  void ChgButtonColors(int index);
  // Reads the preferences file into the home station, then shows today's sunrise and sunset
  // at home.
  void LoadPrefs();
  // Writes the preferences file from the home station.
  void SavePrefs();
  // Computes today's sunrise and sunset texts at home and shows them in the tool bar; the
  // start-up says its messages ("Sun up or down all day", ...), the later ones (a new home or
  // offset, a new day) do not.
  void ShowSunTimes(bool sayMessages = true);
  // Shows the window again (from the tray, minimised or behind others) and makes it active.
  void BringForward();

  // ---- Handlers ----
  void FormCreate();
  void FormActivate() override;
  void StateButtonClick(int n);  // state button n, 1 to 50
  void DxccButtonClick();
  void GridButtonClick();
  void AboutButtonClick();
  void HideButtonClick();
  void PreferencesButtonClick();
  void CloseButtonClick();
  void UsMapButtonClick();
  void WorldMapButtonClick();
  void UsBandsButtonClick();
  void ClearButtonClick();
  void ClocksButtonClick();
  void TrayIconClick();
  void PlaceListTimerTick();
  void ClockTimerTick();
  // The tool bar clocks for the time now, in the form the preferences gave at start-up.
  void ShowToolbarClocks();
  void StateButtonBarMouseMove();
  void StatusBarDblClick();
  void StatusOverlayDblClick();
  void HeadingLabelDblClick();
  void PlaceBoxDropDown();
  void PlaceBoxKeyPress(QString& key);
  void PlaceBoxChange();
  void PlaceBoxExit();
  void SortButtonClick();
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
  // The heading texts idle, the status bar's distance panel empty.
  void setIdleTexts();
  void openPlaceList();
  void setStatusDegrees(const std::string& statusText, const std::string& overlayText);
  void placeBoxWarning(const std::string& text);
  void pointArrowAtMarkers();
  HomeStation& home_;
  Target& target_;
  CallBook& calls_;
  RotatorLink& rotator_;
  Links links_;
  bool arrowWaits_ = false;  // the Grid window's reset: the arrow stays until the next heading
  std::string rotatorNote_;  // a word of the turn button's, shown until the rotator's next news
  std::optional<QDate> sunDate_;  // the local date of the sunrise and sunset shown
  std::unique_ptr<TAntennaNeedle> antennaNeedle_;
  std::unique_ptr<TImage> compassImage_;
  std::unique_ptr<TPieArrowControl> headingArrow_;
};

}  // namespace kestrel
