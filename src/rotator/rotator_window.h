// The Rotator window: switches the rotator on or off and says where its daemon listens and
// the antenna's offset; Save applies them and keeps them in kestrel.ini's [Rotator] group.
// Below, what the rotator says now.
#pragma once
#include <string>

#include "platform/form.h"
#include "rotator/rotator_link.h"
#include "platform/settings_store.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kestrel {

class TPanel;
class TSpeedButton;

class RotatorWindow : public TForm {
  Q_OBJECT
 public:
  RotatorWindow(RotatorLink& link, SettingsStore& settings, QWidget* parent = nullptr);

  QCheckBox* EnabledBox;  // "Turn the antenna through rotctld"
  QLineEdit* HostEdit;
  QLineEdit* PortEdit;
  QLineEdit* OffsetEdit;
  QLabel* StatusLabel;    // what the rotator says now
  TSpeedButton* SaveButton;
  TSpeedButton* CloseButton;

  // Reads the boxes; on a box that cannot be read says which and why (nothing changes),
  // otherwise applies the settings and writes them to kestrel.ini.
  void SaveButtonClick();

 protected:
  void FormActivate() override;

 private:
  void showSettings();  // the link's settings in the boxes
  void showStatus();
  RotatorLink& link_;
  SettingsStore& settings_;
};

}  // namespace kestrel
