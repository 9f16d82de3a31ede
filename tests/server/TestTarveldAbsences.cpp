// tarveld's absence methods over real TLS against the demo school: the pupils of a lesson
// with their absences, one absence with the kinds, and saves that add, change and remove in
// one call or change nothing at all.

#include "MethodTestSupport.h"

#include <QtTest>

namespace {

using Params = QVariantMap;

// One lesson of the class book.
struct Lesson {
    QDate Date;
    int Period = 0;
    int Group = 0;
    int Class = 0;
};

// A print of every absence of the school, to tell whether a save changed any.
QString AbsencesPrint(SchoolStore &AStore) {
    return AStore
        .Value(QStringLiteral(
            "SELECT count(*) || ':' || coalesce(group_concat(r, ','), '') FROM (SELECT pk || '/' "
            "|| pk_zak || '/' || datum || '/' || pk_hodina || '/' || pk_druh || '/' || "
            "quote(duvod) || '/' || quote(pk_uziv_inet) AS r FROM absence ORDER BY pk)"))
        .toString();
}

} // namespace

class TestTarveldAbsences : public QObject, public DemoServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(StartDemoServer(error), qPrintable(error));
        SchoolStore store(FServer.DatabasePath());
        FOwn = PastLesson(store, FDemo->Caller.Pracovnik());
        FForeign = PastLesson(store, FSecond->Caller.Pracovnik());
        QVERIFY(FOwn.Period != 0 && FForeign.Period != 0);
        for (const char *code : {"OML", "NEO", "NZ"})
            FKinds.insert(QLatin1String(code),
                          IntOf(store,
                                QStringLiteral("SELECT pk FROM druh_absence WHERE zkratka = ?"),
                                {QLatin1String(code)}));
        FFree = IntsOf(store,
                       QStringLiteral("SELECT z.pk FROM zak z WHERE z.pk_trida = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM absence a WHERE a.pk_zak = z.pk AND "
                                      "a.datum = ? AND a.pk_hodina = ?) ORDER BY z.pk"),
                       {FOwn.Class, StoreDate(FOwn.Date), FOwn.Period});
        QVERIFY(FFree.size() >= 18);
        // The first absence in a lesson of ATeacher (another class may have a lesson at the
        // same hour, so the lesson's group counts too).
        const auto absenceOf = [&](int ATeacher) {
            return IntOf(store,
                         QStringLiteral("SELECT a.pk FROM absence a JOIN tridni_kniha t ON "
                                        "t.datum = a.datum AND t.pk_hodina = a.pk_hodina AND "
                                        "t.pk_skupina = a.pk_skupina WHERE t.pk_ucitel = ? "
                                        "ORDER BY a.pk LIMIT 1"),
                         {ATeacher});
        };
        FForeignAbsence = absenceOf(FSecond->Caller.Pracovnik());
        QVERIFY(FForeignAbsence != 0);
        FOwnAbsence = absenceOf(FDemo->Caller.Pracovnik());
        QVERIFY(FOwnAbsence != 0);
        FForeignPupil =
            IntOf(store, QStringLiteral("SELECT min(pk_zak) FROM skupina_zak WHERE pk_skupina = ?"),
                  {FForeign.Group});
        FOtherClassGroup = IntOf(store,
                                 QStringLiteral("SELECT min(pk) FROM skupina WHERE cela_trida = 1 "
                                                "AND pk_trida <> ?"),
                                 {FOwn.Class});
    }

    void cleanupTestCase() { QVERIFY2(FServer.IsRunning(), qPrintable(FServer.Log())); }

    void pupilsOfALessonWithTheirAbsence_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("pupils");
        SchoolStore store(FServer.DatabasePath());
        StoreQuery classLesson = store.Exec(QStringLiteral(
            "SELECT t.datum, t.pk_hodina, s.pk, s.pk_trida FROM tridni_kniha t JOIN skupina s ON "
            "s.pk = t.pk_skupina WHERE s.cela_trida = 1 AND EXISTS (SELECT 1 FROM absence a "
            "WHERE a.datum = t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_skupina = s.pk) "
            "ORDER BY t.pk LIMIT 1"));
        QVERIFY(classLesson.next());
        QTest::newRow("lesson of a class")
            << Params{{"PK_SKUPINA", classLesson.value(2)},
                      {"PK_TRIDA", classLesson.value(3)},
                      {"DATUM", DateFromStore(classLesson.value(0))},
                      {"PK_HODINA", classLesson.value(1)}}
            << QStringLiteral("SELECT pk FROM zak WHERE pk_trida = %1")
                   .arg(classLesson.value(3).toInt());
        StoreQuery groupLesson = store.Exec(QStringLiteral(
            "SELECT t.datum, t.pk_hodina, k.pk, k.pk_skupina, (SELECT w.pk FROM skupina w WHERE "
            "w.cela_trida = 1 AND w.pk_trida = s.pk_trida) FROM tridni_kniha t JOIN skupina s "
            "ON s.pk = t.pk_skupina JOIN klas_skupina k ON k.pk_skupina = s.pk WHERE "
            "s.pk_trida IS NOT NULL AND EXISTS (SELECT 1 FROM absence a WHERE a.datum = "
            "t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_skupina = s.pk) "
            "ORDER BY t.pk LIMIT 1"));
        QVERIFY(groupLesson.next());
        // From a class's day the lesson of a group comes with the class's whole group.
        QTest::newRow("lesson of a classification group")
            << Params{{"PK_SKUPINA", groupLesson.value(4)},
                      {"PK_KLAS_SKUPINA", groupLesson.value(2)},
                      {"DATUM", DateFromStore(groupLesson.value(0))},
                      {"PK_HODINA", groupLesson.value(1)}}
            << QStringLiteral("SELECT pk_zak FROM skupina_zak WHERE pk_skupina = %1")
                   .arg(groupLesson.value(3).toInt());
    }
    void pupilsOfALessonWithTheirAbsence() {
        QFETCH(Params, params);
        QFETCH(QString, pupils);
        const MethodCall call = FDemo->Call(QStringLiteral("TK_ABSENCE_ZACI_LIST"), params);
        QCOMPARE(call.Code(), 100);
        SchoolStore store(FServer.DatabasePath());
        QList<int> expected = IntsOf(store, pupils);
        QList<int> got = IntColumn(*call.Response, "ABSENCE", "PK_ZAK");
        const QList<int> numbers = IntColumn(*call.Response, "ABSENCE", "KATALOGOVE_CISLO");
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);

        const QVariantList lesson{StoreDate(params.value(QStringLiteral("DATUM")).toDate()),
                                  params.value(QStringLiteral("PK_HODINA"))};
        int absent = 0;
        for (const auto &row : Rows(*call.Response, "ABSENCE")) {
            QVERIFY(!Str(*row, "CELE_JMENO").isEmpty());
            QCOMPARE(Str(*row, "CELE_JMENO"),
                     Str(*row, "PRIJMENI") + QLatin1Char(' ') + Str(*row, "JMENO"));
            if (IsNull(*row, "PK_ZAZNAM")) {
                QVERIFY(IsNull(*row, "PK_DRUH"));
                continue;
            }
            ++absent;
            StoreQuery stored = store.Exec(
                QStringLiteral("SELECT a.pk_zak, a.pk_druh, coalesce(a.duvod, ''), d.nazev FROM "
                               "absence a JOIN druh_absence d ON d.pk = a.pk_druh WHERE a.pk = ? "
                               "AND a.datum = ? AND a.pk_hodina = ?"),
                QVariantList{Int(*row, "PK_ZAZNAM")} + lesson);
            QVERIFY(stored.next());
            QCOMPARE(stored.value(0).toInt(), Int(*row, "PK_ZAK"));
            QCOMPARE(stored.value(1).toInt(), Int(*row, "PK_DRUH"));
            QCOMPARE(stored.value(2).toString(), Str(*row, "DUVOD"));
            QCOMPARE(stored.value(3).toString(), Str(*row, "NAZEV"));
        }
        QVERIFY(absent > 0);
    }

    void absenceLoadedWithTheKinds() {
        SchoolStore store(FServer.DatabasePath());
        StoreQuery absence = store.Exec(
            QStringLiteral("SELECT pk, pk_druh, duvod FROM absence WHERE duvod IS NOT NULL "
                           "ORDER BY pk LIMIT 1"));
        QVERIFY(absence.next());
        const MethodCall one = FDemo->Call(QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"),
                                           Params{{"PK_ZAZNAM", absence.value(0)}});
        QCOMPARE(one.Code(), 100);
        QCOMPARE(Int(*one.Response, "PK_DRUH"), absence.value(1).toInt());
        QCOMPARE(Str(*one.Response, "DUVOD"), absence.value(2).toString());
        QCOMPARE(TextColumn(*one.Response, "DRUHY_ABSENCE", "ZKRATKA"),
                 (QStringList{"OML", "NEO", "NZ", "OV"}));
        // Excused, unexcused and not counted.
        QCOMPARE(IntColumn(*one.Response, "DRUHY_ABSENCE", "TYP"), (QList<int>{0, 1, 2, 0}));
        QCOMPARE(IntColumn(*one.Response, "DRUHY_ABSENCE", "ABSENCE_Z_OV"),
                 (QList<int>{0, 0, 0, 1}));

        const MethodCall none = FDemo->Call(QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"));
        QCOMPARE(none.Code(), 100);
        QVERIFY(IsNull(*none.Response, "PK_DRUH"));
        QVERIFY(IsNull(*none.Response, "DUVOD"));
        QCOMPARE(Rows(*none.Response, "DRUHY_ABSENCE").Count(), 4);

        QCOMPARE(
            FDemo->Call(QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"), Params{{"PK_ZAZNAM", 99999999}})
                .Code(),
            403);
    }

    void addChangeAndRemoveInOneCall() {
        const int a = FFree[0];
        const int b = FFree[1];
        const int c = FFree[2];
        QCOMPARE(Save([&](TRequest &ARequest) {
                     AddRow(ARequest, b, FKinds.value("OML"), QStringLiteral("nemoc"));
                     AddRow(ARequest, c, FKinds.value("NEO"), QVariant());
                 }),
                 1);
        QHash<int, const TDataHolder *> pupils;
        MethodCall listed = List(pupils);
        QCOMPARE(Int(*pupils.value(b), "PK_DRUH"), FKinds.value("OML"));
        QCOMPARE(Str(*pupils.value(b), "DUVOD"), QStringLiteral("nemoc"));
        QCOMPARE(Int(*pupils.value(c), "PK_DRUH"), FKinds.value("NEO"));
        QVERIFY(IsNull(*pupils.value(c), "DUVOD"));
        QVERIFY(IsNull(*pupils.value(a), "PK_ZAZNAM"));
        const int absenceB = Int(*pupils.value(b), "PK_ZAZNAM");
        const int absenceC = Int(*pupils.value(c), "PK_ZAZNAM");

        // One call: a added, b changed with its reason cleared by a null, c removed.
        QCOMPARE(Save([&](TRequest &ARequest) {
                     AddRow(ARequest, a, FKinds.value("NZ"), QStringLiteral("Reprezentace školy"));
                     AddRequestRow(ARequest, "ABSENCE_UPRAVIT",
                                   Params{{"PK_ZAZNAM", absenceB},
                                          {"PK_DRUH", FKinds.value("NEO")},
                                          {"DUVOD", QVariant()}});
                     AddRequestRow(ARequest, "ABSENCE_SMAZAT", Params{{"PK_ZAZNAM", absenceC}});
                 }),
                 1);
        listed = List(pupils);
        QCOMPARE(Int(*pupils.value(a), "PK_DRUH"), FKinds.value("NZ"));
        QCOMPARE(Str(*pupils.value(a), "DUVOD"), QStringLiteral("Reprezentace školy"));
        QCOMPARE(Str(*pupils.value(a), "NAZEV"), QStringLiteral("nezapočítaná"));
        QCOMPARE(Int(*pupils.value(b), "PK_ZAZNAM"), absenceB);
        QCOMPARE(Int(*pupils.value(b), "PK_DRUH"), FKinds.value("NEO"));
        QVERIFY(IsNull(*pupils.value(b), "DUVOD"));
        QVERIFY(IsNull(*pupils.value(c), "PK_ZAZNAM"));
        QVERIFY(IsNull(*pupils.value(c), "PK_DRUH"));

        SchoolStore store(FServer.DatabasePath());
        StoreQuery saved = store.Exec(
            QStringLiteral("SELECT pk_uziv_inet, ulozeno, pk_skupina FROM absence WHERE pk_zak = "
                           "? AND datum = ? AND pk_hodina = ?"),
            {a, StoreDate(FOwn.Date), FOwn.Period});
        QVERIFY(saved.next());
        QCOMPARE(saved.value(0).toInt(), FDemo->Caller.User());
        QCOMPARE(QDateTime::fromString(saved.value(1).toString(), Qt::ISODate).date(),
                 DemoNow().date());
        QCOMPARE(saved.value(2).toInt(), FOwn.Group);
        QVERIFY(!saved.next());
    }

    void addingForAnAbsentPupilChangesTheAbsence() {
        const int pupil = FFree[3];
        QCOMPARE(Save([&](TRequest &ARequest) {
                     AddRow(ARequest, pupil, FKinds.value("NEO"), QVariant());
                 }),
                 1);
        QCOMPARE(Save([&](TRequest &ARequest) {
                     AddRow(ARequest, pupil, FKinds.value("OML"), QStringLiteral("lékař"));
                 }),
                 1);
        QHash<int, const TDataHolder *> pupils;
        const MethodCall listed = List(pupils);
        QCOMPARE(Int(*pupils.value(pupil), "PK_DRUH"), FKinds.value("OML"));
        QCOMPARE(Str(*pupils.value(pupil), "DUVOD"), QStringLiteral("lékař"));
        SchoolStore store(FServer.DatabasePath());
        QCOMPARE(IntOf(store,
                       QStringLiteral("SELECT count(*) FROM absence WHERE pk_zak = ? AND datum = ? "
                                      "AND pk_hodina = ?"),
                       {pupil, StoreDate(FOwn.Date), FOwn.Period}),
                 1);
    }

    void saveWithNothingToWriteChangesNothing() {
        SchoolStore store(FServer.DatabasePath());
        const QString before = AbsencesPrint(store);
        QCOMPARE(Save({}), 0);
        QCOMPARE(AbsencesPrint(store), before);
    }

    // Every request adds a valid absence first (for a pupil of its own, so that a save that
    // half-happened shows); then comes a row that fails.
    void aSaveThatFailsChangesNothing_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<Params>("row");
        QTest::addColumn<Params>("request");
        QTest::addColumn<int>("code");
        const auto addition = [&](const Params &AChanges) {
            Params row{{"PK_SKUPINA", FOwn.Group},
                       {"DATUM", FOwn.Date},
                       {"PK_HODINA", FOwn.Period},
                       {"PK_ZAK", FFree[4]},
                       {"PK_DRUH", FKinds.value("OML")}};
            row.insert(AChanges);
            return row;
        };
        QTest::newRow("unknown absence in the second dataset")
            << "ABSENCE_UPRAVIT"
            << Params{{"PK_ZAZNAM", 99999999}, {"PK_DRUH", FKinds.value("NEO")}} << Params{} << 403;
        QTest::newRow("unknown absence to remove")
            << "ABSENCE_SMAZAT" << Params{{"PK_ZAZNAM", 99999999}} << Params{} << 403;
        QTest::newRow("change without a kind")
            << "ABSENCE_UPRAVIT" << Params{{"PK_ZAZNAM", FOwnAbsence}} << Params{} << 403;
        QTest::newRow("unknown kind")
            << "ABSENCE_PRIDAT" << addition({{"PK_DRUH", 9999}}) << Params{} << 403;
        QTest::newRow("unknown pupil")
            << "ABSENCE_PRIDAT" << addition({{"PK_ZAK", 99999999}}) << Params{} << 403;
        QTest::newRow("no date") << "ABSENCE_PRIDAT" << addition({{"DATUM", QVariant()}})
                                 << Params{} << 403;
        QTest::newRow("no lesson on that day")
            << "ABSENCE_PRIDAT" << addition({{"DATUM", FOwn.Date.addDays(-400)}}) << Params{}
            << 403;
        QTest::newRow("pupil not in the group named")
            << "ABSENCE_PRIDAT" << addition({{"PK_SKUPINA", FOtherClassGroup}}) << Params{} << 403;
        QTest::newRow("another teacher's lesson") << "ABSENCE_PRIDAT"
                                                  << addition({{"PK_SKUPINA", FForeign.Group},
                                                               {"DATUM", FForeign.Date},
                                                               {"PK_HODINA", FForeign.Period},
                                                               {"PK_ZAK", FForeignPupil}})
                                                  << Params{} << 402;
        QTest::newRow("another teacher's absence changed")
            << "ABSENCE_UPRAVIT"
            << Params{{"PK_ZAZNAM", FForeignAbsence}, {"PK_DRUH", FKinds.value("NEO")}} << Params{}
            << 402;
        QTest::newRow("another teacher's absence removed")
            << "ABSENCE_SMAZAT" << Params{{"PK_ZAZNAM", FForeignAbsence}} << Params{} << 402;
        QTest::newRow("saved in the name of another user")
            << "ABSENCE_PRIDAT" << addition({}) << Params{{"PK_UZIV_INET", FSecond->Caller.User()}}
            << 402;
    }
    void aSaveThatFailsChangesNothing() {
        QFETCH(QString, dataset);
        QFETCH(Params, row);
        QFETCH(Params, request);
        QFETCH(int, code);
        SchoolStore store(FServer.DatabasePath());
        const QString before = AbsencesPrint(store);
        QVERIFY(FNextFree < FFree.size());
        const int pupil = FFree[FNextFree++];
        Params params{{"PK_UZIV_INET", FDemo->Caller.User()}, {"CLIENT", 2}};
        params.insert(request);
        const MethodCall call =
            FDemo->Call(QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"), params, [&](TRequest &ARequest) {
                AddRow(ARequest, pupil, FKinds.value("OML"), QVariant());
                AddRequestRow(ARequest, dataset.toLatin1().constData(), row);
            });
        QCOMPARE(call.Code(), code);
        QVERIFY(!call.Answer->GetMessage().isEmpty());
        QCOMPARE(AbsencesPrint(store), before);
    }

private:
    // A past lesson of a whole class taught by ATeacher.
    static Lesson PastLesson(SchoolStore &AStore, int ATeacher) {
        StoreQuery query = AStore.Exec(
            QStringLiteral("SELECT t.datum, t.pk_hodina, s.pk, s.pk_trida FROM tridni_kniha t "
                           "JOIN skupina s ON s.pk = t.pk_skupina WHERE s.cela_trida = 1 AND "
                           "t.pk_ucitel = ? AND t.datum < ? ORDER BY t.datum DESC, t.pk LIMIT 1"),
            {ATeacher, StoreDate(DemoNow().date())});
        if (!query.next())
            return {};
        return {DateFromStore(query.value(0)), query.value(1).toInt(), query.value(2).toInt(),
                query.value(3).toInt()};
    }

    // An addition in the demo teacher's lesson.
    void AddRow(TRequest &ARequest, int APupil, int AKind, const QVariant &AReason) {
        AddRequestRow(ARequest, "ABSENCE_PRIDAT",
                      Params{{"PK_SKUPINA", FOwn.Group},
                             {"DATUM", FOwn.Date},
                             {"PK_HODINA", FOwn.Period},
                             {"PK_ZAK", APupil},
                             {"PK_DRUH", AKind},
                             {"DUVOD", AReason}});
    }

    // ZMENENO of a save, or -code when it failed.
    int Save(const std::function<void(TRequest &)> &ARows) {
        const MethodCall call =
            FDemo->Call(QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"),
                        Params{{"PK_UZIV_INET", FDemo->Caller.User()}, {"CLIENT", 2}}, ARows);
        return call.Code() == 100 ? Int(*call.Response, "ZMENENO") : -call.Code();
    }

    // The pupils of the demo teacher's lesson by key; the rows live in the returned call.
    MethodCall List(QHash<int, const TDataHolder *> &APupils) {
        MethodCall call =
            FDemo->Call(QStringLiteral("TK_ABSENCE_ZACI_LIST"), Params{{"PK_SKUPINA", FOwn.Group},
                                                                       {"PK_TRIDA", FOwn.Class},
                                                                       {"DATUM", FOwn.Date},
                                                                       {"PK_HODINA", FOwn.Period}});
        APupils.clear();
        if (call.Code() == 100)
            for (const auto &row : Rows(*call.Response, "ABSENCE"))
                APupils.insert(Int(*row, "PK_ZAK"), row.get());
        return call;
    }

    Lesson FOwn;
    Lesson FForeign;
    QHash<QString, int> FKinds;
    QList<int> FFree;
    int FForeignAbsence = 0;
    int FOwnAbsence = 0;
    int FForeignPupil = 0;
    int FOtherClassGroup = 0;
    // The next pupil without absence that aSaveThatFailsChangesNothing adds.
    int FNextFree = 5;
};

QTEST_GUILESS_MAIN(TestTarveldAbsences)
#include "TestTarveldAbsences.moc"
