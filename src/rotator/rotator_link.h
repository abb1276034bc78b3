// The windows' connection to the rotator daemon: asynchronous (Qt's event loop carries it, so
// no window ever waits on the network), connecting out only. It owns the RotatorSession and
// drives it: connects when the rotator is switched on or a turn is asked after a failure,
// asks the position every 0.4 s while the antenna turns and every 3 s at rest, and gives up on
// a connection or a reply after 3 s with words that say so.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>
#include <string>

#include "rotator/rotator_session.h"
#include "rotator/rotator_settings.h"

class QTcpSocket;

namespace kestrel {

inline constexpr int kPollTurningMs = 400;
inline constexpr int kPollRestingMs = 3000;

class RotatorLink : public QObject {
  Q_OBJECT
 public:
  explicit RotatorLink(QObject* parent = nullptr);
  ~RotatorLink() override;

  // New settings: the connection is closed, and opened again when the rotator is on.
  void Configure(const RotatorSettings& settings);
  const RotatorSettings& settings() const { return settings_; }
  bool Enabled() const { return settings_.enabled; }

  // Turns the antenna to a heading (degrees true); connects first when there is no
  // connection (a retry after a failure). Nothing happens while the rotator is off.
  void TurnTo(double heading);
  void Stop();

  bool Turning() const { return session_.Turning(); }
  // Where the antenna points, while the rotator is on and answers.
  std::optional<double> Antenna() const;
  // "turning to 319.7", "at 319.7", "connecting to 127.0.0.1:4533", the error in words; ""
  // while the rotator is off.
  std::string StatusText() const;
  // True while the status is an error (the rotator refused or could not be reached).
  bool Failed() const;
  std::optional<RotatorRange> Range() const { return session_.Range(); }

 signals:
  // Something shown changed: the position, the status or whether it turns.
  void changed();

 private:
  void connectOut();
  void onConnected();
  void onReadyRead();
  void onSocketError();
  void pump();
  void fail(const std::string& words);
  void abort();  // closes the connection and stops the timers, quietly
  std::string address() const { return settings_.address.Text(); }

  RotatorSettings settings_;
  RotatorSession session_;
  QTcpSocket* socket_;
  QTimer connectTimer_, replyTimer_, pollTimer_;
  QElapsedTimer clock_;
  bool aborting_ = false;
};

}  // namespace kestrel
