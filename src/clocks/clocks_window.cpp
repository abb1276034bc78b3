/*
 * A fixed-layout Qt window of clocks: a home clock, a GMT clock and kPlaceClocks place clocks,
 * each place's time worked out from its name box's text and its daylight-saving switch.
 * HomeClockDisplay's timer calls onGetTime, which runs HomeClockTime; once per UTC minute, unless
 * names are being edited, that sets the GMT caption and recomputes every place time. Editing a
 * name or a switch, or clicking the Military box, disables OK and enables Reset. Reset recomputes,
 * writes the names and ClockFlagLine to the user's clocks file and re-enables OK. OK copies the
 * switches into ClockFlagLine and is the only way the window closes.
 */
#include "clocks/clocks_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "clocks/clock_text.h"
#include "core/text_file.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"

namespace kestrel {
namespace {

const QColor kEditColor(192, 176, 144);  // 9482432
const QColor kBlue(0, 0, 255), kYellow(255, 255, 0), kRed(255, 0, 0);

// Writing always goes to the user's folder, while reading goes through UserFileToRead, which may
// pick another place.
std::string ClocksPath() { return JoinPath(services().files.user, kClocksFile); }

}  // namespace

// ---- The home clock display ----

HomeClockDisplay::HomeClockDisplay(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  timer_ = new TTimer(450, this);
  // Each tick recomputes the text, and through onGetTime the same tick drives ClocksWindow's
  // minute updates.
  connect(timer_, &TTimer::timeout, this, [this] { refresh(); });
}

void HomeClockDisplay::refresh() {
  // Without onGetTime the display shows the system's local time.
  QTime t = onGetTime ? onGetTime() : QTime::currentTime();
  // "HH:mm" gives 09:05, and "h:mm AP" gives 9:05 AM.
  text_ = twentyFour_ ? t.toString(QStringLiteral("HH:mm")) : t.toString(QStringLiteral("h:mm AP"));
  update();
}

void HomeClockDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBlue);
  p.setPen(kYellow);
  QFont f = LayoutFont("Arial", 16, true);
  p.setFont(f);
  p.drawText(rect(), Qt::AlignCenter, text_);
}

// ---- The window ----

ClocksWindow::ClocksWindow(QWidget* parent)
    : TForm(QStringLiteral("Clocks"), QStringLiteral("Clocks"), QSize(414, 348), colors::Sand, parent) {
  // No system menu, no minimise box, no close box: OK is the only way out.
  setTitleButtons(TitleButtons::None);
  // Name and title boxes are frameless, take focus only from a click, carry a validator and use
  // the edit colour.
  auto edit = [this](const QString& name, const QRect& r) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setFrame(false);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setValidator(new Latin1Validator(e));
    setEditColor(e, false);
    return e;
  };
  // Time panels are blue, with a lowered inner bevel and yellow bold text.
  auto timePanel = [this](const QString& name, const QRect& r) {
    auto* p = new TPanel(name, this);
    p->setGeometry(r);
    p->setColor(kBlue);
    p->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);
    QPalette pal = p->palette();
    pal.setColor(QPalette::WindowText, kYellow);
    p->setPalette(pal);
    p->setFont(LayoutFont("MS Sans Serif", 13, true));
    return p;
  };
  HomeClockTitle = edit(QStringLiteral("HomeClockTitle"), QRect(53, 1, 96, 15));
  HomeClockTitle->setText(QStringLiteral("       Home Time"));
  HomeClock = new HomeClockDisplay(QStringLiteral("HomeClock"), this);
  HomeClock->setGeometry(52, 17, 98, 22);
  GmtClockTitle = edit(QStringLiteral("GmtClockTitle"), QRect(261, 1, 96, 15));
  GmtClockTitle->setText(QStringLiteral("            GMT"));
  GmtClock = timePanel(QStringLiteral("GmtClock"), QRect(260, 17, 98, 22));
  for (int i = 1; i <= kPlaceClocks; ++i) {
    // Four clocks to a row: clock 6 has col 1 and row 1, so its time panel sits at (106, 92) and
    // its name box at (107, 115).
    const int col = (i - 1) % 4, row = (i - 1) / 4;
    PlaceTimes[i - 1] = timePanel(QStringLiteral("PlaceTime%1").arg(i), QRect(2 + 104 * col, 44 + 48 * row, 98, 22));
    PlaceNames[i - 1] = edit(QStringLiteral("PlaceName%1").arg(i), QRect(3 + 104 * col, 67 + 48 * row, 96, 15));
    // The filter lets eventFilter see presses and right clicks on each time panel.
    PlaceTimes[i - 1]->installEventFilter(this);
  }
  MilitaryBox = new QCheckBox(QStringLiteral("Military"), this);
  MilitaryBox->setGeometry(4, 328, 60, 16);
  SetTextColor(MilitaryBox, colors::Navy);
  OkButton = new TSpeedButton(QStringLiteral("OkButton"), this);
  OkButton->setGeometry(128, 323, 76, 24);
  OkButton->setText(QStringLiteral("OK"));
  ResetButton = new TSpeedButton(QStringLiteral("ResetButton"), this);
  ResetButton->setGeometry(209, 323, 76, 24);
  ResetButton->setText(QStringLiteral("Reset"));
  // Reset stays off until something is edited.
  ResetButton->setEnabled(false);
  HelpLabel = new TLabel(QStringLiteral("HelpLabel"), this);
  HelpLabel->setGeometry(390, 0, 21, 12);
  HelpLabel->setText(QStringLiteral("Help"));
  HelpLabel->setAutoFillBackground(true);
  HelpLabel->setFont(LayoutFont("Arial", 9));
  {
    QPalette p = HelpLabel->palette();
    p.setColor(QPalette::Window, colors::Navy);
    p.setColor(QPalette::WindowText, kYellow);
    HelpLabel->setPalette(p);
  }
  HelpPanel = new TPanel(QStringLiteral("HelpPanel"), this);
  HelpPanel->setGeometry(57, 114, 300, 133);
  HelpPanel->setColor(kEditColor);
  auto* help = new QLabel(HelpPanel);
  // As wide as the panel allows (less a sliver of its colour), so that the longest line
  // keeps its last character.
  help->setGeometry(2, 3, 296, 127);
  help->setAutoFillBackground(true);
  {
    QPalette p = help->palette();
    p.setColor(QPalette::Window, colors::Sand);
    p.setColor(QPalette::WindowText, colors::Navy);
    help->setPalette(p);
  }
  help->setText(QStringLiteral(
      "Enter place name followed by GMToffset in brackets in the\n"
      "individual place boxes, click Reset,  and times will then be\n"
      "displayed.\n"
      " \n"
      "Example:   Bayside   [-6]\n"
      "Example:   India   [5.5]\n"
      "The offsets can be hidden outside of the box view if desired.\n"
      " \n"
      "Right click on time to change to and from DST (hh:mmAM*)."));
  // Each line whole on every desktop: where the font in use draws the longest line wider than
  // the label, a smaller size of it.
  {
    QFont f = help->font();
    int pixels = QFontInfo(f).pixelSize();
    auto widest = [&](const QFont& font) {
      int w = 0;
      for (const QString& line : help->text().split('\n')) w = std::max(w, QFontMetrics(font).horizontalAdvance(line));
      return w;
    };
    while (widest(f) > help->contentsRect().width() && pixels > 8) f.setPixelSize(--pixels);
    help->setFont(f);
  }
  HelpPanel->hide();
  TimeMenu = new QMenu(this);
  StdTimeAction = TimeMenu->addAction(QStringLiteral("Std Time"));
  DsTimeAction = TimeMenu->addAction(QStringLiteral("DS Time"));
  StdTimeAction->setCheckable(true);
  DsTimeAction->setCheckable(true);

  // t stays an invalid QTime when the guarded call does not finish, and the clock then falls back
  // to the local time.
  HomeClock->onGetTime = [this] {
    QTime t;
    guard([&] { t = HomeClockTime(); });
    return t.isValid() ? t : services().clock->localNow().time();
  };
  // Every change of a name box marks the window as editing; loading and Reset set the text under
  // QSignalBlocker, so they do not count as edits.
  for (QLineEdit* e : PlaceNames)
    connect(e, &QLineEdit::textChanged, this, [this] { guard([this] { PlaceNameChange(); }); });
  connect(MilitaryBox, &QCheckBox::clicked, this, [this] { guard([this] { MilitaryBoxClick(); }); });
  connect(OkButton, &QToolButton::clicked, this, [this] { guard([this] { OkButtonClick(); }); });
  connect(ResetButton, &QToolButton::clicked, this, [this] { guard([this] { ResetButtonClick(); }); });
  connect(StdTimeAction, &QAction::triggered, this, [this] { guard([this] { SetDaylightSaving(false); }); });
  connect(DsTimeAction, &QAction::triggered, this, [this] { guard([this] { SetDaylightSaving(true); }); });
  // The help panel shows only while the mouse is over the Help label, and raise keeps it above the
  // panels it covers.
  connect(HelpLabel, &TLabel::mouseEntered, HelpPanel, [this] { HelpPanel->show(); HelpPanel->raise(); });
  connect(HelpLabel, &TLabel::mouseLeft, HelpPanel, &QWidget::hide);

  // This is set before FormCreate, which reads the switches from it when no file replaces it.
  ClockFlagLine = kClockFlagLineStart;
  guard([this] { FormCreate(); });
}

void ClocksWindow::setEditColor(QLineEdit* e, bool red) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, red ? kRed : kEditColor);
  p.setColor(QPalette::Text, colors::Navy);
  e->setPalette(p);
}

void ClocksWindow::FormCreate() {
  // The switches come from the file. Without one (a first run) they are all off, in the flag
  // line too (its start value holds clock 18's switch on), so that the first file written
  // keeps them off.
  const bool read = InitializeParameters(ClockParameters::ProgramStart);
  for (int i = 0; i < kPlaceClocks; ++i) {
    if (!read) SetSwitch(ClockFlagLine, i + 1, false);
    DaylightSaving[i] = SwitchOn(ClockFlagLine, i + 1) ? 1 : 0;
  }
  UpdateClocks();
}

bool ClocksWindow::InitializeParameters(ClockParameters mode) {
  if (mode == ClockParameters::ProgramStart) {
    // No file yet is the normal first run: the start values stand.
    const std::string path = UserFileToRead(services().files, kClocksFile);
    // Returns false when no file exists, so FormCreate clears the start value's switches.
    if (!FileExists(path)) return false;
    const std::vector<std::string> lines = LoadLines(path);
    ClocksFileContent c = ReadClocksFile(lines);
    ClockFlagLine = c.flagLine;
    for (int i = 0; i < kPlaceClocks; ++i) {
      // Loading the names must not count as an edit, so textChanged is blocked while they are set.
      QSignalBlocker block(PlaceNames[i]);
      PlaceNames[i]->setText(L1(c.names[i]));
    }
    return !lines.empty();  // an empty file has no switches of its own
  } else {
    ClocksFileContent c;
    c.flagLine = ClockFlagLine;
    for (int i = 0; i < kPlaceClocks; ++i) c.names[i] = L1(PlaceNames[i]->text());
    // Update mode writes the names and the current flag line; an exception while saving reaches
    // ResetButtonClick's catch.
    SaveLines(ClocksPath(), ClocksFileLines(c));
  }
  return true;
}

void ClocksWindow::UpdateClocks() {
  for (int i = 0; i < kPlaceClocks; ++i) ShowPlaceTime(i);
}

// The time and its state come from the free kestrel::ShowPlaceTime. This member only applies the
// result: the caption, the red box for an offset out of range, or the warning for a rejected
// fraction.
void ClocksWindow::ShowPlaceTime(int i) {
  const QTime utc = services().clock->utcNow().time();
  const bool military = MilitaryBox->isChecked();
  const std::string text = L1(PlaceNames[i]->text());
  PlaceTime t = kestrel::ShowPlaceTime(text, DaylightSaving[i] == 1, military, utc.hour(), utc.minute());
  switch (t.kind) {
    case PlaceTime::Empty:
      // An empty name clears the caption and leaves the box's colour as it was.
      PlaceTimes[i]->setCaption("");
      return;
    case PlaceTime::OutOfRange:
      setEditColor(PlaceNames[i], true);
      PlaceTimes[i]->setCaption(t.caption);
      return;
    case PlaceTime::FractionRejected:
      // The offset itself is in range: the box is no longer red, whatever the fraction.
      setEditColor(PlaceNames[i], false);
      // ResetButtonClick reads this flag to stop before saving.
      FractionError = true;
      // One warning box at a time: the ticks go on behind an open box.
      if (!warningOpen_) {
        warningOpen_ = true;
        CentredWarning(t.warning);
        warningOpen_ = false;
      }
      return;
    case PlaceTime::Shown:
      setEditColor(PlaceNames[i], false);
      PlaceTimes[i]->setCaption(t.caption);
      // The home clock follows the Military box only when some place time is shown.
      HomeClock->setTwentyFourHour(military);
      return;
  }
}

QTime ClocksWindow::HomeClockTime() {
  const QTime local = services().clock->localNow().time();
  // While names are edited the place clocks are frozen and only the home time moves.
  if (ClocksEditing) return local;
  const QTime utc = services().clock->utcNow().time();
  // LastMinute limits the work to once per UTC minute; 99 matches no minute, so after Reset the
  // next tick updates at once.
  if (utc.minute() == LastMinute) return local;
  LastMinute = utc.minute();
  GmtClock->setCaption(GmtClockText(utc.hour(), utc.minute(), MilitaryBox->isChecked()));
  UpdateClocks();
  return local;
}

void ClocksWindow::PlaceNameChange() {
  // Ignored while ClocksActive is false; event clears it when the window is deactivated.
  if (!ClocksActive) return;
  ClocksEditing = true;
  OkButton->setEnabled(false);
  ResetButton->setEnabled(true);
}

// The new setting shows only after Reset, which recomputes the captions with it.
void ClocksWindow::MilitaryBoxClick() {
  OkButton->setEnabled(false);
  ResetButton->setEnabled(true);
  PlaceTimes[0]->setFocus();
}

void ClocksWindow::SetDaylightSaving(bool on) {
  for (int i = 0; i < kPlaceClocks; ++i)
    if (PlaceTimes[i]->objectName() == QString::fromLatin1(PopupPanelName.c_str())) DaylightSaving[i] = on ? 1 : 0;
  PlaceNameChange();
}

bool ClocksWindow::eventFilter(QObject* watched, QEvent* e) {
  for (int i = 0; i < kPlaceClocks; ++i) {
    if (watched != PlaceTimes[i]) continue;
    if (e->type() == QEvent::MouseButtonPress) {
      // Recorded on every press, so the menu's Std and DS checks show the switch of the panel
      // clicked last.
      PopupPanelName = L1(PlaceTimes[i]->objectName());
      DsTimeAction->setChecked(DaylightSaving[i] == 1);
      StdTimeAction->setChecked(DaylightSaving[i] != 1);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      // The menu opens on a right click, and only over a panel that shows a time.
      if (m->button() == Qt::RightButton && !PlaceTimes[i]->caption().empty())
        TimeMenu->popup(m->globalPosition().toPoint());
    }
  }
  // The event always goes on to TForm; the filter only observes it.
  return TForm::eventFilter(watched, e);
}

void ClocksWindow::ResetButtonClick() {
  FractionError = false;
  UpdateClocks();
  // A rejected fraction keeps the window in editing: nothing is saved and OK stays disabled.
  if (FractionError) return;
  // Each box's view goes back to its first character, so offsets pushed right stay hidden.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{HomeClockTitle, GmtClockTitle}) e->setCursorPosition(0);
  for (QLineEdit* e : PlaceNames) {
    QSignalBlocker block(e);
    // Setting the same text again with signals blocked, then putting the cursor at 0, brings the
    // view back to the start without marking an edit.
    e->setText(e->text());
    e->setCursorPosition(0);
  }
  try {
    InitializeParameters(ClockParameters::Update);
  } catch (const std::exception& ex) {
    // The file stays as it was; OK is enabled so that the window can still be left.
    services().messages->error(QString::fromLatin1(ex.what()));
    OkButton->setEnabled(true);
    return;
  }
  // Only after a successful save does the window leave editing and force the next tick's update.
  ClocksEditing = false;
  LastMinute = 99;
  OkButton->setEnabled(true);
  ResetButton->setEnabled(false);
}

void ClocksWindow::OkButtonClick() {
  // The switches are copied into ClockFlagLine here, not saved; the next Reset saves whatever
  // ClockFlagLine holds then.
  for (int i = 0; i < kPlaceClocks; ++i) SetSwitch(ClockFlagLine, i + 1, DaylightSaving[i] == 1);
  // closingByOk_ is true only during this close call, so closeEvent accepts this close and refuses
  // every other.
  closingByOk_ = true;
  close();
  closingByOk_ = false;
}

bool ClocksWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate) ClocksActive = false;
  return TForm::event(e);
}

void ClocksWindow::closeEvent(QCloseEvent* e) {
  // OK is the only way out of the window.
  if (!closingByOk_) {
    e->ignore();
    return;
  }
  TForm::closeEvent(e);
}

}  // namespace kestrel
