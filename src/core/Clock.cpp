#include "core/Clock.h"

#include <atomic>

namespace {

// Milliseconds between the set clock and the local clock; 0 when not set.
std::atomic<qint64> Offset{0};

} // namespace

QDateTime TClock::Now() {
    return QDateTime::currentDateTime().addMSecs(Offset.load());
}

void TClock::Set(const QDateTime &AStart) {
    Offset.store(AStart.isValid() ? QDateTime::currentDateTime().msecsTo(AStart) : 0);
}
