// The About window: the program's name and version and three help texts.
#pragma once
#include <functional>
#include <string>

#include "platform/form.h"

class QLabel;

namespace kestrel {

class TSpeedButton;

class TAbout : public TForm {
  Q_OBJECT
 public:
  explicit TAbout(QWidget* parent = nullptr);
  QLabel *Label7, *Label2, *Label1, *Label4, *Label3;
  TSpeedButton* SpeedButton1;  // OK
  // Which files the program uses (the country file, its folders), in the gap between two help
  // texts, the whole text in its hint; asked of `filesInUse` at each showing.
  QLabel* FilesLabel;
  std::function<std::string()> filesInUse;

 protected:
  void FormActivate() override;
};

}  // namespace kestrel
