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

THome::THome(HomeStation& home, QWidget* parent)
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
  Label2 = label(QString::fromLatin1("N\xB0'/ S\xB0'"), 8, 9);
  Edit1 = edit(QStringLiteral("Edit1"), 5, QString::fromLatin1("Double click to change NS\xB0"));
  Label1 = label(QString::fromLatin1("W\xB0'/ E\xB0'"), 8, 33);
  Edit2 = edit(QStringLiteral("Edit2"), 29, QString::fromLatin1("Double click to change WE\xB0"));
  // An example of the form the boxes take, shown while a box is empty.
  Edit1->setPlaceholderText(QString::fromLatin1("N\xB0" "29.18"));
  Edit2->setPlaceholderText(QString::fromLatin1("W\xB0" "94.47"));
  Label3 = label(QStringLiteral("GMT Offset"), 8, 57);
  // The offset as it is: -6, 5.5 (a whole-hour format would show 5.5 as 6).
  CurrencyEditGMT3 = new TCurrencyEdit(QStringLiteral("CurrencyEditGMT3"), "0.#", this);
  CurrencyEditGMT3->setGeometry(72, 53, 40, 21);
  CurrencyEditGMT3->setReadOnly(true);
  Label4 = label(QStringLiteral("Offset List"), 8, 81);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(72, 77, 106, 21);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  ComboBox1->lineEdit()->setValidator(new Latin1Validator(ComboBox1));
  for (const ZoneEntry& z : ZoneOffsets) ComboBox1->addItem(QString::fromLatin1(z.text));
  ComboBox1->view()->setMinimumWidth(430);  // the long zone texts show whole in the list
  CheckBox2 = new QCheckBox(QStringLiteral("Display Military Time"), this);
  CheckBox2->setGeometry(8, 102, 170, 17);
  CheckBox1 = new QCheckBox(QStringLiteral("Display Long Path"), this);
  CheckBox1->setGeometry(8, 120, 170, 17);
  Label5 = label(QStringLiteral("Distance:"), 8, 141);
  RadioButton1 = new QRadioButton(QStringLiteral("Miles"), this);
  RadioButton1->setGeometry(56, 139, 48, 17);
  RadioButton2 = new QRadioButton(QStringLiteral("Kilometers"), this);
  RadioButton2->setGeometry(104, 139, 80, 17);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, RadioButton1, RadioButton2})
    SetTextColor(w, colors::Navy);
  SavePanel = new TPanel(QStringLiteral("SavePanel"), this);
  SavePanel->setGeometry(58, 160, 70, 20);
  SavePanel->setColor(colors::Tan);
  SavePanel->setFocusPolicy(Qt::StrongFocus);
  SpeedButton54 = new TSpeedButton(QStringLiteral("SpeedButton54"), SavePanel);
  SpeedButton54->setGeometry(0, 0, 70, 20);
  SpeedButton54->setText(QStringLiteral("Save"));

  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { home_.SetLongPath(on); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { home_.SetMilitaryTime(on); });
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { home_.SetMiles(on); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int i) { guard([this, i] { ComboBox1Change(i); }); });
  connect(ComboBox1, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Text typed that names no entry leaves no entry selected.
    if (ComboBox1->currentIndex() >= 0 && text != ComboBox1->itemText(ComboBox1->currentIndex()))
      guard([this] { ComboBox1Change(-1); });
  });
  connect(SpeedButton54, &QToolButton::clicked, this, [this] { guard([this] { SpeedButton54Click(); }); });
  BindHemisphereToggle(Edit1, 'N', 'S');
  BindHemisphereToggle(Edit2, 'W', 'E');
  // The offset is changed only through the list.
  OnFocusIn(CurrencyEditGMT3, [this] { ComboBox1->setFocus(); });
  home_.Subscribe([this](HomeStation::Change change) { showHome(change); });
}

void THome::showHome(HomeStation::Change change) {
  using Change = HomeStation::Change;
  const bool all = change == Change::All;
  if (all || change == Change::Position) showTexts();
  if (all || change == Change::LongPath) CheckBox1->setChecked(home_.longPath());
  if (all || change == Change::MilitaryTime) CheckBox2->setChecked(home_.militaryTime());
  // Neither unit is chosen until the preferences file or the user says which.
  if (all || change == Change::Miles) (home_.miles() ? RadioButton1 : RadioButton2)->setChecked(true);
  if (all || change == Change::Zone) CurrencyEditGMT3->setValue(home_.gmtOffset());
}

void THome::showTexts() {
  Edit1->setText(L1(home_.latText()));
  Edit2->setText(L1(home_.lonText()));
}

void THome::FormActivate() {
  if (reactivated()) return;  // each showing, not each return from another program
  // Selecting in code does not count as the user's choice: the offset stays as it is.
  QSignalBlocker block(ComboBox1);
  ComboBox1->setCurrentIndex(home_.zoneIndex());
  ComboBox1->lineEdit()->setCursorPosition(0);  // the entry's text from its beginning
  SavePanel->setFocus();
}

void THome::ComboBox1Change(int index) { home_.ChooseZone(index); }

void THome::SpeedButton54Click() {
  const std::string lat = L1(Edit1->text()), lon = L1(Edit2->text());
  std::string warning = HomeStation::CheckTypedTexts(lat, lon);
  if (warning.empty()) warning = home_.SetPosition(lat, lon);
  if (!warning.empty()) {
    CentredWarning(warning);
    throw Abort{};
  }
  close();
}

void THome::closeEvent(QCloseEvent* e) {
  // Left without Save (a close command of the desktop): the texts return to the station's,
  // so that the preferences file never receives unchecked texts.
  showTexts();
  TForm::closeEvent(e);
}

}  // namespace kestrel
