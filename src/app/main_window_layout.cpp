// The main window's controls, placed as the window is laid out, and their handlers connected.
#include <QLineEdit>

#include "app/main_window.h"
#include "target/heading_text.h"
#include "app/main_window_look.h"
#include "places/place_list.h"
#include "places/state_table.h"
#include "compass/compass_picture.h"
#include "platform/edit_helpers.h"
#include "platform/guard.h"
#include "platform/look.h"

namespace kestrel {

void TKestrel1::buildLayout() {
  auto speedButton = [](const QString& name, QWidget* parent, const QRect& r, const QString& caption) {
    auto* b = new TSpeedButton(name, parent);
    b->setGeometry(r);
    b->setText(caption);
    return b;
  };

  // Tool bar: sunrise, sunset, local and UTC clocks; About and hide buttons.
  ToolBar1 = new TPanel(QStringLiteral("ToolBar1"), this);
  ToolBar1->setGeometry(0, 0, 462, 25);
  ToolBar1->setColor(colors::Tan);
  ToolBar1->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  auto* edgeTop = new QFrame(ToolBar1);
  edgeTop->setFrameShape(QFrame::HLine);
  edgeTop->setFrameShadow(QFrame::Sunken);
  edgeTop->setGeometry(0, 0, 462, 2);
  auto* edgeBottom = new QFrame(ToolBar1);
  edgeBottom->setFrameShape(QFrame::HLine);
  edgeBottom->setFrameShadow(QFrame::Sunken);
  edgeBottom->setGeometry(0, 23, 462, 2);
  Panel7 = new TPanel(QStringLiteral("Panel7"), ToolBar1);
  Panel7->setGeometry(0, 2, 249, 18);
  Panel7->setColor(colors::Tan);
  Panel7->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  struct Pair { const char* image; ToolbarIconKind icon; TLabel** label; const char* name; const char* text; const char* hint; };
  const Pair pairs[] = {
      {"Image2", ToolbarIconKind::Sunrise, &Label5, "Label5", "Rise", "Sunrise"},
      {"Image3", ToolbarIconKind::Sunset, &Label7, "Label7", "Set", "Sunset"},
      {"Image4", ToolbarIconKind::Clock, &Label6, "Label6", "Clock", "Local time"},
      {"Image5", ToolbarIconKind::Globe, &Label3, "Label3", "Clock", "UTC"},
  };
  int x = 2;
  for (const Pair& pr : pairs) {
    auto* img = new QLabel(Panel7);
    img->setObjectName(QString::fromLatin1(pr.image));
    img->setPixmap(ToolbarIcon(pr.icon));
    img->setGeometry(x, 1, 16, 16);
    auto* l = new TLabel(QString::fromLatin1(pr.name), Panel7);
    l->setGeometry(x + 18, 2, 42, 14);
    l->setText(QString::fromLatin1(pr.text));
    l->setToolTip(QString::fromLatin1(pr.hint));
    *pr.label = l;
    x += 62;
  }
  // A call sign typed here gives the heading to its DXCC entity (the tool bar's free space).
  CallLabel = new QLabel(QStringLiteral("Call"), ToolBar1);
  CallLabel->setObjectName(QStringLiteral("CallLabel"));
  CallLabel->setGeometry(252, 4, 22, 14);
  SetTextColor(CallLabel, colors::Navy);
  CallBox = new QLineEdit(ToolBar1);
  CallBox->setObjectName(QStringLiteral("CallBox"));
  CallBox->setGeometry(274, 3, 72, 18);
  CallBox->setFont(LayoutFont("MS Sans Serif", 11));
  CallBox->setMaxLength(32);
  CallBox->setValidator(new Latin1Validator(CallBox));
  CallBox->setContextMenuPolicy(Qt::NoContextMenu);
  CallBox->setToolTip(QStringLiteral("Type a call sign and press Enter: the heading to its DXCC entity"));
  SetFieldColors(CallBox, colors::White, colors::Navy);
  // The rotator: turn the antenna to the heading shown, and the Rotator window.
  TurnButton = speedButton(QStringLiteral("TurnButton"), ToolBar1, QRect(348, 2, 34, 17), QStringLiteral("Turn"));
  TurnButton->setHint(QStringLiteral("Turn the antenna to the heading shown (Shift+click: to its long path); "
                                     "while it turns, click to stop it"));
  RotatorButton = speedButton(QStringLiteral("RotatorButton"), ToolBar1, QRect(383, 2, 18, 17), QString());
  RotatorButton->setIcon(QIcon(ToolbarIcon(ToolbarIconKind::Rotator)));
  RotatorButton->setIconSize(QSize(16, 16));
  RotatorButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  RotatorButton->setHint(QStringLiteral("Rotator: switch it on, where rotctld listens, the antenna's offset"));
  GreatCircleButton = speedButton(QStringLiteral("GreatCircleButton"), ToolBar1, QRect(401, 2, 17, 17), QString());
  GreatCircleButton->setIcon(QIcon(ToolbarIcon(ToolbarIconKind::GreatCircle)));
  GreatCircleButton->setIconSize(QSize(16, 16));
  GreatCircleButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  GreatCircleButton->setHint(QStringLiteral("Great Circle Map: the world centred on home, the path to the place "
                                            "shown and the grey line"));
  SpeedButton52 = speedButton(QStringLiteral("SpeedButton52"), ToolBar1, QRect(418, 2, 21, 17), QStringLiteral("?"));
  SpeedButton52->setHint(QStringLiteral("Help"));
  SpeedButton52->setBold(true);
  SpeedButton53 = speedButton(QStringLiteral("SpeedButton53"), ToolBar1, QRect(439, 2, 21, 17), QStringLiteral("_"));
  SpeedButton53->setHint(QStringLiteral("Hide"));
  SpeedButton53->setBold(true);

  // The compass: the picture and the arrow are drawn by the panel; the two markers hold the
  // arrow's ends and are never shown.
  Panel2 = new TGraphicHost(QStringLiteral("Panel2"), this);
  Panel2->setGeometry(6, 30, 255, 255);
  Panel2->setColor(kCompassPanelColor);
  Panel2->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);
  image1_ = std::make_unique<TImage>(2, 2, 251, 251);
  Image1 = image1_.get();
  Image1->setPicture(CompassPicture());
  Panel2->addGraphic(Image1);
  pieArrow1_ = std::make_unique<TPieArrowControl>();
  PieArrow1 = pieArrow1_.get();
  {
    // Built as the window's stored layout builds it.
    TPieArrow& a = PieArrow1->arrow();
    a.GetBrush().setColor(MakeRgb(255, 136, 72));
    a.GetPen().setColor(MakeRgb(0, 0, 128));
    a.GetPen().setWidth(2);
    a.SetArrowWidth(6);
    a.SetTransparent(false);
    a.SetStartX(124);
    a.SetStartY(121);
    a.SetTargetX(174);
    a.SetTargetY(171);
  }
  Panel2->addGraphic(PieArrow1);
  antennaNeedle_ = std::make_unique<TAntennaNeedle>();
  AntennaNeedle = antennaNeedle_.get();
  Panel2->addGraphic(AntennaNeedle);
  for (TPanel** marker : {&Panel3, &Panel5}) {
    *marker = new TPanel(marker == &Panel3 ? QStringLiteral("Panel3") : QStringLiteral("Panel5"), Panel2);
    (*marker)->resize(6, 6);
    (*marker)->setColor(colors::Maroon);
    (*marker)->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
    (*marker)->hide();
  }

  Panel1 = new TPanel(QStringLiteral("Panel1"), this);
  Panel1->setGeometry(267, 30, 3, 256);
  Panel1->setColor(colors::Tan);
  Panel1->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  Panel1->setBorderSingle(true);
  Panel1->setFocusPolicy(Qt::ClickFocus);

  // The place box.
  ComboBox2 = new TComboBox(QStringLiteral("ComboBox2"), this);
  ComboBox2->setGeometry(279, 31, 174, 23);
  ComboBox2->setFont(LayoutFont("Arial", 12));
  SetFieldColors(ComboBox2, colors::White, colors::Navy);
  ComboBox2->setMaxVisibleItems(13);
  ComboBox2->setFocusPolicy(Qt::ClickFocus);
  ComboBox2->setSorted(true);
  ComboBox2->setContextMenuPolicy(Qt::NoContextMenu);
  ComboBox2->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
  ComboBox2->addItemL1(kPlaceBoxPromptA);
  ComboBox2->setTextL1(kPlaceBoxIdle);

  SpeedButton62 = speedButton(QStringLiteral("SpeedButton62"), this, QRect(454, 32, 8, 19), QStringLiteral("S "));
  SpeedButton62->setHint(QStringLiteral("Sort"));
  SpeedButton62->setFontColor(colors::Maroon);
  SpeedButton62->setCheckable(true);
  SpeedButton62->hide();

  // The state button bar.
  Panel4 = new TPanel(QStringLiteral("Panel4"), this);
  Panel4->setGeometry(277, 55, 178, 171);
  Panel4->setColor(kMainColor);
  Panel4->setBevels(TPanel::Bevel::Raised, TPanel::Bevel::Lowered);
  Panel4->setMouseTracking(true);
  for (int n = 1; n <= 50; ++n) {
    const StateCentre& s = StateCentreTable[n - 1];
    QRect r = n <= 49 ? QRect(2 + 25 * ((n - 1) % 7), 2 + 21 * ((n - 1) / 7), 24, 20) : QRect(152, 149, 24, 20);
    auto* b = speedButton(QStringLiteral("SpeedButton%1").arg(n), Panel4, r, QString::fromLatin1(s.code));
    b->setHint(QString::fromLatin1(s.name));
    StateButtons[n - 1] = b;
  }
  SpeedButton61 = speedButton(QStringLiteral("SpeedButton61"), Panel4, QRect(2, 149, 74, 20),
                              QString::fromLatin1("GRID/N\xB0S\xB0"));
  SpeedButton61->setHint(QStringLiteral("GRID"));
  SpeedButton51 = speedButton(QStringLiteral("SpeedButton51"), Panel4, QRect(77, 149, 74, 20), QStringLiteral("DXCC"));
  SpeedButton51->setHint(QStringLiteral("DXCC"));

  // The home position: numeric fields (never seen) under the panel with the texts as typed.
  CurrencyEdit2 = new TCurrencyEdit(QStringLiteral("CurrencyEdit2"), "00.00", this);
  CurrencyEdit2->setGeometry(319, 235, 41, 21);
  CurrencyEdit2->hide();
  CurrencyEdit1 = new TCurrencyEdit(QStringLiteral("CurrencyEdit1"), "00.00", this);
  CurrencyEdit1->setGeometry(413, 235, 41, 21);
  CurrencyEdit1->hide();
  Panel9 = new TPanel(QStringLiteral("Panel9"), this);
  Panel9->setGeometry(277, 232, 178, 25);
  Panel9->setColor(colors::Tan);
  auto* nsLabel = new QLabel(QString::fromLatin1("N/S\xB0'"), Panel9);
  nsLabel->setGeometry(4, 5, 28, 14);
  Edit1 = new QLineEdit(Panel9);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(32, 4, 54, 17);
  auto* weLabel = new QLabel(QString::fromLatin1("W/E\xB0'"), Panel9);
  weLabel->setGeometry(91, 5, 30, 14);
  Edit2 = new QLineEdit(Panel9);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(121, 4, 54, 17);
  for (QLineEdit* e : {Edit1, Edit2}) {
    e->setEnabled(false);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setFont(LayoutFont("MS Sans Serif", 11));
    QPalette p = e->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, colors::Navy);
    p.setColor(QPalette::Disabled, QPalette::Base, colors::Sand);
    e->setPalette(p);
  }

  // The heading panel.
  Panel6 = new TPanel(QStringLiteral("Panel6"), this);
  Panel6->setGeometry(277, 263, 178, 22);
  Panel6->setColor(colors::Sand);
  Label73 = new TLabel(QStringLiteral("Label73"), Panel6);
  Label73->setGeometry(4, 4, 100, 14);
  Label73->setFont(LayoutFont("MS Sans Serif", 11, true));
  Label73->setText(QStringLiteral("Degrees: "));
  Label74 = new TLabel(QStringLiteral("Label74"), Panel6);
  Label74->setGeometry(104, 4, 72, 14);
  Label74->setFont(LayoutFont("MS Sans Serif", 11, true));
  Label74->hide();

  // The command buttons, each filling a small tan panel.
  Panel22 = new TPanel(QStringLiteral("Panel22"), this);
  Panel22->setGeometry(6, 292, 449, 21);
  Panel22->setColor(colors::Sand);
  struct Cmd { TSpeedButton** button; const char* name; int x, w; const char* caption; QColor color; };
  const Cmd cmds[] = {
      {&SpeedButton55, "SpeedButton55", 2, 74, "Preferences", colors::Navy},
      {&SpeedButton56, "SpeedButton56", 78, 58, "Close", colors::Maroon},
      {&SpeedButton57, "SpeedButton57", 138, 60, "US Map", colors::Navy},
      {&SpeedButton58, "SpeedButton58", 200, 60, "World Map", colors::Navy},
      {&SpeedButton59, "SpeedButton59", 262, 60, "US Bands", colors::Navy},
      {&SpeedButton63, "SpeedButton63", 324, 60, "Clocks", colors::Navy},
      {&SpeedButton60, "SpeedButton60", 386, 60, "Clear", colors::White},
  };
  for (const Cmd& c : cmds) {
    auto* holder = new TPanel(QString::fromLatin1(c.name) + "Panel", Panel22);
    holder->setGeometry(c.x, 2, c.w, 16);
    holder->setColor(colors::Tan);
    holder->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
    *c.button = speedButton(QString::fromLatin1(c.name), holder, QRect(0, 0, c.w, 16), QString::fromLatin1(c.caption));
    (*c.button)->setFontColor(c.color);
  }

  StatusBar1 = new TStatusBar(QStringLiteral("StatusBar1"), this);
  StatusBar1->setGeometry(0, 318, 462, 18);
  StatusBar1->setColor(colors::Sand);
  StatusBar1->addPanel(kDegreesIdle, 390);
  StatusBar1->addPanel(kDistanceIdle, 50, Qt::AlignHCenter);

  Panel8 = new TPanel(QStringLiteral("Panel8"), this);
  Panel8->setGeometry(2, 321, 49, 13);
  Panel8->setColor(colors::Sand);
  Panel8->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  SetTextColor(Panel8, colors::Black);
  Panel8->setCaption(kDegreesIdle);
  Panel8->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Panel8->hide();

  Timer1 = new TTimer(100, this);
  Timer2 = new TTimer(1000, this);

  RxTrayIcon1 = new QSystemTrayIcon(windowIcon(), this);
  RxTrayIcon1->setToolTip(windowTitle());
  RxTrayIcon1->show();

  // Handlers.
  auto on = [this](auto* sender, auto signal, void (TKestrel1::*handler)()) {
    connect(sender, signal, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
  };
  for (int n = 1; n <= 50; ++n)
    connect(StateButtons[n - 1], &QToolButton::clicked, this, [this, n] { guard([this, n] { StateButtonClick(n); }); });
  on(SpeedButton51, &QToolButton::clicked, &TKestrel1::SpeedButton51Click);
  on(SpeedButton61, &QToolButton::clicked, &TKestrel1::SpeedButton61Click);
  on(SpeedButton52, &QToolButton::clicked, &TKestrel1::SpeedButton52Click);
  on(SpeedButton53, &QToolButton::clicked, &TKestrel1::SpeedButton53Click);
  on(SpeedButton55, &QToolButton::clicked, &TKestrel1::SpeedButton55Click);
  on(SpeedButton56, &QToolButton::clicked, &TKestrel1::SpeedButton56Click);
  on(SpeedButton57, &QToolButton::clicked, &TKestrel1::SpeedButton57Click);
  on(SpeedButton58, &QToolButton::clicked, &TKestrel1::SpeedButton58Click);
  on(SpeedButton59, &QToolButton::clicked, &TKestrel1::SpeedButton59Click);
  on(SpeedButton60, &QToolButton::clicked, &TKestrel1::SpeedButton60Click);
  on(SpeedButton63, &QToolButton::clicked, &TKestrel1::SpeedButton63Click);
  on(Timer1, &TTimer::timeout, &TKestrel1::Timer1Timer);
  on(Timer2, &TTimer::timeout, &TKestrel1::Timer2Timer);
  on(Panel4, &TPanel::mouseMoved, &TKestrel1::Panel4MouseMove);
  on(StatusBar1, &TStatusBar::doubleClicked, &TKestrel1::StatusBar1DblClick);
  on(Panel8, &TPanel::doubleClicked, &TKestrel1::Panel8DblClick);
  on(Label73, &TLabel::doubleClicked, &TKestrel1::Label73DblClick);
  on(ComboBox2, &TComboBox::dropDown, &TKestrel1::ComboBox2DropDown);
  on(ComboBox2, &TComboBox::exited, &TKestrel1::ComboBox2Exit);
  on(ComboBox2, &QComboBox::editTextChanged, &TKestrel1::ComboBox2Change);
  on(SpeedButton62, &QToolButton::clicked, &TKestrel1::SpeedButton62Click);
  on(CallBox, &QLineEdit::returnPressed, &TKestrel1::CallBoxEnter);
  on(TurnButton, &QToolButton::clicked, &TKestrel1::TurnButtonClick);
  on(RotatorButton, &QToolButton::clicked, &TKestrel1::RotatorButtonClick);
  on(GreatCircleButton, &QToolButton::clicked, &TKestrel1::GreatCircleButtonClick);
  ComboBox2->setKeyPressHandler([this](QString& key) { ComboBox2KeyPress(key); });
  connect(RxTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) guard([this] { RxTrayIcon1Click(); });
  });
}

}  // namespace kestrel
