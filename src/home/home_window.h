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
class THome : public TForm {
  Q_OBJECT
 public:
  explicit THome(HomeStation& home, QWidget* parent = nullptr);

  QLabel* Label2;
  QLineEdit* Edit1;  // latitude text as typed
  QLabel* Label1;
  QLineEdit* Edit2;  // longitude text as typed
  QLabel* Label3;
  TCurrencyEdit* CurrencyEditGMT3;  // GMT offset, shown whole
  QLabel* Label4;
  QComboBox* ComboBox1;     // the zone list
  QCheckBox* CheckBox2;     // "Display Military Time"
  QCheckBox* CheckBox1;     // "Display Long Path"
  QLabel* Label5;
  QRadioButton* RadioButton1;  // "Miles"
  QRadioButton* RadioButton2;  // "Kilometers"
  TPanel* SavePanel;
  TSpeedButton* SpeedButton54;  // "Save"

  // Handlers.
  void FormActivate() override;
  void ComboBox1Change(int index);
  void SpeedButton54Click();  // Save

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
