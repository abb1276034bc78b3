/*
 * Wraps a QTimer and forwards its timeout; an interval of zero or less stops it, and any positive
 * one restarts it.
 */
#include "platform/timer.h"


namespace kestrel {

TTimer::TTimer(int intervalMs, QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, &TTimer::timeout);
  setInterval(intervalMs);
}

void TTimer::setInterval(int ms) {
  interval_ = ms;
  if (ms <= 0)
    timer_.stop();
  else
    timer_.start(ms);
}

}  // namespace kestrel
