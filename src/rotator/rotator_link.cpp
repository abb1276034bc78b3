/*
 * Carries one RotatorSession over a QTcpSocket, driven entirely by Qt signals. Commands go out
 * through pump, one at a time: it writes the session's next command and starts the reply timer,
 * or, with nothing queued, starts the poll timer, whose timeout queues a position question and
 * pumps again. Replies flow from onReadyRead into the session, which decides what comes next.
 * Socket errors, expired timers and replies the session rejects all end in fail, which closes the
 * socket quietly and records the words in the session.
 */
#include "rotator/rotator_link.h"

#include <QTcpSocket>

namespace kestrel {

RotatorLink::RotatorLink(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
  clock_.start();
  // All three timers are single-shot and restarted for each connection attempt, command or poll,
  // so none fires twice for one wait.
  for (QTimer* t : {&connectTimer_, &replyTimer_, &pollTimer_}) t->setSingleShot(true);
  connectTimer_.setInterval(kRotatorConnectMs);
  replyTimer_.setInterval(kRotatorReplyMs);
  connect(socket_, &QTcpSocket::connected, this, &RotatorLink::onConnected);
  connect(socket_, &QTcpSocket::readyRead, this, &RotatorLink::onReadyRead);
  connect(socket_, &QTcpSocket::errorOccurred, this, &RotatorLink::onSocketError);
  // Qt looks the host up on a thread of its own; a name server that does not answer in time is
  // said as such.
  connect(&connectTimer_, &QTimer::timeout, this, [this] {
    fail(socket_->state() == QAbstractSocket::HostLookupState ? LookupTimeoutWords(settings_.address.host)
                                                               : NoAnswerWords(address()));
  });
  connect(&replyTimer_, &QTimer::timeout, this, [this] { fail(session_.TimeoutWords(address())); });
  connect(&pollTimer_, &QTimer::timeout, this, [this] {
    session_.Poll();
    pump();
  });
}

RotatorLink::~RotatorLink() { abort(); }

void RotatorLink::abort() {
  for (QTimer* t : {&connectTimer_, &replyTimer_, &pollTimer_}) t->stop();
  aborting_ = true;
  socket_->abort();
  aborting_ = false;
}

void RotatorLink::Configure(const RotatorSettings& settings) {
  settings_ = settings;
  // Closing first keeps a connection to the old address from carrying commands for the new
  // session, which is rebuilt with the new offset before any connection.
  abort();
  session_ = RotatorSession(settings.offset);
  if (settings_.enabled) connectOut();
  emit changed();
}

void RotatorLink::connectOut() {
  // A connection already open or under way is left alone, so repeated turns while connecting start
  // only one attempt.
  if (socket_->state() != QAbstractSocket::UnconnectedState) return;
  socket_->connectToHost(QString::fromStdString(settings_.address.host),
                         static_cast<quint16>(settings_.address.port));
  connectTimer_.start();
}

void RotatorLink::onConnected() {
  connectTimer_.stop();
  // Begin queues the range and position questions ahead of any turn asked before the connection
  // opened.
  session_.Begin();
  pump();
}

void RotatorLink::TurnTo(double heading) {
  if (!settings_.enabled) return;
  session_.TurnTo(heading);
  if (socket_->state() == QAbstractSocket::ConnectedState)
    pump();
  else
    connectOut();
  emit changed();
}

void RotatorLink::Stop() {
  if (!settings_.enabled || socket_->state() != QAbstractSocket::ConnectedState) return;
  session_.Stop();
  pump();
}

// Sends the next command when no reply is awaited; with nothing to ask, the next position
// question is timed.
void RotatorLink::pump() {
  if (socket_->state() == QAbstractSocket::ConnectedState && !session_.Waiting()) {
    const std::string command = session_.NextCommand();
    if (!command.empty()) {
      pollTimer_.stop();
      socket_->write(command.data(), static_cast<qint64>(command.size()));
      replyTimer_.start();
    } else {
      pollTimer_.start(session_.Turning() ? kPollTurningMs : kPollRestingMs);
    }
  }
  emit changed();
}

void RotatorLink::onReadyRead() {
  const QByteArray bytes = socket_->readAll();
  session_.Receive(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), clock_.elapsed());
  // The reply timer stops only once no reply is awaited; a partial reply leaves it running, so a
  // peer that never finishes still times out.
  if (!session_.Waiting()) replyTimer_.stop();
  // The session may have failed on this reply; fail then closes the socket, and the return skips
  // pump.
  if (session_.state() == RotatorSession::State::Unreachable) {
    fail(session_.StatusText());
    return;
  }
  pump();
}

void RotatorLink::onSocketError() {
  if (aborting_) return;  // the abort's own signals are no news
  const std::string host = settings_.address.host;
  switch (socket_->error()) {
    case QAbstractSocket::ConnectionRefusedError:
      fail(RefusedWords(address()));
      break;
    case QAbstractSocket::HostNotFoundError:
      fail(UnknownHostWords(host, socket_->errorString().toStdString()));
      break;
    case QAbstractSocket::RemoteHostClosedError:
      fail(ClosedWords(address()));
      break;
    default:
      fail("cannot reach the rotator at " + address() + ": " + socket_->errorString().toStdString());
      break;
  }
}

void RotatorLink::fail(const std::string& words) {
  abort();
  session_.Fail(words);
  emit changed();
}

std::optional<double> RotatorLink::Antenna() const {
  if (!settings_.enabled) return std::nullopt;
  return session_.Antenna();
}

std::string RotatorLink::StatusText() const {
  if (!settings_.enabled) return "";
  const std::string text = session_.StatusText();
  // With no words from the session while the socket is looking up, connecting or closing, the
  // status says it is connecting.
  if (text.empty() && socket_->state() != QAbstractSocket::ConnectedState &&
      socket_->state() != QAbstractSocket::UnconnectedState)
    return "connecting to " + address();
  return text;
}

bool RotatorLink::Failed() const {
  const RotatorSession::State s = session_.state();
  return settings_.enabled && (s == RotatorSession::State::Refused || s == RotatorSession::State::Unreachable);
}

}  // namespace kestrel
