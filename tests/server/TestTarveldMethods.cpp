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

int Int(const TDataHolder &AHolder, const char *AName) {
    return AHolder.GetParam(QString::fromLatin1(AName)).AsInt();
}

QString Str(const TDataHolder &AHolder, const char *AName) {
    return AHolder.GetParam(QString::fromLatin1(AName)).AsString();
}

// The values of one column of a dataset, in row order.
QStringList Column(const TResponse &AResponse, const char *ADataSet, const char *AColumn) {
    QStringList values;
    for (const auto &row : AResponse.GetDataSet(QString::fromLatin1(ADataSet)).GetRowList())
        values.append(row->GetParam(QString::fromLatin1(AColumn)).AsNative());
    return values;
}

// Runs AWork against the demo store of AServer (tarveld keeps running; the store is shared).
void WithStore(TarveldProcess &AServer, const std::function<void(SchoolStore &)> &AWork) {
    SchoolStore store(AServer.DatabasePath());
    store.Transaction([&] { AWork(store); });
}

} // namespace

class TestTarveldMethods : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(FServer.Start(error), qPrintable(error));
        FCaller = std::make_unique<TarvelCaller>(FServer.Port());
        QCOMPARE(FCaller->Catalogue().GetMethodList().Count(), 25);
    }

    void cleanupTestCase() {
        QVERIFY2(FServer.IsRunning(), qPrintable(FServer.Log()));
        const QString log = FServer.Log();
        // The log has a line per request and never a password or token.
        QVERIFY(log.contains(QStringLiteral("PRIHLASIT_UZIVATELE 100")));
        QVERIFY(!log.contains(DemoPassword));
        QVERIFY(!FToken.isEmpty() && !log.contains(FToken));
    }

    void everyMethodOfTheCatalogueIsCarriedOut() {
        // Without a token a method that needs one answers 203, never "not implemented".
        for (const auto &method : FCaller->Catalogue().GetMethodList()) {
            const MethodCall call = FCaller->Call(method->GetName());
            QVERIFY2(call.Code() != 406, qPrintable(method->GetName()));
            QCOMPARE(call.Code(), method->IsAuthorized() ? 203 : 100);
        }
    }

    void loginAccepted() {
        const MethodCall call = FCaller->Login(DemoUser, DemoPassword);
        QCOMPARE(call.Code(), 100);
        const TResponse &response = *call.Response;
        QCOMPARE(Int(response, "OPERACE"), 1);
        QVERIFY(Int(response, "PK_UZIV_INET") > 0);
        QCOMPARE(Str(response, "TYP_UZIVATELE"), QStringLiteral("P"));
        QVERIFY(Int(response, "PK_DATA") > 0);
        const int ticket = Int(response, "JIZDENKA");
        QVERIFY(ticket >= 1);
        // The client adds a mark of up to 9215 and the token the offset: no overflow.
        QVERIFY(ticket <=
                std::numeric_limits<int>::max() - 9215 - TAuthorityScheme::Default().Offset());
    }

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
        TarvelCaller caller(FServer.Port());
        const MethodCall call = caller.Login(user, password, key);
        QCOMPARE(call.Code(), 100);
        // Refused: every number 0 (never null, which would break the client) and no kind.
        for (const char *name : {"OPERACE", "PK_UZIV_INET", "PK_DATA", "JIZDENKA"}) {
            QVERIFY(!call.Response->GetParam(QString::fromLatin1(name)).IsNull());
            QCOMPARE(Int(*call.Response, name), 0);
        }
        QVERIFY(!call.Response->GetParam(QStringLiteral("TYP_UZIVATELE")).IsNull());
        QCOMPARE(Str(*call.Response, "TYP_UZIVATELE"), QString());
        QVERIFY(caller.Token().isEmpty());
    }

    void protectedMethodNeedsALiveSessionOfItsUser_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("code");
        TarvelCaller demo(FServer.Port());
        TarvelCaller second(FServer.Port());
        QCOMPARE(demo.Login(DemoUser, DemoPassword).Code(), 100);
        QCOMPARE(second.Login(SecondUser, SecondPassword).Code(), 100);
        const QString alphabet = TAuthorityScheme::Default().Alphabet();
        QString forged;
        for (int i = 0; i < 56; ++i)
            forged.append(alphabet.at((i * 7 + 3) % alphabet.size()));

        QTest::newRow("valid") << demo.Token() << 100;
        QTest::newRow("no token") << QString() << 203;
        QTest::newRow("forged") << forged << 203;
        QTest::newRow("not a token") << QStringLiteral("<&>\"") << 203;
        QTest::newRow("cut short") << demo.Token().left(55) << 203;
        QTest::newRow("other activation key")
            << TProtocolAuthority::Encode(demo.User(), demo.Ticket(), "DEMO7078") << 203;
        QTest::newRow("ticket of another user")
            << TProtocolAuthority::Encode(demo.User(), second.Ticket(), DemoActivationKey) << 203;
        QTest::newRow("ticket never given")
            << TProtocolAuthority::Encode(demo.User(), demo.Ticket() ^ 0x5A5A, DemoActivationKey)
            << 203;
        QTest::newRow("second user") << second.Token() << 100;
    }
    void protectedMethodNeedsALiveSessionOfItsUser() {
        QFETCH(QString, token);
        QFETCH(int, code);
        const MethodCall call = FCaller->Call(QStringLiteral("UCITELE"), token);
        QCOMPARE(call.Code(), code);
        if (code != 100)
            QCOMPARE(call.Answer->GetMessage(), QStringLiteral("Authorization failed"));
    }

    void sessionExpiresWhenIdle() {
        TarveldProcess server;
        QString error;
        QVERIFY2(server.Start(error, {QStringLiteral("--session-idle"), QStringLiteral("1")}),
                 qPrintable(error));
        TarvelCaller caller(server.Port());
        QCOMPARE(caller.Login(DemoUser, DemoPassword).Code(), 100);
        // The session was last used before the answer came, so once a second has passed here
        // it has been idle for its whole lifetime.
        QElapsedTimer sinceLogin;
        sinceLogin.start();
        QVERIFY(WaitUntil([&] { return sinceLogin.hasExpired(1000); }));
        QCOMPARE(caller.Call(QStringLiteral("UCITELE"), caller.Token()).Code(), 203);
        // A new login opens a new session.
        QCOMPARE(caller.Login(DemoUser, DemoPassword).Code(), 100);
        QCOMPARE(caller.Call(QStringLiteral("UCITELE"), caller.Token()).Code(), 100);
    }

    void activationKeyFromTheCommandLine() {
        TarveldProcess server;
        QString error;
        const QString key = QStringLiteral("SKOLA-2024-X");
        QVERIFY2(server.Start(error, {QStringLiteral("--activation-key"), key}), qPrintable(error));
        TarvelCaller caller(server.Port());
        QCOMPARE(Int(*caller.Login(DemoUser, DemoPassword).Response, "JIZDENKA"), 0);
        QVERIFY(Int(*caller.Login(DemoUser, DemoPassword, key).Response, "JIZDENKA") != 0);
        // The token carries the key's first 8 characters.
        QCOMPARE(caller.Call(QStringLiteral("UCITELE"), caller.Token()).Code(), 100);
        QCOMPARE(
            caller
                .Call(QStringLiteral("UCITELE"),
                      TProtocolAuthority::Encode(caller.User(), caller.Ticket(), DemoActivationKey))
                .Code(),
            203);
    }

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
        const MethodCall call = FCaller->Call(method, Token(), [&](TRequest &ARequest) {
            ARequest.GetParam(param).SetNative(native);
        });
        QCOMPARE(call.Code(), 403);
        QVERIFY(!call.Answer->GetMessage().isEmpty());
    }

    void school() {
        const MethodCall call = FCaller->Call(QStringLiteral("INFORMACE_SKOLA"));
        QCOMPARE(call.Code(), 100);
        QVERIFY(Str(*call.Response, "NAZEV").startsWith(QStringLiteral("Základní škola")));
        QVERIFY(!Str(*call.Response, "ADRESA").isEmpty());
    }

    void currentSeason() {
        const MethodCall call = FCaller->Call(QStringLiteral("AKTUALNI_SEZONA"));
        QCOMPARE(call.Code(), 100);
        const QDate today = DemoNow().date();
        const int year = today.month() >= 9 ? today.year() : today.year() - 1;
        QCOMPARE(Str(*call.Response, "SKOLNI_ROK"),
                 QStringLiteral("%1/%2").arg(year).arg(year + 1));
        QCOMPARE(Int(*call.Response, "POLOLETI"), today.month() >= 9 || today.month() == 1 ? 1 : 2);
    }

    void userInformation() {
        const MethodCall own = FCaller->Call(QStringLiteral("INFORMACE_UZIVATEL"), Token());
        QCOMPARE(own.Code(), 100);
        QCOMPARE(Str(*own.Response, "ZKRATKA"), QStringLiteral("NOV"));
        QCOMPARE(Str(*own.Response, "CELE_JMENO"), QStringLiteral("Mgr. Jana Nováková"));
        const MethodCall byKey =
            FCaller->Call(QStringLiteral("INFORMACE_UZIVATEL"), Token(), [&](TRequest &ARequest) {
                ARequest.GetParam(QStringLiteral("PK_PRACOVNIK")).SetInt(FCaller->Pracovnik());
            });
        QCOMPARE(Str(*byKey.Response, "ZKRATKA"), QStringLiteral("NOV"));
    }

    void codeLists() {
        const MethodCall call = FCaller->Call(QStringLiteral("CISELNIKY"), Token());
        QCOMPARE(call.Code(), 100);
        QCOMPARE(Column(*call.Response, "PREDMETY", "ZKRATKA"),
                 (QStringList{"ČJ", "M", "AJ", "NJ", "D", "Z", "F", "TV", "HV"}));
        QCOMPARE(Column(*call.Response, "TRIDY", "ZKRATKA"),
                 (QStringList{"1.A", "1.B", "2.A", "3.A"}));
        QCOMPARE(Column(*call.Response, "PRUBEZNE_ZNAMKY", "ZKRATKA").size(), 9);
        QCOMPARE(Column(*call.Response, "PRUBEZNE_ZNAMKY", "HODNOTA").first(), QStringLiteral("1"));
        const TDataSet &periods = call.Response->GetDataSet(QStringLiteral("VYUCOVACI_HODINY"));
        QCOMPARE(periods.GetRowCount(), 8);
        QCOMPARE(Int(*periods.GetRowList()[0], "ZACATEK_HOD"), 8);
        QCOMPARE(Int(*periods.GetRowList()[0], "KONEC_MIN"), 45);

        const MethodCall teachers = FCaller->Call(QStringLiteral("UCITELE"), Token());
        QCOMPARE(Column(*teachers.Response, "UCITELE", "ZKRATKA").size(), 8);
        QVERIFY(Column(*teachers.Response, "UCITELE", "CELE_JMENO")
                    .contains(QStringLiteral("Mgr. Jana Nováková")));
    }

    void continuousCodeListsOnlyWhenAsked_data() {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("marks");
        QTest::newRow("neither") << false << false;
        QTest::newRow("groups, as the client asks") << true << false;
        QTest::newRow("both") << true << true;
    }
    void continuousCodeListsOnlyWhenAsked() {
        QFETCH(bool, groups);
        QFETCH(bool, marks);
        const MethodCall call =
            FCaller->Call(QStringLiteral("CISELNIKY_PRUBEZNE"), Token(), [&](TRequest &ARequest) {
                ARequest.GetParam(QStringLiteral("LOAD_KLAS_SKUPINY")).SetBool(groups);
                ARequest.GetParam(QStringLiteral("LOAD_PRUB_ZNAMKY")).SetBool(marks);
            });
        QCOMPARE(call.Code(), 100);
        const QStringList names = Column(*call.Response, "KLAS_SKUPINY", "ZKRATKA");
        const QStringList expected =
            groups ? QStringList{"AJ1", "AJ2", "NJ1", "NJ2"} : QStringList();
        QCOMPARE(names, expected);
        QCOMPARE(Column(*call.Response, "PRUBEZNE_ZNAMKY", "PK_ZNAMKA").size(), marks ? 9 : 0);
    }

    void dashboardOfTheDemoTeacher() {
        const MethodCall call = FCaller->Call(QStringLiteral("ROZCESTNIK"), Token());
        QCOMPARE(call.Code(), 100);
        QCOMPARE(Column(*call.Response, "TRIDNI_KNIHY", "TRIDA_ZKRATKA"),
                 (QStringList{"1.A", "1.B", "2.A", "3.A"}));
        // Czech in each class, and music in 3.A too.
        QCOMPARE(Column(*call.Response, "KLASIFIKACE", "TRIDA_ZKRATKA"),
                 (QStringList{"1.A", "1.B", "2.A", "3.A", "3.A"}));
        QCOMPARE(Column(*call.Response, "KLASIFIKACE", "PREDMET_ZKRATKA"),
                 (QStringList{"ČJ", "ČJ", "ČJ", "ČJ", "HV"}));
        QCOMPARE(Column(*call.Response, "KLAS_SKUPINY", "KLAS_SKUPINA_ZKRATKA"),
                 (QStringList{"AJ1"}));
        QCOMPARE(Column(*call.Response, "KLAS_SKUPINY", "PREDMET_ZKRATKA"), (QStringList{"AJ"}));

        // Another teacher's dashboard by key: the second user teaches mathematics.
        TarvelCaller second(FServer.Port());
        QCOMPARE(second.Login(SecondUser, SecondPassword).Code(), 100);
        const MethodCall other =
            FCaller->Call(QStringLiteral("ROZCESTNIK"), Token(), [&](TRequest &ARequest) {
                ARequest.GetParam(QStringLiteral("PK_UCITEL")).SetInt(second.Pracovnik());
            });
        QVERIFY(Column(*other.Response, "KLASIFIKACE", "PREDMET_ZKRATKA").contains("M"));
        QVERIFY(!Column(*other.Response, "KLASIFIKACE", "PREDMET_ZKRATKA").contains("ČJ"));
    }

    void lessonRightNowOnEveryDayAtAnyTime_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        const QDate monday = DemoNow().date().addDays(1 - DemoNow().date().dayOfWeek());
        for (int day = 0; day < 7; ++day)
            for (const QTime &time : {QTime(3, 0), QTime(8, 20), QTime(9, 50), QTime(23, 30)})
                QTest::addRow("%s %s", qPrintable(monday.addDays(day).toString("ddd")),
                              qPrintable(time.toString("HH:mm")))
                    << monday.addDays(day) << time;
    }
    void lessonRightNowOnEveryDayAtAnyTime() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        const MethodCall call = PraveVyucuji(date, time);
        QCOMPARE(call.Code(), 100);
        const TDataSet &lessons = call.Response->GetDataSet(QStringLiteral("TRIDNI_KNIHY"));
        QVERIFY(lessons.GetRowCount() >= 1);
        const TDataHolder &lesson = *lessons.GetRowList()[0];
        QCOMPARE(lesson.GetParam(QStringLiteral("DATUM")).AsDate(), date);
        QCOMPARE(lesson.GetParam(QStringLiteral("CAS")).AsTime(), time);
        QVERIFY(Int(lesson, "PK_ZAZNAM") > 0);
        QVERIFY(!Str(lesson, "PREDMET_ZKRATKA").isEmpty());
        QVERIFY(!Str(lesson, "TRIDA_ZKRATKA").isEmpty() ||
                !Str(lesson, "KLAS_SKUPINA_ZKRATKA").isEmpty());
        // The same lesson asked again is the same class book entry.
        const MethodCall again = PraveVyucuji(date, time);
        QCOMPARE(Int(*again.Response->GetDataSet(QStringLiteral("TRIDNI_KNIHY")).GetRowList()[0],
                     "PK_ZAZNAM"),
                 Int(lesson, "PK_ZAZNAM"));
    }

    void lessonRunningAtTheTimeAsked() {
        QVERIFY(!Token().isEmpty());
        const QDate tuesday = DemoNow().date().addDays(2 - DemoNow().date().dayOfWeek());
        QList<QPair<int, QTime>> lessons;
        {
            SchoolStore store(FServer.DatabasePath());
            StoreQuery query = store.Exec(
                QStringLiteral("SELECT h.pk, h.zacatek_hod, h.zacatek_min FROM rozvrh r JOIN "
                               "vyuc_hodina h ON h.pk = r.pk_hodina WHERE r.den = 2 AND "
                               "r.pk_ucitel = ?"),
                {FCaller->Pracovnik()});
            while (query.next())
                lessons.append({query.value(0).toInt(),
                                QTime(query.value(1).toInt(), query.value(2).toInt())});
        }
        QVERIFY(lessons.size() >= 2);
        for (const auto &[period, start] : lessons) {
            const MethodCall call = PraveVyucuji(tuesday, start.addSecs(10 * 60));
            const TDataSet &found = call.Response->GetDataSet(QStringLiteral("TRIDNI_KNIHY"));
            QCOMPARE(found.GetRowCount(), 1);
            QCOMPARE(Int(*found.GetRowList()[0], "PK_HODINA"), period);
        }
    }

    void withoutTheDemoClockOnlyARunningLessonCounts() {
        WithStore(FServer, [](SchoolStore &AStore) {
            AStore.Exec(QStringLiteral("UPDATE skola SET demo_clock = 0"));
        });
        const MethodCall night = PraveVyucuji(DemoNow().date(), QTime(3, 0));
        WithStore(FServer, [](SchoolStore &AStore) {
            AStore.Exec(QStringLiteral("UPDATE skola SET demo_clock = 1"));
        });
        QCOMPARE(night.Code(), 100);
        QCOMPARE(night.Response->GetDataSet(QStringLiteral("TRIDNI_KNIHY")).GetRowCount(), 0);
    }

    void valuesWithMarkupTravelBothWays() {
        const QString name = QStringLiteral("Škola <U Lípy> & \"spol.\" konec\"");
        const QString password = QStringLiteral("heslo<&>\"");
        WithStore(FServer, [&](SchoolStore &AStore) {
            AStore.Exec(QStringLiteral("UPDATE skola SET nazev = ?"), {name});
            AStore.Exec(QStringLiteral("INSERT INTO uzivatel (znacka, heslo, typ, pk_ucitel) "
                                       "VALUES ('zvlastni&jmeno', ?, 'P', 1)"),
                        {PasswordHash::Make(password)});
        });
        const MethodCall school = FCaller->Call(QStringLiteral("INFORMACE_SKOLA"));
        QCOMPARE(Str(*school.Response, "NAZEV"), name);
        TarvelCaller caller(FServer.Port());
        QCOMPARE(caller.Login(QStringLiteral("zvlastni&jmeno"), password).Code(), 100);
        QVERIFY(!caller.Token().isEmpty());
    }

    void manyClientsAtOnce() {
        // Each thread logs in and asks for a day no one has asked for yet, so that the class
        // book entries of that day are made by whichever connection comes first.
        constexpr int Threads = 6;
        const QDate day = DemoNow().date().addDays(100);
        std::atomic<int> failures{0};
        QList<int> entries(Threads, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&, i] {
                try {
                    TarvelCaller caller(FServer.Port());
                    if (caller
                            .Login(i % 2 ? SecondUser : DemoUser,
                                   i % 2 ? SecondPassword : DemoPassword)
                            .Code() != 100)
                        ++failures;
                    const MethodCall call = caller.Call(
                        QStringLiteral("PRAVE_VYUCUJI"), caller.Token(), [&](TRequest &ARequest) {
                            ARequest.GetParam(QStringLiteral("DATUM")).SetDate(day);
                            ARequest.GetParam(QStringLiteral("CAS")).SetTime(QTime(9, 0));
                        });
                    if (call.Code() != 100)
                        ++failures;
                    else
                        entries[i] =
                            call.Response->GetDataSet(QStringLiteral("TRIDNI_KNIHY")).GetRowCount();
                } catch (...) {
                    ++failures;
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(failures.load(), 0);
        for (int count : entries)
            QVERIFY(count >= 1);
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(store
                     .Value(QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE datum = ?"),
                            {StoreDate(day)})
                     .toInt(),
                 store
                     .Value(QStringLiteral("SELECT count(*) FROM rozvrh WHERE den = ?"),
                            {day.dayOfWeek()})
                     .toInt());
    }

private:
    // The demo teacher's token, made once.
    QString Token() {
        if (FToken.isEmpty() && FCaller->Login(DemoUser, DemoPassword).Code() == 100)
            FToken = FCaller->Token();
        return FToken;
    }

    MethodCall PraveVyucuji(const QDate &ADate, const QTime &ATime) {
        return FCaller->Call(QStringLiteral("PRAVE_VYUCUJI"), Token(), [&](TRequest &ARequest) {
            ARequest.GetParam(QStringLiteral("DATUM")).SetDate(ADate);
            ARequest.GetParam(QStringLiteral("CAS")).SetTime(ATime);
        });
    }

    TarveldProcess FServer;
    std::unique_ptr<TarvelCaller> FCaller;
    QString FToken;
};

QTEST_GUILESS_MAIN(TestTarveldMethods)
#include "TestTarveldMethods.moc"
