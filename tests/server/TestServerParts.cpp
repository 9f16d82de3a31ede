// The parts of tarveld without the network: sessions, the pace of guesses, password hashes,
// the store, the demo school and the command line.

#include "DemoSchool.h"
#include "GuessThrottle.h"
#include "PasswordHash.h"
#include "RequestLog.h"
#include "SchoolStore.h"
#include "ServerOptions.h"
#include "SessionTable.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

namespace {

// The origin address given for sessions and throttle calls that are expected to be served.
const QString Here = QStringLiteral("127.0.0.1");

// A new store with the demo school as it is made on today.
std::unique_ptr<SchoolStore> demoStore(const QString &path, const QDate &today) {
    // demoStore creates the schema and the demo data inside one transaction, so a failure in fill
    // leaves no half-filled store.
    auto store = std::make_unique<SchoolStore>(path, true);
    store->transaction([&] {
        store->createSchema();
        DemoSchool::fill(*store, DemoSchool::builtInSeed(), today);
    });
    return store;
}

int count(SchoolStore &store, const QString &sql, const QVariantList &values = {}) {
    return store.value(sql, values).toInt();
}

} // namespace

class TestServerParts : public QObject {
    Q_OBJECT

private slots:
    void ticketsAreDistinctAndWithinTheCeiling() {
        // Six sessions in a table whose ceiling is six get the tickets 1 to 6, each exactly once.
        SessionTable sessions(SessionRules{}, 6);
        QSet<int> tickets;
        for (int i = 0; i < 6; ++i)
            tickets.insert(sessions.open(10 + i, 20, QStringLiteral("P"), Here));
        QCOMPARE(tickets, (QSet<int>{1, 2, 3, 4, 5, 6}));
    }

    void aSessionBelongsToItsUser() {
        SessionTable sessions(SessionRules{}, 1000000);
        const int ticket = sessions.open(7, 3, QStringLiteral("P"), Here);
        // touch finds the session by user and ticket and returns the staff member and user type
        // given at open.
        const std::optional<Session> session = sessions.touch(7, ticket, Here);
        QVERIFY(session);
        QCOMPARE(session->staffMember, 3);
        QCOMPARE(session->userType, QStringLiteral("P"));
        // The right ticket with another user is refused.
        QVERIFY(!sessions.touch(8, ticket, Here));
        // A ticket next to the real one is refused for the right user. The choice avoids 0 because
        // tickets start at 1.
        QVERIFY(!sessions.touch(7, ticket == 1 ? 2 : ticket - 1, Here));
    }

    // Only when sessions are bound to their address does a call from elsewhere lose it.
    void aBoundSessionServesOnlyItsAddress_data() {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("served");
        QTest::newRow("bound, same address") << true << Here << true;
        QTest::newRow("bound, another address") << true << QStringLiteral("10.0.0.9") << false;
        QTest::newRow("unbound, another address") << false << QStringLiteral("10.0.0.9") << true;
    }
    void aBoundSessionServesOnlyItsAddress() {
        QFETCH(bool, bound);
        QFETCH(QString, from);
        QFETCH(bool, served);
        // The second field is the lifetime, as the next slot shows, and the third decides whether
        // a session is bound to its address.
        SessionTable sessions(SessionRules{1200, 3600, bound}, 1000000);
        const int ticket = sessions.open(7, 3, QStringLiteral("P"), Here);
        QCOMPARE(sessions.touch(7, ticket, from).has_value(), served);
    }

    // A session in constant use still ends when its lifetime is over.
    void aSessionEndsAfterItsLifetimeHoweverUsed() {
        // A lifetime of one second, with 1200 as the first field as in the other rules, so only
        // the lifetime can end the session.
        SessionTable sessions(SessionRules{1200, 1, false}, 1000000);
        QElapsedTimer timer;
        timer.start();
        const int ticket = sessions.open(7, 3, QStringLiteral("P"), Here);
        // QTRY keeps touching the session, which would keep it alive if only idleness counted,
        // until touch refuses it or five seconds pass.
        QTRY_VERIFY_WITH_TIMEOUT(!sessions.touch(7, ticket, Here), 5000);
        // The session must not end before its one-second lifetime.
        QVERIFY2(timer.elapsed() >= 1000, qPrintable(QString::number(timer.elapsed())));
    }

    // Failures of a name from one address slow that pair down, not the name elsewhere nor
    // other names from the address; tries of the pair waiting at once are spaced by the
    // delay, and enough failures at many names slow the address down.
    void guessesAreSlowedPerPairAndAddress() {
        RequestLog log;
        // Failures are delayed by 200 ms. The spacing asserted below, 150 ms, leaves slack for
        // timer imprecision.
        GuessThrottle throttle(log, QStringLiteral("login"), 200);
        const QString attacker = QStringLiteral("10.0.0.2");
        // Exactly as many failures as a name and address pair may have for free; from here on,
        // that pair's tries wait.
        for (int i = 0; i < GuessThrottle::FreePairFailures; ++i)
            throttle.failed(QStringLiteral("novakova"), attacker);
        QElapsedTimer timer;
        timer.start();
        // The same name from another address, and another name from the same address, both pass at
        // once.
        QVERIFY(throttle.wait(QStringLiteral("novakova"), QStringLiteral("10.0.0.1")));
        QVERIFY(throttle.wait(QStringLiteral("svoboda"), attacker));
        QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));

        QList<qint64> finished(3);
        std::vector<std::thread> tries;
        for (qsizetype i = 0; i < finished.size(); ++i)
            tries.emplace_back([&, i] {
                // -1 marks a try that wait refused, so a refusal cannot pass for a time.
                finished[i] =
                    throttle.wait(QStringLiteral("NOVAKOVA"), attacker) ? timer.elapsed() : -1;
            });
        for (std::thread &attempt : tries)
            attempt.join();
        QVERIFY(!finished.contains(-1));
        // After sorting, the first finish must already have waited one delay, and each later one
        // another delay after the one before.
        std::sort(finished.begin(), finished.end());
        QVERIFY2(finished[0] >= 150 && finished[1] - finished[0] >= 150 &&
                     finished[2] - finished[1] >= 150,
                 qPrintable(QString::number(finished[0]) + QLatin1Char(' ') +
                            QString::number(finished[1]) + QLatin1Char(' ') +
                            QString::number(finished[2])));

        const QString sprayer = QStringLiteral("10.0.0.3");
        // Each failure names a different user, so no pair reaches its limit, but the address does.
        for (int i = 0; i < GuessThrottle::FreeAddressFailures; ++i)
            throttle.failed(QStringLiteral("user%1").arg(i), sprayer);
        timer.restart();
        // A name with no failures of its own still waits when it comes from that address.
        QVERIFY(throttle.wait(QStringLiteral("novakova"), sprayer));
        QVERIFY2(timer.elapsed() >= 150, qPrintable(QString::number(timer.elapsed())));
    }

    void passwordHashes() {
        const QString stored = PasswordHash::make(QStringLiteral("Tabule<&>ř"));
        // The stored text begins with the scheme and the iteration count, separated by $; the
        // malformed cases split on that character.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
        QVERIFY(PasswordHash::verify(QStringLiteral("Tabule<&>ř"), stored));
        // One changed character, or an empty password, fails to verify.
        QVERIFY(!PasswordHash::verify(QStringLiteral("Tabule<&>r"), stored));
        QVERIFY(!PasswordHash::verify(QString(), stored));
        // The salt makes every hash of the same password another text.
        QVERIFY(PasswordHash::make(QStringLiteral("x")) != PasswordHash::make(QStringLiteral("x")));
    }

    void malformedStoredHashesNeverMatch_data() {
        QTest::addColumn<QString>("stored");
        const QString good = PasswordHash::make(QStringLiteral("pw"));
        // parts holds the scheme, the iteration count, the salt and the hash. Each row below
        // breaks one of them.
        const QStringList parts = good.split(QLatin1Char('$'));
        QTest::newRow("empty") << QString();
        QTest::newRow("plain password") << QStringLiteral("pw");
        QTest::newRow("other scheme") << QStringList{"md5", parts[1], parts[2], parts[3]}.join('$');
        QTest::newRow("zero iterations")
            << QStringList{parts[0], "0", parts[2], parts[3]}.join('$');
        QTest::newRow("no salt") << QStringList{parts[0], parts[1], "", parts[3]}.join('$');
        QTest::newRow("short hash")
            << QStringList{parts[0], parts[1], parts[2], parts[3].left(8)}.join('$');
    }
    void malformedStoredHashesNeverMatch() {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::verify(QStringLiteral("pw"), stored));
    }

    void storeFailuresAreReported_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("content");
        // Every path is opened with creation allowed and must throw StoreError.
        QTest::newRow("path through a regular file") << "plain/school.sqlite" << QByteArray();
        QTest::newRow("not a database") << "junk.sqlite" << QByteArray(4096, 'x');
        QTest::newRow("a directory") << "folder" << QByteArray();
    }
    void storeFailuresAreReported() {
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // The empty file plain makes the first path run through a regular file as if it were a
        // directory.
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // Only the not-a-database row writes content: 4096 bytes of x that SQLite cannot open as a
        // database.
        if (!content.isEmpty()) {
            QFile junk(dir.filePath(relativePath));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(content);
        }
        QVERIFY_THROWS_EXCEPTION(StoreError, SchoolStore(dir.filePath(relativePath), true));
    }

    // A write that cannot begin within the writers' wait because another keeps the store
    // fails as busy, changing nothing; once the other has ended, writing works again.
    void aWriterWaitsForAnotherOnlySoLong() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        const auto store = demoStore(path, QDate(2024, 10, 15));
        // A short writer wait keeps the slot fast. The setting is static, so it is put back to
        // 5000 afterwards.
        SchoolStore::setWriterWaitMs(200);
        std::promise<void> inside;
        std::promise<void> finish;
        // A second connection opens a transaction, signals through inside that it has done so, and
        // keeps it open until finish is set.
        std::thread holder([&] {
            SchoolStore other(path);
            other.transaction([&] {
                inside.set_value();
                finish.get_future().wait();
            });
        });
        // Without this wait, the write below might start before the other transaction and not be
        // blocked at all.
        inside.get_future().wait();
        const QString set = QStringLiteral("UPDATE skola SET aktivacni_klic = 'X'");
        QElapsedTimer timer;
        timer.start();
        // The blocked write must fail as StoreBusy after roughly the wait, checked below as
        // between 150 and 2000 ms.
        QVERIFY_THROWS_EXCEPTION(StoreBusy, store->transaction([&] { store->exec(set); }));
        const qint64 waited = timer.elapsed();
        // The holder is released and joined before any check. A check that failed first would
        // return with a joinable thread, and destroying that thread terminates the program.
        finish.set_value();
        holder.join();
        // Restored before the checks for the same reason, so later slots see the usual wait.
        SchoolStore::setWriterWaitMs(5000);
        QVERIFY2(waited >= 150 && waited < 2000, qPrintable(QString::number(waited)));
        // The refused write changed nothing.
        QCOMPARE(store->value(QStringLiteral("SELECT aktivacni_klic FROM skola")).toString(),
                 QStringLiteral("DEMO7077"));
        // With the holder gone, the same write succeeds.
        store->transaction([&] { store->exec(set); });
        QCOMPARE(store->value(QStringLiteral("SELECT aktivacni_klic FROM skola")).toString(),
                 QStringLiteral("X"));
    }

    void foreignDatabaseIsNotTakenOver() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.sqlite"));
        {
            SchoolStore store(path, true);
            // Only an unrelated table, without the school schema.
            store.exec(QStringLiteral("CREATE TABLE notes (text TEXT)"));
        }
        // Braces make this the construction of a temporary. With parentheses, SchoolStore(path)
        // could be parsed as a declaration of a variable named path.
        QVERIFY_THROWS_EXCEPTION(StoreError, SchoolStore{path});
    }

    void newStoreIsOwnerOnlyAndKeepsItsSchema() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        {
            const auto store = demoStore(path, QDate(2024, 10, 15));
            // The store is no longer new once it has been filled.
            QVERIFY(!store->isNew());
        }
        // Neither the group nor others may read the file.
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        // Opened again without the create flag, the schema and the demo activation key are found.
        SchoolStore reopened(path);
        QVERIFY(!reopened.isNew());
        QCOMPARE(reopened.value(QStringLiteral("SELECT aktivacni_klic FROM skola")).toString(),
                 QStringLiteral("DEMO7077"));
    }

    void storeOfTheFirstVersionIsUpgraded() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        // The tables whose ulozeno column the first version lacked.
        const QStringList tables{"tridni_kniha", "absence", "sloupec", "klasifikace"};
        int entries = 0;
        {
            const auto store = demoStore(path, QDate(2024, 10, 15));
            entries = count(*store, QStringLiteral("SELECT count(*) FROM tridni_kniha"));
            // The first version kept no time of a row's last save.
            store->transaction([&] {
                for (const QString &table : tables)
                    store->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN ulozeno").arg(table));
                store->exec(QStringLiteral("PRAGMA user_version = 1"));
            });
        }
        // Opening it upgrades it: user_version becomes SchemaVersion, the rows are kept, and every
        // table has the column once again.
        SchoolStore upgraded(path);
        QCOMPARE(count(upgraded, QStringLiteral("PRAGMA user_version")),
                 SchoolStore::SchemaVersion);
        QCOMPARE(count(upgraded, QStringLiteral("SELECT count(*) FROM tridni_kniha")), entries);
        for (const QString &table : tables)
            QCOMPARE(count(upgraded,
                           QStringLiteral("SELECT count(*) FROM pragma_table_info(?) "
                                          "WHERE name = 'ulozeno'"),
                           {table}),
                     1);
    }

    void failedTransactionLeavesNothing() {
        QTemporaryDir dir;
        SchoolStore store(dir.filePath(QStringLiteral("school.sqlite")), true);
        store.transaction([&] { store.createSchema(); });
        QVERIFY_THROWS_EXCEPTION(StoreError, store.transaction([&] {
            store.exec(QStringLiteral("INSERT INTO predmet (zkratka, nazev) VALUES ('M', 'M')"));
            // This insert omits nazev and throws, so the insert before it must be rolled back
            // along with it.
            store.exec(QStringLiteral("INSERT INTO predmet (zkratka) VALUES ('no name')"));
        }));
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM predmet")), 0);
    }

    // A statement run again while an earlier run of it is still being read gets one of its
    // own; a run that is let go holds no snapshot, so the next run of the kept statement sees
    // what another connection has written since.
    void keptStatements() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        SchoolStore store(path, true);
        const QString insert = QStringLiteral("INSERT INTO predmet (zkratka, nazev) VALUES (?, ?)");
        store.transaction([&] {
            store.createSchema();
            for (const QString &subject : {QStringLiteral("A"), QStringLiteral("B")})
                store.exec(insert, {subject, subject});
        });
        const QString select = QStringLiteral("SELECT zkratka FROM predmet ORDER BY zkratka");
        QStringList pairs;
        // While outer is still being read, running the same SQL gives inner a statement of its
        // own, so the full cross product of the two subjects comes out.
        StoreQuery outer = store.exec(select);
        while (outer.next()) {
            StoreQuery inner = store.exec(select);
            while (inner.next())
                pairs.append(outer.value(0).toString() + inner.value(0).toString());
        }
        QCOMPARE(pairs, QStringList({"AA", "AB", "BA", "BB"}));

        {
            // Reading only the first row and dropping the query must release its read snapshot.
            StoreQuery firstRowOnly = store.exec(select);
            QVERIFY(firstRowOnly.next());
        }
        SchoolStore other(path);
        // Another connection commits C after that first, partly read run.
        other.transaction([&] { other.exec(insert, {QStringLiteral("C"), QStringLiteral("C")}); });
        StoreQuery again = store.exec(select);
        QStringList subjects;
        while (again.next())
            subjects.append(again.value(0).toString());
        // C is seen, so the kept statement started over without an old snapshot.
        QCOMPARE(subjects, QStringList({"A", "B", "C"}));
    }

    void demoSchool_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("schoolYear");
        QTest::addColumn<bool>("history");
        // Days spread across the school year. Only the first school day has no earlier days, so
        // history is false for that row alone.
        QTest::newRow("autumn") << QDate(2024, 10, 15) << "2024/2025" << true;
        QTest::newRow("spring") << QDate(2025, 3, 3) << "2024/2025" << true;
        QTest::newRow("first school day") << QDate(2025, 9, 1) << "2025/2026" << false;
        QTest::newRow("summer") << QDate(2026, 7, 20) << "2025/2026" << true;
    }
    void demoSchool() {
        QFETCH(QDate, today);
        QFETCH(QString, schoolYear);
        QFETCH(bool, history);
        QTemporaryDir dir;
        const auto storeOwner = demoStore(dir.filePath(QStringLiteral("school.sqlite")), today);
        SchoolStore &store = *storeOwner;

        QCOMPARE(store.value(QStringLiteral("SELECT nazev FROM skolni_rok")).toString(),
                 schoolYear);
        // Fixed counts from the built-in seed: four classes, nine subjects and eight periods. The
        // last check needs each of the four classes to have 20 to 30 pupils.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM trida")), 4);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM predmet")), 9);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM vyuc_hodina")), 8);
        QVERIFY(count(store, QStringLiteral("SELECT count(*) FROM klas_skupina")) >= 3);
        QVERIFY(count(store, QStringLiteral("SELECT count(*) FROM ucitel")) >= 5);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM (SELECT pk_trida, count(*) n "
                                             "FROM zak GROUP BY pk_trida) "
                                             "WHERE n BETWEEN 20 AND 30")),
                 4);

        // The demo teacher teaches on every day of the week.
        QCOMPARE(count(store, QStringLiteral("SELECT count(DISTINCT den) FROM rozvrh r JOIN "
                                             "uzivatel u ON u.pk_ucitel = r.pk_ucitel "
                                             "WHERE u.znacka = 'novakova'")),
                 7);
        // No teacher and no pupil is in two lessons at once.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM rozvrh "
                                             "GROUP BY den, pk_hodina, pk_ucitel "
                                             "HAVING count(*) > 1)")),
                 0);
        // Pupils are counted through group membership, so a pupil in two groups taught in the same
        // period counts twice and fails the check.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM rozvrh r JOIN "
                                             "skupina_zak sz ON sz.pk_skupina = r.pk_skupina "
                                             "GROUP BY r.den, r.pk_hodina, sz.pk_zak "
                                             "HAVING count(*) > 1)")),
                 0);

        // Today's lessons are in the class book, none written; later days are not.
        const QString day = storeDate(today);
        // storeDate gives the form dates take in the store, so they can be compared with datum
        // directly.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum > ?"),
                       {day}),
                 0);
        // Today's class book holds one entry for each timetable row of today's weekday; dayOfWeek
        // gives the day number compared with den.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum = ?"),
                       {day}),
                 count(store, QStringLiteral("SELECT count(*) FROM rozvrh WHERE den = ?"),
                       {today.dayOfWeek()}));
        QCOMPARE(count(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum = ? AND "
                                      "(tema IS NOT NULL OR poradi IS NOT NULL)"),
                       {day}),
                 0);
        // history tells whether any earlier days were filled in.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum < ?"),
                       {day}) > 0,
                 history);
        // In the last two weeks some lessons are held but not written yet.
        QCOMPARE(count(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum < ? AND "
                                      "datum >= ? AND tema IS NULL AND vyuka = 0"),
                       {day, storeDate(today.addDays(-14))}) > 0,
                 history);
        // Nothing older than fourteen days is left with no topic and vyuka 0.
        QCOMPARE(count(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum < ? AND "
                                      "tema IS NULL AND vyuka = 0"),
                       {storeDate(today.addDays(-14))}),
                 0);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM klasifikace")) > 0, history);
        QCOMPARE(
            count(store, QStringLiteral("SELECT count(*) FROM absence WHERE datum < ?"), {day}) > 0,
            history);
        // Every absence belongs to a lesson of the class book that the pupil attends.
        QCOMPARE(count(store, QStringLiteral(
                                  "SELECT count(*) FROM absence a WHERE NOT EXISTS (SELECT 1 FROM "
                                  "tridni_kniha t JOIN skupina_zak sz ON sz.pk_skupina = "
                                  "t.pk_skupina WHERE t.datum = a.datum AND t.pk_hodina = "
                                  "a.pk_hodina AND sz.pk_zak = a.pk_zak)")),
                 0);
        // Both kinds of column: an individually set one has no date or teacher of its own,
        // while every grade has a date.
        QCOMPARE(
            count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE znamka_zmena = 1")) > 0,
            history);
        QCOMPARE(
            count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE znamka_zmena = 0")) > 0,
            history);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE znamka_zmena = 1 "
                                             "AND (datum IS NOT NULL OR pk_ucitel IS NOT NULL)")),
                 0);
        // Some columns carry a note of their own.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE poznamka <> ''")) >
                     0,
                 history);
        // Every grade has a date, unlike the columns set individually.
        QCOMPARE(
            count(store, QStringLiteral("SELECT count(*) FROM klasifikace WHERE datum IS NULL")),
            0);
        // Every grade is given to a pupil of its column's group.
        QCOMPARE(count(store, QStringLiteral(
                                  "SELECT count(*) FROM klasifikace k JOIN sloupec s ON s.pk = "
                                  "k.pk_sloupec WHERE NOT EXISTS (SELECT 1 FROM skupina_zak sz "
                                  "WHERE sz.pk_skupina = s.pk_skupina AND sz.pk_zak = k.pk_zak)")),
                 0);
    }

    // Whatever day the demo starts on, the demo teacher's day has lessons in several periods
    // and free periods, a lesson of a classification group, and pupils reported absent in one
    // of the lessons while others are not.
    void demoTeachersDayOnEveryDayOfTheWeek_data() {
        QTest::addColumn<QDate>("today");
        for (int i = 0; i < 7; ++i) {
            // Seven consecutive days from one start, so the demo is started on every day of the
            // week.
            const QDate day = QDate(2025, 3, 3).addDays(i);
            QTest::newRow(qPrintable(day.toString(Qt::ISODate))) << day;
        }
    }
    void demoTeachersDayOnEveryDayOfTheWeek() {
        QFETCH(QDate, today);
        QTemporaryDir dir;
        const auto storeOwner = demoStore(dir.filePath(QStringLiteral("school.sqlite")), today);
        SchoolStore &store = *storeOwner;
        const QVariantList day{storeDate(today)};
        // Shared FROM and WHERE text that ends in a space, so further AND clauses can be appended.
        const QString own =
            QStringLiteral("FROM tridni_kniha t JOIN uzivatel u ON u.pk_ucitel = t.pk_ucitel AND "
                           "u.znacka = 'novakova' WHERE t.datum = ? ");
        const int periods =
            count(store, QStringLiteral("SELECT count(DISTINCT t.pk_hodina) ") + own, day);
        // At least two periods taught, and fewer than all periods, so free periods exist too.
        QVERIFY(periods >= 2);
        QVERIFY(periods < count(store, QStringLiteral("SELECT count(*) FROM vyuc_hodina")));
        QVERIFY(count(store,
                      QStringLiteral("SELECT count(*) ") + own +
                          QStringLiteral("AND t.pk_skupina IN (SELECT pk_skupina FROM "
                                         "klas_skupina)"),
                      day) > 0);
        QVERIFY(count(store,
                      QStringLiteral("SELECT count(*) ") + own +
                          QStringLiteral("AND EXISTS (SELECT 1 FROM absence a WHERE a.datum = "
                                         "t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_skupina "
                                         "= t.pk_skupina)"),
                      day) > 0);
        // Whatever the day, a few of her lessons on the school days of the two weeks before
        // are still to be written.
        QVERIFY(count(store,
                      QStringLiteral("SELECT count(*) FROM tridni_kniha t JOIN uzivatel u ON "
                                     "u.pk_ucitel = t.pk_ucitel AND u.znacka = 'novakova' WHERE "
                                     "t.datum BETWEEN ? AND ? AND t.tema IS NULL AND t.vyuka <> 3 "
                                     "AND strftime('%w', t.datum) NOT IN ('0', '6')"),
                      {storeDate(today.addDays(-13)), storeDate(today.addDays(-1))}) >= 3);
    }

    void demoSeedWithoutAPartIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("classes") << "classes";
        QTest::newRow("periods") << "periods";
        QTest::newRow("demo teacher") << "demo_teacher";
    }
    void demoSeedWithoutAPartIsRefused() {
        QFETCH(QString, field);
        // The seed is JSON; one top-level field is removed before filling.
        QJsonObject seed = QJsonDocument::fromJson(DemoSchool::builtInSeed()).object();
        seed.remove(field);
        QTemporaryDir dir;
        SchoolStore store(dir.filePath(QStringLiteral("school.sqlite")), true);
        QVERIFY_THROWS_EXCEPTION(StoreError, store.transaction([&] {
            store.createSchema();
            DemoSchool::fill(store, QJsonDocument(seed).toJson(), QDate(2024, 10, 15));
        }));
        // Still new, because the failed transaction, schema creation included, was rolled back.
        QVERIFY(store.isNew());
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("idle");
        QTest::newRow("defaults") << QStringList{} << true << "127.0.0.1" << 7077 << 1200;
        // Port 0 is accepted.
        QTest::newRow("free port")
            << QStringList{"--listen", "127.0.0.1:0"} << true << "127.0.0.1" << 0 << 1200;
        // An IPv6 address is written in brackets, and the brackets are stripped from
        // listenAddress.
        QTest::newRow("IPv6") << QStringList{"--listen", "[::1]:7100"} << true << "::1" << 7100
                              << 1200;
        QTest::newRow("idle") << QStringList{"--session-idle", "5"} << true << "127.0.0.1" << 7077
                              << 5;
        QTest::newRow("no port") << QStringList{"--listen", "127.0.0.1"} << false << "" << 0 << 0;
        // Ports above the 16-bit range are refused.
        QTest::newRow("port too big")
            << QStringList{"--listen", "127.0.0.1:70000"} << false << "" << 0 << 0;
        QTest::newRow("idle zero") << QStringList{"--session-idle", "0"} << false << "" << 0 << 0;
        // A key of blanks only is refused. Keys are trimmed, as commandLineSetsEveryOption shows.
        QTest::newRow("empty key") << QStringList{"--activation-key", " "} << false << "" << 0 << 0;
        QTest::newRow("unknown option") << QStringList{"--verbose"} << false << "" << 0 << 0;
        // Positional arguments are not accepted; the database path needs --db.
        QTest::newRow("stray argument") << QStringList{"school.sqlite"} << false << "" << 0 << 0;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QString error;
        // parse expects the program name first, as in argv.
        const std::optional<ServerOptions> options =
            ServerOptions::parse(QStringList{"tarveld"} + arguments, error);
        QCOMPARE(options.has_value(), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(int, idle);
        QCOMPARE(options->listenAddress, address);
        QCOMPARE(int(options->listenPort), port);
        QCOMPARE(options->sessionIdleSeconds, idle);
        // The certificate and client CA paths have defaults even when none are given.
        QVERIFY(!options->certificateFile.isEmpty() && !options->clientCaFile.isEmpty());
    }

    void commandLineErrorNamesTheOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("listen") << QStringList{"--listen", "host"}
                                << "--listen needs ADDR:PORT, not 'host'";
        QTest::newRow("idle") << QStringList{"--session-idle", "x"}
                              << "--session-idle needs a positive number of seconds";
        QTest::newRow("time-out") << QStringList{"--handshake-timeout", "0"}
                                  << "--handshake-timeout needs a positive number";
        QTest::newRow("queue") << QStringList{"--queue-wait", "-5"}
                               << "--queue-wait needs a positive number";
        QTest::newRow("today") << QStringList{"--today", "2024-13-01"}
                               << "--today needs a date YYYY-MM-DD, not '2024-13-01'";
        QTest::newRow("time") << QStringList{"--time", "25:00"}
                              << "--time needs HH:MM or HH:MM:SS, not '25:00'";
        QTest::newRow("slow without time") << QStringList{"--slow", "DNES_VYUCUJI"}
                                           << "--slow needs METHOD:MS, not 'DNES_VYUCUJI'";
        QTest::newRow("slow without method")
            << QStringList{"--slow", ":300"} << "--slow needs METHOD:MS, not ':300'";
        // Several options are wrong, and the one reported is the first in the help's order:
        // --listen, although it comes last on the command line.
        QTest::newRow("first in the help's order")
            << QStringList{"--time", "x", "--max-connections", "0", "--listen", "y"}
            << "--listen needs ADDR:PORT, not 'y'";
    }
    void commandLineErrorNamesTheOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QString told;
        QVERIFY(!ServerOptions::parse(QStringList{"tarveld"} + arguments, told));
        QCOMPARE(told, error);
    }

    void commandLineSetsEveryOption() {
        QString error;
        const std::optional<ServerOptions> options =
            ServerOptions::parse({"tarveld",
                                  "--db",
                                  "s.sqlite",
                                  "--init",
                                  "--session-lifetime",
                                  "6",
                                  "--bind-session-to-address",
                                  "--handshake-timeout",
                                  "7",
                                  "--idle-timeout",
                                  "8",
                                  "--message-timeout",
                                  "9",
                                  "--login-delay",
                                  "10",
                                  "--max-connections",
                                  "11",
                                  "--max-connections-per-address",
                                  "5",
                                  "--queue-wait",
                                  "12",
                                  "--write-wait",
                                  "13",
                                  "--cert",
                                  "c.pem",
                                  "--key",
                                  "k.pem",
                                  "--client-ca",
                                  "ca.pem",
                                  "--activation-key",
                                  " KLIC ",
                                  "--slow",
                                  "DNES_VYUCUJI:300",
                                  "--today",
                                  "2024-10-15",
                                  "--time",
                                  "9:30",
                                  "-h"},
                                 error);
        QVERIFY2(options, qPrintable(error));
        QCOMPARE(options->databasePath, QStringLiteral("s.sqlite"));
        QVERIFY(options->init && options->helpRequested);
        QVERIFY(options->bindSessionToAddress);
        QCOMPARE(
            (QList<int>{options->sessionLifetimeSeconds, options->handshakeTimeoutMs,
                        options->idleTimeoutMs, options->messageTimeoutMs, options->loginDelayMs,
                        options->maxConnections, options->maxConnectionsPerAddress,
                        options->queueWaitMs, options->writeWaitMs}),
            (QList<int>{6, 7, 8, 9, 10, 11, 5, 12, 13}));
        QCOMPARE((QStringList{options->certificateFile, options->keyFile, options->clientCaFile}),
                 (QStringList{"c.pem", "k.pem", "ca.pem"}));
        // The key is trimmed of its surrounding blanks.
        QCOMPARE(options->activationKey, QStringLiteral("KLIC"));
        // --today and --time are combined into clockStart, and an hour without a leading zero is
        // accepted.
        QCOMPARE(options->clockStart, QDateTime(QDate(2024, 10, 15), QTime(9, 30)));
        QCOMPARE(options->slowMethod, QStringLiteral("DNES_VYUCUJI"));
        QCOMPARE(options->slowMethodMs, 300);
        // Without them, the clock is the real one and nothing is asked for.
        const std::optional<ServerOptions> plain = ServerOptions::parse({"tarveld"}, error);
        // Without --today and --time, clockStart stays invalid.
        QVERIFY(plain && !plain->clockStart.isValid() && !plain->init && !plain->helpRequested);
        QVERIFY(!plain->bindSessionToAddress);
        // The default session lifetime is twelve hours.
        QCOMPARE(plain->sessionLifetimeSeconds, 12 * 3600);
        QCOMPARE(plain->databasePath, QStringLiteral("tarveld.sqlite"));
    }
};

QTEST_GUILESS_MAIN(TestServerParts)
#include "TestServerParts.moc"
