/*
 * The resizable Great Circle Map window. It owns a scene centred on the home station, fills it
 * from the land file, the clock, the current target and an optional ADIF log, and passes it to an
 * AzMapView, with a bar of buttons and a pointer readout below. Land and log projections run on
 * landPool_. Each carries a request number, and its result comes back through a queued call and is
 * dropped if landRequest_ or logRequest_ has moved on. A change of home rebuilds the scene at once
 * only while the window is visible; otherwise homeMoved_ makes ShowWindow do it. The window's
 * place is read from the settings when it is first shown and written when it is hidden.
 */
#include "azmap/great_circle_map_window.h"

#include <QFileInfo>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

#include "adif/adif_tables.h"
#include "azmap/azmap_painter.h"
#include "azmap/azmap_readout.h"
#include "azmap/azmap_svg.h"
#include "azmap/azmap_view.h"
#include "azmap/map_window_place.h"
#include "core/text.h"
#include "core/text_file.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"

namespace kestrel {
namespace {

// The bottom strip for the buttons and readout; the map gets the rest of the height.
constexpr int kBarHeight = 30;
const QSize kFirstSize(620, 620 + kBarHeight);
// The window's place in kestrel.ini: the frame's top left corner and the window's size.
constexpr const char* kMapGroup = "GreatCircleMap";

// All four keys must be present, and each text must be a whole integer of magnitude at most
// 100000. For example, "12x", an empty value or a missing key gives none.
std::optional<ScreenRect> KeptPlace(const SettingsStore::Group& group) {
  int v[4];
  const char* keys[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    const auto found = group.find(keys[i]);
    if (found == group.end()) return std::nullopt;
    const std::string& text = found->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v[i]);
    if (ec != std::errc() || end != text.data() + text.size() || std::abs(v[i]) > 100000) return std::nullopt;
  }
  return ScreenRect{v[0], v[1], v[2], v[3]};
}

SettingsStore::Group PlaceGroup(const ScreenRect& r) {
  return {{"x", std::to_string(r.x)}, {"y", std::to_string(r.y)}, {"width", std::to_string(r.width)},
          {"height", std::to_string(r.height)}};
}

}  // namespace

GreatCircleMapWindow::GreatCircleMapWindow(HomeStation& home, Target& target, SettingsStore& settings,
                                           QWidget* parent)
    : TForm(QStringLiteral("GreatCircleMap"), QStringLiteral("Great Circle Map"), kFirstSize, colors::Sand, parent),
      home_(home),
      target_(target),
      settings_(settings) {
  // Unlike the other windows this one is resized by the user: the map scales with it.
  setMinimumSize(320, 320 + kBarHeight);
  // These undo a fixed size, so the user can resize and maximise the window.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setWindowFlags((windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint) | Qt::WindowMaximizeButtonHint);
  resize(kFirstSize);

  MapView = new AzMapView(this);
  MapView->setObjectName(QStringLiteral("MapView"));
  MapView->setEmptyText(QStringLiteral("The map is centred on the home station: set it in Preferences."));
  PointerLabel = new QLabel(this);
  PointerLabel->setObjectName(QStringLiteral("PointerLabel"));
  SetTextColor(PointerLabel, colors::Navy);
  PointerLabel->setToolTip(QStringLiteral("Heading and distance from home of the point under the pointer; "
                                          "a click shows its heading in the main window"));
  GreylineButton = new TSpeedButton(QStringLiteral("GreylineButton"), this);
  GreylineButton->setText(QStringLiteral("Grey line..."));
  GreylineButton->setHint(QStringLiteral("When home and the place shown are both in twilight, today and the coming days"));
  LogButton = new TSpeedButton(QStringLiteral("LogButton"), this);
  LogButton->setText(QStringLiteral("Show log..."));
  LogButton->setHint(QStringLiteral("Show the QSOs of an ADIF log (.adi or .adx) on the map, coloured by band"));
  FollowButton = new TSpeedButton(QStringLiteral("FollowButton"), this);
  FollowButton->setText(QStringLiteral("Follow..."));
  FollowButton->setHint(QStringLiteral("Follow the station WSJT-X, JTDX or a logger works, and turn the antenna to it"));
  SaveButton = new TSpeedButton(QStringLiteral("SaveButton"), this);
  SaveButton->setText(QStringLiteral("Save..."));
  SaveButton->setHint(QStringLiteral("Save the map as an SVG or PNG picture"));
  CloseButton = new TSpeedButton(QStringLiteral("CloseButton"), this);
  CloseButton->setText(QStringLiteral("Close"));
  MinuteTimer = new QTimer(this);
  MinuteTimer->setObjectName(QStringLiteral("MinuteTimer"));

  connect(MapView, &AzMapView::clicked, this, [this](double x, double y) { guard([&] { MapViewClick({x, y}); }); });
  connect(MapView, &AzMapView::pointerMoved, this,
          [this](double x, double y) { guard([&] { MapViewPointerMove({x, y}); }); });
  // Moving off the rim or out of the view empties the readout.
  connect(MapView, &AzMapView::pointerOff, this, [this] { PointerLabel->clear(); });
  connect(SaveButton, &QToolButton::clicked, this, [this] { guard([this] { SaveButtonClick(); }); });
  connect(GreylineButton, &QToolButton::clicked, this, [this] {
    guard([this] {
      // The callback may be empty, so it is checked before each call.
      if (showGreyline) showGreyline();
    });
  });
  connect(LogButton, &QToolButton::clicked, this, [this] { guard([this] { LogButtonClick(); }); });
  connect(FollowButton, &QToolButton::clicked, this, [this] {
    guard([this] {
      if (showFollow) showFollow();
    });
  });
  connect(CloseButton, &QToolButton::clicked, this, &QWidget::close);
  connect(MinuteTimer, &QTimer::timeout, this, [this] { guard([this] { ShowNight(); }); });
  home_.Subscribe([this](HomeStation::Change change) {
    // Only a change of position, or of everything, moves the map's centre.
    if (change != HomeStation::Change::All && change != HomeStation::Change::Position) return;
    // Projecting the land takes a tenth of a second: only for a map on the screen.
    homeMoved_ = true;
    if (isVisible()) centreOnHome();
  });
  // Any change of the target redraws its paths.
  target_.Subscribe([this](Target::Change) { ShowTarget(); });
}

GreatCircleMapWindow::~GreatCircleMapWindow() = default;

void GreatCircleMapWindow::hideEvent(QHideEvent* e) {
  RememberPlace();
  TForm::hideEvent(e);
}

void GreatCircleMapWindow::RememberPlace() {
  // Until the first showing, the geometry is the one from construction. Writing it would replace a
  // kept place with it.
  if (!shownBefore_) return;
  std::string why, note;
  const QPoint at = frameGeometry().topLeft();
  // `note` is not used here. A failure is only reported on stderr.
  if (!settings_.Write(kMapGroup, PlaceGroup({at.x(), at.y(), width(), height()}), why, note))
    std::fprintf(stderr, "kestrel: the Great Circle Map's place is not kept: %s\n", why.c_str());
}

void GreatCircleMapWindow::resizeEvent(QResizeEvent* e) {
  TForm::resizeEvent(e);
  const int w = width(), h = height();
  MapView->setGeometry(0, 0, w, h - kBarHeight);
  // The buttons at the right, the pointer's words in the rest of the bar.
  CloseButton->setGeometry(w - 52, h - kBarHeight + 5, 46, 20);
  SaveButton->setGeometry(w - 104, h - kBarHeight + 5, 50, 20);
  FollowButton->setGeometry(w - 162, h - kBarHeight + 5, 56, 20);
  LogButton->setGeometry(w - 228, h - kBarHeight + 5, 64, 20);
  GreylineButton->setGeometry(w - 296, h - kBarHeight + 5, 66, 20);
  PointerLabel->setGeometry(8, h - kBarHeight + 6, std::max(10, w - 306), 18);
}

void GreatCircleMapWindow::ShowWindow(const QRect& besides) {
  // Only the first showing chooses a place. The kept place is used if the screen still suits it;
  // otherwise the window goes beside `besides`, when that is given.
  if (!shownBefore_) {
    const QRect desk = services().pointer->primaryScreen();
    const ScreenRect deskRect{desk.x(), desk.y(), desk.width(), desk.height()};
    const std::optional<ScreenRect> kept = KeptPlace(settings_.Read(kMapGroup));
    if (kept && PlaceStillSuits(deskRect, *kept)) {
      resize(kept->width, kept->height);
      placeAt({kept->x, kept->y});
    } else if (besides.isValid()) {
      // The frame is not known before the first showing: allow for one as wide as the main window's.
      const ScreenPoint at = PlaceBeside(deskRect, {besides.x(), besides.y(), besides.width(), besides.height()},
                                         width() + 10, height() + 30);
      placeAt({at.x, at.y});
    }
  }
  shownBefore_ = true;
  // centreOnHome already calls ShowNight. A window coming back from hidden gets its night brought
  // up to date.
  if (homeMoved_)
    centreOnHome();
  else if (!isVisible())
    ShowNight();
  show();
  raise();
  activateWindow();
  // The night moves on at each whole minute, as the clocks do.
  const QDateTime now = services().clock->utcNow();
  // The first tick lands on the next whole minute. For example, at 45.3 seconds past, it waits
  // 14700 ms. In the last second of a minute it waits one second instead. ShowNight then sets the
  // interval to 60000.
  MinuteTimer->start(std::max(1000, 60000 - now.time().second() * 1000 - now.time().msec()));
}

// Read at most once. A failure warns once and leaves an empty list. land_ is shared, so a
// projection task keeps the rings alive.
const std::vector<GeoRing>& GreatCircleMapWindow::land() {
  if (!landRead_) {
    landRead_ = true;
    LandReading r = LoadLandFile(JoinPath(services().files.data, kLandFileName));
    if (!r.error.empty())
      services().messages->warning(L1("The land outlines of the Great Circle Map could not be read (" + r.error +
                                      "). The map is drawn without land."));
    land_ = std::make_shared<const std::vector<GeoRing>>(std::move(r.rings));
  }
  return *land_;
}

void GreatCircleMapWindow::centreOnHome() {
  homeMoved_ = false;
  // With no home position, scene_ stays empty and the view shows its empty text.
  scene_.reset();
  landPending_ = false;
  ++landRequest_;  // a projection under way is for a home that has moved on
  if (home_.position()) {
    scene_ = std::make_shared<AzMapScene>(*home_.position());
    ShowNight();
    ShowTarget();
    projectLand();
    // A log on the map, or one still being read, is put on the new map (read again for the
    // latter: what is under way was projected for the old home).
    if (logPending_ && !pendingLogPath_.isEmpty()) projectLog(pendingLogPath_);
    else if (shownLog_) projectLog();
  }
  showScene();
}

void GreatCircleMapWindow::LogButtonClick() {
  // The button toggles the log: a log shown or being read is hidden.
  if (shownLog_ || logPending_) {
    HideLog();
    return;
  }
  const QString path = services().fileNames->openName(this, QStringLiteral("Show a log on the Great Circle Map"),
                                                      QStringLiteral("ADIF log (*.adi *.adif *.adx *.ADI *.ADX);;"
                                                                     "All files (*)"));
  if (!path.isEmpty()) ShowLog(path);
}

void GreatCircleMapWindow::ShowLog(const QString& path) {
  if (!scene_) {
    services().messages->warning(QStringLiteral("The map is centred on the home station: set it in Preferences "
                                                "before showing a log."));
    return;
  }
  LogButton->setText(QStringLiteral("Hide log"));
  projectLog(path);
}

void GreatCircleMapWindow::HideLog() {
  // A projection already under way finds logRequest_ changed and is dropped.
  ++logRequest_;  // a log under way is not wanted any more
  logPending_ = false;
  shownLog_.reset();
  if (scene_) scene_->log.reset();
  LogButton->setText(QStringLiteral("Show log..."));
  showScene();
}

// A non-empty path reads that file in the task. An empty one projects the log already read,
// shownLog_, on the current map. The map is captured by value, so the task does not touch scene_.
void GreatCircleMapWindow::projectLog(const QString& path) {
  if (!scene_) return;
  const int request = ++logRequest_;
  logPending_ = true;
  pendingLogPath_ = path;
  landPool_.start([this, request, path, map = scene_->map, log = shownLog_] {
    std::shared_ptr<const LogPlaces> read = log;
    if (!path.isEmpty()) read = std::make_shared<const LogPlaces>(ReadLogPlaces(path.toStdString()));
    auto dots = std::make_shared<const AzMapLog>(ProjectLog(map, *read));
    QMetaObject::invokeMethod(
        this, [this, request, path, read, dots] { logProjected(request, path, read, dots); }, Qt::QueuedConnection);
  });
}

void GreatCircleMapWindow::logProjected(int request, const QString& path, std::shared_ptr<const LogPlaces> log,
                                        std::shared_ptr<const AzMapLog> dots) {
  // The request number is checked before logPending_ is cleared, so a stale result leaves the
  // state of a newer request alone.
  if (request != logRequest_ || !scene_) return;  // hidden, another log, or a home that has moved on
  logPending_ = false;
  if (!log->error.empty()) {
    HideLog();
    services().messages->warning(QStringLiteral("The log \"%1\" could not be read: %2. The map shows no log.")
                                     .arg(path, QString::fromStdString(log->error)));
    return;
  }
  shownLog_ = std::move(log);
  scene_->log = std::move(dots);
  showScene();
  // Only a freshly read file (a non-empty path) warns about its problems. A re-projection after a
  // change of home stays silent.
  if (!path.isEmpty() && shownLog_->problemCount > 0)
    services().messages->warning(
        QStringLiteral("The log \"%1\" has faults (the first: %2). Every QSO that could be read is on the map: %3.")
            .arg(path, QString::fromStdString(shownLog_->problems.empty() ? std::string() : shownLog_->problems.front()),
                 QString::fromStdString(LogPlacesSummary(*shownLog_))));
}

const LoggedQso* GreatCircleMapWindow::qsoAt(MapPoint m) const {
  if (!scene_ || !scene_->log || !shownLog_ || MapView->side() <= 0) return nullptr;
  // Five pixels in map units. At a side of 1000 the rim radius is 490, so this is about 0.0102.
  const double within = 5.0 / RimRadius(MapView->side());  // five pixels
  const std::optional<size_t> i = NearestLogDot(*scene_->log, m, within);
  // The index is checked against the QSO list before it is used.
  return i && *i < shownLog_->qsos.size() ? &shownLog_->qsos[*i] : nullptr;
}

void GreatCircleMapWindow::projectLand() {
  const int request = ++landRequest_;
  // land() may read the file here, on the first call. With no land, there is nothing to wait for.
  if (land().empty()) {
    landPending_ = false;
    return;
  }
  landPending_ = true;
  // The task gets a copy of the map and a shared pointer to the rings, so it works without scene_.
  landPool_.start([this, request, map = scene_->map, rings = land_] {
    MapShape shape = map.ProjectRings(*rings, kMapTolerance);
    QMetaObject::invokeMethod(
        this, [this, request, shape = std::move(shape)]() mutable { landProjected(request, std::move(shape)); },
        Qt::QueuedConnection);
  });
}

void GreatCircleMapWindow::landProjected(int request, MapShape land) {
  // A newer request, a synchronous projection in SaveMap, or a scene gone all make this result
  // stale.
  if (request != landRequest_ || !scene_) return;  // a home that has moved on since
  scene_->land = std::move(land);
  landPending_ = false;
  showScene();
}

// setScene drops the view's cached picture, so every scene change is drawn again. The readout is
// cleared because its words may no longer hold.
void GreatCircleMapWindow::showScene() {
  MapView->setScene(scene_);
  PointerLabel->clear();
}

void GreatCircleMapWindow::ShowNight() {
  // After the first aligned tick, this makes the timer tick every minute.
  MinuteTimer->setInterval(60000);
  if (!scene_) return;
  // A held moment keeps the night fixed there instead of following the clock.
  SetSceneNight(*scene_, heldMoment_ ? *heldMoment_ : services().clock->utcNow().toSecsSinceEpoch());
  showScene();
}

void GreatCircleMapWindow::ShowNightAt(std::optional<std::int64_t> moment) {
  heldMoment_ = moment;
  ShowNight();
}

void GreatCircleMapWindow::ShowTarget() {
  if (!scene_) return;
  if (target_.place())
    scene_->target = target_.place()->position;
  else
    scene_->target.reset();
  showScene();
}

void GreatCircleMapWindow::MapViewPointerMove(MapPoint m) {
  if (!scene_) return;
  // A QSO's dot under the pointer takes precedence over the plain point. Its readout uses the
  // QSO's own projected place, not the pointer's.
  if (const LoggedQso* q = qsoAt(m)) {
    // A QSO of the log: its call, date and band, then its own place's heading and distance.
    const std::string band = q->band >= 0 ? std::string("  ") + kAdifBands[q->band].name : std::string();
    PointerLabel->setText(QString::fromStdString(q->call + "  " + q->date + band + "  ") +
                          L1(MapPointText(scene_->map, scene_->map.Project(q->place), home_.miles())));
    return;
  }
  PointerLabel->setText(L1(MapPointText(scene_->map, m, home_.miles())));
}

void GreatCircleMapWindow::MapViewClick(MapPoint m) {
  if (!scene_) return;
  if (const LoggedQso* q = qsoAt(m)) {
    // Aims at the QSO's own place, the call and date in the status bar.
    const QByteArray note = QString::fromStdString("   " + q->call + " " + q->date).toLatin1();
    target_.AimAt({q->place, note.toStdString(), TargetSource::MapClick});
    return;
  }
  if (std::optional<TargetPlace> place = MapPointPlace(scene_->map, m)) target_.AimAt(*place);
}

// At least 1000 pixels, larger when the view is larger.
int GreatCircleMapWindow::SaveSize() const { return std::max(1000, MapView->side()); }

void GreatCircleMapWindow::SaveButtonClick() {
  if (!scene_) {
    services().messages->warning(QStringLiteral("There is no map to save: set the home station in Preferences."));
    return;
  }
  const QString path = services().fileNames->saveName(this, QStringLiteral("Save the Great Circle Map"),
                                                      QStringLiteral("great-circle-map.svg"),
                                                      QStringLiteral("SVG picture (*.svg);;PNG picture (*.png)"));
  if (!path.isEmpty()) SaveMap(path, SaveSize());
}

void GreatCircleMapWindow::SaveMap(const QString& path, int size) {
  if (!scene_) return;
  // Projecting here on the calling thread and bumping landRequest_ makes the background result be
  // dropped when it arrives.
  if (landPending_) {
    // Saved before the land came: projected here, once.
    SetSceneLand(*scene_, land());
    ++landRequest_;
    landPending_ = false;
    showScene();
  }
  const AzMapPicture picture = DrawAzMap(*scene_, size);
  const std::string file = path.toStdString();
  // Any suffix other than svg, in any case, is saved as PNG.
  if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
    try {
      const QString title = L1("Great-circle map centred on " + home_.latText() + " " + home_.lonText());
      SaveText(file, AzMapSvg(picture, title.toStdString()));
    } catch (const FileError& e) {
      services().messages->warning(QString::fromLocal8Bit(e.what()));
    }
    return;
  }
  if (!AzMapImage(picture).save(path, "PNG"))
    services().messages->warning(QStringLiteral("Cannot write file \"%1\". The map was not saved.").arg(path));
}

}  // namespace kestrel
