// The About window: the program's name and version, three help texts and the files in use.
#pragma once
#include <functional>
#include <string>

#include "platform/form.h"

class QLabel;

namespace kestrel {

class TSpeedButton;

class AboutWindow : public TForm {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);
  QLabel *TitleLabel, *AuthorLabel, *HeadingHelp, *StateHelp, *ListHelp;
  TSpeedButton* OkButton;  // OK
  // Which country file the program uses, in the gap between two help texts, and the folders of
  // its files below the last help text; each its first line on the label and the whole text
  // (with what the country data lacks) in its hint; asked of `filesInUse` and `foldersInUse` at
  // each showing.
  QLabel *FilesLabel, *FoldersLabel;
  QLabel* LicenceLabel;  // "Free software: GNU GPL 3+", the licence's name in its hint
  std::function<std::string()> filesInUse, foldersInUse;

 protected:
  void FormActivate() override;
};

}  // namespace kestrel
