// tarveld's class book methods over real TLS against the demo school: days of a class and of
// its groups, the teacher's day, an entry loaded, saved and read back, refused writes and
// the history of a subject.

#include "MethodTestSupport.h"

#include <QtTest>

#include <algorithm>
#include <tuple>

namespace {

using Params = QVariantMap;

// The last date before today (at least a week back) that falls on ADay of the week.
QDate PastWeekday(int ADay) {
    const QDate today = DemoNow().date();
    return today.addDays(ADay - today.dayOfWeek() - 7);
}

} // namespace

class TestTarveldClassBook : public QObject, public DemoServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(StartDemoServer(error), qPrintable(error));
        SchoolStore store(FServer.DatabasePath());
        FClass = IntOf(store, QStringLiteral("SELECT pk FROM trida WHERE zkratka = '1.A'"));
        FWholeGroup = IntOf(
            store, QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND cela_trida = 1"),
            {FClass});
        FCzech = IntOf(store, QStringLiteral("SELECT pk FROM predmet WHERE zkratka = 'ČJ'"));
    }

    void cleanupTestCase() { QVERIFY2(FServer.IsRunning(), qPrintable(FServer.Log())); }

    // Each row: the request's keys, the day, and which entries of that day belong to the
    // answer (a condition on the class book entry t).
    void dayOfAClassOrAGroup_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("values");
        SchoolStore store(FServer.DatabasePath());
        const auto group = [&](const char *ACode) {
            StoreQuery query = store.Exec(
                QStringLiteral("SELECT k.pk, k.pk_skupina, min(r.den) FROM klas_skupina k "
                               "JOIN rozvrh r ON r.pk_skupina = k.pk_skupina "
                               "WHERE k.zkratka = ? GROUP BY k.pk"),
                {QString::fromLatin1(ACode)});
            return query.next() ? std::make_tuple(query.value(0).toInt(), query.value(1).toInt(),
                                                  query.value(2).toInt())
                                : std::make_tuple(0, 0, 1);
        };
        const auto [aj1, aj1Group, aj1Day] = group("AJ1");
        const auto [nj1, nj1Group, nj1Day] = group("NJ1");
        QVERIFY(aj1 != 0 && nj1 != 0);
        const QString ofClass = QStringLiteral(
            "t.pk_skupina IN (SELECT sz.pk_skupina FROM skupina_zak sz JOIN zak z ON "
            "z.pk = sz.pk_zak WHERE z.pk_trida = ?)");

        QTest::newRow("class, as its class book tile asks")
            << Params{{"PK_SKUPINA", FWholeGroup},
                      {"PK_TRIDA", FClass},
                      {"DATUM", PastWeekday(aj1Day)}}
            << ofClass << QVariantList{FClass};
        QTest::newRow("whole-class group alone")
            << Params{{"PK_SKUPINA", FWholeGroup}, {"DATUM", PastWeekday(aj1Day)}} << ofClass
            << QVariantList{FClass};
        QTest::newRow("classification group, as a lesson of the class asks")
            << Params{{"PK_SKUPINA", FWholeGroup},
                      {"PK_KLAS_SKUPINA", aj1},
                      {"DATUM", PastWeekday(aj1Day)}}
            << QStringLiteral("t.pk_skupina = ?") << QVariantList{aj1Group};
        QTest::newRow("classification group as a negative class key")
            << Params{{"PK_TRIDA", -aj1}, {"DATUM", PastWeekday(aj1Day)}}
            << QStringLiteral("t.pk_skupina = ?") << QVariantList{aj1Group};
        QTest::newRow("group of two classes")
            << Params{{"PK_KLAS_SKUPINA", nj1}, {"DATUM", PastWeekday(nj1Day)}}
            << QStringLiteral("t.pk_skupina = ?") << QVariantList{nj1Group};
        QTest::newRow("a day not asked for before")
            << Params{{"PK_TRIDA", FClass}, {"DATUM", DemoNow().date().addDays(30)}} << ofClass
            << QVariantList{FClass};
    }
    void dayOfAClassOrAGroup() {
        QFETCH(Params, params);
        QFETCH(QString, condition);
        QFETCH(QVariantList, values);
        const MethodCall call = FDemo->Call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"), params);
        QCOMPARE(call.Code(), 100);
        QList<int> got = IntColumn(*call.Response, "ZAZNAMY", "PK_ZAZNAM");
        QVERIFY(!got.isEmpty());

        SchoolStore store(FServer.DatabasePath());
        const QDate date = params.value(QStringLiteral("DATUM")).toDate();
        QList<int> expected = IntsOf(
            store,
            QStringLiteral("SELECT t.pk FROM tridni_kniha t WHERE t.datum = ? AND ") + condition,
            QVariantList{StoreDate(date)} + values);
        // Lessons come in the order of the day.
        QList<int> starts;
        for (int period : IntColumn(*call.Response, "ZAZNAMY", "PK_HODINA"))
            starts.append(IntOf(store,
                                QStringLiteral("SELECT zacatek_hod * 60 + zacatek_min FROM "
                                               "vyuc_hodina WHERE pk = ?"),
                                {period}));
        QVERIFY(std::is_sorted(starts.begin(), starts.end()));
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
    }

    void splitLessonsShowTheirGroup() {
        SchoolStore store(FServer.DatabasePath());
        const int aj1Day =
            IntOf(store, QStringLiteral("SELECT min(r.den) FROM rozvrh r JOIN klas_skupina k "
                                        "ON k.pk_skupina = r.pk_skupina WHERE k.zkratka = 'AJ1'"));
        const MethodCall call =
            FDemo->Call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
                        Params{{"PK_TRIDA", FClass}, {"DATUM", PastWeekday(aj1Day)}});
        QCOMPARE(call.Code(), 100);
        const QStringList groups = TextColumn(*call.Response, "ZAZNAMY", "KLAS_SKUPINA_ZKRATKA");
        QVERIFY(groups.contains(QStringLiteral("AJ1")));
        QVERIFY(groups.contains(QString()));
        for (const auto &row : Rows(*call.Response, "ZAZNAMY")) {
            QCOMPARE(IsNull(*row, "PK_KLAS_SKUPINA"), Str(*row, "KLAS_SKUPINA_ZKRATKA").isEmpty());
            QVERIFY(Int(*row, "PK_PREDMET") > 0 && Int(*row, "PK_UCITEL") > 0);
        }
    }

    void oneEntryByKey() {
        SchoolStore store(FServer.DatabasePath());
        StoreQuery entry = store.Exec(QStringLiteral(
            "SELECT t.pk, t.tema, t.poradi, k.zkratka FROM tridni_kniha t JOIN klas_skupina k "
            "ON k.pk_skupina = t.pk_skupina WHERE t.tema IS NOT NULL ORDER BY t.pk LIMIT 1"));
        QVERIFY(entry.next());
        // The lesson view asks with the keys of its context beside the entry's key.
        const MethodCall call = FDemo->Call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
                                            Params{{"PK_ZAZNAM", entry.value(0)},
                                                   {"PK_SKUPINA", FWholeGroup},
                                                   {"DATUM", DemoNow().date()}});
        QCOMPARE(call.Code(), 100);
        QCOMPARE(Rows(*call.Response, "ZAZNAMY").Count(), 1);
        const TDataHolder &row = *Rows(*call.Response, "ZAZNAMY")[0];
        QCOMPARE(Int(row, "PK_ZAZNAM"), entry.value(0).toInt());
        QCOMPARE(Str(row, "TEMA"), entry.value(1).toString());
        QCOMPARE(Int(row, "PORADI"), entry.value(2).toInt());
        QCOMPARE(Str(row, "KLAS_SKUPINA_ZKRATKA"), entry.value(3).toString());
    }

    void teachersDay_data() {
        QTest::addColumn<bool>("own");
        QTest::newRow("the caller's day") << true;
        QTest::newRow("another teacher's day") << false;
    }
    void teachersDay() {
        QFETCH(bool, own);
        const QDate today = DemoNow().date();
        const int teacher = own ? FDemo->Caller.Pracovnik() : FSecond->Caller.Pracovnik();
        const MethodCall call =
            FDemo->Call(QStringLiteral("DNES_VYUCUJI"),
                        own ? Params{{"DATUM", today}} : Params{{"PK_UCITEL", teacher}});
        QCOMPARE(call.Code(), 100);
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(Rows(*call.Response, "ZAZNAMY").Count(),
                 IntOf(store,
                       QStringLiteral("SELECT count(*) FROM rozvrh WHERE den = ? AND "
                                      "pk_ucitel = ?"),
                       {today.dayOfWeek(), teacher}));
        for (const auto &row : Rows(*call.Response, "ZAZNAMY")) {
            QCOMPARE(Int(*row, "PK_UCITEL"), teacher);
            QCOMPARE(row->GetParam(QStringLiteral("DATUM")).AsDate(), today);
            QVERIFY(Int(*row, "PK_SKUPINA") > 0);
            QVERIFY(Int(*row, "PK_TRIDA") > 0 || Int(*row, "PK_KLAS_SKUPINA") > 0);
        }
    }

    void entrySavedThenLoaded() {
        const Lesson lesson = OwnLessonToday();
        QVERIFY(lesson.Entry != 0);
        SchoolStore store(FServer.DatabasePath());
        const MethodCall loaded = Load(lesson.Entry);
        QCOMPARE(loaded.Code(), 100);
        const TResponse &before = *loaded.Response;
        QVERIFY(IsNull(before, "PORADI"));
        // The suggestion follows the highest order number before this lesson.
        const int highest =
            IntOf(store,
                  QStringLiteral("SELECT coalesce(max(poradi), 0) FROM tridni_kniha WHERE "
                                 "pk_skupina = ? AND pk_predmet = ? AND datum < ?"),
                  {lesson.Group, lesson.Subject, StoreDate(DemoNow().date())});
        QCOMPARE(Int(before, "PORADI_NAVRH"), highest + 1);
        const int taught = IntOf(store,
                                 QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE "
                                                "pk_skupina = ? AND pk_predmet = ? AND datum < ? "
                                                "AND tema IS NOT NULL"),
                                 {lesson.Group, lesson.Subject, StoreDate(DemoNow().date())});
        QCOMPARE(Rows(before, "TEMATA_ODUCENA").Count(), taught);
        for (const auto &row : Rows(before, "TEMATA_ODUCENA")) {
            QVERIFY(row->GetParam(QStringLiteral("DATUM")).AsDate() < DemoNow().date());
            QVERIFY(!Str(*row, "TEMA").isEmpty());
        }
        StoreQuery syllabus = store.Exec(
            QStringLiteral("SELECT tema FROM osnova WHERE pk_predmet = ? ORDER BY poradi"),
            {lesson.Subject});
        QStringList topics;
        while (syllabus.next())
            topics.append(syllabus.value(0).toString());
        QVERIFY(!topics.isEmpty());
        syllabus.finish();
        QCOMPARE(TextColumn(before, "TEMATA_OSNOVA", "TEMA"), topics);

        const QString tema = QStringLiteral("Zlomky <sčítání> & \"odčítání\"");
        const QString zapisnik = QStringLiteral("Řádek 1\nŘádek 2 <b> &amp; konec");
        QCOMPARE(
            Save(lesson.Entry, highest + 1, tema, QStringLiteral("Přinést kružítko"), zapisnik), 1);
        const MethodCall after = Load(lesson.Entry);
        QCOMPARE(Int(*after.Response, "PORADI"), highest + 1);
        QCOMPARE(Str(*after.Response, "TEMA"), tema);
        QCOMPARE(Str(*after.Response, "POZNAMKA"), QStringLiteral("Přinést kružítko"));
        QCOMPARE(Str(*after.Response, "ZAPISNIK"), zapisnik);
        // Who saved and when.
        StoreQuery saved = store.Exec(
            QStringLiteral("SELECT pk_uziv_inet, ulozeno FROM tridni_kniha WHERE pk = ?"),
            {lesson.Entry});
        QVERIFY(saved.next());
        QCOMPARE(saved.value(0).toInt(), FDemo->Caller.User());
        QCOMPARE(QDateTime::fromString(saved.value(1).toString(), Qt::ISODate).date(),
                 DemoNow().date());
        saved.finish();

        // The same lesson next week suggests the number after the one just saved.
        const MethodCall nextWeek = FDemo->Call(QStringLiteral("DNES_VYUCUJI"),
                                                Params{{"DATUM", DemoNow().date().addDays(7)}});
        int next = 0;
        for (const auto &row : Rows(*nextWeek.Response, "ZAZNAMY"))
            if (Int(*row, "PK_HODINA") == lesson.Period && Int(*row, "PK_SKUPINA") == lesson.Group)
                next = Int(*row, "PK_ZAZNAM");
        QVERIFY(next != 0);
        QCOMPARE(Int(*Load(next).Response, "PORADI_NAVRH"), highest + 2);
        QVERIFY(TextColumn(*Load(next).Response, "TEMATA_ODUCENA", "TEMA").contains(tema));

        // Null clears: the note and the additional information go, the rest stays.
        QCOMPARE(Save(lesson.Entry, highest + 1, tema, QVariant(), QVariant()), 1);
        const MethodCall cleared = Load(lesson.Entry);
        QVERIFY(IsNull(*cleared.Response, "POZNAMKA"));
        QVERIFY(IsNull(*cleared.Response, "ZAPISNIK"));
        QCOMPARE(Str(*cleared.Response, "TEMA"), tema);
        QCOMPARE(IntOf(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE pk = ? AND "
                                      "poznamka IS NULL AND zapisnik IS NULL"),
                       {lesson.Entry}),
                 1);
        // So does an empty topic with no order number.
        QCOMPARE(Save(lesson.Entry, QVariant(), QString(), QVariant(), QVariant()), 1);
        const MethodCall empty = Load(lesson.Entry);
        QVERIFY(IsNull(*empty.Response, "TEMA"));
        QVERIFY(IsNull(*empty.Response, "PORADI"));
    }

    // A lesson that did not take place gets no order number suggested.
    void cancelledLessonHasNoSuggestedOrder() {
        SchoolStore store(FServer.DatabasePath());
        const int entry = IntOf(store,
                                QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_ucitel = ? "
                                               "AND vyuka = 0 ORDER BY pk DESC LIMIT 1"),
                                {FDemo->Caller.Pracovnik()});
        QVERIFY(Int(*Load(entry).Response, "PORADI_NAVRH") > 0);
        store.Exec(QStringLiteral("UPDATE tridni_kniha SET vyuka = 3 WHERE pk = ?"), {entry});
        QVERIFY(IsNull(*Load(entry).Response, "PORADI_NAVRH"));
        store.Exec(QStringLiteral("UPDATE tridni_kniha SET vyuka = 0 WHERE pk = ?"), {entry});
    }

    // An entry that a rule of the store keeps as it is (the school locked it) is answered with
    // ZMENENO 0 and stays unchanged.
    void saveThatChangesNothingAnswersZero() {
        SchoolStore store(FServer.DatabasePath());
        const int entry = IntOf(store,
                                QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_ucitel = ? "
                                               "AND tema IS NOT NULL ORDER BY pk LIMIT 1 OFFSET 1"),
                                {FDemo->Caller.Pracovnik()});
        const QString row = QStringLiteral(
            "SELECT quote(poradi) || quote(tema) || quote(poznamka) || quote(zapisnik) || "
            "quote(pk_uziv_inet) || quote(ulozeno) FROM tridni_kniha WHERE pk = ?");
        const QString before = store.Value(row, {entry}).toString();
        store.Exec(QStringLiteral("CREATE TRIGGER zamceno BEFORE UPDATE ON tridni_kniha "
                                  "WHEN old.pk = %1 BEGIN SELECT RAISE(IGNORE); END")
                       .arg(entry));
        const QString tema = QStringLiteral("Zamčený zápis");
        QCOMPARE(Save(entry, 5, tema, QVariant(), QVariant()), 0);
        QCOMPARE(store.Value(row, {entry}).toString(), before);
        store.Exec(QStringLiteral("DROP TRIGGER zamceno"));
        QCOMPARE(Save(entry, 5, tema, QVariant(), QVariant()), 1);
        QCOMPARE(Str(*Load(entry).Response, "TEMA"), tema);
    }

    void writesThatAreRefusedChangeNothing_data() {
        QTest::addColumn<bool>("ownLesson");
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("code");
        QTest::newRow("another teacher's lesson") << false << Params{} << 402;
        QTest::newRow("saved in the name of another user")
            << true << Params{{"PK_UZIV_INET", FSecond->Caller.User()}} << 402;
        QTest::newRow("order number below one") << true << Params{{"PORADI", -3}} << 403;
        QTest::newRow("entry that does not exist")
            << true << Params{{"PK_ZAZNAM", 99999999}} << 403;
        QTest::newRow("topic longer than the limit")
            << true << Params{{"TEMA", QString(4001, QLatin1Char('t'))}} << 403;
        QTest::newRow("additional information longer than the limit")
            << true << Params{{"ZAPISNIK", QString(64 * 1024 + 1, QLatin1Char('z'))}} << 403;
    }
    void writesThatAreRefusedChangeNothing() {
        QFETCH(bool, ownLesson);
        QFETCH(Params, params);
        QFETCH(int, code);
        SchoolStore store(FServer.DatabasePath());
        const int teacher = ownLesson ? FDemo->Caller.Pracovnik() : FSecond->Caller.Pracovnik();
        const int entry = IntOf(store,
                                QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_ucitel = ? "
                                               "AND tema IS NOT NULL ORDER BY pk LIMIT 1"),
                                {teacher});
        const QString row = QStringLiteral(
            "SELECT quote(poradi) || quote(tema) || quote(poznamka) || quote(zapisnik) || "
            "quote(pk_uziv_inet) || quote(ulozeno) FROM tridni_kniha WHERE pk = ?");
        const QString before = store.Value(row, {entry}).toString();
        Params request{{"PK_ZAZNAM", entry},
                       {"PORADI", 7},
                       {"TEMA", QStringLiteral("Cizí zápis")},
                       {"POZNAMKA", QStringLiteral("x")},
                       {"PK_UZIV_INET", FDemo->Caller.User()},
                       {"CLIENT", 2}};
        request.insert(params);
        const MethodCall call = FDemo->Call(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"), request);
        QCOMPARE(call.Code(), code);
        QCOMPARE(store.Value(row, {entry}).toString(), before);
    }

    void longestTextsAreKept() {
        const Lesson lesson = OwnLessonToday();
        QVERIFY(lesson.Entry != 0);
        const QString topic(4000, QChar(0x10D));
        const QString more(64 * 1024, QLatin1Char('z'));
        const MethodCall call = FDemo->Call(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"),
                                            Params{{"PK_ZAZNAM", lesson.Entry},
                                                   {"TEMA", topic},
                                                   {"ZAPISNIK", more},
                                                   {"PK_UZIV_INET", FDemo->Caller.User()},
                                                   {"CLIENT", 2}});
        QCOMPARE(call.Code(), 100);
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(
            store
                .Value(QStringLiteral("SELECT tema FROM tridni_kniha WHERE pk = ?"), {lesson.Entry})
                .toString(),
            topic);
        QCOMPARE(store
                     .Value(QStringLiteral("SELECT zapisnik FROM tridni_kniha WHERE pk = ?"),
                            {lesson.Entry})
                     .toString(),
                 more);
    }

    // Reading any day, of the school year or far outside it, adds nothing to the store.
    void readsLeaveTheStoreUnchanged() {
        const QString counts = QStringLiteral(
            "SELECT (SELECT count(*) FROM tridni_kniha) || '/' || (SELECT count(*) FROM absence) "
            "|| '/' || (SELECT count(*) FROM klasifikace) || '/' || (SELECT count(*) FROM "
            "sloupec)");
        SchoolStore store(FServer.DatabasePath());
        const QString before = store.Value(counts).toString();
        const QDate today = DemoNow().date();
        for (const QDate &day :
             {today, today.addDays(1), today.addYears(3), QDate(1900, 1, 1), QDate(9999, 12, 31)}) {
            QCOMPARE(FDemo->Call(QStringLiteral("DNES_VYUCUJI"), Params{{"DATUM", day}}).Code(),
                     100);
            QCOMPARE(FDemo
                         ->Call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
                                Params{{"DATUM", day}, {"PK_TRIDA", FClass}})
                         .Code(),
                     100);
            QCOMPARE(FDemo->Call(QStringLiteral("PRAVE_VYUCUJI"), Params{{"DATUM", day}}).Code(),
                     100);
        }
        QCOMPARE(store.Value(counts).toString(), before);
    }

    void unknownKeysAre403_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Params>("params");
        const QDate today = DemoNow().date();
        QTest::newRow("day of an unknown class")
            << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"PK_TRIDA", 9999}, {"DATUM", today}};
        QTest::newRow("day of an unknown group")
            << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"PK_KLAS_SKUPINA", 9999}, {"DATUM", today}};
        QTest::newRow("day of nobody") << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"DATUM", today}};
        QTest::newRow("unknown entry")
            << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"PK_ZAZNAM", 99999999}};
        QTest::newRow("unknown teacher") << "DNES_VYUCUJI" << Params{{"PK_UCITEL", 9999}};
        QTest::newRow("entry to edit unknown")
            << "TK_ZAZNAM_UPRAVIT_LOAD" << Params{{"PK_ZAZNAM", 99999999}};
        QTest::newRow("entry to edit not named") << "TK_ZAZNAM_UPRAVIT_LOAD" << Params{};
        QTest::newRow("history of an unknown subject")
            << "TK_HISTORIE_PREDMET" << Params{{"PK_PREDMET", 9999}, {"PK_TRIDA", FClass}};
        QTest::newRow("history of an unknown class")
            << "TK_HISTORIE_PREDMET" << Params{{"PK_PREDMET", FCzech}, {"PK_TRIDA", 9999}};
    }
    void unknownKeysAre403() {
        QFETCH(QString, method);
        QFETCH(Params, params);
        const MethodCall call = FDemo->Call(method, params);
        QCOMPARE(call.Code(), 403);
        QVERIFY(!call.Answer->GetMessage().isEmpty());
    }

    void subjectHistory_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("groups");
        SchoolStore store(FServer.DatabasePath());
        StoreQuery aj1 = store.Exec(QStringLiteral(
            "SELECT k.pk, k.pk_skupina, r.pk_predmet FROM klas_skupina k JOIN rozvrh r ON "
            "r.pk_skupina = k.pk_skupina WHERE k.zkratka = 'AJ1' LIMIT 1"));
        QVERIFY(aj1.next());
        QTest::newRow("class")
            << Params{{"PK_PREDMET", FCzech}, {"PK_TRIDA", FClass}}
            << QStringLiteral("SELECT sz.pk_skupina FROM skupina_zak sz JOIN zak z ON z.pk = "
                              "sz.pk_zak WHERE z.pk_trida = %1")
                   .arg(FClass);
        QTest::newRow("classification group")
            << Params{{"PK_PREDMET", aj1.value(2)}, {"PK_KLAS_SKUPINA", aj1.value(0)}}
            << QStringLiteral("SELECT %1").arg(aj1.value(1).toInt());
    }
    void subjectHistory() {
        QFETCH(Params, params);
        QFETCH(QString, groups);
        const MethodCall call = FDemo->Call(QStringLiteral("TK_HISTORIE_PREDMET"), params);
        QCOMPARE(call.Code(), 100);
        const int subject = params.value(QStringLiteral("PK_PREDMET")).toInt();
        SchoolStore store(FServer.DatabasePath());
        QList<int> expected = IntsOf(
            store,
            QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_predmet = ? AND datum <= ? AND "
                           "pk_skupina IN (%1)")
                .arg(groups),
            {subject, StoreDate(DemoNow().date())});
        QVERIFY(!expected.isEmpty());
        QList<int> got = IntColumn(*call.Response, "ZAZNAMY", "PK");
        QList<QDate> dates;
        for (const auto &row : Rows(*call.Response, "ZAZNAMY")) {
            QCOMPARE(Int(*row, "PK_PREDMET"), subject);
            dates.append(row->GetParam(QStringLiteral("DATUM")).AsDate());
        }
        // The latest lesson first.
        QVERIFY(std::is_sorted(dates.rbegin(), dates.rend()));
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
    }

private:
    struct Lesson {
        int Entry = 0;
        int Group = 0;
        int Subject = 0;
        int Period = 0;
    };

    // The demo teacher's first lesson of today.
    Lesson OwnLessonToday() {
        const MethodCall call =
            FDemo->Call(QStringLiteral("DNES_VYUCUJI"), Params{{"DATUM", DemoNow().date()}});
        if (call.Code() != 100 || Rows(*call.Response, "ZAZNAMY").Count() == 0)
            return {};
        const TDataHolder &row = *Rows(*call.Response, "ZAZNAMY")[0];
        return {Int(row, "PK_ZAZNAM"), Int(row, "PK_SKUPINA"), Int(row, "PK_PREDMET"),
                Int(row, "PK_HODINA")};
    }

    MethodCall Load(int AEntry) {
        return FDemo->Call(QStringLiteral("TK_ZAZNAM_UPRAVIT_LOAD"), Params{{"PK_ZAZNAM", AEntry}});
    }

    // ZMENENO of a save, or -code when the save failed.
    int Save(int AEntry, const QVariant &APoradi, const QString &ATema, const QVariant &APoznamka,
             const QVariant &AZapisnik) {
        const MethodCall call = FDemo->Call(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"),
                                            Params{{"PK_ZAZNAM", AEntry},
                                                   {"PORADI", APoradi},
                                                   {"TEMA", ATema.isEmpty() ? QVariant() : ATema},
                                                   {"POZNAMKA", APoznamka},
                                                   {"ZAPISNIK", AZapisnik},
                                                   {"PK_UZIV_INET", FDemo->Caller.User()},
                                                   {"CLIENT", 2}});
        return call.Code() == 100 ? Int(*call.Response, "ZMENENO") : -call.Code();
    }

    int FClass = 0;
    int FWholeGroup = 0;
    int FCzech = 0;
};

QTEST_GUILESS_MAIN(TestTarveldClassBook)
#include "TestTarveldClassBook.moc"
