// tarveld's class book methods over real TLS against the demo school: days of a class and of
// its groups, the teacher's day, an entry loaded, saved and read back, refused writes and
// the history of a subject.

#include "MethodTestSupport.h"

#include <QtTest>

#include <algorithm>
#include <tuple>

namespace {

using Params = QVariantMap;

// The last date before today (at least a week back) that falls on day of the week.
QDate pastWeekday(int day) {
    const QDate today = demoNow().date();
    // Subtracting the weekday and then seven more lands one to thirteen days back, for example on
    // a Wednesday (3): day 1 gives 1 - 3 - 7 = -9, the Monday nine days ago; day 5 gives -5, the
    // Friday before; day 3 gives exactly one week back.
    return today.addDays(day - today.dayOfWeek() - 7);
}

} // namespace

// Runs every method against the demo server from DemoServerFixture, through m_server for the store
// path and log, m_demo as the calling teacher and m_second as another teacher and user. Each test
// opens its own SchoolStore on the same file, so it reads what the server has written.
class TestTarveldClassBook : public QObject, public DemoServerFixture {
    Q_OBJECT

private slots:
    // Keys looked up here are used by every later test: the class '1.A', its whole-class group
    // (cela_trida = 1) and the subject 'ČJ'. If the server does not start, the whole run stops
    // with its error text.
    void initTestCase() {
        QString error;
        QVERIFY2(startDemoServer(error), qPrintable(error));
        SchoolStore store(m_server.databasePath());
        m_class = intOf(store, QStringLiteral("SELECT pk FROM trida WHERE zkratka = '1.A'"));
        m_wholeGroup = intOf(
            store, QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND cela_trida = 1"),
            {m_class});
        m_czech = intOf(store, QStringLiteral("SELECT pk FROM predmet WHERE zkratka = 'ČJ'"));
    }

    // A crash during the tests shows up here, with the server log printed as the failure message.
    void cleanupTestCase() { QVERIFY2(m_server.isRunning(), qPrintable(m_server.log())); }

    // Each row: the request's keys, the day, and which entries of that day belong to the
    // answer (a condition on the class book entry t).
    void dayOfAClassOrAGroup_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("values");
        SchoolStore store(m_server.databasePath());
        // Yields the klas_skupina key, its skupina key and the earliest weekday it is scheduled.
        // With no such group it yields (0, 0, 1), so the check below fails cleanly and day 1 still
        // gives pastWeekday a valid weekday.
        const auto group = [&](const char *code) {
            StoreQuery query = store.exec(
                QStringLiteral("SELECT k.pk, k.pk_skupina, min(r.den) FROM klas_skupina k "
                               "JOIN rozvrh r ON r.pk_skupina = k.pk_skupina "
                               "WHERE k.zkratka = ? GROUP BY k.pk"),
                {QString::fromLatin1(code)});
            return query.next() ? std::make_tuple(query.value(0).toInt(), query.value(1).toInt(),
                                                  query.value(2).toInt())
                                : std::make_tuple(0, 0, 1);
        };
        const auto [aj1, aj1Group, aj1Day] = group("AJ1");
        const auto [nj1, nj1Group, nj1Day] = group("NJ1");
        QVERIFY(aj1 != 0 && nj1 != 0);
        // An entry belongs to the class when its group holds at least one pupil of the class, so
        // groups shared with another class count too.
        const QString ofClass = QStringLiteral(
            "t.pk_skupina IN (SELECT sz.pk_skupina FROM skupina_zak sz JOIN zak z ON "
            "z.pk = sz.pk_zak WHERE z.pk_trida = ?)");

        // With the whole-class group and the class given together, the answer must still be the
        // whole class's day, the same as the next two rows.
        QTest::newRow("class, as its class book tile asks")
            << Params{{"PK_SKUPINA", m_wholeGroup},
                      {"PK_TRIDA", m_class},
                      {"DATUM", pastWeekday(aj1Day)}}
            << ofClass << QVariantList{m_class};
        QTest::newRow("whole-class group alone")
            << Params{{"PK_SKUPINA", m_wholeGroup}, {"DATUM", pastWeekday(aj1Day)}} << ofClass
            << QVariantList{m_class};
        // The classification group key narrows the day to that group's lessons even though the
        // whole-class group is given as well.
        QTest::newRow("classification group, as a lesson of the class asks")
            << Params{{"PK_SKUPINA", m_wholeGroup},
                      {"PK_KLAS_SKUPINA", aj1},
                      {"DATUM", pastWeekday(aj1Day)}}
            << QStringLiteral("t.pk_skupina = ?") << QVariantList{aj1Group};
        // A negative PK_TRIDA is read as the classification group whose key is its absolute value.
        QTest::newRow("classification group as a negative class key")
            << Params{{"PK_TRIDA", -aj1}, {"DATUM", pastWeekday(aj1Day)}}
            << QStringLiteral("t.pk_skupina = ?") << QVariantList{aj1Group};
        QTest::newRow("group of two classes")
            << Params{{"PK_KLAS_SKUPINA", nj1}, {"DATUM", pastWeekday(nj1Day)}}
            << QStringLiteral("t.pk_skupina = ?") << QVariantList{nj1Group};
        // Thirty days ahead, where the expected rows are read from the store only after the call,
        // so the comparison holds for whatever the store holds for that date at that moment.
        QTest::newRow("a day not asked for before")
            << Params{{"PK_TRIDA", m_class}, {"DATUM", demoNow().date().addDays(30)}} << ofClass
            << QVariantList{m_class};
    }
    void dayOfAClassOrAGroup() {
        QFETCH(Params, params);
        QFETCH(QString, condition);
        QFETCH(QVariantList, values);
        const MethodCall call = m_demo->call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"), params);
        QCOMPARE(call.code(), 100);
        // An empty answer fails here, so every row of the table needs lessons on its chosen day.
        QList<int> got = intColumn(*call.response, "ZAZNAMY", "PK_ZAZNAM");
        QVERIFY(!got.isEmpty());

        SchoolStore store(m_server.databasePath());
        const QDate date = params.value(QStringLiteral("DATUM")).toDate();
        // The condition and its values are appended after the date, so the first placeholder is
        // always the date.
        QList<int> expected = intsOf(
            store,
            QStringLiteral("SELECT t.pk FROM tridni_kniha t WHERE t.datum = ? AND ") + condition,
            QVariantList{storeDate(date)} + values);
        // Lessons come in the order of the day.
        QList<int> starts;
        // Each lesson's start is turned into minutes, for example 8:55 into 8 * 60 + 55 = 535, so
        // that the order of the answer can be checked as plain ascending numbers.
        for (int period : intColumn(*call.response, "ZAZNAMY", "PK_HODINA"))
            starts.append(intOf(store,
                                QStringLiteral("SELECT zacatek_hod * 60 + zacatek_min FROM "
                                               "vyuc_hodina WHERE pk = ?"),
                                {period}));
        QVERIFY(std::is_sorted(starts.begin(), starts.end()));
        // Both lists are sorted before comparing, so only the set of entries counts here; the
        // order was checked above.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
    }

    // On a day with an AJ1 lesson the class's day must mix group lessons with lessons that carry
    // no group abbreviation.
    void splitLessonsShowTheirGroup() {
        SchoolStore store(m_server.databasePath());
        const int aj1Day =
            intOf(store, QStringLiteral("SELECT min(r.den) FROM rozvrh r JOIN klas_skupina k "
                                        "ON k.pk_skupina = r.pk_skupina WHERE k.zkratka = 'AJ1'"));
        const MethodCall call =
            m_demo->call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
                         Params{{"PK_TRIDA", m_class}, {"DATUM", pastWeekday(aj1Day)}});
        QCOMPARE(call.code(), 100);
        const QStringList groups = textColumn(*call.response, "ZAZNAMY", "KLAS_SKUPINA_ZKRATKA");
        QVERIFY(groups.contains(QStringLiteral("AJ1")));
        QVERIFY(groups.contains(QString()));
        for (const auto &row : rows(*call.response, "ZAZNAMY")) {
            // A row has a classification group key exactly when it has an abbreviation, and every
            // row names a subject and a teacher.
            QCOMPARE(isNull(*row, "PK_KLAS_SKUPINA"), str(*row, "KLAS_SKUPINA_ZKRATKA").isEmpty());
            QVERIFY(toInt(*row, "PK_PREDMET") > 0 && toInt(*row, "PK_UCITEL") > 0);
        }
    }

    void oneEntryByKey() {
        SchoolStore store(m_server.databasePath());
        // The lowest-keyed entry with a topic that belongs to a classification group, so the
        // answer can be checked for its abbreviation too.
        StoreQuery entry = store.exec(QStringLiteral(
            "SELECT t.pk, t.tema, t.poradi, k.zkratka FROM tridni_kniha t JOIN klas_skupina k "
            "ON k.pk_skupina = t.pk_skupina WHERE t.tema IS NOT NULL ORDER BY t.pk LIMIT 1"));
        QVERIFY(entry.next());
        // The lesson view asks with the keys of its context beside the entry's key.
        const MethodCall call = m_demo->call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
                                             Params{{"PK_ZAZNAM", entry.value(0)},
                                                    {"PK_SKUPINA", m_wholeGroup},
                                                    {"DATUM", demoNow().date()}});
        // The date and group given point elsewhere, yet the answer must be that single entry, so
        // the entry key decides the answer.
        QCOMPARE(call.code(), 100);
        QCOMPARE(rows(*call.response, "ZAZNAMY").count(), 1);
        const DataHolder &row = *rows(*call.response, "ZAZNAMY")[0];
        QCOMPARE(toInt(row, "PK_ZAZNAM"), entry.value(0).toInt());
        QCOMPARE(str(row, "TEMA"), entry.value(1).toString());
        QCOMPARE(toInt(row, "PORADI"), entry.value(2).toInt());
        QCOMPARE(str(row, "KLAS_SKUPINA_ZKRATKA"), entry.value(3).toString());
    }

    void teachersDay_data() {
        QTest::addColumn<bool>("own");
        QTest::newRow("the caller's day") << true;
        QTest::newRow("another teacher's day") << false;
    }
    void teachersDay() {
        QFETCH(bool, own);
        const QDate today = demoNow().date();
        // Asking for one's own day sends only the date; asking for another teacher sends only the
        // teacher, so today must be the default date there.
        const int teacher = own ? m_demo->caller.staffMember() : m_second->caller.staffMember();
        const MethodCall call =
            m_demo->call(QStringLiteral("DNES_VYUCUJI"),
                         own ? Params{{"DATUM", today}} : Params{{"PK_UCITEL", teacher}});
        QCOMPARE(call.code(), 100);
        SchoolStore store(m_server.databasePath());
        // The number of lessons must match the timetable rows of today's weekday for that teacher.
        QCOMPARE(rows(*call.response, "ZAZNAMY").count(),
                 intOf(store,
                       QStringLiteral("SELECT count(*) FROM rozvrh WHERE den = ? AND "
                                      "pk_ucitel = ?"),
                       {today.dayOfWeek(), teacher}));
        for (const auto &row : rows(*call.response, "ZAZNAMY")) {
            QCOMPARE(toInt(*row, "PK_UCITEL"), teacher);
            QCOMPARE(row->param(QStringLiteral("DATUM")).asDate(), today);
            QVERIFY(toInt(*row, "PK_SKUPINA") > 0);
            // Every lesson belongs either to a class or to a classification group.
            QVERIFY(toInt(*row, "PK_TRIDA") > 0 || toInt(*row, "PK_KLAS_SKUPINA") > 0);
        }
    }

    void entrySavedThenLoaded() {
        // The first lesson of today must not have an order number yet, which the check below
        // needs; later steps in this test write to this same entry.
        const Lesson lesson = ownLessonToday();
        QVERIFY(lesson.entry != 0);
        SchoolStore store(m_server.databasePath());
        const MethodCall loaded = load(lesson.entry);
        QCOMPARE(loaded.code(), 100);
        const Response &before = *loaded.response;
        QVERIFY(isNull(before, "PORADI"));
        // The suggestion follows the highest order number before this lesson.
        const int highest =
            intOf(store,
                  QStringLiteral("SELECT coalesce(max(poradi), 0) FROM tridni_kniha WHERE "
                                 "pk_skupina = ? AND pk_predmet = ? AND datum < ?"),
                  {lesson.group, lesson.subject, storeDate(demoNow().date())});
        // For example with 12 as the highest earlier number the suggestion is 13; with no earlier
        // numbers coalesce gives 0 and the suggestion is 1.
        QCOMPARE(toInt(before, "PORADI_NAVRH"), highest + 1);
        const int taught = intOf(store,
                                 QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE "
                                                "pk_skupina = ? AND pk_predmet = ? AND datum < ? "
                                                "AND tema IS NOT NULL"),
                                 {lesson.group, lesson.subject, storeDate(demoNow().date())});
        // Taught topics are the earlier entries of the same group and subject that have a topic,
        // each dated before today.
        QCOMPARE(rows(before, "TEMATA_ODUCENA").count(), taught);
        for (const auto &row : rows(before, "TEMATA_ODUCENA")) {
            QVERIFY(row->param(QStringLiteral("DATUM")).asDate() < demoNow().date());
            QVERIFY(!str(*row, "TEMA").isEmpty());
        }
        StoreQuery syllabus = store.exec(
            QStringLiteral("SELECT tema FROM osnova WHERE pk_predmet = ? ORDER BY poradi"),
            {lesson.subject});
        QStringList topics;
        while (syllabus.next())
            topics.append(syllabus.value(0).toString());
        QVERIFY(!topics.isEmpty());
        // The read statement is finished before the server is asked to write.
        syllabus.finish();
        QCOMPARE(textColumn(before, "TEMATA_OSNOVA", "TEMA"), topics);

        // Markup characters and a line break must come back exactly as sent, with no escaping
        // added or removed.
        const QString topic = QStringLiteral("Zlomky <sčítání> & \"odčítání\"");
        const QString notebook = QStringLiteral("Řádek 1\nŘádek 2 <b> &amp; konec");
        // A save that changed the row answers ZMENENO 1.
        QCOMPARE(
            save(lesson.entry, highest + 1, topic, QStringLiteral("Přinést kružítko"), notebook),
            1);
        const MethodCall after = load(lesson.entry);
        QCOMPARE(toInt(*after.response, "PORADI"), highest + 1);
        QCOMPARE(str(*after.response, "TEMA"), topic);
        QCOMPARE(str(*after.response, "POZNAMKA"), QStringLiteral("Přinést kružítko"));
        QCOMPARE(str(*after.response, "ZAPISNIK"), notebook);
        // Who saved and when.
        StoreQuery saved = store.exec(
            QStringLiteral("SELECT pk_uziv_inet, ulozeno FROM tridni_kniha WHERE pk = ?"),
            {lesson.entry});
        QVERIFY(saved.next());
        QCOMPARE(saved.value(0).toInt(), m_demo->caller.user());
        // ulozeno is read as ISO date and time and only its date is compared with today.
        QCOMPARE(QDateTime::fromString(saved.value(1).toString(), Qt::ISODate).date(),
                 demoNow().date());
        saved.finish();

        // The same lesson next week suggests the number after the one just saved.
        const MethodCall nextWeek = m_demo->call(QStringLiteral("DNES_VYUCUJI"),
                                                 Params{{"DATUM", demoNow().date().addDays(7)}});
        // The lesson of next week is found by the same period and group, since its entry key
        // differs from today's.
        int next = 0;
        for (const auto &row : rows(*nextWeek.response, "ZAZNAMY"))
            if (toInt(*row, "PK_HODINA") == lesson.period &&
                toInt(*row, "PK_SKUPINA") == lesson.group)
                next = toInt(*row, "PK_ZAZNAM");
        QVERIFY(next != 0);
        // Today's saved number now counts as an earlier one, so next week suggests highest + 2,
        // and today's topic is among its taught topics.
        QCOMPARE(toInt(*load(next).response, "PORADI_NAVRH"), highest + 2);
        QVERIFY(textColumn(*load(next).response, "TEMATA_ODUCENA", "TEMA").contains(topic));

        // Null clears: the note and the additional information go, the rest stays.
        QCOMPARE(save(lesson.entry, highest + 1, topic, QVariant(), QVariant()), 1);
        const MethodCall cleared = load(lesson.entry);
        QVERIFY(isNull(*cleared.response, "POZNAMKA"));
        QVERIFY(isNull(*cleared.response, "ZAPISNIK"));
        QCOMPARE(str(*cleared.response, "TEMA"), topic);
        QCOMPARE(intOf(store,
                       QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE pk = ? AND "
                                      "poznamka IS NULL AND zapisnik IS NULL"),
                       {lesson.entry}),
                 1);
        // So does an empty topic with no order number.
        QCOMPARE(save(lesson.entry, QVariant(), QString(), QVariant(), QVariant()), 1);
        const MethodCall empty = load(lesson.entry);
        QVERIFY(isNull(*empty.response, "TEMA"));
        QVERIFY(isNull(*empty.response, "PORADI"));
    }

    // A lesson that did not take place gets no order number suggested.
    void cancelledLessonHasNoSuggestedOrder() {
        SchoolStore store(m_server.databasePath());
        // The caller's latest entry with vyuka = 0, which must get a suggestion before the change.
        const int entry = intOf(store,
                                QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_ucitel = ? "
                                               "AND vyuka = 0 ORDER BY pk DESC LIMIT 1"),
                                {m_demo->caller.staffMember()});
        QVERIFY(toInt(*load(entry).response, "PORADI_NAVRH") > 0);
        store.exec(QStringLiteral("UPDATE tridni_kniha SET vyuka = 3 WHERE pk = ?"), {entry});
        QVERIFY(isNull(*load(entry).response, "PORADI_NAVRH"));
        // vyuka is put back so later tests see the entry as before.
        store.exec(QStringLiteral("UPDATE tridni_kniha SET vyuka = 0 WHERE pk = ?"), {entry});
    }

    // An entry that a rule of the store keeps as it is (the school locked it) is answered with
    // ZMENENO 0 and stays unchanged.
    void saveThatChangesNothingAnswersZero() {
        SchoolStore store(m_server.databasePath());
        // OFFSET 1 picks the caller's second entry with a topic, so it is not the first one that
        // writesThatAreRefusedChangeNothing reads.
        const int entry = intOf(store,
                                QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_ucitel = ? "
                                               "AND tema IS NOT NULL ORDER BY pk LIMIT 1 OFFSET 1"),
                                {m_demo->caller.staffMember()});
        // quote() keeps NULL apart from an empty string, so any change to any of these columns
        // changes the joined text.
        const QString row = QStringLiteral(
            "SELECT quote(poradi) || quote(tema) || quote(poznamka) || quote(zapisnik) || "
            "quote(pk_uziv_inet) || quote(ulozeno) FROM tridni_kniha WHERE pk = ?");
        const QString before = store.value(row, {entry}).toString();
        // RAISE(IGNORE) skips the update of that one row without an error, so the server can only
        // notice that no row changed.
        store.exec(QStringLiteral("CREATE TRIGGER zamceno BEFORE UPDATE ON tridni_kniha "
                                  "WHEN old.pk = %1 BEGIN SELECT RAISE(IGNORE); END")
                       .arg(entry));
        const QString topic = QStringLiteral("Zamčený zápis");
        QCOMPARE(save(entry, 5, topic, QVariant(), QVariant()), 0);
        QCOMPARE(store.value(row, {entry}).toString(), before);
        store.exec(QStringLiteral("DROP TRIGGER zamceno"));
        // With the trigger dropped the same save changes the row and answers 1.
        QCOMPARE(save(entry, 5, topic, QVariant(), QVariant()), 1);
        QCOMPARE(str(*load(entry).response, "TEMA"), topic);
    }

    void writesThatAreRefusedChangeNothing_data() {
        QTest::addColumn<bool>("ownLesson");
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("code");
        // Writing another teacher's entry, or in another user's name, is answered 402; the rows
        // below with bad values are answered 403.
        QTest::newRow("another teacher's lesson") << false << Params{} << 402;
        QTest::newRow("saved in the name of another user")
            << true << Params{{"PK_UZIV_INET", m_second->caller.user()}} << 402;
        QTest::newRow("order number below one") << true << Params{{"PORADI", -3}} << 403;
        // The key is assumed to exist nowhere in the demo store; the row that is compared
        // afterwards is still the chosen entry.
        QTest::newRow("entry that does not exist")
            << true << Params{{"PK_ZAZNAM", 99999999}} << 403;
        // One character over the 4000 that longestTextsAreKept saves successfully.
        QTest::newRow("topic longer than the limit")
            << true << Params{{"TEMA", QString(4001, QLatin1Char('t'))}} << 403;
        // 64 * 1024 + 1 = 65537 characters, one over the 65536 saved in longestTextsAreKept.
        QTest::newRow("additional information longer than the limit")
            << true << Params{{"ZAPISNIK", QString(64 * 1024 + 1, QLatin1Char('z'))}} << 403;
    }
    void writesThatAreRefusedChangeNothing() {
        QFETCH(bool, ownLesson);
        QFETCH(Params, params);
        QFETCH(int, code);
        SchoolStore store(m_server.databasePath());
        const int teacher =
            ownLesson ? m_demo->caller.staffMember() : m_second->caller.staffMember();
        // The teacher's lowest-keyed entry with a topic is the one whose row must stay unchanged.
        const int entry = intOf(store,
                                QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_ucitel = ? "
                                               "AND tema IS NOT NULL ORDER BY pk LIMIT 1"),
                                {teacher});
        const QString row = QStringLiteral(
            "SELECT quote(poradi) || quote(tema) || quote(poznamka) || quote(zapisnik) || "
            "quote(pk_uziv_inet) || quote(ulozeno) FROM tridni_kniha WHERE pk = ?");
        const QString before = store.value(row, {entry}).toString();
        Params request{{"PK_ZAZNAM", entry},
                       {"PORADI", 7},
                       {"TEMA", QStringLiteral("Cizí zápis")},
                       {"POZNAMKA", QStringLiteral("x")},
                       {"PK_UZIV_INET", m_demo->caller.user()},
                       {"CLIENT", 2}};
        // The row's values replace the matching keys of this otherwise valid request, so each row
        // breaks exactly one thing.
        request.insert(params);
        const MethodCall call = m_demo->call(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"), request);
        QCOMPARE(call.code(), code);
        // The whole row, including who saved it and when, must be exactly as before the refused
        // call.
        QCOMPARE(store.value(row, {entry}).toString(), before);
    }

    void longestTextsAreKept() {
        const Lesson lesson = ownLessonToday();
        QVERIFY(lesson.entry != 0);
        // 4000 characters of U+010D take 8000 bytes in UTF-8, yet they must be accepted and kept
        // whole.
        const QString topic(4000, QChar(0x10D));
        const QString more(64 * 1024, QLatin1Char('z'));
        const MethodCall call = m_demo->call(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"),
                                             Params{{"PK_ZAZNAM", lesson.entry},
                                                    {"TEMA", topic},
                                                    {"ZAPISNIK", more},
                                                    {"PK_UZIV_INET", m_demo->caller.user()},
                                                    {"CLIENT", 2}});
        QCOMPARE(call.code(), 100);
        SchoolStore store(m_server.databasePath());
        QCOMPARE(
            store
                .value(QStringLiteral("SELECT tema FROM tridni_kniha WHERE pk = ?"), {lesson.entry})
                .toString(),
            topic);
        QCOMPARE(store
                     .value(QStringLiteral("SELECT zapisnik FROM tridni_kniha WHERE pk = ?"),
                            {lesson.entry})
                     .toString(),
                 more);
    }

    // Reading any day, of the school year or far outside it, adds nothing to the store.
    void readsLeaveTheStoreUnchanged() {
        // The four counts are joined into one text, for example 120/40/300/12, so a single
        // comparison covers all four tables.
        const QString counts = QStringLiteral(
            "SELECT (SELECT count(*) FROM tridni_kniha) || '/' || (SELECT count(*) FROM absence) "
            "|| '/' || (SELECT count(*) FROM klasifikace) || '/' || (SELECT count(*) FROM "
            "sloupec)");
        SchoolStore store(m_server.databasePath());
        const QString before = store.value(counts).toString();
        const QDate today = demoNow().date();
        // Dates span today, tomorrow, three years ahead and the two extremes 1900-01-01 and
        // 9999-12-31; each of the three methods must answer 100 for every one.
        for (const QDate &day :
             {today, today.addDays(1), today.addYears(3), QDate(1900, 1, 1), QDate(9999, 12, 31)}) {
            QCOMPARE(m_demo->call(QStringLiteral("DNES_VYUCUJI"), Params{{"DATUM", day}}).code(),
                     100);
            QCOMPARE(m_demo
                         ->call(QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
                                Params{{"DATUM", day}, {"PK_TRIDA", m_class}})
                         .code(),
                     100);
            QCOMPARE(m_demo->call(QStringLiteral("PRAVE_VYUCUJI"), Params{{"DATUM", day}}).code(),
                     100);
        }
        // Reading any of these days must not add or remove rows in the four tables.
        QCOMPARE(store.value(counts).toString(), before);
    }

    void unknownKeysAre403_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Params>("params");
        const QDate today = demoNow().date();
        // The keys 9999 and 99999999 are assumed to exist nowhere in the demo store.
        QTest::newRow("day of an unknown class")
            << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"PK_TRIDA", 9999}, {"DATUM", today}};
        QTest::newRow("day of an unknown group")
            << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"PK_KLAS_SKUPINA", 9999}, {"DATUM", today}};
        // A date alone names neither a class nor a group, and is refused like an unknown key.
        QTest::newRow("day of nobody") << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"DATUM", today}};
        QTest::newRow("unknown entry")
            << "TRIDNI_KNIHA_PREHLED_DEN" << Params{{"PK_ZAZNAM", 99999999}};
        QTest::newRow("unknown teacher") << "DNES_VYUCUJI" << Params{{"PK_UCITEL", 9999}};
        QTest::newRow("entry to edit unknown")
            << "TK_ZAZNAM_UPRAVIT_LOAD" << Params{{"PK_ZAZNAM", 99999999}};
        QTest::newRow("entry to edit not named") << "TK_ZAZNAM_UPRAVIT_LOAD" << Params{};
        QTest::newRow("history of an unknown subject")
            << "TK_HISTORIE_PREDMET" << Params{{"PK_PREDMET", 9999}, {"PK_TRIDA", m_class}};
        QTest::newRow("history of an unknown class")
            << "TK_HISTORIE_PREDMET" << Params{{"PK_PREDMET", m_czech}, {"PK_TRIDA", 9999}};
    }
    void unknownKeysAre403() {
        QFETCH(QString, method);
        QFETCH(Params, params);
        const MethodCall call = m_demo->call(method, params);
        QCOMPARE(call.code(), 403);
        // A refusal must always carry a message.
        QVERIFY(!call.answer->message().isEmpty());
    }

    void subjectHistory_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("groups");
        SchoolStore store(m_server.databasePath());
        // The subject of the history is taken from an AJ1 timetable row, so that group has lessons
        // in it.
        StoreQuery aj1 = store.exec(QStringLiteral(
            "SELECT k.pk, k.pk_skupina, r.pk_predmet FROM klas_skupina k JOIN rozvrh r ON "
            "r.pk_skupina = k.pk_skupina WHERE k.zkratka = 'AJ1' LIMIT 1"));
        QVERIFY(aj1.next());
        // The groups column is an SQL query placed inside IN (...) below: for the class every
        // group holding one of its pupils, for the classification group a bare SELECT of its one
        // skupina key.
        QTest::newRow("class")
            << Params{{"PK_PREDMET", m_czech}, {"PK_TRIDA", m_class}}
            << QStringLiteral("SELECT sz.pk_skupina FROM skupina_zak sz JOIN zak z ON z.pk = "
                              "sz.pk_zak WHERE z.pk_trida = %1")
                   .arg(m_class);
        QTest::newRow("classification group")
            << Params{{"PK_PREDMET", aj1.value(2)}, {"PK_KLAS_SKUPINA", aj1.value(0)}}
            << QStringLiteral("SELECT %1").arg(aj1.value(1).toInt());
    }
    void subjectHistory() {
        QFETCH(Params, params);
        QFETCH(QString, groups);
        const MethodCall call = m_demo->call(QStringLiteral("TK_HISTORIE_PREDMET"), params);
        QCOMPARE(call.code(), 100);
        const int subject = params.value(QStringLiteral("PK_PREDMET")).toInt();
        SchoolStore store(m_server.databasePath());
        // Expected entries run up to and including today, from the groups named by the row.
        QList<int> expected = intsOf(
            store,
            QStringLiteral("SELECT pk FROM tridni_kniha WHERE pk_predmet = ? AND datum <= ? AND "
                           "pk_skupina IN (%1)")
                .arg(groups),
            {subject, storeDate(demoNow().date())});
        // An empty history would make the check pointless, so the demo store must hold lessons for
        // each row.
        QVERIFY(!expected.isEmpty());
        QList<int> got = intColumn(*call.response, "ZAZNAMY", "PK");
        QList<QDate> dates;
        for (const auto &row : rows(*call.response, "ZAZNAMY")) {
            QCOMPARE(toInt(*row, "PK_PREDMET"), subject);
            dates.append(row->param(QStringLiteral("DATUM")).asDate());
        }
        // The latest lesson first.
        QVERIFY(std::is_sorted(dates.rbegin(), dates.rend()));
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
    }

private:
    // Keys of one lesson; a zero entry means no lesson was found.
    struct Lesson {
        int entry = 0;
        int group = 0;
        int subject = 0;
        int period = 0;
    };

    // The demo teacher's first lesson of today.
    Lesson ownLessonToday() {
        // Any failure or an empty day gives a Lesson of zeros, which callers catch with their
        // entry check.
        const MethodCall call =
            m_demo->call(QStringLiteral("DNES_VYUCUJI"), Params{{"DATUM", demoNow().date()}});
        if (call.code() != 100 || rows(*call.response, "ZAZNAMY").count() == 0)
            return {};
        const DataHolder &row = *rows(*call.response, "ZAZNAMY")[0];
        return {toInt(row, "PK_ZAZNAM"), toInt(row, "PK_SKUPINA"), toInt(row, "PK_PREDMET"),
                toInt(row, "PK_HODINA")};
    }

    MethodCall load(int entry) {
        return m_demo->call(QStringLiteral("TK_ZAZNAM_UPRAVIT_LOAD"), Params{{"PK_ZAZNAM", entry}});
    }

    // ZMENENO of a save, or -code when the save failed.
    int save(int entry, const QVariant &order, const QString &topic, const QVariant &note,
             const QVariant &notebook) {
        // An empty topic goes as null; the other fields go as given, so a null QVariant asks for
        // the value to be cleared. The user is always the caller's own.
        const MethodCall call = m_demo->call(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"),
                                             Params{{"PK_ZAZNAM", entry},
                                                    {"PORADI", order},
                                                    {"TEMA", topic.isEmpty() ? QVariant() : topic},
                                                    {"POZNAMKA", note},
                                                    {"ZAPISNIK", notebook},
                                                    {"PK_UZIV_INET", m_demo->caller.user()},
                                                    {"CLIENT", 2}});
        // A refused save with code 403 gives -403, kept apart from the 0 and 1 that ZMENENO gives
        // here.
        return call.code() == 100 ? toInt(*call.response, "ZMENENO") : -call.code();
    }

    // Filled by initTestCase; zero until then.
    int m_class = 0;
    int m_wholeGroup = 0;
    int m_czech = 0;
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestTarveldClassBook)
#include "TestTarveldClassBook.moc"
