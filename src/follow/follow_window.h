// The Follow window: which programs Kestrel follows (WSJT-X and JTDX, loggers), whether it is
// the rotator for loggers, and whether and how the antenna turns to each new station; Save
// applies them and keeps them in kestrel.ini's [Follow] group. Below, what the listeners hear
// now. Hold keeps the present aim while new stations wait.
#pragma once
#include "follow/follow_link.h"
#include "platform/form.h"
#include "platform/settings_store.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kestrel {

class TSpeedButton;

class FollowWindow : public TForm {
  Q_OBJECT
 public:
  FollowWindow(FollowLink& link, SettingsStore& settings, QWidget* parent = nullptr);

  QCheckBox* WsjtxBox;       // "Follow WSJT-X and JTDX"
  QLineEdit* WsjtxEdit;      // address:port
  QComboBox* ClientCombo;    // the instance to follow, or the one whose DX call changed last
  QCheckBox* LoggerBox;      // "Follow loggers (N1MM layout)"
  QLineEdit* LoggerPortEdit;
  QCheckBox* RotorBox;       // "Be the rotator for loggers"
  QLineEdit* RotorPortEdit;
  QLineEdit* ReplyPortEdit;
  QCheckBox* TurnBox;        // "Turn the antenna to each new station"
  QCheckBox* LongPathBox;
  QLineEdit* DeadBandEdit;
  QCheckBox* HoldBox;        // "Hold: keep the present aim"
  QLabel* StatusLabel;       // what the listeners hear now
  TSpeedButton* SaveButton;
  TSpeedButton* CloseButton;

  // Reads the boxes; a box that cannot be read is named with the reason (nothing changes);
  // otherwise the settings are applied and written to kestrel.ini.
  void SaveButtonClick();

 protected:
  void FormActivate() override;

 private:
  void showSettings();
  void showStatus();
  FollowLink& link_;
  SettingsStore& settings_;
};

}  // namespace kestrel
