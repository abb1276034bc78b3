#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "core/text.h"
#include "worldmap/world_map_window.h"
#include "dxcc/search_list.h"
#include "worldmap/map_marks.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

class WorldMap : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/worldmap.png", folder / "worldmap.png");
  }
  WorldMapWindow& Open() {
    Start();
    WorldMapWindow& m = *windows().WorldMap;
    m.show();
    MakeActive(&m);  // the window's activation steps run
    return m;
  }
  void Choose(WorldMapWindow& m, const char* entry) {
    m.SearchBox->setTextL1(entry);
    m.ShowMapMark();
  }
  Point Tip(WorldMapWindow& m) { return {m.PointerArrow->arrow().TargetX(), m.PointerArrow->arrow().TargetY()}; }
  void Type(WorldMapWindow& m, const QString& keys) { TypeInto(*m.SearchBox, keys); }
};

TEST_F(WorldMap, LayoutAndTheSearchList) {
  WorldMapWindow& m = Open();
  EXPECT_EQ(m.windowTitle(), "World Map");
  EXPECT_EQ(m.height(), 591);
  EXPECT_EQ(m.Viewport->geometry(), QRect(0, 39, 1017, 552));
  EXPECT_EQ(m.MapSheet->size(), QSize(1133, 556));
  EXPECT_EQ(m.MapImage->bounds(), (Bounds{0, 0, 1133, 556}));
  EXPECT_EQ(m.MapImage->picture().width, 1133);
  EXPECT_EQ(m.SearchBox->count(), 388);
  EXPECT_EQ(m.SearchBox->itemText(142), "FS  Saint Martin  ");
  EXPECT_EQ(m.SearchBox->maxVisibleItems(), 20);
  EXPECT_TRUE(m.AutoPanButton->isChecked());
  EXPECT_FALSE(m.PointerArrow->arrow().Visible());
  EXPECT_FALSE(m.IslandRing->visible());
  // The two outside moves of the first showing leave the arrow here.
  EXPECT_EQ(m.PointerArrow->arrow().Left(), 29);
  EXPECT_EQ(m.PointerArrow->arrow().Top(), 39);
  for (int i = 0; i < 25; ++i) Type(m, "x");
  EXPECT_EQ(m.SearchBox->currentText().size(), 20);  // at most 20 typed characters
  m.SearchBox->hidePopup();
}

TEST_F(WorldMap, PointerRingAndPanning) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");
  EXPECT_EQ(m.MarkDot->pos(), QPoint(577, 154));
  EXPECT_EQ(m.PointerArrow->arrow().Left(), 490);
  EXPECT_EQ(m.PointerArrow->arrow().Top(), 145);
  EXPECT_EQ(Tip(m), (Point{576, 155}));
  EXPECT_TRUE(m.PointerArrow->arrow().Visible());
  EXPECT_FALSE(m.IslandRing->visible());
  EXPECT_EQ(m.MapSheet->pos(), QPoint(-116, 0));  // 577 > 567: right end; 154 <= 300: top
  EXPECT_EQ(m.SearchBox->lineEdit()->selectedText(), "1A0  Malta");

  Choose(m, "1S  Spratly Island");
  EXPECT_EQ(m.MarkDot->pos(), QPoint(865, 225));
  EXPECT_EQ(m.IslandRing->bounds(), (Bounds{869, 225, 33, 33}));
  EXPECT_TRUE(m.IslandRing->visible());
  EXPECT_FALSE(m.PointerArrow->arrow().Visible());

  Choose(m, "KH3  Johnston Island");  // ring at x 0: the left end
  EXPECT_EQ(m.MapSheet->pos(), QPoint(0, 0));
  Choose(m, "KC4  Antarctica");  // x 878, y 537: the right and bottom ends
  EXPECT_EQ(m.MapSheet->pos(), QPoint(-116, -4));

  // A text that is no entry: the arrow goes, a ring stays, nothing pans, no box; a line beside
  // the tools says why (an empty text says nothing), and a mark found clears it.
  for (const char* mark : {"1S  Spratly Island", "1A0  Malta"}) {
    Choose(m, mark);
    const QPoint sheet = m.MapSheet->pos(), dot = m.MarkDot->pos();
    const bool ring = m.IslandRing->visible();
    for (const char* text : {"DA1", "GERMANYX", ""}) {
      Choose(m, text);
      EXPECT_FALSE(m.PointerArrow->arrow().Visible()) << mark << " / " << text;
      EXPECT_EQ(m.IslandRing->visible(), ring) << mark << " / " << text;
      EXPECT_EQ(m.MarkDot->pos(), dot) << mark << " / " << text;
      EXPECT_EQ(m.MapSheet->pos(), sheet) << mark << " / " << text;
      EXPECT_EQ(m.SearchNote->text().toStdString(),
                *text ? "\"" + std::string(text) + "\" is not in the list: type a prefix (DL) or a name (Germany) "
                        "and choose an entry."
                      : "");
    }
  }
  Choose(m, "1A0  Malta");
  EXPECT_EQ(m.SearchNote->text(), "");
  EXPECT_TRUE(doubles.messages->shown.empty());

  // With automatic panning off, a mark never moves the sheet.
  m.AutoPanButton->click();
  m.PanButtonClick(1, 1);
  Choose(m, "1A0  Malta");
  EXPECT_EQ(m.MapSheet->pos(), QPoint(-58, -2));
}

TEST_F(WorldMap, PanPadAndDragging) {
  WorldMapWindow& m = Open();
  struct Case { int row, col; QPoint at; } cases[] = {
      {0, 2, {-116, 0}}, {2, 0, {0, -4}}, {1, 1, {-58, -2}}, {2, 2, {-116, -4}}, {0, 0, {0, 0}}};
  for (const auto& c : cases) {
    m.PanButtons[c.row][c.col]->click();
    EXPECT_EQ(m.MapSheet->pos(), c.at) << c.row << c.col;
  }
  // Dragged far to the right and released: back to the left end.
  QTest::mousePress(m.MapSheet, Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
  QMouseEvent move(QEvent::MouseMove, QPointF(800, 320), m.MapSheet->mapToGlobal(QPointF(800, 320)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m.MapSheet, &move);
  EXPECT_EQ(m.MapSheet->pos().x(), 300);  // it follows the mouse
  QTest::mouseRelease(m.MapSheet, Qt::LeftButton, Qt::NoModifier, m.MapSheet->mapFromGlobal(QCursor::pos()));
  EXPECT_EQ(m.MapSheet->pos(), QPoint(0, 0));
}

// The typo of "dl" (which becomes "DA", no entry) left in the box: the focus goes to a pan
// button's click, Close, the map: never a box, the pan pad moves the map as clicked, and Close
// closes the window at the first click.
TEST_F(WorldMap, ATextThatIsNoEntryNeverHoldsTheWindow) {
  WorldMapWindow& m = Open();
  ASSERT_TRUE(m.SearchBox->hasFocus());
  m.SearchBox->setTextL1("DA");
  QTest::mouseClick(m.PanButtons[0][0], Qt::LeftButton);
  QApplication::processEvents();
  QTest::mouseClick(m.PanButtons[2][1], Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(m.MapSheet->pos(), QPoint(0, -4)) << "top left, then bottom middle";
  m.ToolPanel->setFocus();  // the search list's timer moves the focus: the search is looked up
  QApplication::processEvents();
  EXPECT_TRUE(m.SearchBox->hasFocus());
  EXPECT_FALSE(m.SearchNote->text().isEmpty());
  QTest::mouseClick(m.CloseButton, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(m.isVisible());
  EXPECT_TRUE(doubles.messages->shown.empty());
}

// With automatic panning on, a click on the pan pad while a mark's text is in the search box
// pans as clicked: the button does not take the focus (which would show the mark again and
// pan to it first).
TEST_F(WorldMap, PanButtonsLeaveTheFocusInTheSearchBox) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");  // the right and top ends
  ASSERT_TRUE(m.SearchBox->hasFocus());
  QTest::mouseClick(m.PanButtons[0][0], Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(m.MapSheet->pos(), QPoint(0, 0));
  QTest::mouseClick(m.PanButtons[2][1], Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(m.MapSheet->pos(), QPoint(0, -4));
  EXPECT_TRUE(m.SearchBox->hasFocus());
}

TEST_F(WorldMap, DlSearchEndToEnd) {
  WorldMapWindow& m = Open();
  Type(m, "dl");
  EXPECT_EQ(m.SearchBox->currentText(), "DA");
  EXPECT_EQ(m.SearchBox->lineEdit()->cursorPosition(), 2);
  const int row = m.SearchBox->findText("DA-DL  Germany, Fed. Rep. of");
  EXPECT_EQ(m.SearchBox->view()->currentIndex().row(), row);
  // Enter takes the highlighted entry.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(m.SearchBox->view(), &enter);
  m.SearchBox->hidePopup();
  EXPECT_EQ(m.SearchBox->currentText(), "DA-DL  Germany, Fed. Rep. of");
  // Within 100 ms the timer moves the focus and the mark is shown.
  MakeActive(&m);  // the offscreen platform does not hand the activation back from the list
  m.SearchBox->setFocus();
  ASSERT_TRUE(m.SearchBox->hasFocus());
  EXPECT_FALSE(m.PointerArrow->arrow().Visible()) << "the mark is shown only when the focus leaves";
  EXPECT_TRUE(QTest::qWaitFor([&] { return m.PointerArrow->arrow().Visible(); }, 1000));
  // The box has the focus back, its whole text selected for the next search.
  EXPECT_TRUE(m.SearchBox->hasFocus());
  EXPECT_EQ(m.SearchBox->lineEdit()->selectedText(), "DA-DL  Germany, Fed. Rep. of");
  EXPECT_EQ(m.SearchListTimer->interval(), 0);
  const auto mark = ParseMapMark(DxccPositionList[row]);
  ASSERT_TRUE(mark);
  EXPECT_EQ(Tip(m), (Point{mark->x - 1, mark->y - 8 + 1}));
  // The "d" typed moved the dot before the mark replaced it; "l" did nothing to it.
  EXPECT_EQ(m.MarkDot->pos(), QPoint(mark->x, mark->y - 8));
}

// Typing a name finds the entity when no prefix begins with the text; prefixes go first, as
// they always did, and a text that is neither closes the list on Enter with no entry taken.
TEST_F(WorldMap, SearchByNameWhenNoPrefixMatches) {
  struct Case { const char* typed; const char* text; const char* highlighted; } cases[] = {
      {"germany", "GERMANY", "DA-DL  Germany, Fed. Rep. of"},
      {"ge", "GE", "4L  Georgia"},
      {"g", "G", "G  England"},                           // a prefix first, as before
      {"dl", "DA", "DA-DL  Germany, Fed. Rep. of"},       // the alias step, as before
      {"des", "DES", "KP5  Desecheo Island"},             // "DE" became "DA" on the way
      {"egy", "EGY", "SU  Egypt"},
      {"italy", "ITALY", "I  Italy"},
      {"xyzzy", "XYZZY", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WorldMapWindow& m = Open();
    Type(m, c.typed);
    EXPECT_EQ(m.SearchBox->currentText(), c.text);
    const QModelIndex current = m.SearchBox->view()->currentIndex();
    EXPECT_EQ(current.isValid() ? m.SearchBox->itemText(current.row()) : QString(), c.highlighted);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(m.SearchBox->view(), &enter);
    m.SearchBox->hidePopup();
    EXPECT_EQ(m.SearchBox->currentText(), *c.highlighted ? c.highlighted : c.text);
    program.reset();
  }
}

// On a desktop wider than the map the viewport shows the whole map, centred, instead of the
// design's 1017 pixels with an empty strip beside them; a narrower desktop keeps the design.
TEST_F(WorldMap, WideDesktopShowsTheWholeMap) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");  // panned to the right end for the 1017-pixel viewport
  ASSERT_EQ(m.MapSheet->pos(), QPoint(-116, 0));
  struct Case { int desktop, window, viewportLeft, viewportWidth; } cases[] = {
      {1920, 1920, 393, 1133}, {1134, 1134, 0, 1133}, {1100, 1100, 0, 1099}, {800, 1018, 0, 1017}};
  for (const auto& c : cases) {
    m.FitToDesktopWidth(c.desktop);
    EXPECT_EQ(m.width(), c.window) << c.desktop;
    EXPECT_EQ(m.Viewport->geometry(), QRect(c.viewportLeft, 39, c.viewportWidth, 552)) << c.desktop;
    if (c.viewportWidth == 1133) {
      EXPECT_EQ(m.MapSheet->x(), 0) << "the whole map's width in view";
      for (int row : {0, 1, 2})
        for (int col : {0, 1, 2}) {
          m.PanButtonClick(row, col);
          EXPECT_EQ(m.MapSheet->x(), 0) << "nothing to pan across: " << row << col;
        }
    }
  }
}

// The map sheet keeps its composed picture: moving it (dragging, panning) draws the kept
// picture again; a change of a mark composes it anew, and what is drawn is then what a fresh
// composition gives.
TEST_F(WorldMap, SheetIsComposedAgainOnlyWhenAMarkChanges) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");
  const QImage malta = m.MapSheet->grab().toImage();
  const int composed = m.MapSheet->compositions();
  for (int step = 0; step < 5; ++step) {
    m.PanButtonClick(step % 2 ? 0 : 2, 1);
    EXPECT_EQ(m.MapSheet->grab().toImage(), malta) << "the same sheet, only moved";
  }
  EXPECT_EQ(m.MapSheet->compositions(), composed) << "moving composed the sheet again";
  Choose(m, "1S  Spratly Island");
  const QImage spratly = m.MapSheet->grab().toImage();
  EXPECT_EQ(m.MapSheet->compositions(), composed + 1);
  EXPECT_NE(spratly, malta);
  EXPECT_EQ(spratly.convertToFormat(QImage::Format_RGB32), m.MapSheet->render().convertToFormat(QImage::Format_RGB32));
}

TEST_F(WorldMap, KeysMoveTheDotAndTheArrowFollows) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");
  QString two = "2", d = "d", s = "s", upper = "D";
  m.FormKeyPress(two);
  m.FormKeyPress(d);
  EXPECT_EQ(m.MarkDot->pos(), QPoint(587, 154));
  EXPECT_EQ(Tip(m), (Point{586, 155}));
  m.FormKeyPress(s);
  EXPECT_EQ(m.MarkDot->pos(), QPoint(587, 164));
  m.FormKeyPress(upper);  // upper case moves nothing
  EXPECT_EQ(m.MarkDot->pos(), QPoint(587, 164));
  EXPECT_EQ(m.Step, 10);
}

TEST_F(WorldMap, ArrowMovesThatChangeNothing) {
  WorldMapWindow& m = Open();
  // After a placement the arrow stands at (dot Left - 87, dot Top - 9). A dot 4 lower asks for
  // the Top the arrow already has: that move is none, and the tip ends 2 pixels higher.
  Choose(m, "1A0  Malta");
  ASSERT_EQ(m.PointerArrow->arrow().Top(), m.MarkDot->y() - 9);
  m.MarkDot->move(m.MarkDot->x(), m.MarkDot->y() + 4);
  m.PlaceArrowAtDot();
  EXPECT_EQ(Tip(m), (Point{m.MarkDot->x() - 1, m.MarkDot->y() - 1}));
  // The Top move (an outside move) first shifts the arrow 3 more to the right, to the dot's
  // Left - 84: a dot 6 to the right then asks for the Left the arrow already has.
  Choose(m, "1A0  Malta");
  ASSERT_EQ(m.PointerArrow->arrow().Left(), m.MarkDot->x() - 87);
  m.MarkDot->move(m.MarkDot->x() + 6, m.MarkDot->y());
  m.PlaceArrowAtDot();
  EXPECT_EQ(Tip(m), (Point{m.MarkDot->x() - 4, m.MarkDot->y() - 1}));
}

TEST_F(WorldMap, ReopeningMovesTheArrowBackToTheCorner) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");
  m.CloseButton->click();
  EXPECT_FALSE(m.isVisible());
  m.show();
  m.FormActivate();
  EXPECT_TRUE(m.PointerArrow->arrow().Visible());
  EXPECT_EQ(m.PointerArrow->arrow().Left(), 29);
  EXPECT_EQ(m.PointerArrow->arrow().Top(), 39);
  EXPECT_EQ(m.SearchBox->currentText(), "");
  // A click on the arrow hides it.
  m.PointerArrowMouseUp();
  EXPECT_FALSE(m.PointerArrow->arrow().Visible());
}

TEST_F(WorldMap, EveryEntryHasAMarkInsideThePicture) {
  int pointers = 0, rings = 0;
  for (size_t i = 0; i < DxccPositionList.size(); ++i) {
    std::optional<MapMark> mark;
    ASSERT_NO_THROW(mark = ParseMapMark(DxccPositionList[i])) << DxccPositionList[i];
    ASSERT_TRUE(mark) << i;
    (mark->kind == MapMark::Pointer ? pointers : rings)++;
    EXPECT_GE(mark->x, 0) << DxccSearchList[i];
    // A ring is drawn right of its dot, a pointer's arrow left of it.
    EXPECT_LE(mark->x, mark->kind == MapMark::Ring ? 1133 - 37 : 1132) << DxccSearchList[i];
    EXPECT_GE(mark->y, 26) << DxccSearchList[i];
    EXPECT_LE(mark->y, 537) << DxccSearchList[i];
    // The position text begins with its entry's prefix.
    std::string entry = DxccSearchList[i];
    std::string prefix = entry.substr(0, entry.find("  "));
    EXPECT_EQ(std::string(DxccPositionList[i]).rfind(prefix, 0), 0u) << i;
  }
  EXPECT_GT(pointers, 300);
  EXPECT_GT(rings, 60);
}

TEST_F(WorldMap, MaltaArrowTipLiesOnMalta) {
  WorldMapWindow& m = Open();
  Choose(m, "1A0  Malta");
  const QImage shot = m.MapSheet->render();
  const Point tip = Tip(m);
  // The picture under the tip (without the arrow) is land: the map's sea is a pale blue whose
  // blue stands well above its red, its land tan or grey.
  const Rgb under = m.MapImage->picture().at(tip.x, tip.y);
  const int red = (under >> 16) & 0xFF, blue = under & 0xFF;
  EXPECT_LT(blue - red, 30) << "the tip points at sea: " << std::hex << under;
  const Rgb openSea = m.MapImage->picture().at(590, 158);  // the Ionian Sea
  EXPECT_GE((int)(openSea & 0xFF) - (int)((openSea >> 16) & 0xFF), 30) << "the sea test tells sea";
  EXPECT_EQ(shot.pixel(tip.x, tip.y), qRgb(0, 0, 128));
}

}  // namespace
}  // namespace kestrel::testing
