/*
 * Builds the About window from fixed labels placed at layout coordinates, plus an OK button made
 * by AddCloseButton. The help texts are fixed in code; the files and folders labels start empty.
 * At each showing, FormActivate refills those two labels from the optional filesInUse and
 * foldersInUse callbacks. Each shows one line of its text, and the whole text goes into the
 * label's hint.
 */
#include "pictures/about_window.h"

#include <QLabel>

#include "platform/controls.h"

namespace kestrel {

AboutWindow::AboutWindow(QWidget* parent)
    : TForm(QStringLiteral("About"), QStringLiteral(" Amateur Radio Kestrel About..."), QSize(389, 421),
            colors::Sand, parent) {
  // Each label shows its text literally, not as rich text, anchored at the top left and in navy.
  auto label = [this](const QString& name, const QRect& r, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(l, colors::Navy);
    return l;
  };
  TitleLabel = label(QStringLiteral("TitleLabel"), QRect(125, 8, 160, 13), QStringLiteral("Amateur Radio Kestrel  v73.024"));
  AuthorLabel = label(QStringLiteral("AuthorLabel"), QRect(143, 22, 120, 13), QStringLiteral("The Kestrel developers"));
  HeadingHelp = label(QStringLiteral("HeadingHelp"), QRect(9, 44, 375, 110),
                 QStringLiteral("  The Amateur Radio Kestrel can be used to quickly locate\n"
                                "the correct heading for a directional antenna.  The direction calculated will be\n"
                                "the shortest distance (as the crow flies) between the latitude and longitude of\n"
                                "the home QTH and  latitude and longitude of the selected country or U.S. \n"
                                "city/state.  To display the long path, double click on the 'Degrees:' label.\n"
                                "Except where additional locations within a country are listed, the antenna \n"
                                "heading will be toward the center of the chosen country.\n"
                                "(Exception: Russia points to western Russia.)"));
  StateHelp = label(QStringLiteral("StateHelp"), QRect(9, 160, 375, 42),
                 QStringLiteral("  Upon clicking on a U.S. state button, the direction will be calculated from the\n"
                                "home QTH to the center of the chosen state.  Further narrowing of the direction\n"
                                "can be done by selecting a city from the city list for that state."));
  // The 14-pixel gap between StateHelp's bottom (202) and ListHelp's top (216) is where FilesLabel
  // is placed.
  ListHelp = label(QStringLiteral("ListHelp"), QRect(9, 216, 375, 164),
                 QStringLiteral("  When the DXCC list has been chosen, the list can be sorted by call sign or by\n"
                                "country, by clicking the small 'S' button to the right of the country selection box.\n"
                                " \n"
                                "  The home QTH  latitude and longitude parameters are entered into the\n"
                                "preferences window.  Also set the time offset for the home QTH for the \n"
                                "sunset / sunrise times to be correct.  The degrees.minutes should be\n"
                                "actual degrees.minutes: dd.00-59 (not a percent of 60 minutes: dd.00-99).\n"
                                " \n"
                                "  The antenna should be set to true north (not magnetic north) for the \n"
                                "calculations to be correct.\n"
                                " \n"
                                "  If the information is not fully displayed in the status bar at the bottom of the\n"
                                "window, double click on the status bar to expand the panel."));
  // Liberation Sans runs wider than the layout's bitmap font: one pixel smaller keeps every
  // help line whole within the window.
  for (QLabel* l : {HeadingHelp, StateHelp, ListHelp}) l->setFont(LayoutFont("MS Sans Serif", 10));
  OkButton = AddCloseButton(this, QStringLiteral("OkButton"), QRect(163, 395, 62, 23),
                                colors::Tan, QStringLiteral("OK"));
  // FilesLabel is empty until FormActivate fills it.
  FilesLabel = label(QStringLiteral("FilesLabel"), QRect(9, 203, 375, 13), QString());
  // Beside OK: the program's licence.
  LicenceLabel = label(QStringLiteral("LicenceLabel"), QRect(9, 400, 150, 13), QStringLiteral("Free software: GNU GPL 3+"));
  // The hint holds the full licence sentence that the short label leaves out.
  LicenceLabel->setToolTip(QStringLiteral("Kestrel is free software under the GNU General Public License, version 3 "
                                          "or later (the file LICENSE); its data keep their own licences"));
  // FoldersLabel sits between ListHelp's bottom (380) and the OK button (395).
  FoldersLabel = label(QStringLiteral("FoldersLabel"), QRect(9, 380, 375, 13), QString());
  // This loop runs after the label lambda, so maroon replaces navy on these three labels and they
  // share the help texts' font.
  for (QLabel* l : {FilesLabel, FoldersLabel, LicenceLabel}) {
    l->setFont(LayoutFont("MS Sans Serif", 10));
    SetTextColor(l, colors::Maroon);
  }
}

namespace {

// As much of the first line as fits on the label's one line (the middle of a long path gives
// way), the whole text in its hint.
void ShowOneLine(QLabel* label, const std::function<std::string()>& source) {
  // With no callback set, the label keeps whatever it showed before, which is empty at the first
  // showing.
  if (!source) return;
  // The callback's bytes are read as Latin-1, as the window's other texts are.
  const QString text = QString::fromLatin1(source().c_str());
  label->setToolTip(text);
  // Only the text before the first newline is shown. If it is wider than the label, characters in
  // its middle give way to an ellipsis, so both ends of a long path stay visible.
  label->setText(label->fontMetrics().elidedText(text.section('\n', 0, 0), Qt::ElideMiddle, label->width()));
}

}  // namespace

// Both callbacks are asked again at every activation, so a change in the files in use shows the
// next time the window appears.
void AboutWindow::FormActivate() {
  ShowOneLine(FilesLabel, filesInUse);
  ShowOneLine(FoldersLabel, foldersInUse);
}

}  // namespace kestrel
