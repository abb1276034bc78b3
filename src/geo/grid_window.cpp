/*
 * Runs the Grid / Coordinate Calc dialog. The constructor stacks two pages in one spot, and the
 * mode radio buttons show or hide the coordinates page over the locator page. Calc, from the
 * button or from Enter in a box, checks the mode and reads either the latitude and longitude boxes
 * or the locator box. On bad input it shows a warning and leaves the window open. On good input it
 * passes a point, a display message and a source to the shared Target, then closes.
 */
#include "geo/grid_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/text.h"
#include "geo/coord_text.h"
#include "geo/hemisphere_box.h"
#include "geo/locator.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"

namespace kestrel {
namespace {

QLabel* NavyLabel(const QString& text, QWidget* parent, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  SetTextColor(l, colors::Navy);
  return l;
}

QLineEdit* Edit(const QString& name, QWidget* parent, const QRect& r) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(r);
  // The validator is created with the edit as its Qt parent, so it is deleted along with the box.
  e->setValidator(new Latin1Validator(e));
  return e;
}

}  // namespace

GridWindow::GridWindow(Target& target, QWidget* parent)
    : TForm(QStringLiteral("Grid"), QStringLiteral("Grid / Coordinate Calc"), QSize(211, 146),
            colors::Sand, parent),
      target_(target) {
  // Two pages on one place; the coordinates page covers the locator page while shown.
  LocatorPage = new QWidget(this);
  LocatorPage->setGeometry(0, 0, 211, 97);
  LocatorPrompt = NavyLabel(QStringLiteral("Enter GRID name:"), LocatorPage, 6, 4);
  LocatorFormLine1 = NavyLabel(QStringLiteral("Alpha Alpha Number Number or"), LocatorPage, 6, 20);
  LocatorFormLine2 = NavyLabel(QStringLiteral("Alpha Alpha Number Number Alpha Alpha"), LocatorPage, 6, 34);
  LocatorExample = NavyLabel(QStringLiteral("Ex:  EL29  or  EL29AB"), LocatorPage, 6, 48);
  LocatorBox = Edit(QStringLiteral("LocatorBox"), LocatorPage, QRect(6, 68, 199, 21));

  CoordinatesPage = new QWidget(this);
  CoordinatesPage->setGeometry(0, 0, 211, 97);
  // Without a filled background this page would be transparent, and the locator page's labels
  // would show through it.
  CoordinatesPage->setAutoFillBackground(true);
  CoordinatesPrompt = NavyLabel(QStringLiteral("Double click boxes to change degrees."), CoordinatesPage, 6, 4);
  CoordinatesExample = NavyLabel(QString::fromLatin1("(Ex:  N\xB0" "29.18    W\xB0" "94.47)"), CoordinatesPage, 6, 18);
  LatLabel = NavyLabel(QString::fromLatin1("N\xB0'/ S\xB0'"), CoordinatesPage, 6, 43);
  LatBox = Edit(QStringLiteral("LatBox"), CoordinatesPage, QRect(72, 39, 121, 21));
  // Each box starts with its hemisphere marker. Double clicking it flips between N and S, or
  // between W and E.
  LatBox->setText(L1(Marker('N')));
  LonLabel = NavyLabel(QString::fromLatin1("W\xB0'/ E\xB0'"), CoordinatesPage, 6, 69);
  LonBox = Edit(QStringLiteral("LonBox"), CoordinatesPage, QRect(72, 65, 121, 21));
  LonBox->setText(L1(Marker('W')));
  for (QLineEdit* e : {LatBox, LonBox}) e->setFocusPolicy(Qt::ClickFocus);  // not tab stops
  CoordinatesPage->hide();

  LocatorMode = new QRadioButton(QStringLiteral("GRID"), this);
  LocatorMode->setGeometry(14, 100, 60, 17);
  LocatorMode->setChecked(true);
  CoordinatesMode = new QRadioButton(QStringLiteral("Coordinates"), this);
  CoordinatesMode->setGeometry(100, 100, 100, 17);
  for (QRadioButton* r : {LocatorMode, CoordinatesMode}) SetTextColor(r, colors::Navy);
  auto button = [this](const QString& name, const QString& caption, int x) {
    auto* panel = new TPanel(name + "Panel", this);
    panel->setGeometry(x, 121, 80, 21);
    panel->setColor(colors::Tan);
    auto* b = new TSpeedButton(name, panel);
    b->setGeometry(0, 0, 80, 21);
    b->setText(caption);
    return b;
  };
  CalcButton = button(QStringLiteral("CalcButton"), QStringLiteral("Calc"), 18);
  CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), 113);

  connect(CalcButton, &QToolButton::clicked, this, [this] { guard([this] { CalcButtonClick(); }); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { close(); });
  connect(LocatorMode, &QRadioButton::clicked, this, [this] { LocatorModeClick(); });
  connect(CoordinatesMode, &QRadioButton::clicked, this, [this] { CoordinatesModeClick(); });
  // The filter lets eventFilter see key presses in these three boxes before the boxes handle them.
  for (QLineEdit* e : {LocatorBox, LatBox, LonBox}) e->installEventFilter(this);
  BindHemisphereToggle(LatBox, 'N', 'S');
  BindHemisphereToggle(LonBox, 'W', 'E');
}

bool GridWindow::eventFilter(QObject* watched, QEvent* e) {
  // Enter in any of the three boxes is Calc; the key itself goes no further.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      guard([this] { CalcButtonClick(); });
      // Returning true consumes the key, so the box never receives Enter.
      return true;
    }
  }
  return TForm::eventFilter(watched, e);
}

// The locator page is never hidden, so hiding the page above it is enough to bring it back.
void GridWindow::LocatorModeClick() { CoordinatesPage->hide(); }

void GridWindow::CoordinatesModeClick() {
  CoordinatesPage->show();
  CoordinatesPage->raise();
}

void GridWindow::FormActivate() {
  LocatorBox->selectAll();
  // clearAimDisplay may be left unset. Calling an empty std::function throws
  // std::bad_function_call, so it is checked first.
  if (clearAimDisplay) clearAimDisplay();
}

void GridWindow::CalcButtonClick() {
  // The locator path is taken whenever the Coordinates mode is not checked.
  if (CoordinatesMode->isChecked())
    CalcCoordinates();
  else
    CalcLocator();
}

void GridWindow::CalcCoordinates() {
  // Joins the two boxes with a backslash into one pair text, for example "N°29.18" and "W°94.47"
  // become "N°29.18\W°94.47". That is the same form the locator path shows.
  const std::string typed = L1(LatBox->text()) + "\\" + L1(LonBox->text());
  // The locator box is cleared before the pair is read, so it is empty even when the pair is then
  // rejected.
  LocatorBox->clear();
  const PairReading pair = ReadCoordPair(UpperAscii(typed));
  // A failed read gives its own warning. A good read can still fail the range check. Only an empty
  // warning lets the calculation go on.
  std::string warning = pair.ok ? PairRangeWarning(pair.value) : pair.warning;
  if (!warning.empty()) {
    CentredWarning(warning);
    return;
  }
  // Keeps the four-character locator of the typed point for the hand-off message.
  GridLocator = GridCalc(pair.value);
  HandOff("   " + GridLocator + "    " + typed, pair.value, TargetSource::TypedPair);
}

void GridWindow::CalcLocator() {
  LocatorCheck check = ValidateLocator(L1(LocatorBox->text()));
  // The upper-cased text goes back into the box before the result is checked, so the box shows it
  // even when the check fails.
  LocatorBox->setText(L1(check.upper));
  if (!check.ok) {
    services().messages->warning(L1(check.warning));  // the pointer stays where it is
    return;
  }
  // The Grid window aims at the square's corner, as the pair text it shows says.
  const LocatorSquare square = LocatorSquareOf(check.upper);
  HandOff("   " + check.upper + "    " + square.pairText, square.corner, TargetSource::Locator);
}

void GridWindow::HandOff(const std::string& message, const GeoPoint& destination, TargetSource source) {
  // Both Calc paths end here, so the window closes only after the target has been aimed.
  target_.AimAt({destination, message, source});
  close();
}

}  // namespace kestrel
