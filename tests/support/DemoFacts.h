#pragma once

#include <QDateTime>
#include <QString>

// What the tests know of the demo school that tarveld seeds: its access point's key, two
// teachers with their passwords, and the instant every test runs at.

inline const QString DemoActivationKey = QStringLiteral("DEMO7077");
// The demo teacher.
inline const QString DemoUser = QStringLiteral("novakova");
inline const QString DemoPassword = QStringLiteral("demo2024");
// Another teacher of the demo school.
inline const QString SecondUser = QStringLiteral("svoboda");
inline const QString SecondPassword = QStringLiteral("krida77");

// The tests' now: a Tuesday during the school year at 10:05, in the 3rd lesson (10:00-10:45)
// of the demo timetable. tarveld is started with it and the client's clock is set to it, so
// that no result depends on the machine's date or time.
inline QDateTime demoNow() {
    return QDateTime(QDate(2026, 3, 10), QTime(10, 5));
}
