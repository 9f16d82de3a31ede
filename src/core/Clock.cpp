#include "core/Clock.h"

#include <atomic>

namespace {

// Milliseconds between the set clock and the local clock; 0 when not set.
std::atomic<qint64> Offset{0};

} // namespace

QDateTime Clock::now() {
    return QDateTime::currentDateTime().addMSecs(Offset.load());
}

void Clock::set(const QDateTime &start) {
    Offset.store(start.isValid() ? QDateTime::currentDateTime().msecsTo(start) : 0);
}
