/*
 * Builds the Follow window at fixed positions and keeps it in step with the FollowLink.
 * showSettings() copies the link's settings into the boxes, and showStatus() fills the status
 * label from StatusLines() on each changed signal. Save reads every box into a copy of the
 * settings; only when all boxes read does it apply them with Configure and write them to the
 * settings store. The Hold box acts at once through the link, without Save.
 */
#include "follow/follow_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/numbers.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "platform/settings_form.h"

namespace kestrel {
namespace {

// The combo's first entry, standing for an empty client setting both ways: showSettings() shows it
// for an empty Id and Save turns it back into one.
constexpr const char* kLastChanged = "the one whose DX call changed last";

}  // namespace

FollowWindow::FollowWindow(FollowLink& link, SettingsStore& settings, QWidget* parent)
    : TForm(QStringLiteral("Follow"), QStringLiteral("Follow"), QSize(360, 330), colors::Sand, parent),
      link_(link),
      settings_(settings) {
  // Local helpers for the repeated setup; box() gives each check box its name, place, tool tip and
  // navy text.
  auto label = [this](const QString& text, int x, int y) { return AddFormLabel(this, text, x, y); };
  auto box = [this](const QString& name, const QString& text, const QRect& r, const QString& hint) {
    auto* b = new QCheckBox(text, this);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setToolTip(hint);
    SetTextColor(b, colors::Navy);
    return b;
  };
  auto edit = [this](const QString& name, const QRect& r, const QString& placeholder, const QString& hint) {
    return AddFormEdit(this, name, r, placeholder, hint);
  };
  WsjtxBox = box(QStringLiteral("WsjtxBox"), QStringLiteral("Follow WSJT-X and JTDX"), QRect(8, 8, 200, 17),
                 QStringLiteral("The station in their DX call and DX grid boxes (their UDP Server settings)"));
  WsjtxEdit = edit(QStringLiteral("WsjtxEdit"), QRect(212, 6, 140, 21), QStringLiteral("127.0.0.1:2237"),
                   QStringLiteral("The UDP Server address and port set in WSJT-X or JTDX; a multicast group "
                                  "such as 239.255.0.1:2237 lets a logger listen beside Kestrel"));
  label(QStringLiteral("Follow"), 26, 33);
  ClientCombo = new QComboBox(this);
  ClientCombo->setObjectName(QStringLiteral("ClientCombo"));
  ClientCombo->setGeometry(80, 30, 272, 21);
  // Editable, so an Id not heard yet can be typed and saved.
  ClientCombo->setEditable(true);
  ClientCombo->setToolTip(QStringLiteral("The instance to follow by its name (\"WSJT-X - IC7300\"), or the one "
                                         "whose DX call changed last"));
  LoggerBox = box(QStringLiteral("LoggerBox"), QStringLiteral("Follow loggers, port"), QRect(8, 60, 200, 17),
                  QStringLiteral("The call a logger looks up or logs (N1MM's contactinfo and lookupinfo)"));
  LoggerPortEdit = edit(QStringLiteral("LoggerPortEdit"), QRect(212, 58, 60, 21), QStringLiteral("12060"),
                        QStringLiteral("The port the logger broadcasts its contacts to"));
  RotorBox = box(QStringLiteral("RotorBox"), QStringLiteral("Be the rotator for loggers, port"), QRect(8, 86, 200, 17),
                 QStringLiteral("Loggers' N1MMRotor commands turn the antenna through the rotator (Rotator window)"));
  RotorPortEdit = edit(QStringLiteral("RotorPortEdit"), QRect(212, 84, 60, 21), QStringLiteral("12040"),
                       QStringLiteral("The port the logger sends rotator commands to"));
  label(QStringLiteral("answers to port"), 26, 111);
  ReplyPortEdit = edit(QStringLiteral("ReplyPortEdit"), QRect(212, 108, 60, 21), QStringLiteral("13010"),
                       QStringLiteral("The logger's port for the rotator's heading (\"NAME @ 550\")"));
  TurnBox = box(QStringLiteral("TurnBox"), QStringLiteral("Turn the antenna to each new station"), QRect(8, 138, 250, 17),
                QStringLiteral("Through the rotator (Rotator window), never while the program transmits, at most every 5 s"));
  LongPathBox = box(QStringLiteral("LongPathBox"), QStringLiteral("Long path"), QRect(26, 160, 100, 17),
                    QStringLiteral("Turn to the long path instead of the short one"));
  label(QStringLiteral("Dead band"), 140, 161);
  DeadBandEdit = edit(QStringLiteral("DeadBandEdit"), QRect(212, 158, 40, 21), QStringLiteral("5"),
                      QStringLiteral("No turn when the antenna points within this many degrees of the station"));
  label(QStringLiteral("degrees"), 258, 161);
  HoldBox = box(QStringLiteral("HoldBox"), QStringLiteral("Hold: keep the present aim"), QRect(8, 186, 250, 17),
                QStringLiteral("New stations wait while this is ticked; untick it to aim at the newest"));
  StatusLabel = AddStatusLabel(this, QStringLiteral("StatusLabel"), QRect(8, 210, 344, 86));
  SaveButton = AddSaveButton(this, QRect(98, 302, 70, 20));
  CloseButton = AddCloseButton(this, QStringLiteral("CloseButton"), QRect(190, 302, 70, 20), colors::Tan,
                               QStringLiteral("Close"));

  connect(SaveButton, &QToolButton::clicked, this, [this] { guard([this] { SaveButtonClick(); }); });
  // Hold acts immediately through the link and is not among the settings Save writes.
  connect(HoldBox, &QCheckBox::toggled, this, [this](bool on) { guard([this, on] { link_.Hold(on); }); });
  // Configuring, each run and each batch of rotator commands in the link refresh the status lines.
  connect(&link_, &FollowLink::changed, this, [this] { showStatus(); });
  showSettings();
  showStatus();
}

void FollowWindow::showSettings() {
  const FollowSettings& s = link_.settings();
  WsjtxBox->setChecked(s.wsjtx);
  WsjtxEdit->setText(QString::fromStdString(s.wsjtxAddress.Text()));
  ClientCombo->clear();
  ClientCombo->addItem(QString::fromLatin1(kLastChanged));
  // The clients heard so far are offered; the list is rebuilt each time settings are shown, so one
  // heard later appears after activation or Save.
  for (const FollowClient& c : link_.follower().clients()) ClientCombo->addItem(QString::fromStdString(c.id));
  // On an editable combo setCurrentText shows a saved Id even when no client by it is listed.
  ClientCombo->setCurrentText(s.client.empty() ? QString::fromLatin1(kLastChanged) : QString::fromStdString(s.client));
  LoggerBox->setChecked(s.logger);
  LoggerPortEdit->setText(QString::number(s.loggerPort));
  RotorBox->setChecked(s.rotorServer);
  RotorPortEdit->setText(QString::number(s.rotorPort));
  ReplyPortEdit->setText(QString::number(s.rotorReplyPort));
  TurnBox->setChecked(s.turn.turn);
  LongPathBox->setChecked(s.turn.longPath);
  DeadBandEdit->setText(QString::fromStdString(ShortestDecimal(s.turn.deadBand)));
  // setChecked emits toggled only when the box changes, and then hands the link the value it
  // already holds.
  HoldBox->setChecked(link_.held());
}

void FollowWindow::showStatus() {
  QString text;
  // Lines joined by newlines, without one before the first.
  for (const std::string& line : link_.StatusLines()) text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
  StatusLabel->setText(text);
}

void FollowWindow::FormActivate() {
  // When reactivated() reports true, the boxes are left as they are.
  if (reactivated()) return;
  showSettings();  // what is in use, not what was typed and left unsaved
  showStatus();
}

void FollowWindow::SaveButtonClick() {
  // Starts from the settings in use, so an emptied box keeps its present value rather than a
  // default.
  FollowSettings s = link_.settings();
  std::string why;
  auto refuse = [&](QLineEdit* box, const char* name) { RefuseBox(box, name, why); };
  const auto text = [](QLineEdit* e) { return e->text().trimmed().toStdString(); };
  s.wsjtx = WsjtxBox->isChecked();
  // Boxes are read in order and the first unreadable one is refused with its reason; returning
  // there leaves the link and the stored settings unchanged.
  if (!text(WsjtxEdit).empty() && !ReadUdpAddress(text(WsjtxEdit), s.wsjtxAddress, why))
    return refuse(WsjtxEdit, "WSJT-X and JTDX");
  const QString client = ClientCombo->currentText().trimmed();
  // The last-changed text, after trimming, means no chosen client.
  s.client = client == QString::fromLatin1(kLastChanged) ? std::string() : client.toStdString();
  s.logger = LoggerBox->isChecked();
  if (!text(LoggerPortEdit).empty() && !ReadUdpPort(text(LoggerPortEdit), s.loggerPort, why))
    return refuse(LoggerPortEdit, "Loggers' port");
  s.rotorServer = RotorBox->isChecked();
  if (!text(RotorPortEdit).empty() && !ReadUdpPort(text(RotorPortEdit), s.rotorPort, why))
    return refuse(RotorPortEdit, "Rotator commands' port");
  if (!text(ReplyPortEdit).empty() && !ReadUdpPort(text(ReplyPortEdit), s.rotorReplyPort, why))
    return refuse(ReplyPortEdit, "Answers' port");
  s.turn.turn = TurnBox->isChecked();
  s.turn.longPath = LongPathBox->isChecked();
  if (!text(DeadBandEdit).empty() && !ReadDeadBand(text(DeadBandEdit), s.turn.deadBand, why))
    return refuse(DeadBandEdit, "Dead band");
  link_.Configure(s);
  showSettings();
  WriteSettingsGroup(settings_, kFollowGroup, FollowSettingsGroup(s));
}

}  // namespace kestrel
