#include "worldmap/world_map_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include "core/text.h"
#include "core/text_file.h"
#include "dxcc/prefix_alias.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "dxcc/search_list.h"
#include "worldmap/map_marks.h"

namespace kestrel {
namespace {

const QColor kStrip(225, 195, 120), kTools(224, 192, 120);
constexpr int kSheetWidth = 1133, kSheetHeight = 556;

// The pictures of the tool buttons.
QIcon AutoPanIcon() {
  QPixmap pm(30, 28);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(150, 200, 255));
  p.setPen(QPen(colors::Navy, 1));
  p.drawEllipse(QRectF(7, 1, 16, 14));
  p.setBrush(QColor(192, 176, 127));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(10, 4, 6, 5));
  p.drawEllipse(QRectF(16, 7, 5, 6));
  p.setPen(colors::Navy);
  p.setFont(LayoutFont("Arial", 9, true));
  p.drawText(QRectF(0, 16, 30, 12), Qt::AlignCenter, QStringLiteral("Auto"));
  return QIcon(pm);
}

QIcon CloseIcon() {
  QPixmap pm(30, 28);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 0, 0), 3));
  p.drawLine(QPointF(9, 2), QPointF(21, 14));
  p.setPen(QPen(QColor(0, 0, 200), 3));
  p.drawLine(QPointF(21, 2), QPointF(9, 14));
  p.setPen(colors::Navy);
  p.setFont(LayoutFont("Arial", 9, true));
  p.drawText(QRectF(0, 16, 30, 12), Qt::AlignCenter, QStringLiteral("Close"));
  return QIcon(pm);
}

// 11 x 11 on grey: a navy triangle pointing away from the centre, a maroon square in it.
QIcon PadIcon(int row, int column) {
  QPixmap pm(11, 11);
  pm.fill(QColor(192, 192, 192));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (row == 1 && column == 1) {
    p.fillRect(QRect(3, 3, 5, 5), colors::Maroon);
    return QIcon(pm);
  }
  const QPointF c(5.5, 5.5);
  QPointF dir(column - 1, row - 1);
  const double len = std::hypot(dir.x(), dir.y());
  dir /= len;
  const QPointF side(-dir.y(), dir.x());
  QPolygonF tri{c + dir * 4.5, c - dir * 2.5 + side * 4, c - dir * 2.5 - side * 4};
  p.setPen(Qt::NoPen);
  p.setBrush(colors::Navy);
  p.drawPolygon(tri);
  return QIcon(pm);
}

}  // namespace

WorldMapWindow::WorldMapWindow(QWidget* parent)
    : TForm(QStringLiteral("WorldMap"), QStringLiteral("World Map"), QSize(1016, 591), kTools, parent) {

  ToolStrip = new TPanel(QStringLiteral("ToolStrip"), this);
  ToolStrip->setGeometry(0, 0, 1018, 39);
  ToolStrip->setColor(kStrip);
  ToolPanel = new TPanel(QStringLiteral("ToolPanel"), ToolStrip);
  ToolPanel->setGeometry(1, 1, 783, 37);
  ToolPanel->setColor(kTools);
  ToolPanel->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  // It takes the focus from the search list's timer only: a click on one of its flat buttons
  // leaves the focus where it was, as flat buttons do.
  ToolPanel->setFocusPolicy(Qt::NoFocus);
  auto tool = [this](const QString& name, const QRect& r, const QIcon& icon) {
    auto* b = new TSpeedButton(name, ToolPanel);
    b->setGeometry(r);
    b->setIcon(icon);
    b->setIconSize(r.size() - QSize(2, 2));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
  };
  AutoPanButton = tool(QStringLiteral("AutoPanButton"), QRect(288, 3, 34, 32), AutoPanIcon());
  AutoPanButton->setCheckable(true);
  AutoPanButton->setChecked(true);
  AutoPanButton->setHint(QStringLiteral("Pan automatically to the mark"));
  CloseButton = tool(QStringLiteral("CloseButton"), QRect(330, 3, 34, 32), CloseIcon());
  CloseButton->setHint(QStringLiteral("Close"));
  static const char* const names[3][3] = {{"PanUpLeft", "PanUp", "PanUpRight"},
                                          {"PanLeft", "PanCentre", "PanRight"},
                                          {"PanDownLeft", "PanDown", "PanDownRight"}};
  const int xs[3] = {375, 388, 401}, ys[3] = {0, 13, 25}, hs[3] = {13, 12, 12};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      TSpeedButton* b = tool(QString::fromLatin1(names[row][column]), QRect(xs[column], ys[row], 13, hs[row]),
                             PadIcon(row, column));
      b->setIconSize(QSize(11, 11));
      b->setHint(QStringLiteral("Drag map with mouse also."));
      PanButtons[row][column] = b;
      connect(b, &QToolButton::clicked, this, [this, row, column] { PanButtonClick(row, column); });
    }
  SearchLabel = new QLabel(QStringLiteral("DXCC Search List:"), ToolPanel);
  SearchLabel->move(425, 0);
  SetTextColor(SearchLabel, colors::Navy);
  SearchBox = new TComboBox(QStringLiteral("SearchBox"), ToolPanel);
  SearchBox->setGeometry(423, 13, 358, 23);
  SearchBox->setFont(LayoutFont("Arial", 12));
  SetFieldColors(SearchBox, colors::White, colors::Navy);
  SearchBox->setMaxVisibleItems(20);
  SearchBox->setMaxTyped(20);
  SearchBox->setNameSearch(true);
  for (const char* entry : DxccSearchList) SearchBox->addItemL1(entry);
  SearchBox->setTextL1("");
  // Beside the tools, what a search that found no entry needs the user to know.
  SearchNote = new QLabel(ToolStrip);
  SearchNote->setObjectName(QStringLiteral("SearchNote"));
  SearchNote->setGeometry(788, 1, 226, 37);
  SearchNote->setWordWrap(true);
  SetTextColor(SearchNote, colors::Maroon);

  Viewport = new TPanel(QStringLiteral("Viewport"), this);
  Viewport->setGeometry(0, 39, 1017, 552);
  Viewport->setColor(kStrip);
  MapSheet = new TGraphicHost(QStringLiteral("MapSheet"), Viewport);
  MapSheet->setGeometry(1, 1, 1022, 550);
  MapSheet->setColor(colors::White);
  MapSheet->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  MapSheet->installEventFilter(this);
  image_ = std::make_unique<TImage>(-3, -3, 1022, 553);
  MapImage = image_.get();
  MapSheet->addGraphic(MapImage);
  arrow_ = std::make_unique<TPieArrowControl>();
  PointerArrow = arrow_.get();
  {
    // Built as the window's stored layout builds it.
    TPieArrow& a = PointerArrow->arrow();
    a.GetBrush().setColor(MakeRgb(255, 255, 0));
    a.GetPen().setColor(MakeRgb(0, 0, 128));
    a.GetPen().setWidth(2);
    a.SetLeft(5);
    a.SetTop(5);
    a.SetWidth(96);
    a.SetHeight(20);
    a.SetArrowWidth(9);
    a.SetTransparent(false);
    a.SetStartX(15);
    a.SetStartY(15);
    a.SetTargetX(91);
    a.SetTargetY(15);
    a.SetVisible(false);
  }
  PointerArrow->onMouseUp = [this](QMouseEvent*) { PointerArrowMouseUp(); };
  ring_ = std::make_unique<TShape>(40, 32, 33, 33);
  IslandRing = ring_.get();
  IslandRing->pen.color = MakeRgb(255, 0, 0);
  IslandRing->pen.width = 2;
  IslandRing->setVisible(false);
  MapSheet->addGraphic(PointerArrow);
  MapSheet->addGraphic(IslandRing);
  MarkDot = new QWidget(MapSheet);
  MarkDot->setGeometry(432, 128, 4, 4);
  MarkDot->hide();
  SearchListTimer = new TTimer(0, this);
  // As wide as the desktop's work area; 625 pixels high with its frame.
  const QScreen* screen = QGuiApplication::primaryScreen();
  FitToDesktopWidth(screen ? screen->availableGeometry().width() : 1016);

  connect(CloseButton, &QToolButton::clicked, this, [this] { close(); });
  connect(SearchListTimer, &TTimer::timeout, this, [this] { guard([this] { SearchListTimerTick(); }); });
  connect(SearchBox, &TComboBox::dropDown, this, [this] { guard([this] { SearchBoxDropDown(); }); });
  connect(SearchBox, &QComboBox::editTextChanged, this, [this] { guard([this] { SearchBoxChange(); }); });
  connect(SearchBox, &TComboBox::exited, this, [this] { guard([this] { ShowMapMark(); }); });
  // The window sees every typed character before the search box does.
  SearchBox->setKeyPressHandler([this](QString& key) {
    FormKeyPress(key);
    SearchBoxKeyPress(key);
  });
}

WorldMapWindow::~WorldMapWindow() = default;

void WorldMapWindow::moveSheet(int left, int top) { MapSheet->move(left, top); }

void WorldMapWindow::FitToDesktopWidth(int desktopWidth) {
  const int width = std::max(desktopWidth, 1018);
  setFixedSize(width, 591);
  // On a desktop wider than the map the viewport grows until it shows the whole map, centred.
  const int viewport = std::clamp(width - 1, 1017, kSheetWidth);
  Viewport->setGeometry((width - 1 - viewport) / 2, 39, viewport, 552);
  if (viewport > 1017) {  // a sheet panned for the narrower viewport comes back into view
    const SheetPlace p = ClampSheet({MapSheet->x(), MapSheet->y()}, Viewport->width(), Viewport->height(),
                                    MapSheet->width(), MapSheet->height());
    moveSheet(p.left, p.top);
  }
}

void WorldMapWindow::FormActivate() {
  // The steps belong to each opening: coming back to the open window from another program
  // keeps the mark and the search text.
  if (reactivated()) return;
  if (FirstActivation) {
    // The picture is read at the first showing, so that program start does not wait for it.
    QImage picture(QString::fromStdString(JoinPath(services().files.data, "worldmap.png")));
    if (!picture.isNull()) MapImage->setPicture(picture);
    MapSheet->resize(kSheetWidth, kSheetHeight);
    MapImage->setBounds({0, 0, kSheetWidth, kSheetHeight});
    FirstActivation = false;
  }
  TPieArrow& a = PointerArrow->arrow();
  a.SetTop(35);
  a.SetLeft(26);
  SearchBox->setTextL1("");
  SearchBox->setFocus();
}

void WorldMapWindow::PanButtonClick(int row, int column) {
  SheetPlace p = PanPlace(row, column, {MapSheet->x(), MapSheet->y()}, Viewport->width(), Viewport->height(),
                          MapSheet->width(), MapSheet->height());
  moveSheet(p.left, p.top);
}

bool WorldMapWindow::eventFilter(QObject* watched, QEvent* e) {
  const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                     e->type() == QEvent::MouseButtonRelease;
  if (watched == MapSheet && mouse) {
    auto* m = static_cast<QMouseEvent*>(e);
    const auto& a = PointerArrow->arrow();
    if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
      const QPoint at = m->position().toPoint();
      const bool onArrow = a.Visible() && at.x() >= a.Left() && at.y() >= a.Top() &&
                           at.x() < a.Left() + a.Width() && at.y() < a.Top() + a.Height();
      if (!onArrow) {
        // The sheet follows the mouse until the button is released.
        dragging_ = true;
        dragFrom_ = m->globalPosition().toPoint();
        sheetFrom_ = MapSheet->pos();
        return true;
      }
    } else if (e->type() == QEvent::MouseMove && dragging_) {
      const QPoint d = m->globalPosition().toPoint() - dragFrom_;
      moveSheet(sheetFrom_.x() + d.x(), sheetFrom_.y() + d.y());
      return true;
    } else if (e->type() == QEvent::MouseButtonRelease && dragging_) {
      dragging_ = false;
      SheetPlace p = ClampSheet({MapSheet->x(), MapSheet->y()}, Viewport->width(), Viewport->height(),
                                MapSheet->width(), MapSheet->height());
      moveSheet(p.left, p.top);
      return true;
    }
  }
  return TForm::eventFilter(watched, e);
}

void WorldMapWindow::keyPressEvent(QKeyEvent* e) {
  QString key = e->text();
  if (key.size() == 1 && key[0].isPrint()) {
    guard([&] { FormKeyPress(key); });
    return;
  }
  TForm::keyPressEvent(e);
}

void WorldMapWindow::PlaceArrowAtDot() {
  TPieArrow& a = PointerArrow->arrow();
  a.SetTop(MarkDot->y() - (a.Height() / 2 + 3));
  a.SetLeft(MarkDot->x() - (a.Width() - 6));
}

void WorldMapWindow::FormKeyPress(QString& key) {
  if (key == "1") Step = 1;
  if (key == "2") Step = 10;
  if (key == "3") Step = 20;
  if (key == "w") MarkDot->move(MarkDot->x(), MarkDot->y() - Step);
  if (key == "s") MarkDot->move(MarkDot->x(), MarkDot->y() + Step);
  if (key == "a") MarkDot->move(MarkDot->x() - Step, MarkDot->y());
  if (key == "d") MarkDot->move(MarkDot->x() + Step, MarkDot->y());
  PlaceArrowAtDot();
}

void WorldMapWindow::SearchBoxKeyPress(QString& key) {
  // Keep the pointer off the list about to open, where it would change the highlighted entry:
  // a pointer right of the box's left edge and above its list's foot goes just left of the box.
  PointerService& pointer = *services().pointer;
  const QPoint at = pointer.pos();
  const QPoint box = SearchBox->mapToGlobal(QPoint(0, 0));
  if (at.x() >= box.x() && at.y() <= box.y() + 350) pointer.setPos(QPoint(box.x() - 20, at.y()));
  SearchBox->showPopup();
  if (key.size() == 1 && key[0] >= QChar('a') && key[0] <= QChar('z')) key = key.toUpper();
}

void WorldMapWindow::SearchBoxDropDown() {
  SearchBox->setTextL1("");
  SearchListTimer->setInterval(100);
}

void WorldMapWindow::SearchBoxChange() {
  if (auto canonical = FindCanonicalPrefix(SearchBox->textL1())) SearchBox->setTextL1(*canonical);
  SearchBox->lineEdit()->setCursorPosition(10000);  // clamped to the end of the text
}

void WorldMapWindow::SearchListTimerTick() {
  if (SearchBox->droppedDown()) return;
  SearchListTimer->setInterval(0);
  ToolPanel->setFocus();
}

void WorldMapWindow::ShowMapMark() {
  const std::string text = SearchBox->textL1();
  const std::optional<size_t> entry = SearchEntryIndex(text);
  const std::optional<MapMark> mark = entry ? ParseMapMark(DxccPositionList[*entry]) : std::nullopt;
  TPieArrow& a = PointerArrow->arrow();
  if (!mark) {
    // No mark: the arrow goes, a ring stays, and the search box has the focus again; a text
    // typed in vain is told why beside the tools (a line, never a box that would come back at
    // each loss of the focus).
    a.SetVisible(false);
    SearchNote->setText(text.empty() ? QString() : L1(NoSearchEntryNote(text)));
    SearchBox->setFocus();
    return;
  }
  SearchNote->clear();
  if (mark->kind == MapMark::Pointer) {
    MarkDot->move(mark->x, mark->y - 8);
    PlaceArrowAtDot();
    a.SetVisible(true);
    IslandRing->setVisible(false);
  } else {
    MarkDot->move(mark->x, mark->y);
    IslandRing->setTop(MarkDot->y());
    IslandRing->setLeft(MarkDot->x() + MarkDot->width());
    IslandRing->setVisible(true);
    a.SetVisible(false);
  }
  if (AutoPanButton->isChecked()) {
    const SheetPlace p = AutoPanPlace(MarkDot->x(), MarkDot->y(), Viewport->width(), Viewport->height(),
                                      MapSheet->width(), MapSheet->height());
    moveSheet(p.left, p.top);
  }
  // The whole text selected, so that the next typing replaces it.
  SearchBox->setFocus();
  SearchBox->lineEdit()->setCursorPosition(10000);
  SearchBox->lineEdit()->home(true);
}

void WorldMapWindow::PointerArrowMouseUp() { PointerArrow->arrow().SetVisible(false); }

}  // namespace kestrel
