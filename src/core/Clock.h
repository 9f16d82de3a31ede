#pragma once

#include <QDateTime>

// The program's notion of now: the local clock, unless it was set to start at another
// instant, from which it then runs on at the real pace. Tests set it to a known school day;
// tarveld sets it from its command line. Safe to read from any thread.
class Clock {
public:
    static QDateTime now();
    // From now on Now() starts at start; an invalid start returns to the local clock.
    static void set(const QDateTime &start);
};
