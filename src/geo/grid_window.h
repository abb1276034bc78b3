// The Grid / Coordinate Calc window: aims the antenna at a Maidenhead locator's corner or at a
// typed coordinate pair.
#pragma once
#include <functional>
#include <string>

#include "core/geo_point.h"
#include "platform/form.h"
#include "target/target.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kestrel {

class TPanel;
class TSpeedButton;

class GridWindow : public TForm {
  Q_OBJECT
 public:
  explicit GridWindow(Target& target, QWidget* parent = nullptr);

  QWidget* LocatorPage;
  QLabel *LocatorPrompt, *LocatorFormLine1, *LocatorFormLine2, *LocatorExample;
  QLineEdit* LocatorBox;  // the locator
  QWidget* CoordinatesPage;
  QLabel *CoordinatesPrompt, *CoordinatesExample, *LatLabel, *LonLabel;
  QLineEdit* LatBox;  // latitude text
  QLineEdit* LonBox;  // longitude text
  QRadioButton* LocatorMode;  // "GRID"
  QRadioButton* CoordinatesMode;  // "Coordinates"
  TSpeedButton* CalcButton;  // "Calc"
  TSpeedButton* CancelButton;   // "Cancel"

  std::string GridLocator;  // the last result of GridCalc

  // Set by the program object: the main window's reset of its heading display, which each
  // activation of this window asks for.
  std::function<void()> clearAimDisplay;

  void FormActivate() override;
  void CalcButtonClick();  // Calc
  void LocatorModeClick();
  void CoordinatesModeClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Aims the target at the destination, then closes.
  void HandOff(const std::string& message, const GeoPoint& destination, TargetSource source);
  void CalcCoordinates();
  void CalcLocator();
  Target& target_;
};

}  // namespace kestrel
