// The windows' connection to the programs around Kestrel: listens to WSJT-X and JTDX, to
// loggers, and to loggers' rotator commands (Qt's sockets, so no window waits on the network),
// hands what they say to the Follower's rules, aims the target at each new station (source
// OtherProgram, the note "WSJT-X: VK9XX OH29") and, with the switch on, turns the antenna
// through the rotator's link by the TurnPlan's rules.
#pragma once
#include <QObject>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

#include "dxcc/call_book.h"
#include "follow/follow_settings.h"
#include "follow/follower.h"
#include "follow/turn_plan.h"
#include "rotator/rotator_link.h"
#include "target/target.h"

class QUdpSocket;

namespace kestrel {

class FollowLink : public QObject {
  Q_OBJECT
 public:
  FollowLink(Target& target, CallBook& calls, RotatorLink& rotator, QObject* parent = nullptr);
  ~FollowLink() override;

  // New settings: the listeners are opened again as they say.
  void Configure(const FollowSettings& settings);
  const FollowSettings& settings() const { return settings_; }
  // Held: new stations are kept, not aimed at; letting go aims at the newest.
  void Hold(bool on);
  bool held() const { return follower_.held(); }

  // What the listeners do and hear, a line each: where they listen (or why they cannot), the
  // clients heard, the last station and what became of it.
  std::vector<std::string> StatusLines() const;
  const Follower& follower() const { return follower_; }

 signals:
  void changed();

 private:
  void closeListeners();
  bool listen(QUdpSocket*& socket, const UdpAddress& at, const std::string& what);
  // Hands each datagram waiting on the socket, with its sender's address, to `take`.
  void drain(QUdpSocket* socket, const std::function<void(std::string_view, const std::string&)>& take);
  void readWsjtx();
  void readLogger();
  void readRotor();
  void takeRotorCommand(std::string_view bytes, const std::string& from);
  void run();           // the rules' time moves on: stations, turns
  void aimAt(const FollowedStation& station);
  void turnIfDue();
  void reportHeading();
  void scheduleRun();
  void say(const std::string& line);
  long long now() const { return clock_.elapsed(); }

  Target& target_;
  CallBook& calls_;
  RotatorLink& rotator_;
  FollowSettings settings_;
  Follower follower_;
  TurnPlan plan_;
  QUdpSocket *wsjtx_ = nullptr, *logger_ = nullptr, *rotor_ = nullptr, *reply_ = nullptr;
  QTimer runTimer_, reportTimer_;
  QElapsedTimer clock_;
  bool aiming_ = false;  // the target is being aimed from here: not a manual aim
  std::vector<std::string> listening_;  // "WSJT-X and JTDX on 127.0.0.1:2237", or why not
  std::vector<std::string> said_;       // the last few things said (ignored datagrams, turns)
  std::string replyIp_, rotorName_ = "Kestrel";
};

}  // namespace kestrel
