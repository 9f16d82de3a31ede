// tarveld's methods over real TLS against the demo school: login, authority and sessions,
// the school, code list and dashboard methods, values with markup in both directions.

#include "support/TarvelCaller.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "PasswordHash.h"
#include "SchoolStore.h"

#include "protocol/ProtocolAuthority.h"

#include <QtTest>

#include <atomic>
#include <limits>
#include <thread>

namespace {

// Reads the named parameter of a response or a dataset row as an int; the tests use it on both
// through their common DataHolder type.
int toInt(const DataHolder &holder, const char *name) {
    return holder.param(QString::fromLatin1(name)).asInt();
}

// Reads the named parameter as a string, as toInt does for ints.
QString str(const DataHolder &holder, const char *name) {
    return holder.param(QString::fromLatin1(name)).asString();
}

// The values of one column of a dataset, in row order.
QStringList column(const Response &response, const char *dataSet, const char *column) {
    QStringList values;
    // asNative gives each value's text, so numeric columns compare as strings, such as "1" for the
    // first mark's HODNOTA below; a dataset the server did not fill yields an empty list, which
    // continuousCodeListsOnlyWhenAsked expects.
    for (const auto &row : response.dataSet(QString::fromLatin1(dataSet)).rowList())
        values.append(row->param(QString::fromLatin1(column)).asNative());
    return values;
}

// Runs work against the demo store of server (tarveld keeps running; the store is shared).
void withStore(TarveldProcess &server, const std::function<void(SchoolStore &)> &work) {
    // Opens its own connection to the file the running server uses, so the whole of work commits
    // or fails as one transaction and later requests see its changes.
    SchoolStore store(server.databasePath());
    store.transaction([&] { work(store); });
}

} // namespace

// All slots share one server, one caller and one cached token, and QtTest runs slots in the order
// they are declared, so store changes by one slot are seen by the next; slots that must not
// disturb the others start a TarveldProcess of their own.
class TestTarveldMethods : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(m_server.start(error), qPrintable(error));
        m_caller = std::make_unique<TarvelCaller>(m_server.port());
        // Pins the catalogue to 25 methods, so a server whose list changes fails here rather than
        // letting everyMethodOfTheCatalogueIsCarriedOut check a different set.
        QCOMPARE(m_caller->catalogue().methodList().count(), 25);
    }

    void cleanupTestCase() {
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.log()));
        // The log is read once after every slot has run, so it holds all their requests.
        const QString log = m_server.log();
        // The log has a line per request and never a password or token.
        QVERIFY(log.contains(QStringLiteral("PRIHLASIT_UZIVATELE 100")));
        QVERIFY(!log.contains(DemoPassword));
        // m_token is set only by token(), so this also requires that some slot used the shared
        // session.
        QVERIFY(!m_token.isEmpty() && !log.contains(m_token));
    }

    void everyMethodOfTheCatalogueIsCarriedOut() {
        // Without a token a method that needs one answers 203, never "not implemented".
        for (const auto &method : m_caller->catalogue().methodList()) {
            const MethodCall call = m_caller->call(method->name());
            // Checked before the code so that a method the server lacks is named in the failure;
            // methods that need no token must then answer 100 even with no parameters.
            QVERIFY2(call.code() != 406, qPrintable(method->name()));
            QCOMPARE(call.code(), method->isAuthorized() ? 203 : 100);
        }
    }

    // The shared caller logs in here and keeps the token; later slots that call token() reuse it.
    void loginAccepted() {
        const MethodCall call = m_caller->login(DemoUser, DemoPassword);
        QCOMPARE(call.code(), 100);
        const Response &response = *call.response;
        QCOMPARE(toInt(response, "OPERACE"), 1);
        QVERIFY(toInt(response, "PK_UZIV_INET") > 0);
        QCOMPARE(str(response, "TYP_UZIVATELE"), QStringLiteral("P"));
        QVERIFY(toInt(response, "PK_DATA") > 0);
        const int ticket = toInt(response, "JIZDENKA");
        QVERIFY(ticket >= 1);
        // The client adds a mark of up to 9215 and the token the offset: no overflow.
        QVERIFY(ticket <=
                std::numeric_limits<int>::max() - 9215 - AuthorityScheme::defaultValue().offset());
    }

    // Each row changes one of the user, password and key from the valid triple; the case row
    // requires that user names match case-sensitively.
    void loginRefused_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("key");
        QTest::newRow("wrong password") << DemoUser << "demo2025" << DemoActivationKey;
        QTest::newRow("empty password") << DemoUser << "" << DemoActivationKey;
        QTest::newRow("unknown user") << "nobody" << DemoPassword << DemoActivationKey;
        QTest::newRow("user in other case") << "NOVAKOVA" << DemoPassword << DemoActivationKey;
        QTest::newRow("other user's password") << SecondUser << DemoPassword << DemoActivationKey;
        QTest::newRow("wrong activation key") << DemoUser << DemoPassword << "DEMO7078";
        QTest::newRow("empty activation key") << DemoUser << DemoPassword << "";
    }
    void loginRefused() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, key);
        // A fresh caller per row keeps the shared caller's session untouched by these failures.
        TarvelCaller caller(m_server.port());
        const MethodCall call = caller.login(user, password, key);
        // A refused login still answers 100; the refusal shows only in the zeroed fields checked
        // below.
        QCOMPARE(call.code(), 100);
        // Refused: every number 0 (never null, which would break the client) and no kind.
        for (const char *name : {"OPERACE", "PK_UZIV_INET", "PK_DATA", "JIZDENKA"}) {
            QVERIFY(!call.response->param(QString::fromLatin1(name)).isNull());
            QCOMPARE(toInt(*call.response, name), 0);
        }
        QVERIFY(!call.response->param(QStringLiteral("TYP_UZIVATELE")).isNull());
        QCOMPARE(str(*call.response, "TYP_UZIVATELE"), QString());
        QVERIFY(caller.token().isEmpty());
    }

    void protectedMethodNeedsALiveSessionOfItsUser_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("code");
        // Both sessions are opened at data time and their callers end with this function, yet the
        // valid rows still expect 100, so a session belongs to the server, not to the connection
        // that opened it.
        TarvelCaller demo(m_server.port());
        TarvelCaller second(m_server.port());
        QCOMPARE(demo.login(DemoUser, DemoPassword).code(), 100);
        QCOMPARE(second.login(SecondUser, SecondPassword).code(), 100);
        const QString alphabet = AuthorityScheme::defaultValue().alphabet();
        QString forged;
        // Built from the scheme's own alphabet so it looks like a token; with a step of 7, i = 0,
        // 1 and 2 take positions 3, 10 and 17, modulo the alphabet's size.
        for (int i = 0; i < 56; ++i)
            forged.append(alphabet.at((i * 7 + 3) % alphabet.size()));

        QTest::newRow("valid") << demo.token() << 100;
        QTest::newRow("no token") << QString() << 203;
        QTest::newRow("forged") << forged << 203;
        QTest::newRow("not a token") << QStringLiteral("<&>\"") << 203;
        // Dropping just the last character must already be refused.
        QTest::newRow("cut short") << demo.token().left(55) << 203;
        // Same user and ticket under another key: the key the server was started with is part of
        // what it checks.
        QTest::newRow("other activation key")
            << ProtocolAuthority::encode(demo.user(), demo.ticket(), "DEMO7078") << 203;
        // The demo user's name with the second user's live ticket: a ticket counts only for the
        // user it was given to.
        QTest::newRow("ticket of another user")
            << ProtocolAuthority::encode(demo.user(), second.ticket(), DemoActivationKey) << 203;
        // XOR with 0x5A5A gives a ticket the server never issued; a ticket of 1, for example,
        // becomes 0x5A5B.
        QTest::newRow("ticket never given")
            << ProtocolAuthority::encode(demo.user(), demo.ticket() ^ 0x5A5A, DemoActivationKey)
            << 203;
        QTest::newRow("second user") << second.token() << 100;
    }
    void protectedMethodNeedsALiveSessionOfItsUser() {
        QFETCH(QString, token);
        QFETCH(int, code);
        // The token is passed explicitly, so the shared caller's own session does not affect the
        // row.
        const MethodCall call = m_caller->call(QStringLiteral("UCITELE"), token);
        QCOMPARE(call.code(), code);
        // Every refusal carries the same message, so the answer does not tell which part of the
        // token was wrong.
        if (code != 100)
            QCOMPARE(call.answer->message(), QStringLiteral("Authorization failed"));
    }

    void sessionExpiresWhenIdle() {
        TarveldProcess server;
        QString error;
        // A session idle limit of one second lets the test wait for expiry instead of the default.
        QVERIFY2(server.start(error, {QStringLiteral("--session-idle"), QStringLiteral("1")}),
                 qPrintable(error));
        TarvelCaller caller(server.port());
        QCOMPARE(caller.login(DemoUser, DemoPassword).code(), 100);
        // The session was last used before the answer came, so once a second has passed here
        // it has been idle for its whole lifetime.
        QElapsedTimer sinceLogin;
        sinceLogin.start();
        QVERIFY(waitUntil([&] { return sinceLogin.hasExpired(1000); }));
        // 203 is the same answer as for a missing token: an expired session is simply unknown.
        QCOMPARE(caller.call(QStringLiteral("UCITELE"), caller.token()).code(), 203);
        // A new login opens a new session.
        QCOMPARE(caller.login(DemoUser, DemoPassword).code(), 100);
        QCOMPARE(caller.call(QStringLiteral("UCITELE"), caller.token()).code(), 100);
    }

    void activationKeyFromTheCommandLine() {
        TarveldProcess server;
        QString error;
        const QString key = QStringLiteral("SKOLA-2024-X");
        QVERIFY2(server.start(error, {QStringLiteral("--activation-key"), key}), qPrintable(error));
        TarvelCaller caller(server.port());
        // Without the key the server was started with, the login is refused and the ticket comes
        // back 0.
        QCOMPARE(toInt(*caller.login(DemoUser, DemoPassword).response, "JIZDENKA"), 0);
        QVERIFY(toInt(*caller.login(DemoUser, DemoPassword, key).response, "JIZDENKA") != 0);
        // The token carries the key's first 8 characters.
        QCOMPARE(caller.call(QStringLiteral("UCITELE"), caller.token()).code(), 100);
        // The same user and ticket encoded with the demo key are refused, so a token made for
        // another key does not carry over.
        QCOMPARE(
            caller
                .call(QStringLiteral("UCITELE"),
                      ProtocolAuthority::encode(caller.user(), caller.ticket(), DemoActivationKey))
                .code(),
            203);
    }

    // Each row gives one parameter text that is of the wrong kind or points at nothing; 2024-02-30
    // cannot exist because February 2024 has 29 days.
    void wrongArgumentIs403_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("native");
        QTest::newRow("unknown staff member") << "INFORMACE_UZIVATEL"
                                              << "PK_PRACOVNIK"
                                              << "99999";
        QTest::newRow("number that is none") << "INFORMACE_UZIVATEL"
                                             << "PK_PRACOVNIK"
                                             << "abc";
        QTest::newRow("impossible date") << "PRAVE_VYUCUJI"
                                         << "DATUM"
                                         << "2024-02-30";
        QTest::newRow("flag that is none") << "CISELNIKY_PRUBEZNE"
                                           << "LOAD_KLAS_SKUPINY"
                                           << "yes";
    }
    void wrongArgumentIs403() {
        QFETCH(QString, method);
        QFETCH(QString, param);
        QFETCH(QString, native);
        // setNative writes the raw text past the typed setters, so the server's own parsing
        // decides and must answer 403 with a message.
        const MethodCall call = m_caller->call(
            method, token(), [&](Request &request) { request.param(param).setNative(native); });
        QCOMPARE(call.code(), 403);
        QVERIFY(!call.answer->message().isEmpty());
    }

    void school() {
        // Called without a token: the school's information is open to anyone.
        const MethodCall call = m_caller->call(QStringLiteral("INFORMACE_SKOLA"));
        QCOMPARE(call.code(), 100);
        QVERIFY(str(*call.response, "NAZEV").startsWith(QStringLiteral("Základní škola")));
        QVERIFY(!str(*call.response, "ADRESA").isEmpty());
    }

    void currentSeason() {
        const MethodCall call = m_caller->call(QStringLiteral("AKTUALNI_SEZONA"));
        QCOMPARE(call.code(), 100);
        const QDate today = demoNow().date();
        // The school year starts in September: a date in January 2025 gives 2024 and "2024/2025"
        // with half-year 1, while one in March 2025 gives the same year with half-year 2.
        const int year = today.month() >= 9 ? today.year() : today.year() - 1;
        QCOMPARE(str(*call.response, "SKOLNI_ROK"),
                 QStringLiteral("%1/%2").arg(year).arg(year + 1));
        QCOMPARE(toInt(*call.response, "POLOLETI"),
                 today.month() >= 9 || today.month() == 1 ? 1 : 2);
    }

    void userInformation() {
        // Without PK_PRACOVNIK the server describes the logged-in user; with the caller's own
        // staff key it must give the same person.
        const MethodCall own = m_caller->call(QStringLiteral("INFORMACE_UZIVATEL"), token());
        QCOMPARE(own.code(), 100);
        QCOMPARE(str(*own.response, "ZKRATKA"), QStringLiteral("NOV"));
        QCOMPARE(str(*own.response, "CELE_JMENO"), QStringLiteral("Mgr. Jana Nováková"));
        const MethodCall byKey =
            m_caller->call(QStringLiteral("INFORMACE_UZIVATEL"), token(), [&](Request &request) {
                request.param(QStringLiteral("PK_PRACOVNIK")).setInt(m_caller->staffMember());
            });
        QCOMPARE(str(*byKey.response, "ZKRATKA"), QStringLiteral("NOV"));
    }

    void codeLists() {
        const MethodCall call = m_caller->call(QStringLiteral("CISELNIKY"), token());
        QCOMPARE(call.code(), 100);
        // The expected lists are in the order the server returns them, so a change of order fails
        // as much as a missing entry.
        QCOMPARE(column(*call.response, "PREDMETY", "ZKRATKA"),
                 (QStringList{"ČJ", "M", "AJ", "NJ", "D", "Z", "F", "TV", "HV"}));
        QCOMPARE(column(*call.response, "TRIDY", "ZKRATKA"),
                 (QStringList{"1.A", "1.B", "2.A", "3.A"}));
        QCOMPARE(column(*call.response, "PRUBEZNE_ZNAMKY", "ZKRATKA").size(), 9);
        QCOMPARE(column(*call.response, "PRUBEZNE_ZNAMKY", "HODNOTA").first(), QStringLiteral("1"));
        const DataSet &periods = call.response->dataSet(QStringLiteral("VYUCOVACI_HODINY"));
        QCOMPARE(periods.rowCount(), 8);
        // The first lesson period runs from 8 o'clock to minute 45.
        QCOMPARE(toInt(*periods.rowList()[0], "ZACATEK_HOD"), 8);
        QCOMPARE(toInt(*periods.rowList()[0], "KONEC_MIN"), 45);

        const MethodCall teachers = m_caller->call(QStringLiteral("UCITELE"), token());
        QCOMPARE(column(*teachers.response, "UCITELE", "ZKRATKA").size(), 8);
        QVERIFY(column(*teachers.response, "UCITELE", "CELE_JMENO")
                    .contains(QStringLiteral("Mgr. Jana Nováková")));
    }

    void continuousCodeListsOnlyWhenAsked_data() {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("marks");
        QTest::newRow("neither") << false << false;
        QTest::newRow("groups, as the client asks") << true << false;
        QTest::newRow("both") << true << true;
    }
    // The two flags decide which datasets are filled; a dataset not asked for must come back empty
    // rather than fail the call.
    void continuousCodeListsOnlyWhenAsked() {
        QFETCH(bool, groups);
        QFETCH(bool, marks);
        const MethodCall call =
            m_caller->call(QStringLiteral("CISELNIKY_PRUBEZNE"), token(), [&](Request &request) {
                request.param(QStringLiteral("LOAD_KLAS_SKUPINY")).setBool(groups);
                request.param(QStringLiteral("LOAD_PRUB_ZNAMKY")).setBool(marks);
            });
        QCOMPARE(call.code(), 100);
        const QStringList names = column(*call.response, "KLAS_SKUPINY", "ZKRATKA");
        const QStringList expected =
            groups ? QStringList{"AJ1", "AJ2", "NJ1", "NJ2"} : QStringList();
        QCOMPARE(names, expected);
        QCOMPARE(column(*call.response, "PRUBEZNE_ZNAMKY", "PK_ZNAMKA").size(), marks ? 9 : 0);
    }

    void dashboardOfTheDemoTeacher() {
        // Without PK_UCITEL the dashboard is the caller's own.
        const MethodCall call = m_caller->call(QStringLiteral("ROZCESTNIK"), token());
        QCOMPARE(call.code(), 100);
        QCOMPARE(column(*call.response, "TRIDNI_KNIHY", "TRIDA_ZKRATKA"),
                 (QStringList{"1.A", "1.B", "2.A", "3.A"}));
        // Czech in each class, and music in 3.A too.
        QCOMPARE(column(*call.response, "KLASIFIKACE", "TRIDA_ZKRATKA"),
                 (QStringList{"1.A", "1.B", "2.A", "3.A", "3.A"}));
        QCOMPARE(column(*call.response, "KLASIFIKACE", "PREDMET_ZKRATKA"),
                 (QStringList{"ČJ", "ČJ", "ČJ", "ČJ", "HV"}));
        QCOMPARE(column(*call.response, "KLAS_SKUPINY", "KLAS_SKUPINA_ZKRATKA"),
                 (QStringList{"AJ1"}));
        QCOMPARE(column(*call.response, "KLAS_SKUPINY", "PREDMET_ZKRATKA"), (QStringList{"AJ"}));

        // Another teacher's dashboard by key: the second user teaches mathematics.
        TarvelCaller second(m_server.port());
        QCOMPARE(second.login(SecondUser, SecondPassword).code(), 100);
        const MethodCall other =
            m_caller->call(QStringLiteral("ROZCESTNIK"), token(), [&](Request &request) {
                // With PK_UCITEL the shared caller reads another teacher's dashboard with its own
                // token.
                request.param(QStringLiteral("PK_UCITEL")).setInt(second.staffMember());
            });
        QVERIFY(column(*other.response, "KLASIFIKACE", "PREDMET_ZKRATKA").contains("M"));
        QVERIFY(!column(*other.response, "KLASIFIKACE", "PREDMET_ZKRATKA").contains("ČJ"));
    }

    void lessonRightNowOnEveryDayAtAnyTime_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        // Monday of the demo week: on a Wednesday (day 3) this adds −2 days; with seven days and
        // four times each, there are 28 rows, covering nights and weekends.
        const QDate monday = demoNow().date().addDays(1 - demoNow().date().dayOfWeek());
        for (int day = 0; day < 7; ++day)
            for (const QTime &time : {QTime(3, 0), QTime(8, 20), QTime(9, 50), QTime(23, 30)})
                QTest::addRow("%s %s", qPrintable(monday.addDays(day).toString("ddd")),
                              qPrintable(time.toString("HH:mm")))
                    << monday.addDays(day) << time;
    }
    void lessonRightNowOnEveryDayAtAnyTime() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        // The demo clock is on for these rows, so some lesson is found whatever the day and time,
        // with the date and time echoed back.
        const MethodCall call = taughtNow(date, time);
        QCOMPARE(call.code(), 100);
        const DataSet &lessons = call.response->dataSet(QStringLiteral("TRIDNI_KNIHY"));
        QVERIFY(lessons.rowCount() >= 1);
        const DataHolder &lesson = *lessons.rowList()[0];
        QCOMPARE(lesson.param(QStringLiteral("DATUM")).asDate(), date);
        QCOMPARE(lesson.param(QStringLiteral("CAS")).asTime(), time);
        QVERIFY(toInt(lesson, "PK_ZAZNAM") > 0);
        QVERIFY(!str(lesson, "PREDMET_ZKRATKA").isEmpty());
        QVERIFY(!str(lesson, "TRIDA_ZKRATKA").isEmpty() ||
                !str(lesson, "KLAS_SKUPINA_ZKRATKA").isEmpty());
        // The same lesson asked again is the same class book entry.
        const MethodCall again = taughtNow(date, time);
        QCOMPARE(toInt(*again.response->dataSet(QStringLiteral("TRIDNI_KNIHY")).rowList()[0],
                       "PK_ZAZNAM"),
                 toInt(lesson, "PK_ZAZNAM"));
    }

    void lessonRunningAtTheTimeAsked() {
        QVERIFY(!token().isEmpty());
        // Tuesday of the demo week, found as Monday is above; den = 2 in the query below uses the
        // same numbering, Monday being 1.
        const QDate tuesday = demoNow().date().addDays(2 - demoNow().date().dayOfWeek());
        QList<QPair<int, QTime>> lessons;
        {
            SchoolStore store(m_server.databasePath());
            StoreQuery query = store.exec(
                QStringLiteral("SELECT h.pk, h.zacatek_hod, h.zacatek_min FROM rozvrh r JOIN "
                               "vyuc_hodina h ON h.pk = r.pk_hodina WHERE r.den = 2 AND "
                               "r.pk_ucitel = ?"),
                {m_caller->staffMember()});
            while (query.next())
                lessons.append({query.value(0).toInt(),
                                QTime(query.value(1).toInt(), query.value(2).toInt())});
        }
        QVERIFY(lessons.size() >= 2);
        for (const auto &[period, start] : lessons) {
            // Ten minutes after a period starts falls inside it, so exactly that period must be
            // reported.
            const MethodCall call = taughtNow(tuesday, start.addSecs(10 * 60));
            const DataSet &found = call.response->dataSet(QStringLiteral("TRIDNI_KNIHY"));
            QCOMPARE(found.rowCount(), 1);
            QCOMPARE(toInt(*found.rowList()[0], "PK_HODINA"), period);
        }
    }

    void withoutTheDemoClockOnlyARunningLessonCounts() {
        // Switches the demo clock off in the shared store for one request only.
        withStore(m_server, [](SchoolStore &store) {
            store.exec(QStringLiteral("UPDATE skola SET demo_clock = 0"));
        });
        const MethodCall night = taughtNow(demoNow().date(), QTime(3, 0));
        // Restored before any check, so a failing QCOMPARE, which returns at once, cannot leave
        // the clock off for the slots that follow.
        withStore(m_server, [](SchoolStore &store) {
            store.exec(QStringLiteral("UPDATE skola SET demo_clock = 1"));
        });
        QCOMPARE(night.code(), 100);
        // At 3:00 no lesson runs, so nothing is found once the demo clock is off.
        QCOMPARE(night.response->dataSet(QStringLiteral("TRIDNI_KNIHY")).rowCount(), 0);
    }

    void valuesWithMarkupTravelBothWays() {
        // Angle brackets, an ampersand and quotes, one of them at the very end, must survive
        // escaping on the way out and back in.
        const QString name = QStringLiteral("Škola <U Lípy> & \"spol.\" konec\"");
        const QString password = QStringLiteral("heslo<&>\"");
        withStore(m_server, [&](SchoolStore &store) {
            store.exec(QStringLiteral("UPDATE skola SET nazev = ?"), {name});
            // The new user stays in the shared store; its name differs from every other login the
            // slots use.
            store.exec(QStringLiteral("INSERT INTO uzivatel (znacka, heslo, typ, pk_ucitel) "
                                      "VALUES ('zvlastni&jmeno', ?, 'P', 1)"),
                       {PasswordHash::make(password)});
        });
        const MethodCall school = m_caller->call(QStringLiteral("INFORMACE_SKOLA"));
        QCOMPARE(str(*school.response, "NAZEV"), name);
        TarvelCaller caller(m_server.port());
        QCOMPARE(caller.login(QStringLiteral("zvlastni&jmeno"), password).code(), 100);
        QVERIFY(!caller.token().isEmpty());
    }

    void manyClientsAtOnce() {
        // Each thread logs in and asks for a day no one has asked for yet, so that the class
        // book entries of that day are made by whichever connection comes first.
        constexpr int Threads = 6;
        // A hundred days ahead is a day no earlier slot has asked for, so these threads are the
        // first to need its class book entries.
        const QDate day = demoNow().date().addDays(100);
        std::atomic<int> failures{0};
        // Each thread writes only its own slot, and the list is read only after every join.
        QList<int> entries(Threads, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&, i] {
                try {
                    TarvelCaller caller(m_server.port());
                    // Odd threads log in as the second user and even ones as the demo teacher, so
                    // two teachers' entries are made at once.
                    if (caller
                            .login(i % 2 ? SecondUser : DemoUser,
                                   i % 2 ? SecondPassword : DemoPassword)
                            .code() != 100)
                        ++failures;
                    const MethodCall call = caller.call(
                        QStringLiteral("PRAVE_VYUCUJI"), caller.token(), [&](Request &request) {
                            request.param(QStringLiteral("DATUM")).setDate(day);
                            request.param(QStringLiteral("CAS")).setTime(QTime(9, 0));
                        });
                    if (call.code() != 100)
                        ++failures;
                    else
                        entries[i] =
                            call.response->dataSet(QStringLiteral("TRIDNI_KNIHY")).rowCount();
                } catch (...) {
                    ++failures;
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(failures.load(), 0);
        for (int count : entries)
            QVERIFY(count >= 1);
        SchoolStore store(m_server.databasePath());
        // One entry per timetable row of that weekday: several connections asking at once must
        // make no duplicates and skip none.
        QCOMPARE(store
                     .value(QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum = ?"),
                            {storeDate(day)})
                     .toInt(),
                 store
                     .value(QStringLiteral("SELECT count(*) FROM rozvrh WHERE den = ?"),
                            {day.dayOfWeek()})
                     .toInt());
    }

private:
    // The demo teacher's token, made once.
    QString token() {
        // A failed login leaves m_token empty, so the next call tries again; the login replaces
        // the shared caller's session.
        if (m_token.isEmpty() && m_caller->login(DemoUser, DemoPassword).code() == 100)
            m_token = m_caller->token();
        return m_token;
    }

    // Asks PRAVE_VYUCUJI for a given date and time on the shared caller with the cached token.
    MethodCall taughtNow(const QDate &date, const QTime &time) {
        return m_caller->call(QStringLiteral("PRAVE_VYUCUJI"), token(), [&](Request &request) {
            request.param(QStringLiteral("DATUM")).setDate(date);
            request.param(QStringLiteral("CAS")).setTime(time);
        });
    }

    TarveldProcess m_server;
    // Made once the server has started, because its port is known only then.
    std::unique_ptr<TarvelCaller> m_caller;
    QString m_token;
};

QTEST_GUILESS_MAIN(TestTarveldMethods)
#include "TestTarveldMethods.moc"
