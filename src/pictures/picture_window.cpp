/*
 * Shows one picture file from the data folder at its natural size, with an OK button that closes
 * the window. The picture is read again at each activation. A missing or unreadable file leaves
 * the window as it was and gives one warning per showing; showEvent resets that flag. When the
 * picture reads, LayoutPictureWindow turns the picture's size, the frame position and the OK
 * panel's place into a new outer size, window position, panel place and pointer point.
 */
#include "pictures/picture_window.h"

#include <QImageReader>
#include <QLabel>

#include "core/text_file.h"
#include "pictures/picture_layout.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"

namespace kestrel {

PictureWindow::PictureWindow(const QString& name, const QString& caption, QSize designClient,
                               const std::string& file, QRect panelRect, QWidget* parent)
    : TForm(name, caption, designClient, colors::Tan, parent), file_(file) {
  Picture = new QLabel(this);
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->move(0, 0);
  OkPanel = new TPanel(QStringLiteral("OkPanel"), this);
  OkPanel->setGeometry(panelRect);
  OkPanel->setColor(colors::Tan);
  OkPanel->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  OkButton = new TSpeedButton(QStringLiteral("OkButton"), OkPanel);
  OkButton->setGeometry(0, 0, panelRect.width(), panelRect.height());
  OkButton->setText(QStringLiteral("OK"));
  connect(OkButton, &QToolButton::clicked, this, [this] { close(); });
}

void PictureWindow::showEvent(QShowEvent* e) {
  warnedThisShowing_ = false;  // each showing warns about a bad picture once
  TForm::showEvent(e);
}

void PictureWindow::FormActivate() {
  const std::string path = JoinPath(services().files.data, file_);
  const QString name = QString::fromLatin1(file_.c_str());
  // FormActivate runs at every activation, including the return from the warning itself, so the
  // flag keeps a bad file to one warning per showing.
  if (!FileExists(path)) {
    if (!warnedThisShowing_) {
      warnedThisShowing_ = true;
      CentredWarning(QStringLiteral("File: '%1' not found.").arg(name));
    }
    return;
  }
  QImageReader reader(QString::fromStdString(path));
  const QImage picture = reader.read();
  if (picture.isNull()) {
    // The window keeps its previous picture, size and place.
    if (!warnedThisShowing_) {
      warnedThisShowing_ = true;
      CentredWarning(QStringLiteral("File: '%1' is not a readable picture.").arg(name));
    }
    return;
  }
  Picture->setPixmap(QPixmap::fromImage(picture));
  // The label takes the picture's own size, with no scaling.
  Picture->resize(picture.size());
  const QRect screen = services().pointer->primaryScreen();
  const QRect frame = frameGeometry();
  const PictureWindowLayout l = LayoutPictureWindow(picture.width(), picture.height(), frame.x(), frame.y(),
                                                    OkPanel->x(), OkPanel->y(), screen.width(), screen.height());
  services().pointer->setPos(QPoint(l.pointerX, l.pointerY));
  // The layout speaks of the outer size; the frame's share is taken off for the client area.
  const QSize frameExtra = frame.size() - size();
  // For example, an outer size of 500 by 400 with a frame that adds 16 by 39 gives a client area
  // of 484 by 361.
  setFixedSize(l.outerWidth - frameExtra.width(), l.outerHeight - frameExtra.height());
  move(l.left, l.top);
  OkPanel->move(l.panelLeft, l.panelTop);
}

}  // namespace kestrel
