#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLineEdit>

#include "clocks/toolbar_clocks.h"
#include "target/heading_text.h"
#include "app/main_window_look.h"
#include "places/place_list.h"
#include "places/state_table.h"
#include "compass/compass_geometry.h"
#include "core/text.h"
#include "core/text_file.h"
#include "dxcc/prefix_alias.h"
#include "geo/sunrise.h"
#include "home/prefs.h"
#include "platform/guard.h"
#include "platform/look.h"
#include "platform/services.h"

namespace kestrel {

TKestrel1::TKestrel1(HomeStation& home, CallBook& calls, RotatorLink& rotator, QWidget* parent)
    : TForm(QStringLiteral("Kestrel1"), QStringLiteral("Amateur Radio Kestrel"), QSize(462, 336),
            kMainColor, parent),
      home_(home),
      calls_(calls),
      rotator_(rotator) {
  setWindowIcon(WindowIcon());
  SetTextColor(this, colors::Navy);
  buildLayout();
  home_.Subscribe([this](HomeStation::Change change) { showHome(change); });
  connect(&rotator_, &RotatorLink::changed, this, [this] {
    rotatorNote_.clear();
    ShowRotator();
  });
  guard([this] { FormCreate(); });
  ShowRotator();
}

TKestrel1::~TKestrel1() = default;

// ---- Creation and activation ----

void TKestrel1::FormCreate() {
  // Hints appear 100 ms after the pointer comes to rest (the application style says so).
  PlaceList = LoadLines(JoinPath(services().files.data, kPlaceFile));
  ResetCompassArrow();
  Panel8->resize(459, Panel8->height());
  Timer2Timer();  // the tool bar clocks show the time at once, not at the next new minute
}

void TKestrel1::FormActivate() {
  if (FirstActivationDone) return;
  FirstActivationDone = true;
  // Each step reports its own failure and the next one still runs.
  guard([this] { LoadPrefs(); });
  ListBox1 = CountryFirstList(PlaceList);
}

void TKestrel1::LoadPrefs() {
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
  if (applied.positionSet) ShowSunTimes();
}

void TKestrel1::ShowSunTimes() {
  QDate today = services().clock->localNow().date();
  SunInputs in;
  in.year = today.year();
  in.month = today.month();
  in.day = today.day();
  in.latitude = static_cast<double>(home_.lat());
  in.longitudeEast = -static_cast<double>(home_.lonWest());
  in.gmtOffset = home_.gmtOffset();
  in.military = home_.militaryAtStart();
  const SunStartTexts texts = SunTimesAtStart(in);
  for (const std::string& m : texts.messages) services().messages->information(L1(m));
  Label5->setTextL1(texts.sunrise);
  Label7->setTextL1(texts.sunset);
}

void TKestrel1::SavePrefs() {
  SaveLines(JoinPath(services().files.user, kPrefsFile), home_.PrefsFileLines());
}

void TKestrel1::showHome(HomeStation::Change change) {
  using Change = HomeStation::Change;
  if (change == Change::All || change == Change::Position) {
    Edit1->setText(L1(home_.latText()));
    Edit2->setText(L1(home_.lonText()));
    CurrencyEdit2->setValue(home_.lat());
    CurrencyEdit1->setValue(home_.lonWest());
  }
  // "Display Long Path" shows or hides the long-path label.
  if (change == Change::All || change == Change::LongPath) Label74->setVisible(home_.longPath());
}

// ---- Heading display ----

void TKestrel1::AimAt(const Aim& aim) {
  const LatLon home = home_.RequirePosition();
  BreakOutCity(aim.placeKey, aim.note, home.lat, home.lonWest, aim.lat, aim.lonWest);
  if (aim.showDistance) DistanceDisplay();
}

void TKestrel1::ShowGridCalcPending() {
  const CompassEnds rest = CompassRestEnds();
  Panel5->move(rest.tip.x, rest.tip.y);
  Panel3->move(rest.tail.x, rest.tail.y);
  StatusBar1->setPanelText(0, kDegreesIdle);
  StatusBar1->setPanelText(1, "");
  Label73->setTextL1(kDegreesIdle);
  Label74->setTextL1("");
  setShownAim(Aim{});
  ComboBox2->clearAll();
  ComboBox2->setTextL1("Grid/" + Marker('N') + Marker('S') + " Calculation");
}

void TKestrel1::setStatusDegrees(const std::string& statusText, const std::string& panel8Text) {
  StatusBar1->setPanelText(0, statusText);
  Panel8->setCaption(panel8Text);
}

void TKestrel1::BreakOutCity(const std::string& key, const std::string& note, long double homeLat,
                             long double homeLonWest, long double targetLat,
                             long double targetLonWest) {
  if (key != kDxccKey && key != kShowOnlyKey) {
    ListNotByPrefix = true;
    SpeedButton62->hide();
  }
  if (homeLat == 0 || homeLonWest == 0 || targetLat == 0 || targetLonWest == 0) {
    // Zero stands for no position: reset the display.
    ResetCompassArrow();
    setStatusDegrees(kDegreesIdle, kDegreesIdle);
    StatusBar1->setPanelText(1, "");
    Label73->setTextL1(kDegreesIdle);
    Label74->setTextL1("");
    DisplayResetByZero = true;
    setShownAim(Aim{});
  } else {
    CalculateBearing(homeLat, homeLonWest, targetLat, targetLonWest, Bearing);
    HeadingTexts t = MakeHeadingTexts(Bearing.Azimuth, note);
    setStatusDegrees(t.statusDegrees, t.panel8);
    Label73->setTextL1(t.label73);
    LongPathHeading = t.longPathHeading;
    Label74->setTextL1(t.label74);
    SetCompassArrow(Bearing.Azimuth);
    shownAzimuth_ = Bearing.Azimuth;
    Bearing.Azimuth = EvenArrowHeading(Bearing.Azimuth);
    DisplayResetByZero = false;
    setShownAim(Aim{note, targetLat, targetLonWest, key, true});
  }
  if (key == kShowOnlyKey) return;
  ComboBox2->clearAll();
  ComboBox2->setItemsL1(EntriesForKey(PlaceList, key));
}

void TKestrel1::DistanceDisplay() {
  // After a reset by a zero coordinate there is no distance to show.
  if (DisplayResetByZero) {
    StatusBar1->setPanelText(1, "");
    return;
  }
  StatusBar1->setPanelText(1, FormatDistance(Bearing.Distance, home_.miles()));
}

void TKestrel1::Label73DblClick() {
  if (StatusBar1->panelText(0) == kDegreesIdle) return;
  if (!LongPathToggle) {
    if (LongPathHeading > 0) home_.SetLongPath(true);
    Label74->show();
    LongPathToggle = true;
  } else {
    LongPathToggle = false;
    Label74->hide();
    home_.SetLongPath(false);
  }
}

void TKestrel1::setIdleTexts(const char* distanceText) {
  setShownAim(Aim{});
  setStatusDegrees(kDegreesIdle, kDegreesIdle);
  StatusBar1->setPanelText(1, distanceText);
  Label73->setTextL1(kDegreesIdle);
  Label74->setTextL1("");
}

void TKestrel1::SpeedButton60Click() {
  setIdleTexts(kDistanceIdle);
  ComboBox2->clearAll();
  ComboBox2->setTextL1(kPlaceBoxIdle);
  ComboBox2->addItemL1(kPlaceBoxPromptB);
  Panel8->hide();
  StatusBar1->setPanelWidth(0, DegreesPanelWidth());
  SpeedButton62->hide();
  ResetCompassArrow();
  ChgButtonColors(0);
}

void TKestrel1::ResetComboBox() {
  ChgButtonColors(0);
  ComboBox2->clearAll();
  ComboBox2->setTextL1(kPlaceBoxIdle);
  ComboBox2->addItemL1(kPlaceBoxPromptA);
  ResetCompassArrow();
  setIdleTexts(kDistanceIdle);
  Panel2->repaint();  // the arrow at rest at once
}

void TKestrel1::pointArrowAtMarkers() {
  TPieArrow& a = PieArrow1->arrow();
  a.SetStartX(Panel3->x());
  a.SetStartY(Panel3->y());
  a.SetTargetX(Panel5->x());
  a.SetTargetY(Panel5->y());
}

void TKestrel1::SetCompassArrow(long double heading) {
  const CompassEnds ends = CompassArrowEnds(heading);
  // Below 180 the tip is placed first, from 180 on the tail: the order of the marker moves.
  if (EvenArrowHeading(heading) <= 179) {
    Panel5->move(ends.tip.x, ends.tip.y);
    Panel3->move(ends.tail.x, ends.tail.y);
  } else {
    Panel3->move(ends.tail.x, ends.tail.y);
    Panel5->move(ends.tip.x, ends.tip.y);
  }
  pointArrowAtMarkers();
}

void TKestrel1::ResetCompassArrow() {
  const CompassEnds ends = CompassRestEnds();
  Panel5->move(ends.tip.x, ends.tip.y);
  Panel3->move(ends.tail.x, ends.tail.y);
  pointArrowAtMarkers();
}

// ---- State button bar ----

void TKestrel1::ChgButtonColors(int index) {
  for (TSpeedButton* b : findChildren<TSpeedButton*>()) {
    if (b == SpeedButton56 || b == SpeedButton60) continue;
    b->setFontColor(colors::Navy);
    b->setBold(false);
  }
  TSpeedButton* lit = nullptr;
  if (index >= 1 && index <= 50) lit = StateButtons[index - 1];
  if (index == 51) lit = SpeedButton51;
  if (index == 61) lit = SpeedButton61;
  if (lit) {
    lit->setFontColor(colors::Maroon);
    lit->setBold(true);
  }
}

void TKestrel1::openPlaceList() {
  ComboBox2->showPopup();
  ComboBox2->setFocus();
}

void TKestrel1::StateButtonClick(int n) {
  const StateCentre& s = StateCentreTable.at(n - 1);
  AimAt(Aim{StateNote(s), s.lat, s.lonWest, StateKey(s), false});
  openPlaceList();
  ChgButtonColors(n);
  PlaceButtonUsed = true;
}

void TKestrel1::SpeedButton51Click() {
  ListNotByPrefix = false;
  SpeedButton62->show();
  BreakOutCity(kDxccKey, "", 0, 0, 0, 0);
  openPlaceList();
  ChgButtonColors(51);
  PlaceButtonUsed = true;
}

void TKestrel1::SpeedButton61Click() {
  SpeedButton62->hide();
  ResetComboBox();
  links_.grid->showModalWindow();
  ChgButtonColors(61);
}

// ---- Place box ----

void TKestrel1::ComboBox2DropDown() {
  ComboBox2->setTextL1("");
  StatusBar1->setPanelText(1, "");
  Timer1->setInterval(100);
}

void TKestrel1::Timer1Timer() {
  if (ComboBox2->droppedDown()) return;
  Timer1->setInterval(0);
  Panel1->setFocus();  // the box loses the focus: ComboBox2Exit takes the choice
}

void TKestrel1::ComboBox2KeyPress(QString& key) {
  // Keep the pointer off the list about to open, where it would change the highlighted entry.
  PointerService& pointer = *services().pointer;
  QPoint at = pointer.pos();
  QPoint boxTopLeft = ComboBox2->mapToGlobal(QPoint(0, 0));
  if (at.x() >= boxTopLeft.x() && at.y() <= boxTopLeft.y() + 365)
    pointer.setPos(Panel1->mapToGlobal(QPoint(0, 100)));
  ComboBox2->showPopup();
  if (key.size() == 1 && key[0] >= QChar('a') && key[0] <= QChar('z')) key = key.toUpper();
}

void TKestrel1::ComboBox2Change() {
  if (ListNotByPrefix) return;
  if (auto canonical = FindCanonicalPrefix(ComboBox2->textL1())) ComboBox2->setTextL1(*canonical);
  ComboBox2->lineEdit()->end(false);  // typing goes on behind the last character
}

void TKestrel1::placeBoxWarning(const std::string& text) {
  CentredWarning(text);
  ComboBox2->setFocus();
}

void TKestrel1::ComboBox2Exit() {
  const std::string text = ComboBox2->textL1();
  if (text.empty() || !PlaceButtonUsed) return;
  if (text == kPlaceBoxPromptB) {
    // The entry first: changing the entry shown would put its text into the box.
    if (ComboBox2->count() > 0) ComboBox2->setItemText(0, L1(std::string(kPlaceBoxPromptB)));
    ComboBox2->setTextL1(kPlaceBoxIdle);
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
  AimAt(Aim{"   " + text, pair.value.lat, pair.value.lonWest, kShowOnlyKey, true});
  // The whole text selected, its beginning in view.
  ComboBox2->setFocus();
  ComboBox2->lineEdit()->end(false);
  ComboBox2->lineEdit()->home(true);
}

void TKestrel1::CallBoxEnter() {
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
  AimAt(Aim{CallNote(call, found), found.latNorth, found.lonWest, kShowOnlyKey, true});
  const QDateTime utc = services().clock->utcNow();
  const std::string times = DxStationTimes(found, utc.date().year(), utc.date().month(), utc.date().day(),
                                           utc.time().hour(), utc.time().minute());
  CallBox->setToolTip(L1(call + ", " + std::string(found.entityName) + ": " + times));
  CallBox->setText(L1(call));
  CallBox->selectAll();  // the next call replaces it
}

void TKestrel1::SpeedButton62Click() {
  if (SpeedButton62->isChecked()) {
    ComboBox2->clearAll();
    ComboBox2->setItemsL1(ListBox1);
    ListNotByPrefix = true;
    ComboBox2->setTextL1("DXCC sorted by country.");
  } else {
    ComboBox2->setTextL1("");
    ComboBox2->clearAll();
    ComboBox2->setItemsL1(EntriesForKey(PlaceList, kDxccKey));
    ListNotByPrefix = false;
    ComboBox2->setTextL1("DXCC sorted by prefix.");
  }
  ComboBox2->setFocus();
}

// ---- Command buttons ----

void TKestrel1::SpeedButton55Click() {
  SpeedButton62->hide();
  ResetComboBox();
  links_.home->showModalWindow();
}

void TKestrel1::SpeedButton56Click() {
  PlaceList.clear();
  // A clocks file that cannot be written is reported, and the program still closes.
  if (links_.writeClocksFile) guard([this] { links_.writeClocksFile(); });
  close();
}

void TKestrel1::SpeedButton57Click() { links_.usMap->showModalWindow(); }
void TKestrel1::SpeedButton58Click() { links_.worldMap->showModalWindow(); }
void TKestrel1::SpeedButton59Click() { links_.usBands->showModalWindow(); }
void TKestrel1::SpeedButton63Click() { links_.clocks->showModalWindow(); }
void TKestrel1::SpeedButton52Click() { links_.about->showModalWindow(); }
void TKestrel1::RotatorButtonClick() { links_.rotator->showModalWindow(); }
void TKestrel1::GreatCircleButtonClick() {
  if (links_.showGreatCircleMap) links_.showGreatCircleMap();
}

void TKestrel1::setShownAim(const Aim& aim) {
  shownAim_ = aim;
  if (links_.aimShown) links_.aimShown(aim);
}

// ---- The rotator ----

std::optional<double> TKestrel1::ShownHeading(bool longPath) const {
  if (shownAim_.lat == 0) return std::nullopt;
  return longPath ? LongPathOf(shownAzimuth_) : static_cast<double>(shownAzimuth_);
}

void TKestrel1::TurnButtonClick() {
  if (!rotator_.Enabled()) return RotatorButtonClick();
  if (rotator_.Turning()) return rotator_.Stop();
  const bool longPath = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  const std::optional<double> heading = ShownHeading(longPath);
  if (!heading) {
    rotatorNote_ = "no heading shown to turn to";
    ShowRotator();
    return;
  }
  rotator_.TurnTo(*heading);
}

int TKestrel1::DegreesPanelWidth() const { return rotator_.Enabled() ? 240 : 390; }

void TKestrel1::ShowRotator() {
  const bool on = rotator_.Enabled();
  const bool shown = StatusBar1->panelCount() == 3;
  if (on != shown) {
    if (on)
      StatusBar1->addPanel("", 0);  // the last panel reaches to the right edge
    else
      StatusBar1->removeLastPanel();
    if (!Panel8->isVisible()) StatusBar1->setPanelWidth(0, DegreesPanelWidth());
  }
  if (on) {
    const QString text = L1(rotatorNote_.empty() ? rotator_.StatusText() : rotatorNote_);
    const int room = width() - DegreesPanelWidth() - StatusBar1->panelWidth(1) - 8;
    StatusBar1->setPanelText(2, L1(StatusBar1->fontMetrics().elidedText(text, Qt::ElideRight, room)));
    StatusBar1->setToolTip(text);
  } else {
    StatusBar1->setToolTip(QString());
  }
  AntennaNeedle->setDirection(rotator_.Antenna());
  const bool turning = rotator_.Turning();
  TurnButton->setText(turning ? QStringLiteral("Stop") : QStringLiteral("Turn"));
  TurnButton->setFontColor(turning ? colors::Maroon : colors::Navy);
}

void TKestrel1::SpeedButton53Click() {
  // Without a system tray the window could not be brought back: minimise it instead.
  if (QSystemTrayIcon::isSystemTrayAvailable())
    hide();
  else
    showMinimized();
}

void TKestrel1::RxTrayIcon1Click() { BringForward(); }

void TKestrel1::BringForward() {
  showNormal();
  raise();
  activateWindow();
}

void TKestrel1::closeEvent(QCloseEvent* e) {
  guard([this] { SavePrefs(); });
  TForm::closeEvent(e);
  if (e->isAccepted()) {
    RxTrayIcon1->hide();
    QApplication::quit();
  }
}

// ---- Timers and the status bar ----

void TKestrel1::Panel4MouseMove() { HoverFlag = true; }

void TKestrel1::Timer2Timer() {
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
  Panel8->hide();
  StatusBar1->setPanelWidth(0, DegreesPanelWidth());
  QTime local = services().clock->localNow().time();
  ToolbarClocks c = FormatToolbarClocks(local.hour(), local.minute(), utc.time().hour(), minute,
                                        home_.militaryAtStart());
  Label6->setTextL1(c.local);
  Label3->setTextL1(c.utc);
}

void TKestrel1::StatusBar1DblClick() {
  const std::string& text = StatusBar1->panelText(0);
  int width = QFontMetrics(font()).horizontalAdvance(L1(text));
  if (text != kDegreesIdle && width > DegreesPanelWidth() - 8) {
    StatusBar1->setPanelWidth(0, 500);
    Panel8->show();
    Panel8->raise();
  }
}

void TKestrel1::Panel8DblClick() {
  Panel8->hide();
  StatusBar1->setPanelWidth(0, DegreesPanelWidth());
}

}  // namespace kestrel
