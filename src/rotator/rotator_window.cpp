/*
 * Builds the Rotator form: a switch, Host, Port and Offset boxes, a status label, and Save and
 * Close buttons. The boxes show the link's settings, and the label shows the link's status and is
 * rewritten each time the link emits changed. Save reads the boxes into fresh settings and stops
 * at the first box that cannot be read; otherwise it hands the settings to the link, shows them
 * back and writes the group to the settings store.
 */
#include "rotator/rotator_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "core/numbers.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/settings_form.h"

namespace kestrel {

RotatorWindow::RotatorWindow(RotatorLink& link, SettingsStore& settings, QWidget* parent)
    : TForm(QStringLiteral("Rotator"), QStringLiteral("Rotator"), QSize(262, 178), colors::Sand, parent),
      link_(link),
      settings_(settings) {
  auto label = [this](const QString& text, int x, int y) { return AddFormLabel(this, text, x, y); };
  auto edit = [this](const QString& name, const QRect& r, const QString& placeholder, const QString& hint) {
    return AddFormEdit(this, name, r, placeholder, hint);
  };
  EnabledBox = new QCheckBox(QStringLiteral("Turn the antenna through rotctld"), this);
  EnabledBox->setObjectName(QStringLiteral("EnabledBox"));
  EnabledBox->setGeometry(8, 8, 246, 17);
  EnabledBox->setToolTip(QStringLiteral("Hamlib's rotator daemon, which drives the rotator's controller"));
  SetTextColor(EnabledBox, colors::Navy);
  label(QStringLiteral("Host"), 8, 35);
  HostEdit = edit(QStringLiteral("HostEdit"), QRect(60, 32, 140, 21), QStringLiteral("127.0.0.1"),
                  QStringLiteral("The computer where rotctld runs: a name or an address"));
  label(QStringLiteral("Port"), 8, 59);
  PortEdit = edit(QStringLiteral("PortEdit"), QRect(60, 56, 56, 21), QStringLiteral("4533"),
                  QStringLiteral("rotctld's port (its -t option; 4533 unless told otherwise)"));
  label(QStringLiteral("Offset"), 8, 83);
  OffsetEdit = edit(QStringLiteral("OffsetEdit"), QRect(60, 80, 56, 21), QStringLiteral("0"),
                    QStringLiteral("Where the antenna points when the rotator shows 0 (its mounting error)"));
  label(QStringLiteral("degrees"), 122, 83);
  StatusLabel = AddStatusLabel(this, QStringLiteral("StatusLabel"), QRect(8, 108, 246, 34));
  SaveButton = AddSaveButton(this, QRect(50, 150, 70, 20));
  CloseButton = AddCloseButton(this, QStringLiteral("CloseButton"), QRect(142, 150, 70, 20), colors::Tan,
                               QStringLiteral("Close"));

  connect(SaveButton, &QToolButton::clicked, this, [this] { guard([this] { SaveButtonClick(); }); });
  // The label follows the link itself, so a turn or a failure shows even while the window stays
  // open and untouched.
  connect(&link_, &RotatorLink::changed, this, [this] { showStatus(); });
  showSettings();
  showStatus();
}

void RotatorWindow::showSettings() {
  const RotatorSettings& s = link_.settings();
  EnabledBox->setChecked(s.enabled);
  HostEdit->setText(QString::fromStdString(s.address.host));
  PortEdit->setText(QString::number(s.address.port));
  OffsetEdit->setText(QString::fromStdString(ShortestDecimal(s.offset)));
}

void RotatorWindow::showStatus() {
  std::string text;
  if (!link_.Enabled()) {
    text = "The rotator is off.";
  } else {
    text = link_.StatusText();
    // The range is added only while one is known and the link has not failed, each end with one
    // decimal, e.g. " (range -180.0 to 180.0)".
    if (const std::optional<RotatorRange> r = link_.Range(); r && !link_.Failed())
      text += " (range " + FormatFloat("0.0", r->minAz) + " to " + FormatFloat("0.0", r->maxAz) + ")";
  }
  StatusLabel->setText(QString::fromStdString(text));
}

void RotatorWindow::FormActivate() {
  if (reactivated()) return;
  showSettings();  // what is in use, not what was typed and left unsaved
  showStatus();
}

void RotatorWindow::SaveButtonClick() {
  // `s` starts from RotatorSettings' defaults, so an empty Port or Offset box keeps the default
  // port or an offset of 0.
  RotatorSettings s;
  s.enabled = EnabledBox->isChecked();
  std::string why;
  // RefuseBox gets the reason the failing reader put in `why`; `return refuse(...)` ends the click
  // before anything is applied or written.
  auto refuse = [&](QLineEdit* box, const char* name) { RefuseBox(box, name, why); };
  const auto text = [](QLineEdit* e) { return e->text().trimmed().toStdString(); };
  if (!ReadRotatorHost(text(HostEdit).empty() ? "127.0.0.1" : text(HostEdit), s.address.host, why))
    return refuse(HostEdit, "Host");
  if (!text(PortEdit).empty() && !ReadRotatorPort(text(PortEdit), s.address.port, why))
    return refuse(PortEdit, "Port");
  if (!text(OffsetEdit).empty() && !ReadAntennaOffset(text(OffsetEdit), s.offset, why))
    return refuse(OffsetEdit, "Offset");
  // The link gets the settings first; showSettings then shows the link's settings, which replaces
  // what was typed.
  link_.Configure(s);
  showSettings();
  WriteSettingsGroup(settings_, kRotatorGroup, RotatorSettingsGroup(s));
}

}  // namespace kestrel
