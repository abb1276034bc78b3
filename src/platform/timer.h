// A timer whose interval 0 means stopped (TTimer).
#pragma once
#include <QObject>
#include <QTimer>

namespace kestrel {

// A timer whose interval 0 means stopped.
class TTimer : public QObject {
  Q_OBJECT
 public:
  TTimer(int intervalMs, QObject* parent);
  void setInterval(int ms);
  int interval() const { return interval_; }
  bool running() const { return timer_.isActive(); }
 signals:
  void timeout();
 private:
  QTimer timer_;
  int interval_ = 0;
};

}  // namespace kestrel
