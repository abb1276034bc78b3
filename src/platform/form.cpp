/*
 * Builds every window on QDialog with a fixed client size, a background in the window colour, the
 * layout font and, by default, a close box. The first showing centres the window on the primary
 * screen unless placeAt chose a place. Each activation calls FormActivate after the dialog has
 * handled the event, and a hide resets the activation count behind reactivated(). Escape is
 * ignored. AddCloseButton builds the panel-and-button pair that closes a window.
 */
#include "platform/form.h"

#include <QKeyEvent>

#include "platform/look.h"
#include "platform/panel.h"
#include "platform/speed_button.h"
#include "platform/window_frame.h"
#include "platform/guard.h"
#include "platform/services.h"

namespace kestrel {

TForm::TForm(const QString& name, const QString& caption, QSize clientSize, const QColor& color,
             QWidget* parent)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  setFixedSize(clientSize);
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
  setFont(LayoutFont("MS Sans Serif", 11));
  setTitleButtons(TitleButtons::Close);
}

void TForm::setTitleButtons(TitleButtons buttons) {
  titleButtons_ = buttons;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  // Only the Close setting adds the system menu and close box; None leaves a title bar without
  // buttons.
  if (buttons == TitleButtons::Close) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
}

void TForm::centreOnDesktop() {
  QRect d = services().pointer->primaryScreen();
  QRect f = frameGeometry();
  // For example, a 1920 by 1080 screen at 0, 0 and a 400 by 300 frame put the window at 760, 390.
  move(d.x() + (d.width() - f.width()) / 2, d.y() + (d.height() - f.height()) / 2);
}

void TForm::placeAt(QPoint topLeft) {
  // Marking the window as centred makes the first showEvent skip centring.
  centred_ = true;
  move(topLeft);
}

void TForm::showModalWindow() { services().modal->showModal(*this); }

bool TForm::event(QEvent* e) {
  bool r = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) {
    // The count stops at 2, which is enough for reactivated() to tell a return from the first
    // activation, and it never grows further.
    if (activationsThisShowing_ < 2) ++activationsThisShowing_;  // first, or a return
    guard([this] { FormActivate(); });
  }
  return r;
}

void TForm::hideEvent(QHideEvent* e) {
  activationsThisShowing_ = 0;  // the next showing's first activation is a new one
  QDialog::hideEvent(e);
}

void TForm::keyPressEvent(QKeyEvent* e) {
  // The windows close only by their own buttons and close boxes, never by Escape.
  if (e->key() == Qt::Key_Escape) {
    e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TForm::showEvent(QShowEvent* e) {
  if (!centred_) {
    centred_ = true;
    centreOnDesktop();
  }
  // Before the window is mapped: a window manager reads its frame then.
  if (titleButtons_ == TitleButtons::None) RequestNoTitleButtons(*this);
  QDialog::showEvent(e);
}

}  // namespace kestrel

namespace kestrel {
TSpeedButton* AddCloseButton(TForm* form, const QString& name, const QRect& panelRect,
                             const QColor& panelColor, const QString& caption) {
  auto* panel = new TPanel(name + "Panel", form);
  panel->setGeometry(panelRect);
  panel->setColor(panelColor);
  panel->setBevels(TPanel::Bevel::None, TPanel::Bevel::None);
  auto* b = new TSpeedButton(name, panel);
  b->setText(caption);
  b->setGeometry(0, 0, panelRect.width(), panelRect.height());
  QObject::connect(b, &QToolButton::clicked, form, [form] { form->close(); });
  return b;
}
}  // namespace kestrel
