// tarveld's grading methods over real TLS against the demo school: columns of a class and of
// a classification group (a negative class key), pupils and their grades, a grade given,
// changed and cancelled, a column added and listed, and writes that are refused.

#include "MethodTestSupport.h"

#include <QtTest>

#include <algorithm>

namespace {

using Params = QVariantMap;

// A print of every grade column and grade, to tell whether a write changed any.
QString gradingPrint(SchoolStore &store) {
    // Builds one text snapshot of both grading tables. The first part is the sloupec row count, a
    // colon and each row as pk/poradi/pk_zkouseni/datum. After a '|' comes the same for
    // klasifikace, with pupil, mark, date, note and user. quote() keeps NULL distinct from an
    // empty or quoted text. coalesce keeps an empty table as "0:" rather than letting a NULL
    // group_concat null the whole string. Rows are ordered by pk, so equal snapshots mean no such
    // row was added, removed or altered in these fields.
    return store
        .value(QStringLiteral(
            "SELECT (SELECT count(*) || ':' || coalesce(group_concat(r, ','), '') FROM (SELECT "
            "pk || '/' || poradi || '/' || pk_zkouseni || '/' || quote(datum) AS r FROM sloupec "
            "ORDER BY pk)) || '|' || (SELECT count(*) || ':' || coalesce(group_concat(r, ','), "
            "'') FROM (SELECT pk || '/' || pk_zak || '/' || pk_znamka || '/' || quote(datum) || "
            "'/' || quote(poznamka) || '/' || quote(pk_uziv_inet) AS r FROM klasifikace "
            "ORDER BY pk))"))
        .toString();
}

} // namespace

// Each test sends one method call as the demo caller and checks the reply against the demo
// database read directly. QtTest runs initTestCase first, then each slot in declaration order with
// its _data rows built just before it. Tests that write (the grade round trip and the column
// added) leave their effects in the same database for the slots that follow.
class TestTarveldGrading : public QObject, public DemoServerFixture {
    Q_OBJECT

private slots:
    // Looks up every key the later data rows and tests use, by abbreviation, so no test hardcodes
    // a key. If any QVERIFY here fails, QtTest skips all test functions.
    void initTestCase() {
        QString error;
        QVERIFY2(startDemoServer(error), qPrintable(error));
        // Opened on the same database file the server uses, so these reads see the demo data as
        // the server sees it.
        SchoolStore store(m_server.databasePath());
        const auto key = [&](const char *sql) { return intOf(store, QString::fromUtf8(sql)); };
        m_class = key("SELECT pk FROM trida WHERE zkratka = '1.A'");
        m_otherClass = key("SELECT pk FROM trida WHERE zkratka = '1.B'");
        // The class's own group is the skupina row of 1.A marked cela_trida = 1. Class columns and
        // class pupils are looked up through this group key.
        m_classGroup = intOf(store,
                             QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND "
                                            "cela_trida = 1"),
                             {m_class});
        m_czech = key("SELECT pk FROM predmet WHERE zkratka = 'ČJ'");
        m_maths = key("SELECT pk FROM predmet WHERE zkratka = 'M'");
        m_english = key("SELECT pk FROM predmet WHERE zkratka = 'AJ'");
        m_klas = key("SELECT pk FROM klas_skupina WHERE zkratka = 'AJ1'");
        m_klasGroup = key("SELECT pk_skupina FROM klas_skupina WHERE zkratka = 'AJ1'");
        m_mark = key("SELECT pk FROM znamka WHERE zkratka = '2'");
        m_otherMark = key("SELECT pk FROM znamka WHERE zkratka = '1-'");
        // The demo teacher teaches Czech to 1.A and English to AJ1; the second user maths.
        QVERIFY(intOf(store,
                      QStringLiteral("SELECT count(DISTINCT pk_skupina) FROM rozvrh WHERE "
                                     "pk_ucitel = ? AND ((pk_skupina = ? AND pk_predmet = ?) OR "
                                     "(pk_skupina = ? AND pk_predmet = ?))"),
                      {m_demo->caller.staffMember(), m_classGroup, m_czech, m_klasGroup,
                       m_english}) == 2);
        // Lowest-keyed maths column of 1.A's whole-class group, a column the demo teacher does not
        // teach. The refused-write rows and the 403 read rows reuse it.
        m_mathsColumn = intOf(store,
                              QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND "
                                             "pk_predmet = ?"),
                              {m_classGroup, m_maths});
        // Only these keys are checked to be nonzero before any test runs.
        QVERIFY(m_class && m_classGroup && m_czech && m_klas && m_mark && m_mathsColumn);
    }

    // Fails at the end if the server stopped during any test, printing its log so a crash caused
    // by one call is visible.
    void cleanupTestCase() { QVERIFY2(m_server.isRunning(), qPrintable(m_server.log())); }

    // The classification group row sends its klas_skupina key negated as PK_TRIDA, alongside its
    // own skupina key.
    void columnsOfAClassOrAGroup_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subject");
        QTest::newRow("class") << Params{{"PK_SKUPINA", m_classGroup},
                                         {"PK_TRIDA", m_class},
                                         {"PK_PREDMET", m_czech}}
                               << m_classGroup << m_czech;
        QTest::newRow("classification group")
            << Params{{"PK_SKUPINA", m_klasGroup}, {"PK_TRIDA", -m_klas}, {"PK_PREDMET", m_english}}
            << m_klasGroup << m_english;
        // Sends no PK_SKUPINA and still expects the whole-class group's columns, so the server
        // must find the group from the class key.
        QTest::newRow("class without its group")
            << Params{{"PK_TRIDA", m_class}, {"PK_PREDMET", m_czech}} << m_classGroup << m_czech;
    }
    // The reply's column keys must match the store's in order, sorted by poradi and then pk. A
    // column set to individual grading (ZNAMKA_ZMENA true) must have neither date nor teacher, and
    // an ordinary one must have both. Every column needs an examination abbreviation and a
    // positive weight.
    void columnsOfAClassOrAGroup() {
        QFETCH(Params, params);
        QFETCH(int, group);
        QFETCH(int, subject);
        const MethodCall call = m_demo->call(QStringLiteral("SEZNAM_SLOUPCU"), params);
        QCOMPARE(call.code(), 100);
        SchoolStore store(m_server.databasePath());
        QCOMPARE(intColumn(*call.response, "SLOUPCE", "PK_ZAZNAM"),
                 intsOf(store,
                        QStringLiteral("SELECT pk FROM sloupec WHERE pk_skupina = ? AND "
                                       "pk_predmet = ? ORDER BY poradi, pk"),
                        {group, subject}));
        // Collects which kinds appeared, so each data row's group and subject must have at least
        // one column of each kind in the demo data.
        QSet<bool> kinds;
        for (const auto &row : rows(*call.response, "SLOUPCE")) {
            const bool individual = row->param(QStringLiteral("ZNAMKA_ZMENA")).asBool();
            kinds.insert(individual);
            QCOMPARE(isNull(*row, "DATUM"), individual);
            QCOMPARE(isNull(*row, "PK_UCITEL"), individual);
            QVERIFY(!str(*row, "ZKOUSENI").isEmpty());
            QVERIFY(toInt(*row, "VAHA") > 0);
        }
        // Ordinary columns and one whose grades are set individually.
        QCOMPARE(kinds, (QSet<bool>{false, true}));
    }

    void columnInformation_data() {
        QTest::addColumn<bool>("individual");
        QTest::newRow("ordinary") << false;
        QTest::newRow("individually set") << true;
    }
    // Takes the lowest-keyed column of the wanted kind across all groups, joined to its zkouseni
    // row for abbreviation and weight. It then checks that INFORMACE_SLOUPEC returns each of those
    // fields unchanged.
    void columnInformation() {
        QFETCH(bool, individual);
        SchoolStore store(m_server.databasePath());
        StoreQuery column = store.exec(
            QStringLiteral("SELECT c.pk, c.poradi, c.pk_zkouseni, z.zkratka, z.vaha, c.pk_ucitel, "
                           "c.popis, c.datum FROM sloupec c JOIN zkouseni z ON z.pk = "
                           "c.pk_zkouseni WHERE c.znamka_zmena = ? ORDER BY c.pk LIMIT 1"),
            {individual ? 1 : 0});
        // Fails here if the demo data has no column of this kind.
        QVERIFY(column.next());
        const MethodCall call = m_demo->call(QStringLiteral("INFORMACE_SLOUPEC"),
                                             Params{{"PK_ZAZNAM", column.value(0)}});
        QCOMPARE(call.code(), 100);
        const Response &info = *call.response;
        QCOMPARE(info.param(QStringLiteral("ZNAMKA_ZMENA")).asBool(), individual);
        QCOMPARE(toInt(info, "PORADI"), column.value(1).toInt());
        QCOMPARE(toInt(info, "PK_ZKOUSENI"), column.value(2).toInt());
        QCOMPARE(str(info, "ZKOUSENI"), column.value(3).toString());
        QCOMPARE(toInt(info, "VAHA"), column.value(4).toInt());
        QCOMPARE(toInt(info, "PK_UCITEL"), column.value(5).toInt());
        QCOMPARE(str(info, "POPIS"), column.value(6).toString());
        // An individually set column has a null date, so the date itself is only compared for
        // ordinary columns.
        QCOMPARE(isNull(info, "DATUM"), individual);
        if (!individual)
            QCOMPARE(info.param(QStringLiteral("DATUM")).asDate(), dateFromStore(column.value(7)));
    }

    // The expected pupils are given as a query. A class takes pupils by zak.pk_trida, while a
    // classification group takes them through its skupina_zak membership. Both are sorted by
    // katalogove_cislo, which the reply must follow.
    void pupilsOfAClassOrAGroup_data() {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("pupils");
        QTest::newRow("class") << Params{{"PK_SKUPINA", m_classGroup},
                                         {"PK_TRIDA", m_class},
                                         {"PK_PREDMET", m_czech}}
                               << QStringLiteral("SELECT pk FROM zak WHERE pk_trida = %1 ORDER BY "
                                                 "katalogove_cislo")
                                      .arg(m_class);
        QTest::newRow("classification group")
            << Params{{"PK_SKUPINA", m_klasGroup}, {"PK_TRIDA", -m_klas}, {"PK_PREDMET", m_english}}
            << QStringLiteral("SELECT z.pk FROM skupina_zak sz JOIN zak z ON z.pk = sz.pk_zak "
                              "WHERE sz.pk_skupina = %1 ORDER BY z.katalogove_cislo")
                   .arg(m_klasGroup);
    }
    // Besides the keys and their order, each pupil's full name must hold a space and their
    // catalogue number must be positive.
    void pupilsOfAClassOrAGroup() {
        QFETCH(Params, params);
        QFETCH(QString, pupils);
        const MethodCall call = m_demo->call(QStringLiteral("SEZNAM_ZAKU"), params);
        QCOMPARE(call.code(), 100);
        SchoolStore store(m_server.databasePath());
        QCOMPARE(intColumn(*call.response, "ZACI", "PK_ZAZNAM"), intsOf(store, pupils));
        for (const auto &row : rows(*call.response, "ZACI")) {
            QVERIFY(str(*row, "CELE_JMENO").contains(QLatin1Char(' ')));
            QVERIFY(toInt(*row, "KATALOGOVE_CISLO") > 0);
        }
    }

    // Uses the first individually set Czech column of 1.A. The demo data must have grades there
    // for at least three pupils, sorted by pupil key.
    void marksOfThePupilsSent() {
        SchoolStore store(m_server.databasePath());
        const int column = intOf(
            store,
            QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND pk_predmet = ? "
                           "AND znamka_zmena = 1"),
            {m_classGroup, m_czech});
        const QList<int> graded =
            intsOf(store,
                   QStringLiteral("SELECT pk_zak FROM klasifikace WHERE pk_sloupec = ? ORDER BY "
                                  "pk_zak"),
                   {column});
        // Three graded pupils are needed because the request uses the second and third and leaves
        // out the first.
        QVERIFY(graded.size() >= 3);
        // The first graded pupil is left out; an unknown pupil has no grade.
        const QList<int> sent{graded[2], 99999999, graded[1]};
        // The pupils go in the ZACI request table, one row each, added by the callback before the
        // call is sent.
        const MethodCall call =
            m_demo->call(QStringLiteral("SEZNAM_ZNAMEK"),
                         Params{{"PK_SKUPINA", m_classGroup},
                                {"PK_TRIDA", m_class},
                                {"PK_PREDMET", m_czech},
                                {"PK_SLOUPEC", column}},
                         [&](Request &request) {
                             for (int pupil : sent)
                                 addRequestRow(request, "ZACI", Params{{"PK_ZAK", pupil}});
                         });
        QCOMPARE(call.code(), 100);
        // The reply keeps the request's order (third before second) and drops the unknown pupil,
        // who has no grade. The first graded pupil is absent because it was never sent.
        QCOMPARE(intColumn(*call.response, "ZACI", "PK_ZAK"), (QList<int>{graded[2], graded[1]}));
        for (const auto &row : rows(*call.response, "ZACI")) {
            // Each returned row must match that pupil's klasifikace row in this column: its key,
            // mark, date and note. A null stored note is coalesced to '' to compare with the text
            // the reply gives.
            StoreQuery stored = store.exec(
                QStringLiteral("SELECT pk, pk_znamka, datum, coalesce(poznamka, '') FROM "
                               "klasifikace WHERE pk_sloupec = ? AND pk_zak = ?"),
                {column, toInt(*row, "PK_ZAK")});
            QVERIFY(stored.next());
            QCOMPARE(toInt(*row, "PK_KLASIFIKACE"), stored.value(0).toInt());
            QCOMPARE(toInt(*row, "PK_ZNAMKA"), stored.value(1).toInt());
            QCOMPARE(row->param(QStringLiteral("DATUM")).asDate(), dateFromStore(stored.value(2)));
            QCOMPARE(str(*row, "POZNAMKA"), stored.value(3).toString());
        }
    }

    void gradeGivenChangedAndCancelled_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("classKey");
        QTest::addColumn<bool>("individual");
        QTest::newRow("ordinary column of a class") << m_classGroup << m_czech << m_class << false;
        QTest::newRow("individually set column of a classification group")
            << m_klasGroup << m_english << -m_klas << true;
    }
    // Runs one grade through its life: cancelled, given, read back, changed, cancelled and
    // cancelled again. It does this on an ordinary class column with a positive class key, and on
    // an individually set classification group column with a negative one.
    void gradeGivenChangedAndCancelled() {
        QFETCH(int, group);
        QFETCH(int, subject);
        QFETCH(int, classKey);
        QFETCH(bool, individual);
        SchoolStore store(m_server.databasePath());
        // Picks the lowest-keyed column of the wanted kind and the lowest-keyed member of its
        // group. The join through skupina_zak means the pupil belongs to the column's group in
        // both cases.
        StoreQuery found = store.exec(
            QStringLiteral(
                "SELECT c.pk, c.pk_zkouseni, sz.pk_zak FROM sloupec c JOIN skupina_zak sz ON "
                "sz.pk_skupina = c.pk_skupina WHERE c.pk_skupina = ? AND c.pk_predmet = ? AND "
                "c.znamka_zmena = ? ORDER BY c.pk, sz.pk_zak LIMIT 1"),
            {group, subject, individual ? 1 : 0});
        QVERIFY(found.next());
        const int column = found.value(0).toInt();
        const int kind = found.value(1).toInt();
        const int pupil = found.value(2).toInt();
        // Ends this read before the server writes to the same database file.
        found.finish();
        // A null mark means a cancel. The teacher and examination kind are then sent as null too,
        // and the caller sets the remaining fields to null.
        const auto save = [&](const QVariant &mark, const QVariant &date, const QVariant &note,
                              const QVariant &classKey) {
            const MethodCall call = m_demo->call(
                QStringLiteral("KLASIFIKACE_UPRAVA"),
                Params{{"PK_ZAK", pupil},
                       {"PK_UCITEL",
                        mark.isNull() ? QVariant() : QVariant(m_demo->caller.staffMember())},
                       {"PK_PREDMET", subject},
                       {"PK_TRIDA", classKey},
                       {"PK_SLOUPEC", column},
                       {"PK_ZNAMKA", mark},
                       {"PK_ZKOUSENI", mark.isNull() ? QVariant() : QVariant(kind)},
                       {"DATUM", date},
                       {"POZNAMKA", note},
                       {"PK_UZIV_INET", m_demo->caller.user()},
                       {"CLIENT", 2}});
            // Returns the ZMENENO count when the code is 100. Otherwise it returns the negated
            // code, so a refusal with 403 shows up as -403 in a failed comparison against 1.
            return call.code() == 100 ? toInt(*call.response, "ZMENENO") : -call.code();
        };
        const auto record = [&] {
            return m_demo->call(QStringLiteral("KLASIFIKACE_ZAZNAM"),
                                Params{{"PK_ZAK", pupil},
                                       {"PK_PREDMET", subject},
                                       {"PK_TRIDA", classKey},
                                       {"PK_SLOUPEC", column}});
        };
        // Every value but pupil, subject, column and the fixed user and client fields is null,
        // including the class key.
        const auto cancel = [&] {
            // The cancel overlay sends the pupil, subject and column only.
            return save(QVariant(), QVariant(), QVariant(), QVariant());
        };
        // Clears any grade the demo data or an earlier row left for this pupil and column. Its
        // result is not checked because it may be 0 or 1.
        cancel();

        // Dated three days before the demo clock, so the later change to today's date is a visible
        // difference.
        const QDate first = demoNow().date().addDays(-3);
        // The note holds angle brackets, double quotes and accented letters, and the record read
        // back must return it exactly.
        QCOMPARE(save(m_mark, first, QStringLiteral("Referát <o> \"zvířatech\""), classKey), 1);
        MethodCall read = record();
        QCOMPARE(read.code(), 100);
        QCOMPARE(toInt(*read.response, "PK_ZNAMKA"), m_mark);
        QCOMPARE(read.response->param(QStringLiteral("DATUM")).asDate(), first);
        QCOMPARE(str(*read.response, "POZNAMKA"), QStringLiteral("Referát <o> \"zvířatech\""));
        QVERIFY(!str(*read.response, "PREDMET_ZKRATKA").isEmpty());
        QVERIFY(!str(*read.response, "PREDMET_NAZEV").isEmpty());
        // The class abbreviation must be the pupil's own class, even when the grade was given
        // through a classification group.
        QCOMPARE(str(*read.response, "TRIDA_ZKRATKA"),
                 store
                     .value(QStringLiteral("SELECT t.zkratka FROM zak z JOIN trida t ON t.pk = "
                                           "z.pk_trida WHERE z.pk = ?"),
                            {pupil})
                     .toString());
        // The stored row must name the calling user and teacher. Its ulozeno time, read as ISO
        // text, must fall on the demo clock's date.
        StoreQuery saved = store.exec(
            QStringLiteral("SELECT pk_uziv_inet, ulozeno, pk_ucitel FROM klasifikace WHERE "
                           "pk_sloupec = ? AND pk_zak = ?"),
            {column, pupil});
        QVERIFY(saved.next());
        QCOMPARE(saved.value(0).toInt(), m_demo->caller.user());
        QCOMPARE(QDateTime::fromString(saved.value(1).toString(), Qt::ISODate).date(),
                 demoNow().date());
        QCOMPARE(saved.value(2).toInt(), m_demo->caller.staffMember());
        // Ends the read before the next write, as with found above.
        saved.finish();

        // Changed: another mark and date, the note cleared by a null.
        QCOMPARE(save(m_otherMark, demoNow().date(), QVariant(), classKey), 1);
        read = record();
        QCOMPARE(toInt(*read.response, "PK_ZNAMKA"), m_otherMark);
        QCOMPARE(read.response->param(QStringLiteral("DATUM")).asDate(), demoNow().date());
        QVERIFY(isNull(*read.response, "POZNAMKA"));

        // Cancelled without a class key; a second cancel finds nothing to change.
        QCOMPARE(cancel(), 1);
        read = record();
        // After a cancel the record still answers, but with a null mark and date. The count below
        // shows the klasifikace row itself was removed.
        QVERIFY(isNull(*read.response, "PK_ZNAMKA"));
        QVERIFY(isNull(*read.response, "DATUM"));
        QCOMPARE(intOf(store,
                       QStringLiteral("SELECT count(*) FROM klasifikace WHERE pk_sloupec = ? AND "
                                      "pk_zak = ?"),
                       {column, pupil}),
                 0);
        // With no row left, a repeated cancel changes nothing and returns 0 rather than a refusal.
        QCOMPARE(cancel(), 0);
    }

    // keys go to the load and save methods, listKeys to the column list, and values are the fields
    // of the new column. The class row grades individually, so it has no date or teacher and an
    // empty note.
    void columnAddedAndListed_data() {
        QTest::addColumn<Params>("keys");
        QTest::addColumn<Params>("listKeys");
        QTest::addColumn<Params>("values");
        QTest::newRow("class, grades set individually")
            << Params{{"PK_SKUPINA", m_classGroup}, {"PK_TRIDA", m_class}, {"PK_PREDMET", m_czech}}
            << Params{{"PK_SKUPINA", m_classGroup}, {"PK_TRIDA", m_class}, {"PK_PREDMET", m_czech}}
            << Params{{"ZNAMKA_ZMENA", 1}, {"POZNAMKA", QStringLiteral("")}};
        // Load and save take the classification group as a positive PK_KLAS_SKUPINA, while the
        // list takes it as the negated PK_TRIDA.
        QTest::newRow("classification group, one date for the column")
            << Params{{"PK_SKUPINA", m_klasGroup},
                      {"PK_KLAS_SKUPINA", m_klas},
                      {"PK_PREDMET", m_english}}
            << Params{{"PK_SKUPINA", m_klasGroup}, {"PK_TRIDA", -m_klas}, {"PK_PREDMET", m_english}}
            << Params{{"ZNAMKA_ZMENA", 0},
                      {"DATUM", demoNow().date()},
                      {"PK_UCITEL", m_demo->caller.staffMember()},
                      {"POZNAMKA", QStringLiteral("Slovíčka 5. lekce")}};
    }
    void columnAddedAndListed() {
        QFETCH(Params, keys);
        QFETCH(Params, listKeys);
        QFETCH(Params, values);
        // The load reply gives the proposed order number and the list of examination kinds.
        const MethodCall load = m_demo->call(QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD"), keys);
        QCOMPARE(load.code(), 100);
        const MethodCall before = m_demo->call(QStringLiteral("SEZNAM_SLOUPCU"), listKeys);
        const QList<int> numbers = intColumn(*before.response, "SLOUPCE", "PORADI");
        QVERIFY(!numbers.isEmpty());
        // The proposed number is one above the highest existing order number. For columns numbered
        // 1, 2 and 4, load must offer 5.
        const int next = *std::max_element(numbers.begin(), numbers.end()) + 1;
        QCOMPARE(toInt(*load.response, "PORADI"), next);
        // The kinds must come in exactly this order. Index 1 below is therefore the "T" kind,
        // which the added column is later expected to show with weight 2.
        QCOMPARE(textColumn(*load.response, "TYPY_ZKOUSENI", "ZKRATKA"),
                 (QStringList{"P", "T", "Ú", "D"}));
        QCOMPARE(textColumn(*load.response, "TYPY_ZKOUSENI", "POPIS").first(),
                 QStringLiteral("Písemná práce"));
        const int kind = intColumn(*load.response, "TYPY_ZKOUSENI", "PK_ZKOUSENI").at(1);

        // Keys first, then the values, order number, kind, user and client merged over them.
        // QVariantMap::insert replaces any key already present.
        Params save = keys;
        save.insert(values);
        save.insert(QStringLiteral("PORADI"), next);
        save.insert(QStringLiteral("PK_ZKOUSENI"), kind);
        save.insert(QStringLiteral("PK_UZIV_INET"), m_demo->caller.user());
        save.insert(QStringLiteral("CLIENT"), 2);
        const MethodCall saved = m_demo->call(QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE"), save);
        QCOMPARE(saved.code(), 100);
        QCOMPARE(toInt(*saved.response, "ZMENENO"), 1);

        const MethodCall after = m_demo->call(QStringLiteral("SEZNAM_SLOUPCU"), listKeys);
        // One more column than before. Because it has the highest order number and the list sorts
        // by poradi, it must be the last row.
        QCOMPARE(rows(*after.response, "SLOUPCE").count(), numbers.size() + 1);
        const DataHolder &added = *rows(*after.response, "SLOUPCE")[numbers.size()];
        QCOMPARE(toInt(added, "PORADI"), next);
        QCOMPARE(str(added, "ZKOUSENI"), QStringLiteral("T"));
        QCOMPARE(toInt(added, "VAHA"), 2);
        QCOMPARE(added.param(QStringLiteral("ZNAMKA_ZMENA")).asBool(),
                 values.value(QStringLiteral("ZNAMKA_ZMENA")).toInt() == 1);
        // A date is expected only where values give one, and then it must be the demo clock's
        // date.
        QCOMPARE(isNull(added, "DATUM"), !values.contains(QStringLiteral("DATUM")));
        if (values.contains(QStringLiteral("DATUM")))
            QCOMPARE(added.param(QStringLiteral("DATUM")).asDate(), demoNow().date());
        // For the individually set row values have no PK_UCITEL, so the expected value is 0 from
        // an invalid QVariant. The added column's teacher must read back through toInt as 0.
        QCOMPARE(toInt(added, "PK_UCITEL"), values.value(QStringLiteral("PK_UCITEL")).toInt());
        QCOMPARE(str(added, "POZNAMKA"), values.value(QStringLiteral("POZNAMKA")).toString());
        // The next column would follow it.
        QCOMPARE(toInt(*m_demo->call(QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD"), keys).response,
                       "PORADI"),
                 next + 1);
        // The new column's row must record the calling user, which the list reply does not show.
        SchoolStore store(m_server.databasePath());
        QCOMPARE(intOf(store, QStringLiteral("SELECT pk_uziv_inet FROM sloupec WHERE pk = ?"),
                       {toInt(added, "PK_ZAZNAM")}),
                 m_demo->caller.user());
    }

    // Each row takes a base grade or column request and changes only the fields named in it. The
    // test then expects the given code and no change to either grading table.
    void refusedWritesChangeNothing_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("code");
        SchoolStore store(m_server.databasePath());
        const int czechColumn =
            intOf(store,
                  QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND "
                                 "pk_predmet = ?"),
                  {m_classGroup, m_czech});
        const int gradedInMaths =
            intOf(store, QStringLiteral("SELECT min(pk_zak) FROM klasifikace WHERE pk_sloupec = ?"),
                  {m_mathsColumn});
        const int ofOtherClass = intOf(
            store, QStringLiteral("SELECT min(pk) FROM zak WHERE pk_trida = ?"), {m_otherClass});
        const int kind = intOf(store, QStringLiteral("SELECT min(pk) FROM zkouseni"));
        // The pupil is one graded in the maths column. The base grade targets the lowest-keyed
        // Czech column of 1.A, with the demo teacher and user and today's date.
        const Params grade{{"PK_ZAK", gradedInMaths},
                           {"PK_UCITEL", m_demo->caller.staffMember()},
                           {"PK_PREDMET", m_czech},
                           {"PK_TRIDA", m_class},
                           {"PK_SLOUPEC", czechColumn},
                           {"PK_ZNAMKA", m_mark},
                           {"DATUM", demoNow().date()},
                           {"PK_UZIV_INET", m_demo->caller.user()},
                           {"CLIENT", 2}};
        // An individually set Czech column of 1.A with order number 50, saved by the demo
        // teacher's user.
        const Params column{{"PK_SKUPINA", m_classGroup},
                            {"PK_TRIDA", m_class},
                            {"PK_PREDMET", m_czech},
                            {"PORADI", 50},
                            {"PK_ZKOUSENI", kind},
                            {"ZNAMKA_ZMENA", 1},
                            {"POZNAMKA", QString()},
                            {"PK_UZIV_INET", m_demo->caller.user()},
                            {"CLIENT", 2}};
        // params is taken by value, so each row gets its own copy and the base maps stay unchanged
        // for later rows.
        const auto with = [](Params params, const Params &changes) {
            params.insert(changes);
            return params;
        };
        // The rows expecting 402 are those that name another teacher's column or subject, or
        // another user or teacher as the author. The rows expecting 403 carry unknown keys,
        // mismatched class or subject keys, or values outside the limits.
        QTest::newRow("grade in another teacher's column")
            << "KLASIFIKACE_UPRAVA"
            << with(grade, {{"PK_SLOUPEC", m_mathsColumn}, {"PK_PREDMET", m_maths}}) << 402;
        QTest::newRow("grade cancelled in another teacher's column")
            << "KLASIFIKACE_UPRAVA"
            << with(grade, {{"PK_SLOUPEC", m_mathsColumn},
                            {"PK_PREDMET", m_maths},
                            {"PK_TRIDA", QVariant()},
                            {"PK_ZNAMKA", QVariant()}})
            << 402;
        QTest::newRow("grade saved in the name of another user")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_UZIV_INET", m_second->caller.user()}})
            << 402;
        QTest::newRow("grade given in another teacher's name")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_UCITEL", m_second->caller.staffMember()}})
            << 402;
        QTest::newRow("column added in another teacher's name")
            << "KLAS_SLOUPEC_PRIDAT_SAVE"
            << with(column, {{"PK_UCITEL", m_second->caller.staffMember()}}) << 402;
        // Year 10000 is one past the four-digit years, and the note below is one character past
        // 4000.
        QTest::newRow("grade dated after the year 9999")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"DATUM", QDate(10000, 1, 1)}}) << 403;
        QTest::newRow("note longer than the limit")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"POZNAMKA", QString(4001, QLatin1Char('x'))}})
            << 403;
        QTest::newRow("column for another teacher's subject")
            << "KLAS_SLOUPEC_PRIDAT_SAVE" << with(column, {{"PK_PREDMET", m_maths}}) << 402;
        QTest::newRow("unknown column")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_SLOUPEC", 99999999}}) << 403;
        QTest::newRow("unknown mark")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_ZNAMKA", 9999}}) << 403;
        QTest::newRow("pupil of another class")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_ZAK", ofOtherClass}}) << 403;
        QTest::newRow("column named with another class")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_TRIDA", m_otherClass}}) << 403;
        QTest::newRow("column named with another subject")
            << "KLASIFIKACE_UPRAVA" << with(grade, {{"PK_PREDMET", m_maths}}) << 403;
        QTest::newRow("unknown kind of examination")
            << "KLAS_SLOUPEC_PRIDAT_SAVE" << with(column, {{"PK_ZKOUSENI", 9999}}) << 403;
        // PK_SKUPINA is nulled too, so the server cannot find the column's group other than
        // through the unknown class.
        QTest::newRow("column of an unknown class")
            << "KLAS_SLOUPEC_PRIDAT_SAVE"
            << with(column, {{"PK_TRIDA", 9999}, {"PK_SKUPINA", QVariant()}}) << 403;
        QTest::newRow("column with a group that is not the class's")
            << "KLAS_SLOUPEC_PRIDAT_SAVE" << with(column, {{"PK_SKUPINA", m_klasGroup}}) << 403;
    }
    // Snapshots both tables before the call and compares after it. A refusal must also carry a
    // non-empty message.
    void refusedWritesChangeNothing() {
        QFETCH(QString, method);
        QFETCH(Params, params);
        QFETCH(int, code);
        SchoolStore store(m_server.databasePath());
        const QString before = gradingPrint(store);
        const MethodCall call = m_demo->call(method, params);
        QCOMPARE(call.code(), code);
        QVERIFY(!call.answer->message().isEmpty());
        QCOMPARE(gradingPrint(store), before);
    }

    // Read methods given a key that matches nothing, or missing a key they need, must answer 403.
    void unknownKeysOnReadsAre403_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Params>("params");
        QTest::newRow("columns of an unknown class")
            << "SEZNAM_SLOUPCU" << Params{{"PK_TRIDA", 9999}, {"PK_PREDMET", m_czech}};
        QTest::newRow("columns of an unknown classification group")
            << "SEZNAM_SLOUPCU" << Params{{"PK_TRIDA", -9999}, {"PK_PREDMET", m_czech}};
        QTest::newRow("columns of an unknown subject")
            << "SEZNAM_SLOUPCU" << Params{{"PK_TRIDA", m_class}, {"PK_PREDMET", 9999}};
        QTest::newRow("unknown column") << "INFORMACE_SLOUPEC" << Params{{"PK_ZAZNAM", 99999999}};
        // Neither a class nor a group is sent, only the subject.
        QTest::newRow("pupils of nobody") << "SEZNAM_ZAKU" << Params{{"PK_PREDMET", m_czech}};
        QTest::newRow("marks of an unknown column")
            << "SEZNAM_ZNAMEK" << Params{{"PK_TRIDA", m_class}, {"PK_SLOUPEC", 99999999}};
        QTest::newRow("grade of an unknown pupil")
            << "KLASIFIKACE_ZAZNAM" << Params{{"PK_ZAK", 99999999}, {"PK_SLOUPEC", m_mathsColumn}};
        QTest::newRow("new column without a subject")
            << "KLAS_SLOUPEC_PRIDAT_LOAD" << Params{{"PK_TRIDA", m_class}};
    }
    void unknownKeysOnReadsAre403() {
        QFETCH(QString, method);
        QFETCH(Params, params);
        QCOMPARE(m_demo->call(method, params).code(), 403);
    }

private:
    // Database keys found in initTestCase. They stay 0 until it runs, which QtTest does before any
    // _data function builds its rows.
    int m_class = 0;
    int m_otherClass = 0;
    int m_classGroup = 0;
    int m_czech = 0;
    int m_maths = 0;
    int m_english = 0;
    int m_klas = 0;
    int m_klasGroup = 0;
    int m_mark = 0;
    int m_otherMark = 0;
    int m_mathsColumn = 0;
};

// Runs the tests with a console application. The moc file is included because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestTarveldGrading)
#include "TestTarveldGrading.moc"
