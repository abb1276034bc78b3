// The Great Circle Map window: the azimuthal equidistant map centred on the home station, the
// target (the place the main window shows) with its short and long path, the night and the grey line for
// now (every minute), the pointer's heading and distance; a click aims the target there.
// Resizable; Save writes the map as SVG or PNG.
#pragma once
#include <QThreadPool>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "azmap/azmap_picture.h"
#include "azmap/land_file.h"
#include "home/home_station.h"
#include "platform/form.h"
#include "platform/settings_store.h"
#include "target/target.h"

class QLabel;
class QTimer;

namespace kestrel {

class AzMapView;
class TSpeedButton;

class GreatCircleMapWindow : public TForm {
  Q_OBJECT
 public:
  // The window's place on the desktop is kept in `settings` (group GreatCircleMap).
  GreatCircleMapWindow(HomeStation& home, Target& target, SettingsStore& settings, QWidget* parent = nullptr);
  ~GreatCircleMapWindow() override;

  AzMapView* MapView;
  QLabel* PointerLabel;  // the pointer's heading, distance, locator and pair
  TSpeedButton* GreylineButton;  // opens the Grey Line window (showGreyline)
  TSpeedButton* LogButton;     // "Show log..." (an ADIF log as dots), "Hide log" while one is shown
  TSpeedButton* FollowButton;  // opens the Follow window (showFollow)
  TSpeedButton* SaveButton;
  TSpeedButton* CloseButton;
  std::function<void()> showFollow;
  std::function<void()> showGreyline;
  QTimer* MinuteTimer;   // the night moves on every minute

  // Shows the window, or brings it forward when it is open. The first time it goes where the
  // user left it before (kept in kestrel.ini) while that still lies on the desktop, else beside
  // `besides` (the main window's frame) where the desktop has room, else where it covers the
  // least of it.
  void ShowWindow(const QRect& besides = QRect());
  // Keeps the window's place and size in kestrel.ini (when it closes, and at the program's end).
  void RememberPlace();
  // The target's place on the map, with its paths (none without a target).
  void ShowTarget();
  // The night for the clock's time now, or for the moment the map is held at.
  void ShowNight();
  // Holds the map's night at a moment (seconds since 1970 UTC: a grey-line window), or lets it
  // follow the clock again (none).
  void ShowNightAt(std::optional<std::int64_t> moment);
  // Saves the map as SVG (".svg") or PNG (any other name), `size` pixels square; says so when
  // it cannot.
  void SaveMap(const QString& path, int size);
  // The side of the saved pictures: the side shown, and at least 1000.
  int SaveSize() const;

  // Puts the QSOs of an ADIF log on the map: read and projected on the window's thread pool,
  // so that a log of any size never holds the window up; says so when it cannot be read.
  void ShowLog(const QString& path);
  void HideLog();
  // The log on the map (none while it is read, or without one).
  const LogPlaces* shownLog() const { return shownLog_.get(); }
  bool logReady() const { return !logPending_; }

  // Handlers.
  void MapViewClick(MapPoint m);
  void MapViewPointerMove(MapPoint m);
  void SaveButtonClick();
  void LogButtonClick();

  const AzMapScene* scene() const { return scene_.get(); }
  // Whether the land of the scene's home is on the map (it is projected on a thread of its own,
  // so that opening the window or moving the home never holds the main window up).
  bool landReady() const { return !landPending_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  // The land outlines, read once; a file that cannot be read is said once, the map drawn
  // without land.
  const std::vector<GeoRing>& land();
  // A new scene for the home station (none without a home position); its land follows.
  void centreOnHome();
  // Projects the land for the scene's home on the window's thread pool; the newest request
  // alone is put on the map when it is done.
  void projectLand();
  void landProjected(int request, MapShape land);
  void showScene();
  // Projects the log for the scene's home on the pool (after reading it, for a new path).
  void projectLog(const QString& path = QString());
  void logProjected(int request, const QString& path, std::shared_ptr<const LogPlaces> log,
                    std::shared_ptr<const AzMapLog> dots);
  // The QSO whose dot is under a map point, within a few pixels.
  const LoggedQso* qsoAt(MapPoint m) const;
  HomeStation& home_;
  Target& target_;
  SettingsStore& settings_;
  std::shared_ptr<const std::vector<GeoRing>> land_;
  bool landRead_ = false;
  int landRequest_ = 0;
  bool landPending_ = false;
  bool homeMoved_ = true;
  bool shownBefore_ = false;  // the scene is not yet centred on the home station as it is now
  std::shared_ptr<AzMapScene> scene_;
  std::shared_ptr<const LogPlaces> shownLog_;  // the QSOs whose dots the scene has
  int logRequest_ = 0;
  bool logPending_ = false;
  QString pendingLogPath_;  // the log being read, empty when only projected anew
  std::optional<std::int64_t> heldMoment_;  // the night shown instead of now
  // Last, so that it goes first: its end waits for a projection under way.
  QThreadPool landPool_;
};

}  // namespace kestrel
