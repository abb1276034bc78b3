// The World Map window: finds a DXCC entity by prefix or name and marks it on the world map.
#pragma once
#include <QPoint>
#include <array>
#include <memory>
#include <string>

#include "platform/form.h"
#include "compass/pie_arrow_control.h"
#include "platform/graphics.h"

class QLabel;

namespace kestrel {

class TComboBox;
class TSpeedButton;
class TTimer;

class WorldMapWindow : public TForm {
  Q_OBJECT
 public:
  explicit WorldMapWindow(QWidget* parent = nullptr);
  ~WorldMapWindow() override;

  TPanel* ToolStrip;               // the tool strip
  TPanel* ToolPanel;               // holds the tools; focus target of SearchListTimer
  TSpeedButton* AutoPanButton;   // automatic panning (down: on)
  TSpeedButton* CloseButton;   // Close
  // The pan pad: [row][column], row 0 top, column 0 left.
  std::array<std::array<TSpeedButton*, 3>, 3> PanButtons;
  QLabel* SearchLabel;
  TComboBox* SearchBox;         // the DXCC search box
  QLabel* SearchNote;           // why the last search showed no mark
  TPanel* Viewport;               // the viewport
  TGraphicHost* MapSheet;         // the map sheet
  TImage* MapImage;               // the world map picture
  TPieArrowControl* PointerArrow;  // the pointer arrow
  TShape* IslandRing;               // the ring
  QWidget* MarkDot;              // the position dot (never shown)
  TTimer* SearchListTimer;

  int Step = 1;
  bool FirstActivation = true;

  void FormActivate() override;
  void FormKeyPress(QString& key);
  void SearchBoxKeyPress(QString& key);
  void SearchBoxDropDown();
  void SearchBoxChange();
  void SearchListTimerTick();
  void ShowMapMark();  // the search box lost the focus: the mark of its entry
  void PanButtonClick(int row, int column);
  void PointerArrowMouseUp();
  // Places the arrow at the dot by the two outside moves of a pointer mark.
  void PlaceArrowAtDot();
  // The window as wide as the desktop's work area (at least its design width); the viewport
  // shows as much of the map as fits, all of it on a desktop wider than the map.
  void FitToDesktopWidth(int desktopWidth);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::unique_ptr<TImage> image_;
  std::unique_ptr<TPieArrowControl> arrow_;
  std::unique_ptr<TShape> ring_;
  bool dragging_ = false;
  QPoint dragFrom_, sheetFrom_;
  void moveSheet(int left, int top);
};

}  // namespace kestrel
