/*
 * Supplies the building blocks of a settings window: navy labels, Latin-1 edit boxes capped at 64
 * characters, wrapped maroon status labels, and a Save speed button filling a tan panel. Each
 * widget is created with its parent, which owns it. Refusals and write results are reported
 * through the registry's message service, so a test's message double records them instead of a box
 * opening.
 */
#include "platform/settings_form.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/services.h"

namespace kestrel {

QLabel* AddFormLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  SetTextColor(l, colors::Navy);
  return l;
}

QLineEdit* AddFormEdit(QWidget* parent, const QString& name, const QRect& r, const QString& placeholder,
                       const QString& hint) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(r);
  e->setPlaceholderText(placeholder);
  e->setToolTip(hint);
  e->setMaxLength(64);
  // The validator is parented to the edit, so it is deleted along with the edit.
  e->setValidator(new Latin1Validator(e));
  return e;
}

QLabel* AddStatusLabel(QWidget* parent, const QString& name, const QRect& r) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextFormat(Qt::PlainText);
  SetTextColor(l, colors::Maroon);
  return l;
}

TSpeedButton* AddSaveButton(TForm* form, const QRect& panelRect) {
  auto* panel = new TPanel(QStringLiteral("SavePanel"), form);
  panel->setGeometry(panelRect);
  panel->setColor(colors::Tan);
  auto* b = new TSpeedButton(QStringLiteral("SaveButton"), panel);
  // At (0, 0) and the panel's full size, the button covers the whole panel.
  b->setGeometry(0, 0, panelRect.width(), panelRect.height());
  b->setText(QStringLiteral("Save"));
  b->setHint(QStringLiteral("Use these settings and keep them in kestrel.ini"));
  return b;
}

void RefuseBox(QLineEdit* box, const char* name, const std::string& why) {
  // For name "Port" and why "not a number", the warning reads "Port: not a number".
  services().messages->warning(QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromStdString(why));
  // Focus and selection come after the warning returns, so the refused text is selected and ready
  // to be typed over.
  box->setFocus();
  box->selectAll();
}

void WriteSettingsGroup(SettingsStore& store, const std::string& group, const SettingsStore::Group& values) {
  std::string why, note;
  // The two messages are independent: Write can set a note about the .bad copy and still fail to
  // write, and then the warning is shown first and the note after it.
  if (!store.Write(group, values, why, note)) services().messages->warning(QString::fromStdString(why));
  if (!note.empty()) services().messages->information(QString::fromStdString(note));
}

}  // namespace kestrel
