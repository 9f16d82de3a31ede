// The parts of tarveld without the network: sessions, password hashes, the store, the demo
// school and the command line.

#include "DemoSchool.h"
#include "PasswordHash.h"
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

#include <memory>

namespace {

// A new store with the demo school as it is made on AToday.
std::unique_ptr<SchoolStore> DemoStore(const QString &APath, const QDate &AToday) {
    auto store = std::make_unique<SchoolStore>(APath, true);
    store->Transaction([&] {
        store->CreateSchema();
        DemoSchool::Fill(*store, DemoSchool::BuiltInSeed(), AToday);
    });
    return store;
}

int Count(SchoolStore &AStore, const QString &ASql, const QVariantList &AValues = {}) {
    return AStore.Value(ASql, AValues).toInt();
}

} // namespace

class TestServerParts : public QObject {
    Q_OBJECT

private slots:
    void ticketsAreDistinctAndWithinTheCeiling() {
        SessionTable sessions(1200, 6);
        QSet<int> tickets;
        for (int i = 0; i < 6; ++i)
            tickets.insert(sessions.Open(10 + i, 20, QStringLiteral("P")));
        QCOMPARE(tickets, (QSet<int>{1, 2, 3, 4, 5, 6}));
    }

    void aSessionBelongsToItsUser() {
        SessionTable sessions(1200, 1000000);
        const int ticket = sessions.Open(7, 3, QStringLiteral("P"));
        const std::optional<Session> session = sessions.Touch(7, ticket);
        QVERIFY(session);
        QCOMPARE(session->Pracovnik, 3);
        QCOMPARE(session->TypUzivatele, QStringLiteral("P"));
        QVERIFY(!sessions.Touch(8, ticket));
        QVERIFY(!sessions.Touch(7, ticket == 1 ? 2 : ticket - 1));
    }

    void passwordHashes() {
        const QString stored = PasswordHash::Make(QStringLiteral("Tabule<&>ř"));
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
        QVERIFY(PasswordHash::Verify(QStringLiteral("Tabule<&>ř"), stored));
        QVERIFY(!PasswordHash::Verify(QStringLiteral("Tabule<&>r"), stored));
        QVERIFY(!PasswordHash::Verify(QString(), stored));
        // The salt makes every hash of the same password another text.
        QVERIFY(PasswordHash::Make(QStringLiteral("x")) != PasswordHash::Make(QStringLiteral("x")));
    }

    void malformedStoredHashesNeverMatch_data() {
        QTest::addColumn<QString>("stored");
        const QString good = PasswordHash::Make(QStringLiteral("pw"));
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
        QVERIFY(!PasswordHash::Verify(QStringLiteral("pw"), stored));
    }

    void storeFailuresAreReported_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("path through a regular file") << "plain/school.sqlite" << QByteArray();
        QTest::newRow("not a database") << "junk.sqlite" << QByteArray(4096, 'x');
        QTest::newRow("a directory") << "folder" << QByteArray();
    }
    void storeFailuresAreReported() {
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        if (!content.isEmpty()) {
            QFile junk(dir.filePath(relativePath));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(content);
        }
        QVERIFY_THROWS_EXCEPTION(EStoreError, SchoolStore(dir.filePath(relativePath), true));
    }

    void foreignDatabaseIsNotTakenOver() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.sqlite"));
        {
            SchoolStore store(path, true);
            store.Exec(QStringLiteral("CREATE TABLE notes (text TEXT)"));
        }
        QVERIFY_THROWS_EXCEPTION(EStoreError, SchoolStore{path});
    }

    void newStoreIsOwnerOnlyAndKeepsItsSchema() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        {
            const auto store = DemoStore(path, QDate(2024, 10, 15));
            QVERIFY(!store->IsNew());
        }
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        SchoolStore reopened(path);
        QVERIFY(!reopened.IsNew());
        QCOMPARE(reopened.Value(QStringLiteral("SELECT aktivacni_klic FROM skola")).toString(),
                 QStringLiteral("DEMO7077"));
    }

    void storeOfTheFirstVersionIsUpgraded() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        const QStringList tables{"tridni_kniha", "absence", "sloupec", "klasifikace"};
        int entries = 0;
        {
            const auto store = DemoStore(path, QDate(2024, 10, 15));
            entries = Count(*store, QStringLiteral("SELECT count(*) FROM tridni_kniha"));
            // The first version kept no time of a row's last save.
            store->Transaction([&] {
                for (const QString &table : tables)
                    store->Exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN ulozeno").arg(table));
                store->Exec(QStringLiteral("PRAGMA user_version = 1"));
            });
        }
        SchoolStore upgraded(path);
        QCOMPARE(Count(upgraded, QStringLiteral("PRAGMA user_version")),
                 SchoolStore::SchemaVersion);
        QCOMPARE(Count(upgraded, QStringLiteral("SELECT count(*) FROM tridni_kniha")), entries);
        for (const QString &table : tables)
            QCOMPARE(Count(upgraded,
                           QStringLiteral("SELECT count(*) FROM pragma_table_info(?) "
                                          "WHERE name = 'ulozeno'"),
                           {table}),
                     1);
    }

    void failedTransactionLeavesNothing() {
        QTemporaryDir dir;
        SchoolStore store(dir.filePath(QStringLiteral("school.sqlite")), true);
        store.Transaction([&] { store.CreateSchema(); });
        QVERIFY_THROWS_EXCEPTION(EStoreError, store.Transaction([&] {
            store.Exec(QStringLiteral("INSERT INTO predmet (zkratka, nazev) VALUES ('M', 'M')"));
            store.Exec(QStringLiteral("INSERT INTO predmet (zkratka) VALUES ('no name')"));
        }));
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM predmet")), 0);
    }

    // A statement run again while an earlier run of it is still being read gets one of its
    // own; a run that is let go holds no snapshot, so the next run of the kept statement sees
    // what another connection has written since.
    void keptStatements() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.sqlite"));
        SchoolStore store(path, true);
        const QString insert = QStringLiteral("INSERT INTO predmet (zkratka, nazev) VALUES (?, ?)");
        store.Transaction([&] {
            store.CreateSchema();
            for (const QString &subject : {QStringLiteral("A"), QStringLiteral("B")})
                store.Exec(insert, {subject, subject});
        });
        const QString select = QStringLiteral("SELECT zkratka FROM predmet ORDER BY zkratka");
        QStringList pairs;
        StoreQuery outer = store.Exec(select);
        while (outer.next()) {
            StoreQuery inner = store.Exec(select);
            while (inner.next())
                pairs.append(outer.value(0).toString() + inner.value(0).toString());
        }
        QCOMPARE(pairs, QStringList({"AA", "AB", "BA", "BB"}));

        {
            StoreQuery firstRowOnly = store.Exec(select);
            QVERIFY(firstRowOnly.next());
        }
        SchoolStore other(path);
        other.Transaction([&] { other.Exec(insert, {QStringLiteral("C"), QStringLiteral("C")}); });
        StoreQuery again = store.Exec(select);
        QStringList subjects;
        while (again.next())
            subjects.append(again.value(0).toString());
        QCOMPARE(subjects, QStringList({"A", "B", "C"}));
    }

    void demoSchool_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("schoolYear");
        QTest::addColumn<bool>("history");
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
        const auto storeOwner = DemoStore(dir.filePath(QStringLiteral("school.sqlite")), today);
        SchoolStore &store = *storeOwner;

        QCOMPARE(store.Value(QStringLiteral("SELECT nazev FROM skolni_rok")).toString(),
                 schoolYear);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM trida")), 4);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM predmet")), 9);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM vyuc_hodina")), 8);
        QVERIFY(Count(store, QStringLiteral("SELECT count(*) FROM klas_skupina")) >= 3);
        QVERIFY(Count(store, QStringLiteral("SELECT count(*) FROM ucitel")) >= 5);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM (SELECT pk_trida, count(*) n "
                                             "FROM zak GROUP BY pk_trida) "
                                             "WHERE n BETWEEN 20 AND 30")),
                 4);

        // The demo teacher teaches on every day of the week.
        QCOMPARE(Count(store, QStringLiteral("SELECT count(DISTINCT den) FROM rozvrh r JOIN "
                                             "uzivatel u ON u.pk_ucitel = r.pk_ucitel "
                                             "WHERE u.znacka = 'novakova'")),
                 7);
        // No teacher and no pupil is in two lessons at once.
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM rozvrh "
                                             "GROUP BY den, pk_hodina, pk_ucitel "
                                             "HAVING count(*) > 1)")),
                 0);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM rozvrh r JOIN "
                                             "skupina_zak sz ON sz.pk_skupina = r.pk_skupina "
                                             "GROUP BY r.den, r.pk_hodina, sz.pk_zak "
                                             "HAVING count(*) > 1)")),
                 0);

        // Today's lessons are in the class book, none written; later days are not.
        const QString day = StoreDate(today);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum > ?"),
                       {day}),
                 0);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum = ?"),
                       {day}),
                 Count(store, QStringLiteral("SELECT count(*) FROM rozvrh WHERE den = ?"),
                       {today.dayOfWeek()}));
        QCOMPARE(Count(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum = ? AND "
                                      "(tema IS NOT NULL OR poradi IS NOT NULL)"),
                       {day}),
                 0);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum < ?"),
                       {day}) > 0,
                 history);
        // In the last two weeks some lessons are held but not written yet.
        QCOMPARE(Count(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum < ? AND "
                                      "datum >= ? AND tema IS NULL AND vyuka = 0"),
                       {day, StoreDate(today.addDays(-14))}) > 0,
                 history);
        QCOMPARE(Count(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum < ? AND "
                                      "tema IS NULL AND vyuka = 0"),
                       {StoreDate(today.addDays(-14))}),
                 0);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM klasifikace")) > 0, history);
        QCOMPARE(
            Count(store, QStringLiteral("SELECT count(*) FROM absence WHERE datum < ?"), {day}) > 0,
            history);
        // Every absence belongs to a lesson of the class book that the pupil attends.
        QCOMPARE(Count(store, QStringLiteral(
                                  "SELECT count(*) FROM absence a WHERE NOT EXISTS (SELECT 1 FROM "
                                  "tridni_kniha t JOIN skupina_zak sz ON sz.pk_skupina = "
                                  "t.pk_skupina WHERE t.datum = a.datum AND t.pk_hodina = "
                                  "a.pk_hodina AND sz.pk_zak = a.pk_zak)")),
                 0);
        // Both kinds of column: an individually set one has no date or teacher of its own,
        // while every grade has a date.
        QCOMPARE(
            Count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE znamka_zmena = 1")) > 0,
            history);
        QCOMPARE(
            Count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE znamka_zmena = 0")) > 0,
            history);
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE znamka_zmena = 1 "
                                             "AND (datum IS NOT NULL OR pk_ucitel IS NOT NULL)")),
                 0);
        // Some columns carry a note of their own.
        QCOMPARE(Count(store, QStringLiteral("SELECT count(*) FROM sloupec WHERE poznamka <> ''")) >
                     0,
                 history);
        QCOMPARE(
            Count(store, QStringLiteral("SELECT count(*) FROM klasifikace WHERE datum IS NULL")),
            0);
        // Every grade is given to a pupil of its column's group.
        QCOMPARE(Count(store, QStringLiteral(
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
            const QDate day = QDate(2025, 3, 3).addDays(i);
            QTest::newRow(qPrintable(day.toString(Qt::ISODate))) << day;
        }
    }
    void demoTeachersDayOnEveryDayOfTheWeek() {
        QFETCH(QDate, today);
        QTemporaryDir dir;
        const auto storeOwner = DemoStore(dir.filePath(QStringLiteral("school.sqlite")), today);
        SchoolStore &store = *storeOwner;
        const QVariantList day{StoreDate(today)};
        const QString own =
            QStringLiteral("FROM tridni_kniha t JOIN uzivatel u ON u.pk_ucitel = t.pk_ucitel AND "
                           "u.znacka = 'novakova' WHERE t.datum = ? ");
        const int periods =
            Count(store, QStringLiteral("SELECT count(DISTINCT t.pk_hodina) ") + own, day);
        QVERIFY(periods >= 2);
        QVERIFY(periods < Count(store, QStringLiteral("SELECT count(*) FROM vyuc_hodina")));
        QVERIFY(Count(store,
                      QStringLiteral("SELECT count(*) ") + own +
                          QStringLiteral("AND t.pk_skupina IN (SELECT pk_skupina FROM "
                                         "klas_skupina)"),
                      day) > 0);
        QVERIFY(Count(store,
                      QStringLiteral("SELECT count(*) ") + own +
                          QStringLiteral("AND EXISTS (SELECT 1 FROM absence a WHERE a.datum = "
                                         "t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_skupina "
                                         "= t.pk_skupina)"),
                      day) > 0);
    }

    void demoSeedWithoutAPartIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("classes") << "classes";
        QTest::newRow("periods") << "periods";
        QTest::newRow("demo teacher") << "demo_teacher";
    }
    void demoSeedWithoutAPartIsRefused() {
        QFETCH(QString, field);
        QJsonObject seed = QJsonDocument::fromJson(DemoSchool::BuiltInSeed()).object();
        seed.remove(field);
        QTemporaryDir dir;
        SchoolStore store(dir.filePath(QStringLiteral("school.sqlite")), true);
        QVERIFY_THROWS_EXCEPTION(EStoreError, store.Transaction([&] {
            store.CreateSchema();
            DemoSchool::Fill(store, QJsonDocument(seed).toJson(), QDate(2024, 10, 15));
        }));
        QVERIFY(store.IsNew());
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("idle");
        QTest::newRow("defaults") << QStringList{} << true << "127.0.0.1" << 7077 << 1200;
        QTest::newRow("free port")
            << QStringList{"--listen", "127.0.0.1:0"} << true << "127.0.0.1" << 0 << 1200;
        QTest::newRow("IPv6") << QStringList{"--listen", "[::1]:7100"} << true << "::1" << 7100
                              << 1200;
        QTest::newRow("idle") << QStringList{"--session-idle", "5"} << true << "127.0.0.1" << 7077
                              << 5;
        QTest::newRow("no port") << QStringList{"--listen", "127.0.0.1"} << false << "" << 0 << 0;
        QTest::newRow("port too big")
            << QStringList{"--listen", "127.0.0.1:70000"} << false << "" << 0 << 0;
        QTest::newRow("idle zero") << QStringList{"--session-idle", "0"} << false << "" << 0 << 0;
        QTest::newRow("empty key") << QStringList{"--activation-key", " "} << false << "" << 0 << 0;
        QTest::newRow("unknown option") << QStringList{"--verbose"} << false << "" << 0 << 0;
        QTest::newRow("stray argument") << QStringList{"school.sqlite"} << false << "" << 0 << 0;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QString error;
        const std::optional<ServerOptions> options =
            ServerOptions::Parse(QStringList{"tarveld"} + arguments, error);
        QCOMPARE(options.has_value(), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(int, idle);
        QCOMPARE(options->ListenAddress, address);
        QCOMPARE(int(options->ListenPort), port);
        QCOMPARE(options->SessionIdleSeconds, idle);
        QVERIFY(!options->CertificateFile.isEmpty() && !options->ClientCaFile.isEmpty());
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
        QTest::newRow("first in the help's order")
            << QStringList{"--time", "x", "--max-connections", "0", "--listen", "y"}
            << "--listen needs ADDR:PORT, not 'y'";
    }
    void commandLineErrorNamesTheOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QString told;
        QVERIFY(!ServerOptions::Parse(QStringList{"tarveld"} + arguments, told));
        QCOMPARE(told, error);
    }

    void commandLineSetsEveryOption() {
        QString error;
        const std::optional<ServerOptions> options = ServerOptions::Parse({"tarveld",
                                                                           "--db",
                                                                           "s.sqlite",
                                                                           "--init",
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
                                                                           "--queue-wait",
                                                                           "12",
                                                                           "--cert",
                                                                           "c.pem",
                                                                           "--key",
                                                                           "k.pem",
                                                                           "--client-ca",
                                                                           "ca.pem",
                                                                           "--activation-key",
                                                                           " KLIC ",
                                                                           "--today",
                                                                           "2024-10-15",
                                                                           "--time",
                                                                           "9:30",
                                                                           "-h"},
                                                                          error);
        QVERIFY2(options, qPrintable(error));
        QCOMPARE(options->DatabasePath, QStringLiteral("s.sqlite"));
        QVERIFY(options->Init && options->HelpRequested);
        QCOMPARE((QList<int>{options->HandshakeTimeoutMs, options->IdleTimeoutMs,
                             options->MessageTimeoutMs, options->LoginDelayMs,
                             options->MaxConnections, options->QueueWaitMs}),
                 (QList<int>{7, 8, 9, 10, 11, 12}));
        QCOMPARE((QStringList{options->CertificateFile, options->KeyFile, options->ClientCaFile}),
                 (QStringList{"c.pem", "k.pem", "ca.pem"}));
        QCOMPARE(options->ActivationKey, QStringLiteral("KLIC"));
        QCOMPARE(options->ClockStart, QDateTime(QDate(2024, 10, 15), QTime(9, 30)));
        // Without them, the clock is the real one and nothing is asked for.
        const std::optional<ServerOptions> plain = ServerOptions::Parse({"tarveld"}, error);
        QVERIFY(plain && !plain->ClockStart.isValid() && !plain->Init && !plain->HelpRequested);
        QCOMPARE(plain->DatabasePath, QStringLiteral("tarveld.sqlite"));
    }
};

QTEST_GUILESS_MAIN(TestServerParts)
#include "TestServerParts.moc"
