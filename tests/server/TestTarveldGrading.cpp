// tarveld's grading methods over real TLS against the demo school: columns of a class and of
// a classification group (a negative class key), pupils and their grades, a grade given,
// changed and cancelled, a column added and listed, and writes that are refused.

#include "MethodTestSupport.h"

#include <QtTest>

#include <algorithm>

namespace {

using Params = QVariantMap;

// A print of every grade column and grade, to tell whether a write changed any.
QString GradingPrint(SchoolStore &AStore) {
    return AStore
        .Value(QStringLiteral(
            "SELECT (SELECT count(*) || ':' || coalesce(group_concat(r, ','), '') FROM (SELECT "
            "pk || '/' || poradi || '/' || pk_zkouseni || '/' || quote(datum) AS r FROM sloupec "
            "ORDER BY pk)) || '|' || (SELECT count(*) || ':' || coalesce(group_concat(r, ','), "
            "'') FROM (SELECT pk || '/' || pk_zak || '/' || pk_znamka || '/' || quote(datum) || "
            "'/' || quote(poznamka) || '/' || quote(pk_uziv_inet) AS r FROM klasifikace "
            "ORDER BY pk))"))
        .toString();
}

} // namespace

class TestTarveldGrading : public QObject, public DemoServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(StartDemoServer(error), qPrintable(error));
        SchoolStore store(FServer.DatabasePath());
        const auto key = [&](const char *ASql) { return IntOf(store, QString::fromUtf8(ASql)); };
        FClass = key("SELECT pk FROM trida WHERE zkratka = '1.A'");
        FOtherClass = key("SELECT pk FROM trida WHERE zkratka = '1.B'");
        FClassGroup = IntOf(store,
                            QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND "
                                           "cela_trida = 1"),
                            {FClass});
        FCzech = key("SELECT pk FROM predmet WHERE zkratka = 'ČJ'");
        FMaths = key("SELECT pk FROM predmet WHERE zkratka = 'M'");
        FEnglish = key("SELECT pk FROM predmet WHERE zkratka = 'AJ'");
        FKlas = key("SELECT pk FROM klas_skupina WHERE zkratka = 'AJ1'");
        FKlasGroup = key("SELECT pk_skupina FROM klas_skupina WHERE zkratka = 'AJ1'");
        FMark = key("SELECT pk FROM znamka WHERE zkratka = '2'");
        FOtherMark = key("SELECT pk FROM znamka WHERE zkratka = '1-'");
        // The demo teacher teaches Czech to 1.A and English to AJ1; the second user maths.
        QVERIFY(IntOf(store,
                      QStringLiteral("SELECT count(DISTINCT pk_skupina) FROM rozvrh WHERE "
                                     "pk_ucitel = ? AND ((pk_skupina = ? AND pk_predmet = ?) OR "
                                     "(pk_skupina = ? AND pk_predmet = ?))"),
                      {FDemo->Caller.Pracovnik(), FClassGroup, FCzech, FKlasGroup, FEnglish}) == 2);
        FMathsColumn = IntOf(store,
                             QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND "
                                            "pk_predmet = ?"),
                             {FClassGroup, FMaths});
        QVERIFY(FClass && FClassGroup && FCzech && FKlas && FMark && FMathsColumn);
    }

    void cleanupTestCase() { QVERIFY2(FServer.IsRunning(), qPrintable(FServer.Log())); }

    void columnsOfAClassOrAGroup_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subject");
        QTest::newRow("class") << Params{{"PK_SKUPINA", FClassGroup},
                                         {"PK_TRIDA", FClass},
                                         {"PK_PREDMET", FCzech}}
                               << FClassGroup << FCzech;
        QTest::newRow("classification group")
            << Params{{"PK_SKUPINA", FKlasGroup}, {"PK_TRIDA", -FKlas}, {"PK_PREDMET", FEnglish}}
            << FKlasGroup << FEnglish;
        QTest::newRow("class without its group")
            << Params{{"PK_TRIDA", FClass}, {"PK_PREDMET", FCzech}} << FClassGroup << FCzech;
    }
    void columnsOfAClassOrAGroup() {
        QFETCH(Params, params);
        QFETCH(int, group);
        QFETCH(int, subject);
        const MethodCall call = FDemo->Call(QStringLiteral("SEZNAM_SLOUPCU"), params);
        QCOMPARE(call.Code(), 100);
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(IntColumn(*call.Response, "SLOUPCE", "PK_ZAZNAM"),
                 IntsOf(store,
                        QStringLiteral("SELECT pk FROM sloupec WHERE pk_skupina = ? AND "
                                       "pk_predmet = ? ORDER BY poradi, pk"),
                        {group, subject}));
        QSet<bool> kinds;
        for (const auto &row : Rows(*call.Response, "SLOUPCE")) {
            const bool individual = row->GetParam(QStringLiteral("ZNAMKA_ZMENA")).AsBool();
            kinds.insert(individual);
            QCOMPARE(IsNull(*row, "DATUM"), individual);
            QCOMPARE(IsNull(*row, "PK_UCITEL"), individual);
            QVERIFY(!Str(*row, "ZKOUSENI").isEmpty());
            QVERIFY(Int(*row, "VAHA") > 0);
        }
        // Ordinary columns and one whose grades are set individually.
        QCOMPARE(kinds, (QSet<bool>{false, true}));
    }

    void columnInformation_data() {
        QTest::addColumn<bool>("individual");
        QTest::newRow("ordinary") << false;
        QTest::newRow("individually set") << true;
    }
    void columnInformation() {
        QFETCH(bool, individual);
        SchoolStore store(FServer.DatabasePath());
        StoreQuery column = store.Exec(
            QStringLiteral("SELECT c.pk, c.poradi, c.pk_zkouseni, z.zkratka, z.vaha, c.pk_ucitel, "
                           "c.popis, c.datum FROM sloupec c JOIN zkouseni z ON z.pk = "
                           "c.pk_zkouseni WHERE c.znamka_zmena = ? ORDER BY c.pk LIMIT 1"),
            {individual ? 1 : 0});
        QVERIFY(column.next());
        const MethodCall call = FDemo->Call(QStringLiteral("INFORMACE_SLOUPEC"),
                                            Params{{"PK_ZAZNAM", column.value(0)}});
        QCOMPARE(call.Code(), 100);
        const TResponse &info = *call.Response;
        QCOMPARE(info.GetParam(QStringLiteral("ZNAMKA_ZMENA")).AsBool(), individual);
        QCOMPARE(Int(info, "PORADI"), column.value(1).toInt());
        QCOMPARE(Int(info, "PK_ZKOUSENI"), column.value(2).toInt());
        QCOMPARE(Str(info, "ZKOUSENI"), column.value(3).toString());
        QCOMPARE(Int(info, "VAHA"), column.value(4).toInt());
        QCOMPARE(Int(info, "PK_UCITEL"), column.value(5).toInt());
        QCOMPARE(Str(info, "POPIS"), column.value(6).toString());
        QCOMPARE(IsNull(info, "DATUM"), individual);
        if (!individual)
            QCOMPARE(info.GetParam(QStringLiteral("DATUM")).AsDate(),
                     DateFromStore(column.value(7)));
    }

    void pupilsOfAClassOrAGroup_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("pupils");
        QTest::newRow("class") << Params{{"PK_SKUPINA", FClassGroup},
                                         {"PK_TRIDA", FClass},
                                         {"PK_PREDMET", FCzech}}
                               << QStringLiteral("SELECT pk FROM zak WHERE pk_trida = %1 ORDER BY "
                                                 "katalogove_cislo")
                                      .arg(FClass);
        QTest::newRow("classification group")
            << Params{{"PK_SKUPINA", FKlasGroup}, {"PK_TRIDA", -FKlas}, {"PK_PREDMET", FEnglish}}
            << QStringLiteral("SELECT z.pk FROM skupina_zak sz JOIN zak z ON z.pk = sz.pk_zak "
                              "WHERE sz.pk_skupina = %1 ORDER BY z.katalogove_cislo")
                   .arg(FKlasGroup);
    }
    void pupilsOfAClassOrAGroup() {
        QFETCH(Params, params);
        QFETCH(QString, pupils);
        const MethodCall call = FDemo->Call(QStringLiteral("SEZNAM_ZAKU"), params);
        QCOMPARE(call.Code(), 100);
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(IntColumn(*call.Response, "ZACI", "PK_ZAZNAM"), IntsOf(store, pupils));
        for (const auto &row : Rows(*call.Response, "ZACI")) {
            QVERIFY(Str(*row, "CELE_JMENO").contains(QLatin1Char(' ')));
            QVERIFY(Int(*row, "KATALOGOVE_CISLO") > 0);
        }
    }

    void marksOfThePupilsSent() {
        SchoolStore store(FServer.DatabasePath());
        const int column = IntOf(
            store,
            QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND pk_predmet = ? "
                           "AND znamka_zmena = 1"),
            {FClassGroup, FCzech});
        const QList<int> graded =
            IntsOf(store,
                   QStringLiteral("SELECT pk_zak FROM klasifikace WHERE pk_sloupec = ? ORDER BY "
                                  "pk_zak"),
                   {column});
        QVERIFY(graded.size() >= 3);
        // The first graded pupil is left out; an unknown pupil has no grade.
        const QList<int> sent{graded[2], 99999999, graded[1]};
        const MethodCall call =
            FDemo->Call(QStringLiteral("SEZNAM_ZNAMEK"),
                        Params{{"PK_SKUPINA", FClassGroup},
                               {"PK_TRIDA", FClass},
                               {"PK_PREDMET", FCzech},
                               {"PK_SLOUPEC", column}},
                        [&](TRequest &ARequest) {
                            for (int pupil : sent)
                                AddRequestRow(ARequest, "ZACI", Params{{"PK_ZAK", pupil}});
                        });
        QCOMPARE(call.Code(), 100);
        QCOMPARE(IntColumn(*call.Response, "ZACI", "PK_ZAK"), (QList<int>{graded[2], graded[1]}));
        for (const auto &row : Rows(*call.Response, "ZACI")) {
            StoreQuery stored = store.Exec(
                QStringLiteral("SELECT pk, pk_znamka, datum, coalesce(poznamka, '') FROM "
                               "klasifikace WHERE pk_sloupec = ? AND pk_zak = ?"),
                {column, Int(*row, "PK_ZAK")});
            QVERIFY(stored.next());
            QCOMPARE(Int(*row, "PK_KLASIFIKACE"), stored.value(0).toInt());
            QCOMPARE(Int(*row, "PK_ZNAMKA"), stored.value(1).toInt());
            QCOMPARE(row->GetParam(QStringLiteral("DATUM")).AsDate(),
                     DateFromStore(stored.value(2)));
            QCOMPARE(Str(*row, "POZNAMKA"), stored.value(3).toString());
        }
    }

    void gradeGivenChangedAndCancelled_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("classKey");
        QTest::addColumn<bool>("individual");
        QTest::newRow("ordinary column of a class") << FClassGroup << FCzech << FClass << false;
        QTest::newRow("individually set column of a classification group")
            << FKlasGroup << FEnglish << -FKlas << true;
    }
    void gradeGivenChangedAndCancelled() {
        QFETCH(int, group);
        QFETCH(int, subject);
        QFETCH(int, classKey);
        QFETCH(bool, individual);
        SchoolStore store(FServer.DatabasePath());
        StoreQuery found = store.Exec(
            QStringLiteral(
                "SELECT c.pk, c.pk_zkouseni, sz.pk_zak FROM sloupec c JOIN skupina_zak sz ON "
                "sz.pk_skupina = c.pk_skupina WHERE c.pk_skupina = ? AND c.pk_predmet = ? AND "
                "c.znamka_zmena = ? ORDER BY c.pk, sz.pk_zak LIMIT 1"),
            {group, subject, individual ? 1 : 0});
        QVERIFY(found.next());
        const int column = found.value(0).toInt();
        const int kind = found.value(1).toInt();
        const int pupil = found.value(2).toInt();
        found.finish();
        const auto save = [&](const QVariant &AMark, const QVariant &ADate, const QVariant &ANote,
                              const QVariant &AClassKey) {
            const MethodCall call = FDemo->Call(
                QStringLiteral("KLASIFIKACE_UPRAVA"),
                Params{{"PK_ZAK", pupil},
                       {"PK_UCITEL",
                        AMark.isNull() ? QVariant() : QVariant(FDemo->Caller.Pracovnik())},
                       {"PK_PREDMET", subject},
                       {"PK_TRIDA", AClassKey},
                       {"PK_SLOUPEC", column},
                       {"PK_ZNAMKA", AMark},
                       {"PK_ZKOUSENI", AMark.isNull() ? QVariant() : QVariant(kind)},
                       {"DATUM", ADate},
                       {"POZNAMKA", ANote},
                       {"PK_UZIV_INET", FDemo->Caller.User()},
                       {"CLIENT", 2}});
            return call.Code() == 100 ? Int(*call.Response, "ZMENENO") : -call.Code();
        };
        const auto record = [&] {
            return FDemo->Call(QStringLiteral("KLASIFIKACE_ZAZNAM"),
                               Params{{"PK_ZAK", pupil},
                                      {"PK_PREDMET", subject},
                                      {"PK_TRIDA", classKey},
                                      {"PK_SLOUPEC", column}});
        };
        const auto cancel = [&] {
            // The cancel overlay sends the pupil, subject and column only.
            return save(QVariant(), QVariant(), QVariant(), QVariant());
        };
        cancel();

        const QDate first = DemoNow().date().addDays(-3);
        QCOMPARE(save(FMark, first, QStringLiteral("Referát <o> \"zvířatech\""), classKey), 1);
        MethodCall read = record();
        QCOMPARE(read.Code(), 100);
        QCOMPARE(Int(*read.Response, "PK_ZNAMKA"), FMark);
        QCOMPARE(read.Response->GetParam(QStringLiteral("DATUM")).AsDate(), first);
        QCOMPARE(Str(*read.Response, "POZNAMKA"), QStringLiteral("Referát <o> \"zvířatech\""));
        QVERIFY(!Str(*read.Response, "PREDMET_ZKRATKA").isEmpty());
        QVERIFY(!Str(*read.Response, "PREDMET_NAZEV").isEmpty());
        QCOMPARE(Str(*read.Response, "TRIDA_ZKRATKA"),
                 store
                     .Value(QStringLiteral("SELECT t.zkratka FROM zak z JOIN trida t ON t.pk = "
                                           "z.pk_trida WHERE z.pk = ?"),
                            {pupil})
                     .toString());
        StoreQuery saved = store.Exec(
            QStringLiteral("SELECT pk_uziv_inet, ulozeno, pk_ucitel FROM klasifikace WHERE "
                           "pk_sloupec = ? AND pk_zak = ?"),
            {column, pupil});
        QVERIFY(saved.next());
        QCOMPARE(saved.value(0).toInt(), FDemo->Caller.User());
        QCOMPARE(QDateTime::fromString(saved.value(1).toString(), Qt::ISODate).date(),
                 DemoNow().date());
        QCOMPARE(saved.value(2).toInt(), FDemo->Caller.Pracovnik());
        saved.finish();

        // Changed: another mark and date, the note cleared by a null.
        QCOMPARE(save(FOtherMark, DemoNow().date(), QVariant(), classKey), 1);
        read = record();
        QCOMPARE(Int(*read.Response, "PK_ZNAMKA"), FOtherMark);
        QCOMPARE(read.Response->GetParam(QStringLiteral("DATUM")).AsDate(), DemoNow().date());
        QVERIFY(IsNull(*read.Response, "POZNAMKA"));

        // Cancelled without a class key; a second cancel finds nothing to change.
        QCOMPARE(cancel(), 1);
        read = record();
        QVERIFY(IsNull(*read.Response, "PK_ZNAMKA"));
        QVERIFY(IsNull(*read.Response, "DATUM"));
        QCOMPARE(IntOf(store,
                       QStringLiteral("SELECT count(*) FROM klasifikace WHERE pk_sloupec = ? AND "
                                      "pk_zak = ?"),
                       {column, pupil}),
                 0);
        QCOMPARE(cancel(), 0);
    }

    void columnAddedAndListed_data() {
        QTest::addColumn<Params>("keys");
        QTest::addColumn<Params>("listKeys");
        QTest::addColumn<Params>("values");
        QTest::newRow("class, grades set individually")
            << Params{{"PK_SKUPINA", FClassGroup}, {"PK_TRIDA", FClass}, {"PK_PREDMET", FCzech}}
            << Params{{"PK_SKUPINA", FClassGroup}, {"PK_TRIDA", FClass}, {"PK_PREDMET", FCzech}}
            << Params{{"ZNAMKA_ZMENA", 1}, {"POZNAMKA", QStringLiteral("")}};
        QTest::newRow("classification group, one date for the column")
            << Params{{"PK_SKUPINA", FKlasGroup},
                      {"PK_KLAS_SKUPINA", FKlas},
                      {"PK_PREDMET", FEnglish}}
            << Params{{"PK_SKUPINA", FKlasGroup}, {"PK_TRIDA", -FKlas}, {"PK_PREDMET", FEnglish}}
            << Params{{"ZNAMKA_ZMENA", 0},
                      {"DATUM", DemoNow().date()},
                      {"PK_UCITEL", FDemo->Caller.Pracovnik()},
                      {"POZNAMKA", QStringLiteral("Slovíčka 5. lekce")}};
    }
    void columnAddedAndListed() {
        QFETCH(Params, keys);
        QFETCH(Params, listKeys);
        QFETCH(Params, values);
        const MethodCall load = FDemo->Call(QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD"), keys);
        QCOMPARE(load.Code(), 100);
        const MethodCall before = FDemo->Call(QStringLiteral("SEZNAM_SLOUPCU"), listKeys);
        const QList<int> numbers = IntColumn(*before.Response, "SLOUPCE", "PORADI");
        QVERIFY(!numbers.isEmpty());
        const int next = *std::max_element(numbers.begin(), numbers.end()) + 1;
        QCOMPARE(Int(*load.Response, "PORADI"), next);
        QCOMPARE(TextColumn(*load.Response, "TYPY_ZKOUSENI", "ZKRATKA"),
                 (QStringList{"P", "T", "Ú", "D"}));
        QCOMPARE(TextColumn(*load.Response, "TYPY_ZKOUSENI", "POPIS").first(),
                 QStringLiteral("Písemná práce"));
        const int kind = IntColumn(*load.Response, "TYPY_ZKOUSENI", "PK_ZKOUSENI").at(1);

        Params save = keys;
        save.insert(values);
        save.insert(QStringLiteral("PORADI"), next);
        save.insert(QStringLiteral("PK_ZKOUSENI"), kind);
        save.insert(QStringLiteral("PK_UZIV_INET"), FDemo->Caller.User());
        save.insert(QStringLiteral("CLIENT"), 2);
        const MethodCall saved = FDemo->Call(QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE"), save);
        QCOMPARE(saved.Code(), 100);
        QCOMPARE(Int(*saved.Response, "ZMENENO"), 1);

        const MethodCall after = FDemo->Call(QStringLiteral("SEZNAM_SLOUPCU"), listKeys);
        QCOMPARE(Rows(*after.Response, "SLOUPCE").Count(), numbers.size() + 1);
        const TDataHolder &added = *Rows(*after.Response, "SLOUPCE")[numbers.size()];
        QCOMPARE(Int(added, "PORADI"), next);
        QCOMPARE(Str(added, "ZKOUSENI"), QStringLiteral("T"));
        QCOMPARE(Int(added, "VAHA"), 2);
        QCOMPARE(added.GetParam(QStringLiteral("ZNAMKA_ZMENA")).AsBool(),
                 values.value(QStringLiteral("ZNAMKA_ZMENA")).toInt() == 1);
        QCOMPARE(IsNull(added, "DATUM"), !values.contains(QStringLiteral("DATUM")));
        if (values.contains(QStringLiteral("DATUM")))
            QCOMPARE(added.GetParam(QStringLiteral("DATUM")).AsDate(), DemoNow().date());
        QCOMPARE(Int(added, "PK_UCITEL"), values.value(QStringLiteral("PK_UCITEL")).toInt());
        QCOMPARE(Str(added, "POZNAMKA"), values.value(QStringLiteral("POZNAMKA")).toString());
        // The next column would follow it.
        QCOMPARE(
            Int(*FDemo->Call(QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD"), keys).Response, "PORADI"),
            next + 1);
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(IntOf(store, QStringLiteral("SELECT pk_uziv_inet FROM sloupec WHERE pk = ?"),
                       {Int(added, "PK_ZAZNAM")}),
                 FDemo->Caller.User());
    }

    void refusedWritesChangeNothing_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("code");
        SchoolStore store(FServer.DatabasePath());
        const int czechColumn =
            IntOf(store,
                  QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND "
                                 "pk_predmet = ?"),
                  {FClassGroup, FCzech});
        const int gradedInMaths =
            IntOf(store, QStringLiteral("SELECT min(pk_zak) FROM klasifikace WHERE pk_sloupec = ?"),
                  {FMathsColumn});
        const int ofOtherClass = IntOf(
            store, QStringLiteral("SELECT min(pk) FROM zak WHERE pk_trida = ?"), {FOtherClass});
        const int kind = IntOf(store, QStringLiteral("SELECT min(pk) FROM zkouseni"));
        const Params grade{{"PK_ZAK", gradedInMaths},
                           {"PK_UCITEL", FDemo->Caller.Pracovnik()},
                           {"PK_PREDMET", FCzech},
                           {"PK_TRIDA", FClass},
                           {"PK_SLOUPEC", czechColumn},
                           {"PK_ZNAMKA", FMark},
                           {"DATUM", DemoNow().date()},
                           {"PK_UZIV_INET", FDemo->Caller.User()},
                           {"CLIENT", 2}};
        const Params column{{"PK_SKUPINA", FClassGroup},
                            {"PK_TRIDA", FClass},
                            {"PK_PREDMET", FCzech},
                            {"PORADI", 50},
                            {"PK_ZKOUSENI", kind},
                            {"ZNAMKA_ZMENA", 1},
                            {"POZNAMKA", QString()},
                            {"PK_UZIV_INET", FDemo->Caller.User()},
                            {"CLIENT", 2}};
        const auto with = [](Params AParams, const Params &AChanges) {
            AParams.insert(AChanges);
            return AParams;
        };
        QTest::newRow("grade in another teacher's column")
            << "KLASIFIKACE_UPRAVA"
            << with(grade, {{"PK_SLOUPEC", FMathsColumn}, {"PK_PREDMET", FMaths}}) << 402;
        QTest::newRow("grade cancelled in another teacher's column")
            << "KLASIFIKACE_UPRAVA"
            << with(grade, {{"PK_SLOUPEC", FMathsColumn},
                            {"PK_PREDMET", FMaths},
                            {"PK_TRIDA", QVariant()},
                            {"PK_ZNAMKA", QVariant()}})
            << 402;
        QTest::newRow("grade saved in the name of another user")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_UZIV_INET", FSecond->Caller.User()}})
            << 402;
        QTest::newRow("grade given in another teacher's name")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_UCITEL", FSecond->Caller.Pracovnik()}})
            << 402;
        QTest::newRow("column added in another teacher's name")
            << "KLAS_SLOUPEC_PRIDAT_SAVE"
            << with(column, {{"PK_UCITEL", FSecond->Caller.Pracovnik()}}) << 402;
        QTest::newRow("grade dated after the year 9999")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"DATUM", QDate(10000, 1, 1)}}) << 403;
        QTest::newRow("note longer than the limit")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"POZNAMKA", QString(4001, QLatin1Char('x'))}})
            << 403;
        QTest::newRow("column for another teacher's subject")
            << "KLAS_SLOUPEC_PRIDAT_SAVE" << with(column, {{"PK_PREDMET", FMaths}}) << 402;
        QTest::newRow("unknown column")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_SLOUPEC", 99999999}}) << 403;
        QTest::newRow("unknown mark")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_ZNAMKA", 9999}}) << 403;
        QTest::newRow("pupil of another class")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_ZAK", ofOtherClass}}) << 403;
        QTest::newRow("column named with another class")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_TRIDA", FOtherClass}}) << 403;
        QTest::newRow("column named with another subject")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_PREDMET", FMaths}}) << 403;
        QTest::newRow("unknown kind of examination")
            << "KLAS_SLOUPEC_PRIDAT_SAVE" << with(column, {{"PK_ZKOUSENI", 9999}}) << 403;
        QTest::newRow("column of an unknown class")
            << "KLAS_SLOUPEC_PRIDAT_SAVE"
            << with(column, {{"PK_TRIDA", 9999}, {"PK_SKUPINA", QVariant()}}) << 403;
        QTest::newRow("column with a group that is not the class's")
            << "KLAS_SLOUPEC_PRIDAT_SAVE" << with(column, {{"PK_SKUPINA", FKlasGroup}}) << 403;
    }
    void refusedWritesChangeNothing() {
        QFETCH(QString, method);
        QFETCH(Params, params);
        QFETCH(int, code);
        SchoolStore store(FServer.DatabasePath());
        const QString before = GradingPrint(store);
        const MethodCall call = FDemo->Call(method, params);
        QCOMPARE(call.Code(), code);
        QVERIFY(!call.Answer->GetMessage().isEmpty());
        QCOMPARE(GradingPrint(store), before);
    }

    void unknownKeysOnReadsAre403_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Params>("params");
        QTest::newRow("columns of an unknown class")
            << "SEZNAM_SLOUPCU" << Params{{"PK_TRIDA", 9999}, {"PK_PREDMET", FCzech}};
        QTest::newRow("columns of an unknown classification group")
            << "SEZNAM_SLOUPCU" << Params{{"PK_TRIDA", -9999}, {"PK_PREDMET", FCzech}};
        QTest::newRow("columns of an unknown subject")
            << "SEZNAM_SLOUPCU" << Params{{"PK_TRIDA", FClass}, {"PK_PREDMET", 9999}};
        QTest::newRow("unknown column") << "INFORMACE_SLOUPEC" << Params{{"PK_ZAZNAM", 99999999}};
        QTest::newRow("pupils of nobody") << "SEZNAM_ZAKU" << Params{{"PK_PREDMET", FCzech}};
        QTest::newRow("marks of an unknown column")
            << "SEZNAM_ZNAMEK" << Params{{"PK_TRIDA", FClass}, {"PK_SLOUPEC", 99999999}};
        QTest::newRow("grade of an unknown pupil")
            << "KLASIFIKACE_ZAZNAM" << Params{{"PK_ZAK", 99999999}, {"PK_SLOUPEC", FMathsColumn}};
        QTest::newRow("new column without a subject")
            << "KLAS_SLOUPEC_PRIDAT_LOAD" << Params{{"PK_TRIDA", FClass}};
    }
    void unknownKeysOnReadsAre403() {
        QFETCH(QString, method);
        QFETCH(Params, params);
        QCOMPARE(FDemo->Call(method, params).Code(), 403);
    }

private:
    int FClass = 0;
    int FOtherClass = 0;
    int FClassGroup = 0;
    int FCzech = 0;
    int FMaths = 0;
    int FEnglish = 0;
    int FKlas = 0;
    int FKlasGroup = 0;
    int FMark = 0;
    int FOtherMark = 0;
    int FMathsColumn = 0;
};

QTEST_GUILESS_MAIN(TestTarveldGrading)
#include "TestTarveldGrading.moc"
