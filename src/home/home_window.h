// The Home Parameters window: the home position, GMT offset, zone and display options.
#pragma once
#include "home/home_station.h"
#include "platform/form.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QLineEdit;
class QLabel;

namespace kestrel {

class TCurrencyEdit;
class TPanel;
class TSpeedButton;

// The window edits the home station: the texts on Save, the zone and the options as they
// are chosen. Its boxes show the station's state.
class HomeWindow : public TForm {
  Q_OBJECT
 public:
  explicit HomeWindow(HomeStation& home, QWidget* parent = nullptr);

  QLabel* LatLabel;
  QLineEdit* LatBox;  // latitude text as typed
  QLabel* LonLabel;
  QLineEdit* LonBox;  // longitude text as typed
  QLabel* GmtOffsetLabel;
  TCurrencyEdit* GmtOffsetBox;  // GMT offset, shown whole
  QLabel* ZoneLabel;
  QComboBox* ZoneBox;     // the zone list
  QCheckBox* MilitaryTimeBox;     // "Display Military Time"
  QCheckBox* LongPathBox;     // "Display Long Path"
  QLabel* DistanceLabel;
  QRadioButton* MilesButton;  // "Miles"
  QRadioButton* KilometresButton;  // "Kilometers"
  TPanel* SavePanel;
  TSpeedButton* SaveButton;  // "Save"

  // Handlers.
  void FormActivate() override;
  void ZoneBoxChange(int index);
  void SaveButtonClick();  // Save

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // Refreshes the boxes that show what changed in the station.
  void showHome(HomeStation::Change change);
  // The station's texts in the two edit boxes.
  void showTexts();
  HomeStation& home_;
};

}  // namespace kestrel
