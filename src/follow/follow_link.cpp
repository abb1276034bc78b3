/*
 * Connects Kestrel to other programs over UDP. Configure opens up to three listeners, for
 * WSJT-X/JTDX, for loggers and for loggers' rotator commands, plus a reply socket, and each
 * readyRead drains its socket into a parser. Parsed WSJT-X and logger datagrams go to the
 * Follower. run() then moves the Follower on, aims the Target at each station it releases, lets
 * the TurnPlan turn the rotator and re-arms a single-shot timer for the next deadline. Rotator
 * commands bypass the Follower, drive the RotatorLink directly and have headings sent back to
 * their last sender. All times are milliseconds on clock_, given through now() to both Follower
 * and TurnPlan.
 */
#include "follow/follow_link.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <algorithm>
#include <cmath>

#include "follow/follow_place.h"
#include "follow/logger_message.h"
#include "geo/geodesic.h"

namespace kestrel {
namespace {

// At most this many lines of said_ are kept for the status; say() drops the oldest beyond it.
constexpr size_t kSaidKept = 6;
// While a logger commands the rotator, the heading is sent again at this interval, besides on each
// rotator change.
constexpr int kReportRestingMs = 3000;

}  // namespace

FollowLink::FollowLink(Target& target, CallBook& calls, RotatorLink& rotator, QObject* parent)
    : QObject(parent), target_(target), calls_(calls), rotator_(rotator) {
  // now() counts milliseconds from here, the one time base handed to Follower and TurnPlan.
  clock_.start();
  // Single-shot: scheduleRun() re-arms it after every run for whichever deadline of the rules
  // comes first.
  runTimer_.setSingleShot(true);
  connect(&runTimer_, &QTimer::timeout, this, [this] { run(); });
  reportTimer_.setInterval(kReportRestingMs);
  connect(&reportTimer_, &QTimer::timeout, this, [this] { reportHeading(); });
  // The rotator's position goes to the logger that commands it, and a waiting turn may go once
  // the rotator tells where the antenna points.
  connect(&rotator_, &RotatorLink::changed, this, [this] {
    reportHeading();
    turnIfDue();
  });
  // A place aimed at in Kestrel itself wins until the next new station.
  target_.Subscribe([this](Target::Change change) {
    // Aims made by aimAt() set aiming_, so only aims from elsewhere in Kestrel count as manual and
    // drop the pending station and the waiting turn.
    if (change != Target::Change::Aimed || aiming_) return;
    follower_.ManualAim();
    plan_.Cancel();
  });
}

FollowLink::~FollowLink() { closeListeners(); }

void FollowLink::closeListeners() {
  // reply_ is deleted too, so after a Configure without the rotator server no more headings are
  // sent.
  for (QUdpSocket** s : {&wsjtx_, &logger_, &rotor_, &reply_}) {
    delete *s;
    *s = nullptr;
  }
  listening_.clear();
}

bool FollowLink::listen(QUdpSocket*& socket, const UdpAddress& at, const std::string& what) {
  // Parented to this object; a failed bind deletes it below and leaves the pointer null.
  socket = new QUdpSocket(this);
  const QHostAddress ip(QString::fromStdString(at.ip));
  bool ok;
  if (at.Multicast()) {
    // Shared with the other listeners of the group; joined on this computer's own interface and
    // on the default one.
    ok = socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(at.port),
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    // The listener counts as open only if at least one join succeeded.
    if (ok) {
      bool joined = false;
      for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack)) joined = socket->joinMulticastGroup(ip, i) || joined;
      joined = socket->joinMulticastGroup(ip) || joined;
      ok = joined;
    }
  } else {
    ok = socket->bind(ip, static_cast<quint16>(at.port));
  }
  // Either outcome becomes a status line; AddressInUseError adds a hint, since a plain bind cannot
  // share its port.
  if (!ok) {
    listening_.push_back("Cannot listen for " + what + " on " + at.Text() + ": " +
                         socket->errorString().toStdString() +
                         (socket->error() == QAbstractSocket::AddressInUseError
                              ? " (another program listens there; a multicast group such as 239.255.0.1 lets "
                                "several programs listen side by side)"
                              : ""));
    delete socket;
    socket = nullptr;
    return false;
  }
  listening_.push_back("Listening for " + what + " on " + at.Text());
  return true;
}

void FollowLink::Configure(const FollowSettings& settings) {
  // Every listener is closed and reopened, even unchanged ones, so the status lines are rebuilt
  // from scratch.
  closeListeners();
  settings_ = settings;
  follower_.ChooseClient(settings.client);
  plan_.SetRules(settings.turn);
  if (settings.wsjtx && listen(wsjtx_, settings.wsjtxAddress, "WSJT-X and JTDX"))
    connect(wsjtx_, &QUdpSocket::readyRead, this, [this] { readWsjtx(); });
  if (settings.logger && listen(logger_, UdpAddress{"0.0.0.0", settings.loggerPort}, "loggers"))
    connect(logger_, &QUdpSocket::readyRead, this, [this] { readLogger(); });
  if (settings.rotorServer && listen(rotor_, UdpAddress{"0.0.0.0", settings.rotorPort}, "rotator commands")) {
    connect(rotor_, &QUdpSocket::readyRead, this, [this] { readRotor(); });
    // The reply socket exists only while the command listener is open, which reportHeading()
    // checks before sending.
    reply_ = new QUdpSocket(this);
  }
  // listening_ stays empty only when every switch is off, since each attempted listen adds a line
  // either way.
  if (listening_.empty()) listening_.push_back("Following is off.");
  emit changed();
}

void FollowLink::Hold(bool on) {
  follower_.Hold(on);
  // run() at once, so letting go aims at the held station without waiting for the timer.
  run();
}

void FollowLink::say(const std::string& line) {
  said_.push_back(line);
  // With seven lines the first is erased, leaving the newest six.
  if (said_.size() > kSaidKept) said_.erase(said_.begin());
}

void FollowLink::drain(QUdpSocket* socket, const std::function<void(std::string_view, const std::string&)>& take) {
  while (socket && socket->hasPendingDatagrams()) {
    // The payload is copied into bytes before take() runs, so the string_view stays valid for the
    // whole call.
    const QNetworkDatagram d = socket->receiveDatagram(65536);
    const QByteArray bytes = d.data();
    take(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), d.senderAddress().toString().toStdString());
  }
}

void FollowLink::readWsjtx() {
  drain(wsjtx_, [this](std::string_view bytes, const std::string& from) {
    std::string why;
    if (auto m = ReadWsjtxDatagram(bytes, why))
      follower_.HeardWsjtx(*m, now());
    else
      say("Ignored a datagram from " + from + ": " + why);
  });
  // One run() after the whole batch rather than one per datagram.
  run();
}

void FollowLink::readLogger() {
  drain(logger_, [this](std::string_view bytes, const std::string& from) {
    std::string why;
    // The reader may leave why empty to skip a datagram without a status line.
    if (auto c = ReadLoggerDatagram(bytes, why))
      follower_.HeardLogger(*c, "logger at " + from, now());
    else if (!why.empty())
      say("Ignored a datagram from " + from + ": " + why);
  });
  run();
}

void FollowLink::readRotor() {
  drain(rotor_, [this](std::string_view bytes, const std::string& from) { takeRotorCommand(bytes, from); });
  // No run(): rotator commands do not pass through the Follower, so only the status needs
  // refreshing.
  emit changed();
}

void FollowLink::takeRotorCommand(std::string_view bytes, const std::string& from) {
  std::string why;
  auto command = ReadRotorCommand(bytes, why);
  if (!command) {
    say("Ignored a datagram from " + from + ": " + why);
    return;
  }
  // Headings go back to whoever sent the latest command; the rotor name it gave is kept for later
  // replies.
  replyIp_ = from;
  if (!command->rotor.empty()) rotorName_ = command->rotor;
  plan_.Cancel();  // the logger's command wins over a turn still waiting
  if (!rotator_.Enabled()) {
    say("A rotator command from " + from + " cannot be carried out: the rotator is off (Rotator window)");
  } else if (command->stop) {
    rotator_.Stop();
    say("Stopped for " + from);
  } else {
    // The heading comes from the command and the antenna's present heading, which may be unknown.
    const double heading = RotorCommandHeading(*command, rotator_.Antenna());
    rotator_.TurnTo(heading);
    say("Turning to " + FormatHeading(heading) + " for " + from);
  }
  // start() restarts the repeating timer, so headings follow every kReportRestingMs after the
  // latest command.
  reportTimer_.start();
  reportHeading();
}

void FollowLink::reportHeading() {
  // Nothing is sent before a command has been heard, without a reply socket, or while the
  // antenna's heading is unknown.
  if (!reply_ || replyIp_.empty()) return;
  const std::optional<double> at = rotator_.Antenna();
  if (!at) return;
  const std::string text = RotorHeadingDatagram(rotorName_, *at);
  reply_->writeDatagram(QByteArray::fromStdString(text), QHostAddress(QString::fromStdString(replyIp_)),
                        static_cast<quint16>(settings_.rotorReplyPort));
}

void FollowLink::aimAt(const FollowedStation& station) {
  std::string why;
  const std::optional<FollowPlace> place = PlaceOfStation(station, calls_.Resolver(), why);
  if (!place) {
    say("Cannot aim at " + why);
    return;
  }
  // Set around AimAt so the Target's callback in the constructor does not take this aim as manual.
  aiming_ = true;
  try {
    target_.AimAt(TargetPlace{place->position, place->note, TargetSource::OtherProgram});
  } catch (const std::exception& e) {
    say(e.what());
  }
  aiming_ = false;
  // The turn is planned from the target's bearing after aiming; with no bearing no turn is
  // planned.
  if (target_.bearing()) plan_.NewStation(static_cast<double>(target_.bearing()->Azimuth));
}

void FollowLink::turnIfDue() {
  // Called from run() and on every rotator change, so a turn held back, for instance while
  // transmitting, goes as soon as the plan allows.
  if (!plan_.Waiting() || !rotator_.Enabled()) return;
  if (auto heading = plan_.Due(now(), follower_.Transmitting(), rotator_.Antenna())) {
    rotator_.TurnTo(*heading);
    say("Turning to " + FormatHeading(*heading));
  } else if (!plan_.Waiting()) {
    // Due() gave no heading and the plan dropped the turn: the antenna already points close
    // enough.
    say("No turn: the antenna points within the dead band");
  }
}

void FollowLink::run() {
  // Order matters: Tick releases due stations, their notes are said, each released station is
  // aimed at, which plans its turn, then the turn is tried and the timer re-armed.
  follower_.Tick(now());
  for (const std::string& n : follower_.TakeNotes()) say(n);
  while (auto station = follower_.TakeStation()) aimAt(*station);
  turnIfDue();
  scheduleRun();
  emit changed();
}

void FollowLink::scheduleRun() {
  std::optional<long long> next = follower_.NextTickMs();
  // next is an absolute time on clock_; the earlier of the Follower's deadline and the plan's
  // wins.
  if (auto due = plan_.NextDueMs(); due && (!next || *due < *next)) next = due;
  // While a turn waits on a transmission, recheck every 500 ms instead, to turn soon after it
  // ends.
  if (plan_.Waiting() && follower_.Transmitting()) next = now() + 500;  // the end of the transmission
  // No deadline at all: the timer stops until a datagram, a rotator change or a setting calls
  // run() again.
  if (!next) {
    runTimer_.stop();
    return;
  }
  // Delay from now, clamped: a deadline at 12500 with now() at 10000 waits 2500 ms, a past one
  // fires at once, and one beyond 60000 ms is rechecked after a minute.
  runTimer_.start(static_cast<int>(std::clamp(*next - now(), 0LL, 60000LL)));
}

std::vector<std::string> FollowLink::StatusLines() const {
  // Listener lines first, then the clients heard, the hold, the last station and the recent said
  // lines.
  std::vector<std::string> lines = listening_;
  for (const FollowClient& c : follower_.clients()) {
    std::string line = "Heard: " + c.id;
    if (!c.version.empty()) line += " " + c.version;
    if (!c.dxCall.empty()) line += ", working " + c.dxCall + (c.dxGrid.empty() ? "" : " " + c.dxGrid);
    if (c.transmitting) line += ", transmitting";
    lines.push_back(line);
  }
  if (follower_.held()) lines.push_back("Held: new stations wait.");
  if (const auto& s = follower_.lastStation())
    lines.push_back("Last station: " + s->source + ": " + s->call + (s->grid.empty() ? "" : " " + s->grid));
  lines.insert(lines.end(), said_.begin(), said_.end());
  return lines;
}

}  // namespace kestrel
