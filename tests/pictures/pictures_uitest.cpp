#include <filesystem>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "pictures/us_call_map_window.h"
#include "pictures/us_bands_window.h"
#include "pictures/about_window.h"
#include "pictures/picture_layout.h"
#include "platform/controls.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

TEST(PictureLayout, WindowFollowsItsPicture) {
  struct Case { int pw, ph, sw, sh; PictureWindowLayout want; } cases[] = {
      {501, 324, 1920, 1080, {0, 0, 507, 375, 707, 353, 218, 325}},
      {745, 398, 1024, 768, {0, 0, 751, 449, 137, 160, 340, 399}},
      {3000, 2000, 1024, 768, {0, 0, 3006, 2051, -991, -641, 1468, 2001}},  // larger than the screen
  };
  for (const auto& c : cases) {
    PictureWindowLayout l = LayoutPictureWindow(c.pw, c.ph, 100, 50, 211, 327, c.sw, c.sh);
    EXPECT_EQ(l.outerWidth, c.want.outerWidth);
    EXPECT_EQ(l.outerHeight, c.want.outerHeight);
    EXPECT_EQ(l.left, c.want.left);
    EXPECT_EQ(l.top, c.want.top);
    EXPECT_EQ(l.panelLeft, c.want.panelLeft);
    EXPECT_EQ(l.panelTop, c.want.panelTop);
    EXPECT_EQ(l.pointerX, 100 + 211 + 48);  // onto the OK panel as it was before the move
    EXPECT_EQ(l.pointerY, 50 + 327 + 30);
  }
}

class PictureWindows : public ProgramFixture {
 protected:
  // A picture of the size given under the name given (Qt reads pictures by their content; it
  // writes no GIF, so the fixture holds PNG data).
  void Picture(const char* name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(QString::fromStdString((folder / name).string()), "PNG"));
  }
};

TEST_F(PictureWindows, SizeAndPlaceFollowThePicture) {
  Picture("Zones.gif", 501, 324);
  Start();
  UsCallMapWindow& m = *windows().UsCallMap;
  EXPECT_EQ(m.windowTitle(), "US Call Map");
  m.show();
  m.FormActivate();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(m.Picture->size(), QSize(501, 324));
  EXPECT_EQ(m.frameGeometry().size(), QSize(507, 375));
  EXPECT_EQ(m.OkPanel->pos(), QPoint(218, 325));
  EXPECT_EQ(m.frameGeometry().topLeft(), QPoint(1920 / 2 - 507 / 2, 1080 / 2 - 375 / 2));
  m.OkButton->click();
  EXPECT_FALSE(m.isVisible());
}

TEST_F(PictureWindows, MissingPictureWarnsOncePerShowing) {
  Start();
  UsBandsWindow& b = *windows().UsBands;
  EXPECT_EQ(b.windowTitle(), "US Amateur Bands");
  b.show();
  b.FormActivate();
  b.FormActivate();  // the focus comes back from the warning box: no second warning
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text, "File: 'bands.gif' not found.");
  EXPECT_EQ(doubles.messages->shown[0].pointerAt, QPoint(970, 570));
  EXPECT_EQ(b.size(), QSize(745, 466));  // the design size, no picture
  b.OkButton->click();
  EXPECT_FALSE(b.isVisible());
  b.show();  // the next showing warns again
  b.FormActivate();
  EXPECT_EQ(doubles.messages->shown.size(), 2u);
  b.close();
}

TEST_F(PictureWindows, UnreadablePictureKeepsThePreviousOne) {
  Picture("Zones.gif", 300, 200);
  Start();
  UsCallMapWindow& m = *windows().UsCallMap;
  m.show();
  m.FormActivate();
  const QRect before = m.frameGeometry();
  m.close();
  WriteFile("Zones.gif", "GIF89a this is no picture");
  m.show();
  m.FormActivate();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Warning);
  EXPECT_TRUE(doubles.messages->shown[0].text.contains("Zones.gif"));
  EXPECT_EQ(m.Picture->size(), QSize(300, 200));
  EXPECT_EQ(m.frameGeometry(), before);
  m.OkButton->click();
  EXPECT_FALSE(m.isVisible());
}

TEST_F(PictureWindows, AboutTextsLineByLine) {
  Start();
  AboutWindow& a = *windows().About;
  EXPECT_EQ(a.windowTitle(), " Amateur Radio Kestrel About...");
  EXPECT_EQ(a.size(), QSize(389, 421));
  EXPECT_EQ(a.TitleLabel->text(), "Amateur Radio Kestrel  v73.024");
  QStringList one = a.HeadingHelp->text().split('\n');
  ASSERT_EQ(one.size(), 8);
  EXPECT_EQ(one[0], "  The Amateur Radio Kestrel can be used to quickly locate");
  EXPECT_EQ(one[3], "the home QTH and  latitude and longitude of the selected country or U.S. ");
  EXPECT_EQ(one[5], "Except where additional locations within a country are listed, the antenna ");
  EXPECT_EQ(one[7], "(Exception: Russia points to western Russia.)");
  QStringList two = a.StateHelp->text().split('\n');
  ASSERT_EQ(two.size(), 3);
  EXPECT_EQ(two[0], "  Upon clicking on a U.S. state button, the direction will be calculated from the");
  QStringList three = a.ListHelp->text().split('\n');
  ASSERT_EQ(three.size(), 13);
  EXPECT_EQ(three[2], " ");
  EXPECT_EQ(three[3], "  The home QTH  latitude and longitude parameters are entered into the");
  EXPECT_EQ(three[4], "preferences window.  Also set the time offset for the home QTH for the ");
  EXPECT_EQ(three[8], "  The antenna should be set to true north (not magnetic north) for the ");
  EXPECT_EQ(three[12], "window, double click on the status bar to expand the panel.");
  // Every line shows whole within its label.
  for (QLabel* l : {a.HeadingHelp, a.StateHelp, a.ListHelp}) {
    QFontMetrics fm(l->font());
    for (const QString& line : l->text().split('\n')) EXPECT_LE(fm.horizontalAdvance(line), l->width()) << line.toStdString();
    EXPECT_LE(fm.lineSpacing() * l->text().split('\n').size(), l->height() + 2);
  }
  // The files in use, on one line in the gap between two help texts, whole in its hint.
  std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/cty.dat", folder / "cty.dat");
  a.show();
  MakeActive(&a);
  const QString files = a.FilesLabel->toolTip();
  EXPECT_TRUE(files.startsWith("Country file: cty.dat of 2026-05-30 (VER20260530), ")) << files.toStdString();
  EXPECT_TRUE(files.section('\n', 0, 0).endsWith(QString::fromStdString((folder / "cty.dat").string())))
      << files.toStdString();
  // The shipped data's hint says what its comma-separated source lacks; the label shows the file.
  EXPECT_TRUE(files.section('\n', 1).startsWith("The shipped country file is written from AD1C's comma-separated"))
      << files.toStdString();
  EXPECT_TRUE(a.FilesLabel->text().startsWith("Country file: cty.dat of 2026-05-30")) << a.FilesLabel->text().toStdString();
  EXPECT_LE(a.FilesLabel->fontMetrics().horizontalAdvance(a.FilesLabel->text()), a.FilesLabel->width());
  EXPECT_GE(a.FilesLabel->y(), a.StateHelp->y() + a.StateHelp->fontMetrics().lineSpacing() * 3);
  EXPECT_LE(a.FilesLabel->geometry().bottom(), a.ListHelp->y());
  // The folders in use, on one line below the last help text and above OK.
  EXPECT_EQ(a.FoldersLabel->toolTip().toStdString(), "Files: " + folder.string() + " (portable)");
  EXPECT_LE(a.FoldersLabel->fontMetrics().horizontalAdvance(a.FoldersLabel->text()), a.FoldersLabel->width());
  EXPECT_GE(a.FoldersLabel->y(), a.ListHelp->y() + a.ListHelp->fontMetrics().lineSpacing() * 13);
  EXPECT_LE(a.FoldersLabel->geometry().bottom(), a.OkButton->mapTo(&a, QPoint(0, 0)).y());
  // The licence beside OK, whole, left of it and below the folders, its name in the hint.
  EXPECT_EQ(a.LicenceLabel->text(), "Free software: GNU GPL 3+");
  EXPECT_TRUE(a.LicenceLabel->toolTip().contains("GNU General Public License, version 3 or later"));
  EXPECT_LE(a.LicenceLabel->fontMetrics().horizontalAdvance(a.LicenceLabel->text()), a.LicenceLabel->width());
  EXPECT_LE(a.LicenceLabel->geometry().right(), a.OkButton->mapTo(&a, QPoint(0, 0)).x());
  EXPECT_GT(a.LicenceLabel->y(), a.FoldersLabel->geometry().bottom());
  EXPECT_LE(a.LicenceLabel->geometry().bottom(), a.height());
  a.OkButton->click();
  EXPECT_FALSE(a.isVisible());
}

}  // namespace
}  // namespace kestrel::testing
