#include "home/home_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "geo/hemisphere_box.h"
#include "home/zones.h"
#include "platform/controls.h"
#include "platform/guard.h"

namespace kestrel {

HomeWindow::HomeWindow(HomeStation& home, QWidget* parent)
    : TForm(QStringLiteral("Home"), QStringLiteral("Home Parameters"), QSize(186, 184),
            colors::Sand, parent),
      home_(home) {
  // A dialog frame with no title-bar buttons.
  setTitleButtons(TitleButtons::None);
  auto label = [this](const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->move(x, y);
    SetTextColor(l, colors::Navy);
    return l;
  };
  auto edit = [this](const QString& name, int y, const QString& hint) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(72, y, 106, 21);
    e->setToolTip(hint);
    e->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    e->setValidator(new Latin1Validator(e));
    return e;
  };
  LatLabel = label(QString::fromLatin1("N\xB0'/ S\xB0'"), 8, 9);
  LatBox = edit(QStringLiteral("LatBox"), 5, QString::fromLatin1("Double click to change NS\xB0"));
  LonLabel = label(QString::fromLatin1("W\xB0'/ E\xB0'"), 8, 33);
  LonBox = edit(QStringLiteral("LonBox"), 29, QString::fromLatin1("Double click to change WE\xB0"));
  // An example of the form the boxes take, shown while a box is empty.
  LatBox->setPlaceholderText(QString::fromLatin1("N\xB0" "29.18"));
  LonBox->setPlaceholderText(QString::fromLatin1("W\xB0" "94.47"));
  GmtOffsetLabel = label(QStringLiteral("GMT Offset"), 8, 57);
  // The offset as it is: -6, 5.5 (a whole-hour format would show 5.5 as 6).
  GmtOffsetBox = new TCurrencyEdit(QStringLiteral("GmtOffsetBox"), "0.#", this);
  GmtOffsetBox->setGeometry(72, 53, 40, 21);
  GmtOffsetBox->setReadOnly(true);
  ZoneLabel = label(QStringLiteral("Offset List"), 8, 81);
  ZoneBox = new QComboBox(this);
  ZoneBox->setObjectName(QStringLiteral("ZoneBox"));
  ZoneBox->setGeometry(72, 77, 106, 21);
  ZoneBox->setEditable(true);
  ZoneBox->setInsertPolicy(QComboBox::NoInsert);
  ZoneBox->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  ZoneBox->lineEdit()->setValidator(new Latin1Validator(ZoneBox));
  for (const ZoneEntry& z : ZoneOffsets) ZoneBox->addItem(QString::fromLatin1(z.text));
  ZoneBox->view()->setMinimumWidth(430);  // the long zone texts show whole in the list
  MilitaryTimeBox = new QCheckBox(QStringLiteral("Display Military Time"), this);
  MilitaryTimeBox->setGeometry(8, 102, 170, 17);
  LongPathBox = new QCheckBox(QStringLiteral("Display Long Path"), this);
  LongPathBox->setGeometry(8, 120, 170, 17);
  DistanceLabel = label(QStringLiteral("Distance:"), 8, 141);
  MilesButton = new QRadioButton(QStringLiteral("Miles"), this);
  MilesButton->setGeometry(56, 139, 48, 17);
  KilometresButton = new QRadioButton(QStringLiteral("Kilometers"), this);
  KilometresButton->setGeometry(104, 139, 80, 17);
  for (QWidget* w : std::initializer_list<QWidget*>{LongPathBox, MilitaryTimeBox, MilesButton, KilometresButton})
    SetTextColor(w, colors::Navy);
  SavePanel = new TPanel(QStringLiteral("SavePanel"), this);
  SavePanel->setGeometry(58, 160, 70, 20);
  SavePanel->setColor(colors::Tan);
  SavePanel->setFocusPolicy(Qt::StrongFocus);
  SaveButton = new TSpeedButton(QStringLiteral("SaveButton"), SavePanel);
  SaveButton->setGeometry(0, 0, 70, 20);
  SaveButton->setText(QStringLiteral("Save"));

  connect(LongPathBox, &QCheckBox::toggled, this, [this](bool on) { home_.SetLongPath(on); });
  connect(MilitaryTimeBox, &QCheckBox::toggled, this, [this](bool on) { home_.SetMilitaryTime(on); });
  connect(MilesButton, &QRadioButton::toggled, this, [this](bool on) { home_.SetMiles(on); });
  connect(ZoneBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { guard([this, i] { ZoneBoxChange(i); }); });
  connect(ZoneBox, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Text typed that names no entry leaves no entry selected.
    if (ZoneBox->currentIndex() >= 0 && text != ZoneBox->itemText(ZoneBox->currentIndex()))
      guard([this] { ZoneBoxChange(-1); });
  });
  connect(SaveButton, &QToolButton::clicked, this, [this] { guard([this] { SaveButtonClick(); }); });
  BindHemisphereToggle(LatBox, 'N', 'S');
  BindHemisphereToggle(LonBox, 'W', 'E');
  // The offset is changed only through the list.
  OnFocusIn(GmtOffsetBox, [this] { ZoneBox->setFocus(); });
  home_.Subscribe([this](HomeStation::Change change) { showHome(change); });
}

void HomeWindow::showHome(HomeStation::Change change) {
  using Change = HomeStation::Change;
  const bool all = change == Change::All;
  if (all || change == Change::Position) showTexts();
  if (all || change == Change::LongPath) LongPathBox->setChecked(home_.longPath());
  if (all || change == Change::MilitaryTime) MilitaryTimeBox->setChecked(home_.militaryTime());
  // Neither unit is chosen until the preferences file or the user says which.
  if (all || change == Change::Miles) (home_.miles() ? MilesButton : KilometresButton)->setChecked(true);
  if (all || change == Change::Zone) GmtOffsetBox->setValue(home_.gmtOffset());
}

void HomeWindow::showTexts() {
  LatBox->setText(L1(home_.latText()));
  LonBox->setText(L1(home_.lonText()));
}

void HomeWindow::FormActivate() {
  if (reactivated()) return;  // each showing, not each return from another program
  // Selecting in code does not count as the user's choice: the offset stays as it is.
  QSignalBlocker block(ZoneBox);
  ZoneBox->setCurrentIndex(home_.zoneIndex());
  ZoneBox->lineEdit()->setCursorPosition(0);  // the entry's text from its beginning
  SavePanel->setFocus();
}

void HomeWindow::ZoneBoxChange(int index) { home_.ChooseZone(index); }

void HomeWindow::SaveButtonClick() {
  const std::string lat = L1(LatBox->text()), lon = L1(LonBox->text());
  std::string warning = HomeStation::CheckTypedTexts(lat, lon);
  if (warning.empty()) warning = home_.SetPosition(lat, lon);
  if (!warning.empty()) {
    CentredWarning(warning);
    throw Abort{};
  }
  close();
}

void HomeWindow::closeEvent(QCloseEvent* e) {
  // Left without Save (a close command of the desktop): the texts return to the station's,
  // so that the preferences file never receives unchecked texts.
  showTexts();
  TForm::closeEvent(e);
}

}  // namespace kestrel
