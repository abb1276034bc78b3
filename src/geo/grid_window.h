// The Grid / Coordinate Calc window: aims the antenna at a Maidenhead locator's corner or at a
// typed coordinate pair.
#pragma once
#include <functional>
#include <string>

#include "core/aim.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kestrel {

class TPanel;
class TSpeedButton;

class TGrid : public TForm {
  Q_OBJECT
 public:
  explicit TGrid(QWidget* parent = nullptr);

  QWidget* LocatorPage;
  QLabel *Label1, *Label2, *Label4, *Label3;
  QLineEdit* Edit1;  // the locator
  QWidget* CoordinatesPage;
  QLabel *Label7, *Label8, *Label6, *Label5;
  QLineEdit* Edit2;  // latitude text
  QLineEdit* Edit3;  // longitude text
  QRadioButton* RadioButton1;  // "GRID"
  QRadioButton* RadioButton2;  // "Coordinates"
  TSpeedButton* SpeedButton54;  // "Calc"
  TSpeedButton* SpeedButton1;   // "Cancel"

  std::string GridLocator;  // the last result of GridCalc

  // Set by the program object: where a result is aimed (the main window), and the main
  // window's reset of its heading display, which each activation of this window asks for.
  AimSink aimAt;
  std::function<void()> clearAimDisplay;

  void FormActivate() override;
  void SpeedButton54Click();  // Calc
  void RadioButton1Click();
  void RadioButton2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Aims the main window at the destination, then closes.
  void HandOff(const std::string& message, long double destLat, long double destLonWest);
  void CalcCoordinates();
  void CalcLocator();
};

}  // namespace kestrel
