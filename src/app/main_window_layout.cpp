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

// Creates every control of the main window at fixed pixel positions, parents each widget to its
// panel, and then connects the handlers. The compass graphics are not widgets, so the window keeps
// them alive through its unique_ptr members, and the public raw pointers give access to them.
void MainWindow::buildLayout() {
  // Makes a speed button under the given parent with its place and caption, and returns it so the
  // caller can add a hint, icon or colour.
  auto speedButton = [](const QString& name, QWidget* parent, const QRect& r, const QString& caption) {
    auto* b = new TSpeedButton(name, parent);
    b->setGeometry(r);
    b->setText(caption);
    return b;
  };

  // Tool bar: sunrise, sunset, local and UTC clocks; About and hide buttons.
  ToolBar = new TPanel(QStringLiteral("ToolBar"), this);
  // The bar is 462 wide, the same width as its two edge lines and the status bar.
  ToolBar->setGeometry(0, 0, 462, 25);
  ToolBar->setColor(colors::Tan);
  ToolBar->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  // Two sunken lines, at y 0 and y 23, frame the 25-high bar top and bottom.
  auto* edgeTop = new QFrame(ToolBar);
  edgeTop->setFrameShape(QFrame::HLine);
  edgeTop->setFrameShadow(QFrame::Sunken);
  edgeTop->setGeometry(0, 0, 462, 2);
  auto* edgeBottom = new QFrame(ToolBar);
  edgeBottom->setFrameShape(QFrame::HLine);
  edgeBottom->setFrameShadow(QFrame::Sunken);
  edgeBottom->setGeometry(0, 23, 462, 2);
  SunClockStrip = new TPanel(QStringLiteral("SunClockStrip"), ToolBar);
  SunClockStrip->setGeometry(0, 2, 249, 18);
  SunClockStrip->setColor(colors::Tan);
  SunClockStrip->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  // Each row gives an icon, the member to fill with its label, that label's object name, the text
  // it starts with (kept until the real value is known) and its hint.
  struct Pair { const char* image; ToolbarIconKind icon; TLabel** label; const char* name; const char* text; const char* hint; };
  const Pair pairs[] = {
      {"SunriseIcon", ToolbarIconKind::Sunrise, &SunriseLabel, "SunriseLabel", "Rise", "Sunrise"},
      {"SunsetIcon", ToolbarIconKind::Sunset, &SunsetLabel, "SunsetLabel", "Set", "Sunset"},
      {"LocalClockIcon", ToolbarIconKind::Clock, &LocalClockLabel, "LocalClockLabel", "Clock", "Local time"},
      {"UtcClockIcon", ToolbarIconKind::Globe, &UtcClockLabel, "UtcClockLabel", "Clock", "UTC"},
  };
  // Each pair takes 62 pixels: the icon at x, and the 42-wide label at x+18, ending at x+60. For
  // the four pairs x runs 2, 64, 126, 188, so the last label ends at 248, inside the strip's 249
  // width.
  int x = 2;
  for (const Pair& pr : pairs) {
    auto* img = new QLabel(SunClockStrip);
    img->setObjectName(QString::fromLatin1(pr.image));
    img->setPixmap(ToolbarIcon(pr.icon));
    img->setGeometry(x, 1, 16, 16);
    // The new label is stored back through pr.label, so SunriseLabel, SunsetLabel, LocalClockLabel
    // and UtcClockLabel hold their labels once the loop ends.
    auto* l = new TLabel(QString::fromLatin1(pr.name), SunClockStrip);
    l->setGeometry(x + 18, 2, 42, 14);
    l->setText(QString::fromLatin1(pr.text));
    l->setToolTip(QString::fromLatin1(pr.hint));
    *pr.label = l;
    x += 62;
  }
  // A call sign typed here gives the heading to its DXCC entity (the tool bar's free space).
  CallLabel = new QLabel(QStringLiteral("Call"), ToolBar);
  CallLabel->setObjectName(QStringLiteral("CallLabel"));
  // The label starts at x 252, just right of the sun and clock strip.
  CallLabel->setGeometry(252, 4, 22, 14);
  SetTextColor(CallLabel, colors::Navy);
  CallBox = new QLineEdit(ToolBar);
  CallBox->setObjectName(QStringLiteral("CallBox"));
  CallBox->setGeometry(274, 3, 72, 18);
  CallBox->setFont(LayoutFont("MS Sans Serif", 11));
  CallBox->setMaxLength(32);
  CallBox->setValidator(new Latin1Validator(CallBox));
  CallBox->setContextMenuPolicy(Qt::NoContextMenu);
  CallBox->setToolTip(QStringLiteral("Type a call sign and press Enter: the heading to its DXCC entity"));
  SetFieldColors(CallBox, colors::White, colors::Navy);
  // The rotator: turn the antenna to the heading shown, and the Rotator window.
  TurnButton = speedButton(QStringLiteral("TurnButton"), ToolBar, QRect(348, 2, 34, 17), QStringLiteral("Turn"));
  TurnButton->setHint(QStringLiteral("Turn the antenna to the heading shown (Shift+click: to its long path); "
                                     "while it turns, click to stop it"));
  // The tool bar buttons sit nearly end to end. Turn covers 348 to 382, Rotator 383 to 401, Great
  // Circle 401 to 418, About 418 to 439 and Hide 439 to 460, all inside the 462 bar.
  RotatorButton = speedButton(QStringLiteral("RotatorButton"), ToolBar, QRect(383, 2, 18, 17), QString());
  RotatorButton->setIcon(QIcon(ToolbarIcon(ToolbarIconKind::Rotator)));
  RotatorButton->setIconSize(QSize(16, 16));
  RotatorButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  RotatorButton->setHint(QStringLiteral("Rotator: switch it on, where rotctld listens, the antenna's offset"));
  GreatCircleButton = speedButton(QStringLiteral("GreatCircleButton"), ToolBar, QRect(401, 2, 17, 17), QString());
  GreatCircleButton->setIcon(QIcon(ToolbarIcon(ToolbarIconKind::GreatCircle)));
  GreatCircleButton->setIconSize(QSize(16, 16));
  GreatCircleButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  GreatCircleButton->setHint(QStringLiteral("Great Circle Map: the world centred on home, the path to the place "
                                            "shown and the grey line"));
  AboutButton = speedButton(QStringLiteral("AboutButton"), ToolBar, QRect(418, 2, 21, 17), QStringLiteral("?"));
  AboutButton->setHint(QStringLiteral("Help"));
  AboutButton->setBold(true);
  HideButton = speedButton(QStringLiteral("HideButton"), ToolBar, QRect(439, 2, 21, 17), QStringLiteral("_"));
  HideButton->setHint(QStringLiteral("Hide"));
  HideButton->setBold(true);

  // The compass: the picture and the arrow are drawn by the panel; the two markers hold the
  // arrow's ends and are never shown.
  CompassPanel = new TGraphicHost(QStringLiteral("CompassPanel"), this);
  // The compass is a 255 square. The picture is inset 2 pixels on each side, so it is 251 across.
  CompassPanel->setGeometry(6, 30, 255, 255);
  CompassPanel->setColor(kCompassPanelColor);
  CompassPanel->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);
  // Handed to the panel as a graphic, not as a widget child; the unique_ptr keeps the object
  // alive.
  compassImage_ = std::make_unique<TImage>(2, 2, 251, 251);
  CompassImage = compassImage_.get();
  CompassImage->setPicture(CompassPicture());
  CompassPanel->addGraphic(CompassImage);
  headingArrow_ = std::make_unique<TPieArrowControl>();
  HeadingArrow = headingArrow_.get();
  {
    // Built as the window's stored layout builds it.
    TPieArrow& a = HeadingArrow->arrow();
    // These are the arrow's starting colours, width and ends. Later headings move the ends through
    // the tail and tip markers.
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
  CompassPanel->addGraphic(HeadingArrow);
  antennaNeedle_ = std::make_unique<TAntennaNeedle>();
  AntennaNeedle = antennaNeedle_.get();
  CompassPanel->addGraphic(AntennaNeedle);
  // The pointer comparison picks each marker's name. Both markers are 6 by 6 and hidden: only
  // their positions are used, to hold the arrow's ends.
  for (TPanel** marker : {&ArrowTailMarker, &ArrowTipMarker}) {
    *marker = new TPanel(marker == &ArrowTailMarker ? QStringLiteral("ArrowTailMarker") : QStringLiteral("ArrowTipMarker"), CompassPanel);
    (*marker)->resize(6, 6);
    (*marker)->setColor(colors::Maroon);
    (*marker)->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
    (*marker)->hide();
  }

  // The separator is 3 wide between the compass and the place box. Its ClickFocus lets
  // PlaceListTimer move the focus onto it.
  PlaceBoxSeparator = new TPanel(QStringLiteral("PlaceBoxSeparator"), this);
  PlaceBoxSeparator->setGeometry(267, 30, 3, 256);
  PlaceBoxSeparator->setColor(colors::Tan);
  PlaceBoxSeparator->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  PlaceBoxSeparator->setBorderSingle(true);
  PlaceBoxSeparator->setFocusPolicy(Qt::ClickFocus);

  // The place box.
  PlaceBox = new TComboBox(QStringLiteral("PlaceBox"), this);
  // The box is sorted. It starts with one prompt item and shows the idle text until a place key
  // fills it.
  PlaceBox->setGeometry(279, 31, 174, 23);
  PlaceBox->setFont(LayoutFont("Arial", 12));
  SetFieldColors(PlaceBox, colors::White, colors::Navy);
  // While the list is open, at most 13 entries show at once.
  PlaceBox->setMaxVisibleItems(13);
  PlaceBox->setFocusPolicy(Qt::ClickFocus);
  PlaceBox->setSorted(true);
  PlaceBox->setContextMenuPolicy(Qt::NoContextMenu);
  PlaceBox->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
  PlaceBox->addItemL1(kPlaceBoxPromptA);
  PlaceBox->setTextL1(kPlaceBoxIdle);

  // The Sort button is a checkable 8-wide button on the place box's right. It starts hidden, and
  // ShowPlaceKey hides it again for a state's key.
  SortButton = speedButton(QStringLiteral("SortButton"), this, QRect(454, 32, 8, 19), QStringLiteral("S "));
  SortButton->setHint(QStringLiteral("Sort"));
  SortButton->setFontColor(colors::Maroon);
  SortButton->setCheckable(true);
  SortButton->hide();

  // The state button bar.
  StateButtonBar = new TPanel(QStringLiteral("StateButtonBar"), this);
  // The bar's mouse tracking lets StateButtonBarMouseMove run while no button is pressed.
  StateButtonBar->setGeometry(277, 55, 178, 171);
  StateButtonBar->setColor(kMainColor);
  StateButtonBar->setBevels(TPanel::Bevel::Raised, TPanel::Bevel::Lowered);
  StateButtonBar->setMouseTracking(true);
  // Buttons 1 to 49 fill 7 columns on a 25 by 21 pitch. For example, n = 10 gives column 2, x 52,
  // and row 1, y 23. Button 50 sits alone at (152, 149), on the last row beside the Grid (2 to 76)
  // and DXCC (77 to 151) buttons.
  for (int n = 1; n <= 50; ++n) {
    // Indexed n - 1, so the table must hold at least 50 entries in the bar's order. Each entry
    // gives the caption (its code) and the hint (its name).
    const StateCentre& s = StateCentreTable[n - 1];
    QRect r = n <= 49 ? QRect(2 + 25 * ((n - 1) % 7), 2 + 21 * ((n - 1) / 7), 24, 20) : QRect(152, 149, 24, 20);
    auto* b = speedButton(QStringLiteral("StateButton%1").arg(n), StateButtonBar, r, QString::fromLatin1(s.code));
    b->setHint(QString::fromLatin1(s.name));
    StateButtons[n - 1] = b;
  }
  GridButton = speedButton(QStringLiteral("GridButton"), StateButtonBar, QRect(2, 149, 74, 20),
                              QString::fromLatin1("GRID/N\xB0S\xB0"));
  GridButton->setHint(QStringLiteral("GRID"));
  DxccButton = speedButton(QStringLiteral("DxccButton"), StateButtonBar, QRect(77, 149, 74, 20), QStringLiteral("DXCC"));
  DxccButton->setHint(QStringLiteral("DXCC"));

  // The home position: numeric fields (never seen) under the panel with the texts as typed.
  HomeLatDegrees = new TCurrencyEdit(QStringLiteral("HomeLatDegrees"), "00.00", this);
  // The two numeric fields lie inside the home panel's area but stay hidden. The panel's texts are
  // the only view of the home position.
  HomeLatDegrees->setGeometry(319, 235, 41, 21);
  HomeLatDegrees->hide();
  HomeLonDegrees = new TCurrencyEdit(QStringLiteral("HomeLonDegrees"), "00.00", this);
  HomeLonDegrees->setGeometry(413, 235, 41, 21);
  HomeLonDegrees->hide();
  HomePanel = new TPanel(QStringLiteral("HomePanel"), this);
  HomePanel->setGeometry(277, 232, 178, 25);
  HomePanel->setColor(colors::Tan);
  auto* nsLabel = new QLabel(QString::fromLatin1("N/S\xB0'"), HomePanel);
  nsLabel->setGeometry(4, 5, 28, 14);
  HomeLatText = new QLineEdit(HomePanel);
  HomeLatText->setObjectName(QStringLiteral("HomeLatText"));
  HomeLatText->setGeometry(32, 4, 54, 17);
  auto* weLabel = new QLabel(QString::fromLatin1("W/E\xB0'"), HomePanel);
  weLabel->setGeometry(91, 5, 30, 14);
  HomeLonText = new QLineEdit(HomePanel);
  HomeLonText->setObjectName(QStringLiteral("HomeLonText"));
  HomeLonText->setGeometry(121, 4, 54, 17);
  // Both texts are disabled so nothing can be typed. The disabled palette is set to navy on sand
  // so they read as normal text rather than greyed out.
  for (QLineEdit* e : {HomeLatText, HomeLonText}) {
    e->setEnabled(false);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setFont(LayoutFont("MS Sans Serif", 11));
    QPalette p = e->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, colors::Navy);
    p.setColor(QPalette::Disabled, QPalette::Base, colors::Sand);
    e->setPalette(p);
  }

  // The heading panel.
  HeadingPanel = new TPanel(QStringLiteral("HeadingPanel"), this);
  HeadingPanel->setGeometry(277, 263, 178, 22);
  HeadingPanel->setColor(colors::Sand);
  HeadingLabel = new TLabel(QStringLiteral("HeadingLabel"), HeadingPanel);
  // The heading label is 100 wide. The long path label starts right after it, at 104, and stays
  // hidden until the heading label is double clicked.
  HeadingLabel->setGeometry(4, 4, 100, 14);
  HeadingLabel->setFont(LayoutFont("MS Sans Serif", 11, true));
  HeadingLabel->setText(QStringLiteral("Degrees: "));
  LongPathLabel = new TLabel(QStringLiteral("LongPathLabel"), HeadingPanel);
  LongPathLabel->setGeometry(104, 4, 72, 14);
  LongPathLabel->setFont(LayoutFont("MS Sans Serif", 11, true));
  LongPathLabel->hide();

  // The command buttons, each filling a small tan panel.
  CommandPanel = new TPanel(QStringLiteral("CommandPanel"), this);
  CommandPanel->setGeometry(6, 292, 449, 21);
  CommandPanel->setColor(colors::Sand);
  // Each row gives the member to fill, its object name, x and width in the command panel, the
  // caption and its colour.
  struct Cmd { TSpeedButton** button; const char* name; int x, w; const char* caption; QColor color; };
  const Cmd cmds[] = {
      {&PreferencesButton, "PreferencesButton", 2, 74, "Preferences", colors::Navy},
      {&CloseButton, "CloseButton", 78, 58, "Close", colors::Maroon},
      {&UsMapButton, "UsMapButton", 138, 60, "US Map", colors::Navy},
      {&WorldMapButton, "WorldMapButton", 200, 60, "World Map", colors::Navy},
      {&UsBandsButton, "UsBandsButton", 262, 60, "US Bands", colors::Navy},
      {&ClocksButton, "ClocksButton", 324, 60, "Clocks", colors::Navy},
      {&ClearButton, "ClearButton", 386, 60, "Clear", colors::White},
  };
  // Holders are spaced with 2-pixel gaps: 2 to 76, 78 to 136, 138 to 198, and so on up to 386 to
  // 446, inside the 449-wide panel. Each button fills its own holder at (0, 0).
  for (const Cmd& c : cmds) {
    auto* holder = new TPanel(QString::fromLatin1(c.name) + "Panel", CommandPanel);
    holder->setGeometry(c.x, 2, c.w, 16);
    holder->setColor(colors::Tan);
    holder->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
    *c.button = speedButton(QString::fromLatin1(c.name), holder, QRect(0, 0, c.w, 16), QString::fromLatin1(c.caption));
    (*c.button)->setFontColor(c.color);
  }

  StatusBar = new TStatusBar(QStringLiteral("StatusBar"), this);
  StatusBar->setGeometry(0, 318, 462, 18);
  StatusBar->setColor(colors::Sand);
  // The status bar has two panels: degrees, 390 wide, and distance, 50 wide and centred.
  // DegreesPanelWidth narrows the first while the rotator's panel is shown.
  StatusBar->addPanel(kDegreesIdle, 390);
  StatusBar->addPanel(kDistanceIdle, 50, Qt::AlignHCenter);

  // The overlay covers the left end of the status bar (the bar spans y 318 to 336). It starts
  // hidden with the same idle degrees caption the first panel shows.
  StatusOverlay = new TPanel(QStringLiteral("StatusOverlay"), this);
  StatusOverlay->setGeometry(2, 321, 49, 13);
  StatusOverlay->setColor(colors::Sand);
  StatusOverlay->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  SetTextColor(StatusOverlay, colors::Black);
  StatusOverlay->setCaption(kDegreesIdle);
  StatusOverlay->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StatusOverlay->hide();

  // PlaceListTimer ticks every 100 and ClockTimer every 1000, matching the tool bar clocks'
  // each-second update.
  PlaceListTimer = new TTimer(100, this);
  ClockTimer = new TTimer(1000, this);

  // The tray icon takes the window's icon and title as they stand at this point, and is shown at
  // once.
  TrayIcon = new QSystemTrayIcon(windowIcon(), this);
  TrayIcon->setToolTip(windowTitle());
  TrayIcon->show();

  // Handlers.
  auto on = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
    // Every signal listed below reaches its handler through guard, in the same way.
    connect(sender, signal, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
  };
  // Each button's lambda captures its own n, so StateButtonClick gets 1 to 50 in the state table's
  // order.
  for (int n = 1; n <= 50; ++n)
    connect(StateButtons[n - 1], &QToolButton::clicked, this, [this, n] { guard([this, n] { StateButtonClick(n); }); });
  on(DxccButton, &QToolButton::clicked, &MainWindow::DxccButtonClick);
  on(GridButton, &QToolButton::clicked, &MainWindow::GridButtonClick);
  on(AboutButton, &QToolButton::clicked, &MainWindow::AboutButtonClick);
  on(HideButton, &QToolButton::clicked, &MainWindow::HideButtonClick);
  on(PreferencesButton, &QToolButton::clicked, &MainWindow::PreferencesButtonClick);
  on(CloseButton, &QToolButton::clicked, &MainWindow::CloseButtonClick);
  on(UsMapButton, &QToolButton::clicked, &MainWindow::UsMapButtonClick);
  on(WorldMapButton, &QToolButton::clicked, &MainWindow::WorldMapButtonClick);
  on(UsBandsButton, &QToolButton::clicked, &MainWindow::UsBandsButtonClick);
  on(ClearButton, &QToolButton::clicked, &MainWindow::ClearButtonClick);
  on(ClocksButton, &QToolButton::clicked, &MainWindow::ClocksButtonClick);
  on(PlaceListTimer, &TTimer::timeout, &MainWindow::PlaceListTimerTick);
  on(ClockTimer, &TTimer::timeout, &MainWindow::ClockTimerTick);
  on(StateButtonBar, &TPanel::mouseMoved, &MainWindow::StateButtonBarMouseMove);
  on(StatusBar, &TStatusBar::doubleClicked, &MainWindow::StatusBarDblClick);
  on(StatusOverlay, &TPanel::doubleClicked, &MainWindow::StatusOverlayDblClick);
  on(HeadingLabel, &TLabel::doubleClicked, &MainWindow::HeadingLabelDblClick);
  on(PlaceBox, &TComboBox::dropDown, &MainWindow::PlaceBoxDropDown);
  on(PlaceBox, &TComboBox::exited, &MainWindow::PlaceBoxExit);
  on(PlaceBox, &QComboBox::editTextChanged, &MainWindow::PlaceBoxChange);
  on(SortButton, &QToolButton::clicked, &MainWindow::SortButtonClick);
  on(CallBox, &QLineEdit::returnPressed, &MainWindow::CallBoxEnter);
  on(TurnButton, &QToolButton::clicked, &MainWindow::TurnButtonClick);
  on(RotatorButton, &QToolButton::clicked, &MainWindow::RotatorButtonClick);
  on(GreatCircleButton, &QToolButton::clicked, &MainWindow::GreatCircleButtonClick);
  // The key is passed by reference, so PlaceBoxKeyPress can change or replace the typed key.
  PlaceBox->setKeyPressHandler([this](QString& key) { PlaceBoxKeyPress(key); });
  // Only a click or a double click on the tray icon brings the window back. Other activations,
  // such as the context menu, do nothing.
  connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) guard([this] { TrayIconClick(); });
  });
}

}  // namespace kestrel
