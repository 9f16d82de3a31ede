// tarveld's absence methods over real TLS against the demo school: the pupils of a lesson
// with their absences, one absence with the kinds, and saves that add, change and remove in
// one call or change nothing at all.

#include "MethodTestSupport.h"

#include <QtTest>

namespace {

using Params = QVariantMap;

// One lesson of the class book.
struct Lesson {
    QDate date;
    // A period of 0 marks a Lesson that pastLesson found no row for, and initTestCase refuses to
    // go on with one.
    int period = 0;
    int group = 0;
    int schoolClass = 0;
};

// A print of every absence of the school, to tell whether a save changed any.
QString absencesPrint(SchoolStore &store) {
    // The print starts with the row count, then one entry per absence in key order, joining the
    // key, pupil, date, hour, kind, reason and user. quote() keeps a NULL reason apart from a text
    // reason, so clearing a reason changes the print. On an empty table the coalesce yields "0:".
    return store
        .value(QStringLiteral(
            "SELECT count(*) || ':' || coalesce(group_concat(r, ','), '') FROM (SELECT pk || '/' "
            "|| pk_zak || '/' || datum || '/' || pk_hodina || '/' || pk_druh || '/' || "
            "quote(duvod) || '/' || quote(pk_uziv_inet) AS r FROM absence ORDER BY pk)"))
        .toString();
}

} // namespace

// All test functions share one demo server and its database, and QtTest runs them in declaration
// order. Absences added by one test stay for the next, so each test that adds takes pupils of its
// own from m_free.
class TestTarveldAbsences : public QObject, public DemoServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        // Every later query reads the database file of this server, so nothing below can run if it
        // did not start.
        QVERIFY2(startDemoServer(error), qPrintable(error));
        SchoolStore store(m_server.databasePath());
        m_own = pastLesson(store, m_demo->caller.staffMember());
        m_foreign = pastLesson(store, m_second->caller.staffMember());
        // Both teachers need a past whole-class lesson, or the saves and the checks of foreign
        // lessons would target lesson 0.
        QVERIFY(m_own.period != 0 && m_foreign.period != 0);
        // The kinds are looked up by their abbreviation, so the tests stay independent of the keys
        // the demo data gave them.
        for (const char *code : {"OML", "NEO", "NZ"})
            m_kinds.insert(QLatin1String(code),
                           intOf(store,
                                 QStringLiteral("SELECT pk FROM druh_absence WHERE zkratka = ?"),
                                 {QLatin1String(code)}));
        // The pupils of the demo teacher's class who have no absence yet in that lesson, in key
        // order, snapshotted before any test adds one.
        m_free = intsOf(store,
                        QStringLiteral("SELECT z.pk FROM zak z WHERE z.pk_trida = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM absence a WHERE a.pk_zak = z.pk AND "
                                       "a.datum = ? AND a.pk_hodina = ?) ORDER BY z.pk"),
                        {m_own.schoolClass, storeDate(m_own.date), m_own.period});
        // Indices 0 to 4 go to fixed uses (0 to 2 in addChangeAndRemoveInOneCall, 3 in
        // addingForAnAbsentPupilChangesTheAbsence, 4 in the failing additions). The twelve failing
        // rows then take 5 through 16, so at least 17 are needed.
        QVERIFY(m_free.size() >= 18);
        // The first absence in a lesson of teacher (another class may have a lesson at the
        // same hour, so the lesson's group counts too).
        const auto absenceOf = [&](int teacher) {
            return intOf(store,
                         QStringLiteral("SELECT a.pk FROM absence a JOIN tridni_kniha t ON "
                                        "t.datum = a.datum AND t.pk_hodina = a.pk_hodina AND "
                                        "t.pk_skupina = a.pk_skupina WHERE t.pk_ucitel = ? "
                                        "ORDER BY a.pk LIMIT 1"),
                         {teacher});
        };
        // An absence in the second teacher's lesson, which the demo teacher must be refused to
        // change or remove.
        m_foreignAbsence = absenceOf(m_second->caller.staffMember());
        QVERIFY(m_foreignAbsence != 0);
        // An absence the demo teacher may touch; the over-long save and the change without a kind
        // name it.
        m_ownAbsence = absenceOf(m_demo->caller.staffMember());
        QVERIFY(m_ownAbsence != 0);
        // The lowest-keyed member of the foreign lesson's group, so an addition there fails only
        // on whose lesson it is.
        m_foreignPupil =
            intOf(store, QStringLiteral("SELECT min(pk_zak) FROM skupina_zak WHERE pk_skupina = ?"),
                  {m_foreign.group});
        // A whole-class group of another class, so a pupil of the own class is not in the group
        // the addition names.
        m_otherClassGroup = intOf(store,
                                  QStringLiteral("SELECT min(pk) FROM skupina WHERE cela_trida = 1 "
                                                 "AND pk_trida <> ?"),
                                  {m_own.schoolClass});
    }

    // A failed check here prints the server's log, which shows whether any call left the server
    // stopped.
    void cleanupTestCase() { QVERIFY2(m_server.isRunning(), qPrintable(m_server.log())); }

    void pupilsOfALessonWithTheirAbsence_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("pupils");
        SchoolStore store(m_server.databasePath());
        // The first whole-class lesson in the class book that has at least one absence, so the
        // test's check that some pupil is absent can pass.
        StoreQuery classLesson = store.exec(QStringLiteral(
            "SELECT t.datum, t.pk_hodina, s.pk, s.pk_trida FROM tridni_kniha t JOIN skupina s ON "
            "s.pk = t.pk_skupina WHERE s.cela_trida = 1 AND EXISTS (SELECT 1 FROM absence a "
            "WHERE a.datum = t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_skupina = s.pk) "
            "ORDER BY t.pk LIMIT 1"));
        QVERIFY(classLesson.next());
        // The expected pupils are given as a query, run later in the test against the same
        // database.
        QTest::newRow("lesson of a class")
            << Params{{"PK_SKUPINA", classLesson.value(2)},
                      {"PK_TRIDA", classLesson.value(3)},
                      {"DATUM", dateFromStore(classLesson.value(0))},
                      {"PK_HODINA", classLesson.value(1)}}
            << QStringLiteral("SELECT pk FROM zak WHERE pk_trida = %1")
                   .arg(classLesson.value(3).toInt());
        // The fifth column is the whole-class group of the lesson group's class, and it is sent as
        // PK_SKUPINA. The klas_skupina key goes as PK_KLAS_SKUPINA, and the expected pupils are
        // the members of that klas_skupina's own group.
        StoreQuery groupLesson = store.exec(QStringLiteral(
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
                      {"DATUM", dateFromStore(groupLesson.value(0))},
                      {"PK_HODINA", groupLesson.value(1)}}
            << QStringLiteral("SELECT pk_zak FROM skupina_zak WHERE pk_skupina = %1")
                   .arg(groupLesson.value(3).toInt());
    }
    void pupilsOfALessonWithTheirAbsence() {
        QFETCH(Params, params);
        QFETCH(QString, pupils);
        // Code 100 is the success code throughout these tests, while 402 and 403 mark the refusals
        // checked further down.
        const MethodCall call = m_demo->call(QStringLiteral("TK_ABSENCE_ZACI_LIST"), params);
        QCOMPARE(call.code(), 100);
        SchoolStore store(m_server.databasePath());
        QList<int> expected = intsOf(store, pupils);
        QList<int> got = intColumn(*call.response, "ABSENCE", "PK_ZAK");
        const QList<int> numbers = intColumn(*call.response, "ABSENCE", "KATALOGOVE_CISLO");
        // The rows come in KATALOGOVE_CISLO order, not key order, so the keys are sorted on both
        // sides before the lists are compared.
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);

        // The date goes through storeDate so that it matches the datum column as the database
        // holds it.
        const QVariantList lesson{storeDate(params.value(QStringLiteral("DATUM")).toDate()),
                                  params.value(QStringLiteral("PK_HODINA"))};
        int absent = 0;
        for (const auto &row : rows(*call.response, "ABSENCE")) {
            QVERIFY(!str(*row, "CELE_JMENO").isEmpty());
            QCOMPARE(str(*row, "CELE_JMENO"),
                     str(*row, "PRIJMENI") + QLatin1Char(' ') + str(*row, "JMENO"));
            // A pupil without an absence in the lesson comes with a null PK_ZAZNAM, and then must
            // carry no kind either.
            if (isNull(*row, "PK_ZAZNAM")) {
                QVERIFY(isNull(*row, "PK_DRUH"));
                continue;
            }
            ++absent;
            // Matching on date and hour as well proves that the listed absence belongs to this
            // lesson and not just to this pupil.
            StoreQuery stored = store.exec(
                QStringLiteral("SELECT a.pk_zak, a.pk_druh, coalesce(a.duvod, ''), d.nazev FROM "
                               "absence a JOIN druh_absence d ON d.pk = a.pk_druh WHERE a.pk = ? "
                               "AND a.datum = ? AND a.pk_hodina = ?"),
                QVariantList{toInt(*row, "PK_ZAZNAM")} + lesson);
            QVERIFY(stored.next());
            QCOMPARE(stored.value(0).toInt(), toInt(*row, "PK_ZAK"));
            QCOMPARE(stored.value(1).toInt(), toInt(*row, "PK_DRUH"));
            // The reason is coalesced to an empty string, so a stored NULL must come back as an
            // empty DUVOD.
            QCOMPARE(stored.value(2).toString(), str(*row, "DUVOD"));
            QCOMPARE(stored.value(3).toString(), str(*row, "NAZEV"));
        }
        // The data queries picked lessons with an existing absence, so a lesson with none listed
        // means absences went missing.
        QVERIFY(absent > 0);
    }

    void absenceLoadedWithTheKinds() {
        SchoolStore store(m_server.databasePath());
        // An absence with a reason, so the load is checked on both the kind and a non-null DUVOD.
        StoreQuery absence = store.exec(
            QStringLiteral("SELECT pk, pk_druh, duvod FROM absence WHERE duvod IS NOT NULL "
                           "ORDER BY pk LIMIT 1"));
        QVERIFY(absence.next());
        const MethodCall one = m_demo->call(QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"),
                                            Params{{"PK_ZAZNAM", absence.value(0)}});
        QCOMPARE(one.code(), 100);
        QCOMPARE(toInt(*one.response, "PK_DRUH"), absence.value(1).toInt());
        QCOMPARE(str(*one.response, "DUVOD"), absence.value(2).toString());
        QCOMPARE(textColumn(*one.response, "DRUHY_ABSENCE", "ZKRATKA"),
                 (QStringList{"OML", "NEO", "NZ", "OV"}));
        // Excused, unexcused and not counted.
        QCOMPARE(intColumn(*one.response, "DRUHY_ABSENCE", "TYP"), (QList<int>{0, 1, 2, 0}));
        QCOMPARE(intColumn(*one.response, "DRUHY_ABSENCE", "ABSENCE_Z_OV"),
                 (QList<int>{0, 0, 0, 1}));

        // Without PK_ZAZNAM the call still succeeds and sends the list of kinds, with the kind and
        // the reason left null.
        const MethodCall none = m_demo->call(QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"));
        QCOMPARE(none.code(), 100);
        QVERIFY(isNull(*none.response, "PK_DRUH"));
        QVERIFY(isNull(*none.response, "DUVOD"));
        QCOMPARE(rows(*none.response, "DRUHY_ABSENCE").count(), 4);

        // An absence key that does not exist is refused with 403.
        QCOMPARE(
            m_demo->call(QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"), Params{{"PK_ZAZNAM", 99999999}})
                .code(),
            403);
    }

    void addChangeAndRemoveInOneCall() {
        const int a = m_free[0];
        const int b = m_free[1];
        const int c = m_free[2];
        // One save with two additions reports 1, so ZMENENO is not a count of rows.
        QCOMPARE(save([&](Request &request) {
                     addRow(request, b, m_kinds.value("OML"), QStringLiteral("nemoc"));
                     addRow(request, c, m_kinds.value("NEO"), QVariant());
                 }),
                 1);
        QHash<int, const DataHolder *> pupils;
        // listed is kept because the rows in pupils point into its response.
        MethodCall listed = list(pupils);
        QCOMPARE(toInt(*pupils.value(b), "PK_DRUH"), m_kinds.value("OML"));
        QCOMPARE(str(*pupils.value(b), "DUVOD"), QStringLiteral("nemoc"));
        QCOMPARE(toInt(*pupils.value(c), "PK_DRUH"), m_kinds.value("NEO"));
        QVERIFY(isNull(*pupils.value(c), "DUVOD"));
        // Pupil a has had no absence yet, so its row stays without a key until the second save.
        QVERIFY(isNull(*pupils.value(a), "PK_ZAZNAM"));
        const int absenceB = toInt(*pupils.value(b), "PK_ZAZNAM");
        const int absenceC = toInt(*pupils.value(c), "PK_ZAZNAM");

        // One call: a added, b changed with its reason cleared by a null, c removed.
        QCOMPARE(save([&](Request &request) {
                     addRow(request, a, m_kinds.value("NZ"), QStringLiteral("Reprezentace školy"));
                     addRequestRow(request, "ABSENCE_UPRAVIT",
                                   Params{{"PK_ZAZNAM", absenceB},
                                          {"PK_DRUH", m_kinds.value("NEO")},
                                          {"DUVOD", QVariant()}});
                     addRequestRow(request, "ABSENCE_SMAZAT", Params{{"PK_ZAZNAM", absenceC}});
                 }),
                 1);
        // Assigning the new call drops the old response, which is fine since list has already
        // cleared pupils and refilled it with rows of the new one.
        listed = list(pupils);
        QCOMPARE(toInt(*pupils.value(a), "PK_DRUH"), m_kinds.value("NZ"));
        QCOMPARE(str(*pupils.value(a), "DUVOD"), QStringLiteral("Reprezentace školy"));
        QCOMPARE(str(*pupils.value(a), "NAZEV"), QStringLiteral("nezapočítaná"));
        // The change keeps the absence's key, so an ABSENCE_UPRAVIT row edits in place rather than
        // replacing.
        QCOMPARE(toInt(*pupils.value(b), "PK_ZAZNAM"), absenceB);
        QCOMPARE(toInt(*pupils.value(b), "PK_DRUH"), m_kinds.value("NEO"));
        QVERIFY(isNull(*pupils.value(b), "DUVOD"));
        QVERIFY(isNull(*pupils.value(c), "PK_ZAZNAM"));
        QVERIFY(isNull(*pupils.value(c), "PK_DRUH"));

        SchoolStore store(m_server.databasePath());
        // The stored row records the saving user, the time of saving on the demo clock's day, and
        // the lesson's group.
        StoreQuery saved = store.exec(
            QStringLiteral("SELECT pk_uziv_inet, ulozeno, pk_skupina FROM absence WHERE pk_zak = "
                           "? AND datum = ? AND pk_hodina = ?"),
            {a, storeDate(m_own.date), m_own.period});
        QVERIFY(saved.next());
        QCOMPARE(saved.value(0).toInt(), m_demo->caller.user());
        QCOMPARE(QDateTime::fromString(saved.value(1).toString(), Qt::ISODate).date(),
                 demoNow().date());
        QCOMPARE(saved.value(2).toInt(), m_own.group);
        // Exactly one absence exists for a in the lesson.
        QVERIFY(!saved.next());
    }

    void addingForAnAbsentPupilChangesTheAbsence() {
        const int pupil = m_free[3];
        QCOMPARE(save([&](Request &request) {
                     addRow(request, pupil, m_kinds.value("NEO"), QVariant());
                 }),
                 1);
        // A second addition for a pupil who is already absent in the lesson succeeds and
        // overwrites the kind and reason.
        QCOMPARE(save([&](Request &request) {
                     addRow(request, pupil, m_kinds.value("OML"), QStringLiteral("lékař"));
                 }),
                 1);
        QHash<int, const DataHolder *> pupils;
        const MethodCall listed = list(pupils);
        QCOMPARE(toInt(*pupils.value(pupil), "PK_DRUH"), m_kinds.value("OML"));
        QCOMPARE(str(*pupils.value(pupil), "DUVOD"), QStringLiteral("lékař"));
        SchoolStore store(m_server.databasePath());
        // The count of 1 shows the second addition changed the existing absence instead of adding
        // another.
        QCOMPARE(intOf(store,
                       QStringLiteral("SELECT count(*) FROM absence WHERE pk_zak = ? AND datum = ? "
                                      "AND pk_hodina = ?"),
                       {pupil, storeDate(m_own.date), m_own.period}),
                 1);
    }

    // A save with more rows than a lesson can have is refused whole, naming the dataset.
    void saveBeyondALessonsRowsIsRefused() {
        SchoolStore store(m_server.databasePath());
        const QString before = absencesPrint(store);
        const MethodCall call = m_demo->call(
            QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"),
            Params{{"PK_UZIV_INET", m_demo->caller.user()}, {"CLIENT", 2}}, [&](Request &request) {
                // 501 deletions of the same absence go one row past the limit, and the check of
                // the print shows the absence still exists.
                for (int i = 0; i < 501; ++i)
                    addRequestRow(request, "ABSENCE_SMAZAT", Params{{"PK_ZAZNAM", m_ownAbsence}});
            });
        QCOMPARE(call.code(), 403);
        QCOMPARE(call.answer->message(),
                 QStringLiteral("Dataset ABSENCE_SMAZAT has more than 500 rows"));
        QCOMPARE(absencesPrint(store), before);
    }

    void saveWithNothingToWriteChangesNothing() {
        SchoolStore store(m_server.databasePath());
        const QString before = absencesPrint(store);
        // An empty function adds no rows, so the save reports 0, and the print proves the table
        // untouched.
        QCOMPARE(save({}), 0);
        QCOMPARE(absencesPrint(store), before);
    }

    // Every request adds a valid absence first (for a pupil of its own, so that a save that
    // half-happened shows); then comes a row that fails.
    void aSaveThatFailsChangesNothing_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<Params>("row");
        QTest::addColumn<Params>("request");
        QTest::addColumn<int>("code");
        // The valid addition in pupil m_free[4]'s name, in the demo teacher's lesson, with changes
        // overriding single fields.
        const auto addition = [&](const Params &changes) {
            Params row{{"PK_SKUPINA", m_own.group},
                       {"DATUM", m_own.date},
                       {"PK_HODINA", m_own.period},
                       {"PK_ZAK", m_free[4]},
                       {"PK_DRUH", m_kinds.value("OML")}};
            row.insert(changes);
            return row;
        };
        // An unknown key in ABSENCE_UPRAVIT is refused with 403, while rows in another teacher's
        // lesson or another user's name get 402.
        QTest::newRow("unknown absence in the second dataset")
            << "ABSENCE_UPRAVIT"
            << Params{{"PK_ZAZNAM", 99999999}, {"PK_DRUH", m_kinds.value("NEO")}} << Params{}
            << 403;
        QTest::newRow("unknown absence to remove")
            << "ABSENCE_SMAZAT" << Params{{"PK_ZAZNAM", 99999999}} << Params{} << 403;
        // An ABSENCE_UPRAVIT row that names an absence but no PK_DRUH is refused.
        QTest::newRow("change without a kind")
            << "ABSENCE_UPRAVIT" << Params{{"PK_ZAZNAM", m_ownAbsence}} << Params{} << 403;
        QTest::newRow("unknown kind")
            << "ABSENCE_PRIDAT" << addition({{"PK_DRUH", 9999}}) << Params{} << 403;
        QTest::newRow("unknown pupil")
            << "ABSENCE_PRIDAT" << addition({{"PK_ZAK", 99999999}}) << Params{} << 403;
        QTest::newRow("no date") << "ABSENCE_PRIDAT" << addition({{"DATUM", QVariant()}})
                                 << Params{} << 403;
        // 400 days before the own lesson there is no lesson at that hour for the group.
        QTest::newRow("no lesson on that day")
            << "ABSENCE_PRIDAT" << addition({{"DATUM", m_own.date.addDays(-400)}}) << Params{}
            << 403;
        QTest::newRow("pupil not in the group named")
            << "ABSENCE_PRIDAT" << addition({{"PK_SKUPINA", m_otherClassGroup}}) << Params{} << 403;
        QTest::newRow("another teacher's lesson") << "ABSENCE_PRIDAT"
                                                  << addition({{"PK_SKUPINA", m_foreign.group},
                                                               {"DATUM", m_foreign.date},
                                                               {"PK_HODINA", m_foreign.period},
                                                               {"PK_ZAK", m_foreignPupil}})
                                                  << Params{} << 402;
        QTest::newRow("another teacher's absence changed")
            << "ABSENCE_UPRAVIT"
            << Params{{"PK_ZAZNAM", m_foreignAbsence}, {"PK_DRUH", m_kinds.value("NEO")}}
            << Params{} << 402;
        QTest::newRow("another teacher's absence removed")
            << "ABSENCE_SMAZAT" << Params{{"PK_ZAZNAM", m_foreignAbsence}} << Params{} << 402;
        // Only the request parameters change here: PK_UZIV_INET names the second teacher's user
        // while the demo teacher calls.
        QTest::newRow("saved in the name of another user")
            << "ABSENCE_PRIDAT" << addition({}) << Params{{"PK_UZIV_INET", m_second->caller.user()}}
            << 402;
    }
    void aSaveThatFailsChangesNothing() {
        QFETCH(QString, dataset);
        QFETCH(Params, row);
        QFETCH(Params, request);
        QFETCH(int, code);
        SchoolStore store(m_server.databasePath());
        const QString before = absencesPrint(store);
        // Each data row takes the next unused pupil, so the valid addition of one row cannot
        // collide with an earlier row's.
        QVERIFY(m_nextFree < m_free.size());
        const int pupil = m_free[m_nextFree++];
        Params params{{"PK_UZIV_INET", m_demo->caller.user()}, {"CLIENT", 2}};
        // The data row's request parameters override the defaults, so PK_UZIV_INET can be
        // replaced.
        params.insert(request);
        const MethodCall call =
            m_demo->call(QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"), params, [&](Request &request) {
                // The valid addition goes first, so an unchanged print shows it was undone along
                // with the failing row.
                addRow(request, pupil, m_kinds.value("OML"), QVariant());
                addRequestRow(request, dataset.toLatin1().constData(), row);
            });
        QCOMPARE(call.code(), code);
        // Every refusal carries a message, whatever its code.
        QVERIFY(!call.answer->message().isEmpty());
        QCOMPARE(absencesPrint(store), before);
    }

private:
    // A past lesson of a whole class taught by teacher.
    static Lesson pastLesson(SchoolStore &store, int teacher) {
        // The latest day before the demo clock's date, with ties broken by the lowest class-book
        // key; the strict < keeps today's lessons out.
        StoreQuery query = store.exec(
            QStringLiteral("SELECT t.datum, t.pk_hodina, s.pk, s.pk_trida FROM tridni_kniha t "
                           "JOIN skupina s ON s.pk = t.pk_skupina WHERE s.cela_trida = 1 AND "
                           "t.pk_ucitel = ? AND t.datum < ? ORDER BY t.datum DESC, t.pk LIMIT 1"),
            {teacher, storeDate(demoNow().date())});
        if (!query.next())
            return {};
        return {dateFromStore(query.value(0)), query.value(1).toInt(), query.value(2).toInt(),
                query.value(3).toInt()};
    }

    // An addition in the demo teacher's lesson.
    void addRow(Request &request, int pupil, int kind, const QVariant &reason) {
        // A null reason is sent as a null DUVOD, which the tests read back as a null field.
        addRequestRow(request, "ABSENCE_PRIDAT",
                      Params{{"PK_SKUPINA", m_own.group},
                             {"DATUM", m_own.date},
                             {"PK_HODINA", m_own.period},
                             {"PK_ZAK", pupil},
                             {"PK_DRUH", kind},
                             {"DUVOD", reason}});
    }

    // ZMENENO of a save, or -code when it failed.
    int save(const std::function<void(Request &)> &rows) {
        const MethodCall call =
            m_demo->call(QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"),
                         Params{{"PK_UZIV_INET", m_demo->caller.user()}, {"CLIENT", 2}}, rows);
        // Success returns ZMENENO and failure the negated code: a 403 refusal returns -403, which
        // can never equal a ZMENENO of 0 or 1.
        return call.code() == 100 ? toInt(*call.response, "ZMENENO") : -call.code();
    }

    // The pupils of the demo teacher's lesson by key; the rows live in the returned call.
    MethodCall list(QHash<int, const DataHolder *> &pupils) {
        // The list names the whole class group and the class, as in the "lesson of a class" data
        // row.
        MethodCall call = m_demo->call(QStringLiteral("TK_ABSENCE_ZACI_LIST"),
                                       Params{{"PK_SKUPINA", m_own.group},
                                              {"PK_TRIDA", m_own.schoolClass},
                                              {"DATUM", m_own.date},
                                              {"PK_HODINA", m_own.period}});
        // pupils is cleared before the call is checked, so a failed call leaves it empty and no
        // old pointer survives.
        pupils.clear();
        if (call.code() == 100)
            for (const auto &row : rows(*call.response, "ABSENCE"))
                pupils.insert(toInt(*row, "PK_ZAK"), row.get());
        return call;
    }

    Lesson m_own;
    Lesson m_foreign;
    // Keys of kinds by abbreviation, filled in initTestCase for OML, NEO and NZ.
    QHash<QString, int> m_kinds;
    // Pupils free in the own lesson when the tests began, handed out by fixed index or through
    // m_nextFree.
    QList<int> m_free;
    int m_foreignAbsence = 0;
    int m_ownAbsence = 0;
    int m_foreignPupil = 0;
    int m_otherClassGroup = 0;
    // The next pupil without absence that aSaveThatFailsChangesNothing adds.
    int m_nextFree = 5;
};

// A test main that runs without a GUI application, which these network and database checks do not
// need.
QTEST_GUILESS_MAIN(TestTarveldAbsences)
#include "TestTarveldAbsences.moc"
