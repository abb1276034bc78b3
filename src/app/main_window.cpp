#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLineEdit>

#include "app/main_window_look.h"
#include "clocks/toolbar_clocks.h"
#include "compass/compass_geometry.h"
#include "core/text.h"
#include "core/text_file.h"
#include "dxcc/prefix_alias.h"
#include "geo/sunrise.h"
#include "home/prefs.h"
#include "places/place_list.h"
#include "places/state_table.h"
#include "platform/guard.h"
#include "platform/look.h"
#include "platform/services.h"
#include "target/heading_text.h"

namespace kestrel {

MainWindow::MainWindow(HomeStation& home, Target& target, CallBook& calls, RotatorLink& rotator,
                       QWidget* parent)
    : TForm(QStringLiteral("MainWindow"), QStringLiteral("Amateur Radio Kestrel"), QSize(462, 336),
            kMainColor, parent),
      home_(home),
      target_(target),
      calls_(calls),
      rotator_(rotator) {
  setWindowIcon(WindowIcon());
  SetTextColor(this, colors::Navy);
  buildLayout();
  home_.Subscribe([this](HomeStation::Change change) { showHome(change); });
  target_.Subscribe([this](Target::Change) { ShowTarget(); });
  connect(&rotator_, &RotatorLink::changed, this, [this] {
    rotatorNote_.clear();
    ShowRotator();
  });
  guard([this] { FormCreate(); });
  ShowRotator();
}

MainWindow::~MainWindow() = default;

// ---- Creation and activation ----

void MainWindow::FormCreate() {
  // Hints appear 100 ms after the pointer comes to rest (the application style says so).
  PlaceList = LoadLines(JoinPath(services().files.data, kPlaceFile));
  ResetCompassArrow();
  StatusOverlay->resize(459, StatusOverlay->height());
  ClockTimerTick();  // the tool bar clocks show the time at once, not at the next new minute
}

void MainWindow::FormActivate() {
  if (FirstActivationDone) return;
  FirstActivationDone = true;
  // Each step reports its own failure and the next one still runs.
  guard([this] { LoadPrefs(); });
  // Written at creation before the preferences were read: now in their form (military or not).
  ShowToolbarClocks();
  CountryFirstEntries = CountryFirstList(PlaceList);
}

void MainWindow::LoadPrefs() {
  const std::string path = UserFileToRead(services().files, kPrefsFile);
  // No file yet is the normal first run: the defaults stand, and closing creates the file.
  if (!FileExists(path)) return;
  HomeStation::PrefsApplied applied = home_.ApplyPrefs(LoadLines(path));
  // Everything wrong with the file goes into one report.
  std::string problems;
  for (const std::string& problem : applied.problems) problems += (problems.empty() ? "" : "\n") + problem;
  if (!applied.positionWarning.empty()) {
    if (problems.empty()) CentredWarning(PrintableText(applied.positionWarning));
    else problems += "\n" + applied.positionWarning;
  }
  if (!problems.empty()) services().messages->error(L1(PrintableText(problems)));
  if (home_.position()) ShowSunTimes();
}

void MainWindow::ShowSunTimes(bool sayMessages) {
  const QDate today = services().clock->localNow().date();
  sunDate_ = today;
  SunInputs in;
  in.year = today.year();
  in.month = today.month();
  in.day = today.day();
  in.place = home_.RequirePosition();
  in.gmtOffset = home_.gmtOffset();
  in.military = home_.militaryAtStart();
  const SunStartTexts texts = SunTimesAtStart(in);
  if (sayMessages)
    for (const std::string& m : texts.messages) services().messages->information(L1(m));
  SunriseLabel->setTextL1(texts.sunrise);
  SunsetLabel->setTextL1(texts.sunset);
}

void MainWindow::SavePrefs() {
  SaveLines(JoinPath(services().files.user, kPrefsFile), home_.PrefsFileLines());
}

void MainWindow::showHome(HomeStation::Change change) {
  using Change = HomeStation::Change;
  if (change == Change::All || change == Change::Position) {
    HomeLatText->setText(L1(home_.latText()));
    HomeLonText->setText(L1(home_.lonText()));
    HomeLatDegrees->setValue(home_.typedValues().latNorthDeg);
    HomeLonDegrees->setValue(WestFromEast(home_.typedValues().lonEastDeg));
  }
  // "Display Long Path" shows or hides the long-path label.
  if (change == Change::All || change == Change::LongPath) LongPathLabel->setVisible(home_.longPath());
  // Once shown, the sunrise and sunset follow a new home or GMT offset (without the start's
  // message boxes).
  if (sunDate_ && home_.position() && (change == Change::Position || change == Change::Zone)) ShowSunTimes(false);
}

// ---- Heading display ----

void MainWindow::ShowTarget() {
  const std::optional<TargetPlace>& place = target_.place();
  if (!place || (!target_.bearing() && !target_.faulted())) {
    ResetCompassArrow();
    setIdleTexts();
    return;
  }
  // An arithmetic fault leaves the display's previous heading and distance to be shown again.
  if (!target_.faulted()) Bearing = *target_.bearing();
  const HeadingTexts t = MakeHeadingTexts(Bearing.Azimuth, place->note);
  setStatusDegrees(t.status, t.overlay);
  HeadingLabel->setTextL1(t.heading);
  LongPathHeading = t.longPathHeading;
  LongPathLabel->setTextL1(t.longPath);
  SetCompassArrow(Bearing.Azimuth);
  Bearing.Azimuth = EvenArrowHeading(Bearing.Azimuth);
  // A state's centre is no place to measure to: its distance is not shown.
  if (place->source != TargetSource::StateButton) DistanceDisplay();
}

void MainWindow::ShowPlaceKey(const std::string& key) {
  if (key != kDxccKey) {
    ListNotByPrefix = true;
    SortButton->hide();
  }
  PlaceBox->clearAll();
  PlaceBox->setItemsL1(EntriesForKey(PlaceList, key));
}

void MainWindow::ShowGridCalcPending() {
  arrowWaits_ = true;
  target_.Clear();
  arrowWaits_ = false;
  PlaceBox->clearAll();
  PlaceBox->setTextL1("Grid/" + Marker('N') + Marker('S') + " Calculation");
}

void MainWindow::setStatusDegrees(const std::string& statusText, const std::string& overlayText) {
  StatusBar->setPanelText(0, statusText);
  StatusOverlay->setCaption(overlayText);
}

void MainWindow::DistanceDisplay() {
  // Without a target there is no distance to show.
  if (!target_.place()) {
    StatusBar->setPanelText(1, "");
    return;
  }
  StatusBar->setPanelText(1, FormatDistance(Bearing.Distance, home_.miles()));
}

void MainWindow::HeadingLabelDblClick() {
  if (StatusBar->panelText(0) == kDegreesIdle) return;
  if (!LongPathToggle) {
    if (LongPathHeading > 0) home_.SetLongPath(true);
    LongPathLabel->show();
    LongPathToggle = true;
  } else {
    LongPathToggle = false;
    LongPathLabel->hide();
    home_.SetLongPath(false);
  }
}

void MainWindow::setIdleTexts() {
  setStatusDegrees(kDegreesIdle, kDegreesIdle);
  StatusBar->setPanelText(1, "");
  HeadingLabel->setTextL1(kDegreesIdle);
  LongPathLabel->setTextL1("");
}

void MainWindow::ClearButtonClick() {
  target_.Clear();
  StatusBar->setPanelText(1, kDistanceIdle);
  PlaceBox->clearAll();
  PlaceBox->setTextL1(kPlaceBoxIdle);
  PlaceBox->addItemL1(kPlaceBoxPromptB);
  StatusOverlay->hide();
  StatusBar->setPanelWidth(0, DegreesPanelWidth());
  SortButton->hide();
  ChgButtonColors(0);
}

void MainWindow::ResetComboBox() {
  ChgButtonColors(0);
  PlaceBox->clearAll();
  PlaceBox->setTextL1(kPlaceBoxIdle);
  PlaceBox->addItemL1(kPlaceBoxPromptA);
  target_.Clear();
  StatusBar->setPanelText(1, kDistanceIdle);
  CompassPanel->repaint();  // the arrow at rest at once
}

void MainWindow::pointArrowAtMarkers() {
  TPieArrow& a = HeadingArrow->arrow();
  a.SetStartX(ArrowTailMarker->x());
  a.SetStartY(ArrowTailMarker->y());
  a.SetTargetX(ArrowTipMarker->x());
  a.SetTargetY(ArrowTipMarker->y());
}

void MainWindow::SetCompassArrow(long double heading) {
  const CompassEnds ends = CompassArrowEnds(heading);
  // Below 180 the tip is placed first, from 180 on the tail: the order of the marker moves.
  if (EvenArrowHeading(heading) <= 179) {
    ArrowTipMarker->move(ends.tip.x, ends.tip.y);
    ArrowTailMarker->move(ends.tail.x, ends.tail.y);
  } else {
    ArrowTailMarker->move(ends.tail.x, ends.tail.y);
    ArrowTipMarker->move(ends.tip.x, ends.tip.y);
  }
  pointArrowAtMarkers();
}

void MainWindow::ResetCompassArrow() {
  const CompassEnds ends = CompassRestEnds();
  ArrowTipMarker->move(ends.tip.x, ends.tip.y);
  ArrowTailMarker->move(ends.tail.x, ends.tail.y);
  if (!arrowWaits_) pointArrowAtMarkers();
}

// ---- State button bar ----

void MainWindow::ChgButtonColors(int index) {
  for (TSpeedButton* b : findChildren<TSpeedButton*>()) {
    if (b == CloseButton || b == ClearButton) continue;
    b->setFontColor(colors::Navy);
    b->setBold(false);
  }
  TSpeedButton* lit = nullptr;
  if (index >= 1 && index <= 50) lit = StateButtons[index - 1];
  if (index == 51) lit = DxccButton;
  if (index == 61) lit = GridButton;
  if (lit) {
    lit->setFontColor(colors::Maroon);
    lit->setBold(true);
  }
}

void MainWindow::openPlaceList() {
  PlaceBox->showPopup();
  PlaceBox->setFocus();
}

void MainWindow::StateButtonClick(int n) {
  const StateCentre& s = StateCentreTable.at(n - 1);
  target_.AimAt({StatePosition(s), StateNote(s), TargetSource::StateButton});
  ShowPlaceKey(StateKey(s));
  openPlaceList();
  ChgButtonColors(n);
  PlaceButtonUsed = true;
}

void MainWindow::DxccButtonClick() {
  ListNotByPrefix = false;
  SortButton->show();
  target_.Clear();
  ShowPlaceKey(kDxccKey);
  openPlaceList();
  ChgButtonColors(51);
  PlaceButtonUsed = true;
}

void MainWindow::GridButtonClick() {
  SortButton->hide();
  ResetComboBox();
  links_.grid->showModalWindow();
  ChgButtonColors(61);
}

// ---- Place box ----

void MainWindow::PlaceBoxDropDown() {
  PlaceBox->setTextL1("");
  StatusBar->setPanelText(1, "");
  PlaceListTimer->setInterval(100);
}

void MainWindow::PlaceListTimerTick() {
  if (PlaceBox->droppedDown()) return;
  PlaceListTimer->setInterval(0);
  PlaceBoxSeparator->setFocus();  // the box loses the focus: PlaceBoxExit takes the choice
}

void MainWindow::PlaceBoxKeyPress(QString& key) {
  // Keep the pointer off the list about to open, where it would change the highlighted entry.
  PointerService& pointer = *services().pointer;
  QPoint at = pointer.pos();
  QPoint boxTopLeft = PlaceBox->mapToGlobal(QPoint(0, 0));
  if (at.x() >= boxTopLeft.x() && at.y() <= boxTopLeft.y() + 365)
    pointer.setPos(PlaceBoxSeparator->mapToGlobal(QPoint(0, 100)));
  PlaceBox->showPopup();
  if (key.size() == 1 && key[0] >= QChar('a') && key[0] <= QChar('z')) key = key.toUpper();
}

void MainWindow::PlaceBoxChange() {
  if (ListNotByPrefix) return;
  if (auto canonical = FindCanonicalPrefix(PlaceBox->textL1())) PlaceBox->setTextL1(*canonical);
  PlaceBox->lineEdit()->end(false);  // typing goes on behind the last character
}

void MainWindow::placeBoxWarning(const std::string& text) {
  CentredWarning(text);
  PlaceBox->setFocus();
}

void MainWindow::PlaceBoxExit() {
  const std::string text = PlaceBox->textL1();
  if (text.empty() || !PlaceButtonUsed) return;
  if (text == kPlaceBoxPromptB) {
    // The entry first: changing the entry shown would put its text into the box.
    if (PlaceBox->count() > 0) PlaceBox->setItemText(0, L1(std::string(kPlaceBoxPromptB)));
    PlaceBox->setTextL1(kPlaceBoxIdle);
    return;
  }
  // The pair begins at the first "N°" (an entry's name may hold an "S°" or "W°" of its own).
  const size_t north = text.find(Marker('N'));
  const PairReading pair =
      ReadCoordPair((north == std::string::npos ? text : text.substr(north)).substr(0, 100));
  if (!pair.ok) {
    placeBoxWarning(pair.warning);
    return;
  }
  target_.AimAt({pair.value, "   " + text, TargetSource::PlaceBox});
  // The whole text selected, its beginning in view.
  PlaceBox->setFocus();
  PlaceBox->lineEdit()->end(false);
  PlaceBox->lineEdit()->home(true);
}

void MainWindow::CallBoxEnter() {
  const std::string call = UpperAscii(L1(CallBox->text().trimmed()));
  const CallResolver* resolver = calls_.Resolver();
  // What went wrong with the country file is said once, when it is first read.
  if (const std::string report = calls_.TakeReport(); !report.empty())
    services().messages->error(L1(PrintableText(report)));
  if (!resolver) return;
  const CallResult found = resolver->Resolve(call);
  if (!found.Found()) {
    CentredWarning(PrintableText(found.message));
    CallBox->setFocus();
    CallBox->selectAll();
    return;
  }
  target_.AimAt({found.position, CallNote(call, found), TargetSource::CallSign});
  const QDateTime utc = services().clock->utcNow();
  const std::string times = DxStationTimes(found, utc.date().year(), utc.date().month(), utc.date().day(),
                                           utc.time().hour(), utc.time().minute());
  CallBox->setToolTip(L1(call + ", " + std::string(found.entityName) + ": " + times));
  CallBox->setText(L1(call));
  CallBox->selectAll();  // the next call replaces it
}

void MainWindow::SortButtonClick() {
  if (SortButton->isChecked()) {
    PlaceBox->clearAll();
    PlaceBox->setItemsL1(CountryFirstEntries);
    ListNotByPrefix = true;
    PlaceBox->setTextL1("DXCC sorted by country.");
  } else {
    PlaceBox->setTextL1("");
    PlaceBox->clearAll();
    PlaceBox->setItemsL1(EntriesForKey(PlaceList, kDxccKey));
    ListNotByPrefix = false;
    PlaceBox->setTextL1("DXCC sorted by prefix.");
  }
  PlaceBox->setFocus();
}

// ---- Command buttons ----

void MainWindow::PreferencesButtonClick() {
  SortButton->hide();
  ResetComboBox();
  links_.home->showModalWindow();
}

void MainWindow::CloseButtonClick() {
  PlaceList.clear();
  // A clocks file that cannot be written is reported, and the program still closes.
  if (links_.writeClocksFile) guard([this] { links_.writeClocksFile(); });
  close();
}

void MainWindow::UsMapButtonClick() { links_.usMap->showModalWindow(); }
void MainWindow::WorldMapButtonClick() { links_.worldMap->showModalWindow(); }
void MainWindow::UsBandsButtonClick() { links_.usBands->showModalWindow(); }
void MainWindow::ClocksButtonClick() { links_.clocks->showModalWindow(); }
void MainWindow::AboutButtonClick() { links_.about->showModalWindow(); }
void MainWindow::RotatorButtonClick() { links_.rotator->showModalWindow(); }
void MainWindow::GreatCircleButtonClick() {
  if (links_.showGreatCircleMap) links_.showGreatCircleMap();
}

// ---- The rotator ----

void MainWindow::TurnButtonClick() {
  if (!rotator_.Enabled()) return RotatorButtonClick();
  if (rotator_.Turning()) return rotator_.Stop();
  const bool longPath = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  const std::optional<double> heading = target_.Heading(longPath);
  if (!heading) {
    rotatorNote_ = "no heading shown to turn to";
    ShowRotator();
    return;
  }
  rotator_.TurnTo(*heading);
}

int MainWindow::DegreesPanelWidth() const { return rotator_.Enabled() ? 240 : 390; }

void MainWindow::ShowRotator() {
  const bool on = rotator_.Enabled();
  const bool shown = StatusBar->panelCount() == 3;
  if (on != shown) {
    if (on)
      StatusBar->addPanel("", 0);  // the last panel reaches to the right edge
    else
      StatusBar->removeLastPanel();
    if (!StatusOverlay->isVisible()) StatusBar->setPanelWidth(0, DegreesPanelWidth());
  }
  if (on) {
    const QString text = L1(rotatorNote_.empty() ? rotator_.StatusText() : rotatorNote_);
    const int room = width() - DegreesPanelWidth() - StatusBar->panelWidth(1) - 8;
    // Cut to the panel with "..." (the panels hold Latin-1 text, which has no ellipsis sign).
    const QFontMetrics metrics = StatusBar->fontMetrics();
    QString shown = metrics.elidedText(text, Qt::ElideRight, room - metrics.horizontalAdvance(QStringLiteral("...")));
    if (shown != text) shown = shown.chopped(1) + QStringLiteral("...");
    StatusBar->setPanelText(2, L1(shown));
    StatusBar->setToolTip(text);
  } else {
    StatusBar->setToolTip(QString());
  }
  AntennaNeedle->setDirection(rotator_.Antenna());
  const bool turning = rotator_.Turning();
  TurnButton->setText(turning ? QStringLiteral("Stop") : QStringLiteral("Turn"));
  TurnButton->setFontColor(turning ? colors::Maroon : colors::Navy);
}

void MainWindow::HideButtonClick() {
  // Without a system tray the window could not be brought back: minimise it instead.
  if (QSystemTrayIcon::isSystemTrayAvailable())
    hide();
  else
    showMinimized();
}

void MainWindow::TrayIconClick() { BringForward(); }

void MainWindow::BringForward() {
  showNormal();
  raise();
  activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  guard([this] { SavePrefs(); });
  TForm::closeEvent(e);
  if (e->isAccepted()) {
    TrayIcon->hide();
    QApplication::quit();
  }
}

// ---- Timers and the status bar ----

void MainWindow::StateButtonBarMouseMove() { HoverFlag = true; }

void MainWindow::ClockTimerTick() {
  if (HoverFlag) {
    // Clears a hover highlight that a button kept after the pointer left it.
    for (TSpeedButton* b : findChildren<TSpeedButton*>()) {
      b->setEnabled(false);
      b->setEnabled(true);
    }
    HoverFlag = false;
  }
  QDateTime utc = services().clock->utcNow();
  int minute = utc.time().minute();
  if (minute == LastClockMinute) return;
  LastClockMinute = minute;
  StatusOverlay->hide();
  StatusBar->setPanelWidth(0, DegreesPanelWidth());
  ShowToolbarClocks();
  // A program left running: a new local day brings its sunrise and sunset.
  if (sunDate_ && *sunDate_ != services().clock->localNow().date() && home_.position()) ShowSunTimes(false);
}

void MainWindow::ShowToolbarClocks() {
  const QTime utc = services().clock->utcNow().time(), local = services().clock->localNow().time();
  const ToolbarClocks c =
      FormatToolbarClocks(local.hour(), local.minute(), utc.hour(), utc.minute(), home_.militaryAtStart());
  LocalClockLabel->setTextL1(c.local);
  UtcClockLabel->setTextL1(c.utc);
}

void MainWindow::StatusBarDblClick() {
  const std::string& text = StatusBar->panelText(0);
  int width = QFontMetrics(font()).horizontalAdvance(L1(text));
  if (text != kDegreesIdle && width > DegreesPanelWidth() - 8) {
    StatusBar->setPanelWidth(0, 500);
    StatusOverlay->show();
    StatusOverlay->raise();
  }
}

void MainWindow::StatusOverlayDblClick() {
  StatusOverlay->hide();
  StatusBar->setPanelWidth(0, DegreesPanelWidth());
}

}  // namespace kestrel
