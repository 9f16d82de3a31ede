/*
 * Tests the declarative TableRecord mapping. A record lists its method name, scalar parameters,
 * request datasets and answer datasets as member pointers in one static RecordTable. The base
 * class uses that table to write requests, read responses and reset data. MarksRecord declares
 * such a table. One test writes a request and compares its XML, and the other reads two answer
 * rows back and then resets with initData.
 */
#include "data/RecordTable.h"
#include "support/RecordDocuments.h"

#include <QtTest>

namespace {

// Row type for both datasets: the request's ZACI rows use only m_pupilKey, the answer's rows all
// four fields.
class Mark {
public:
    int m_pupilKey = 0;
    int m_gradeKey = 0;
    QString m_note;
    QDate m_date;
};

// SEZNAM_ZNAMEK declared the table way: one key sent as null when 0, one always sent, the
// pupils as a request dataset and the marks read back from the answer's dataset.
class MarksRecord : public TableRecord<MarksRecord> {
public:
    // Built once as a function-local static and returned by reference; entries without a Null
    // argument send 0 as null, as the request test shows.
    static const RecordTable<MarksRecord> &table() {
        using R = MarksRecord;
        static const RecordTable<R> table{
            .method = QStringLiteral("SEZNAM_ZNAMEK"),
            .params = {{"PK_SKUPINA", &R::m_groupKey},
                       {"PK_TRIDA", &R::m_classKey, Null::Never},
                       {"PK_PREDMET", &R::m_subjectKey},
                       {"PK_SLOUPEC", &R::m_columnKey}},
            .paramSets = {{"ZACI", &R::m_pupils, {{"PK_ZAK", &Mark::m_pupilKey}}}},
            .answerSets = {{"ZACI",
                            &R::m_marks,
                            {{"PK_ZAK", &Mark::m_pupilKey},
                             {"PK_ZNAMKA", &Mark::m_gradeKey},
                             {"POZNAMKA", &Mark::m_note},
                             {"DATUM", &Mark::m_date}}}},
        };
        return table;
    }

    // Request inputs, mapped to the PK_* parameters in table order; only PK_TRIDA always goes out
    // as a value.
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_subjectKey = 0;
    int m_columnKey = 0;
    // Filled by the caller and written out as ZACI request rows.
    OwningList<Mark> m_pupils;
    // Replaced from the answer's ZACI dataset by responseToData and emptied by initData.
    OwningList<Mark> m_marks;
};

// Appends an owned row carrying only the pupil key, the single column ZACI has in the request.
void addPupil(MarksRecord &record, int pupilKey) {
    auto pupil = std::make_unique<Mark>();
    pupil->m_pupilKey = pupilKey;
    record.m_pupils.add(std::move(pupil));
}

} // namespace

class TestRecordTable : public QObject {
    Q_OBJECT
    std::unique_ptr<MethodCatalogue> m_catalogue;

private slots:
    // Loaded once for all tests; requestOf and receivedRows build messages from this catalogue.
    void initTestCase() { m_catalogue = serverCatalogue(); }

    void requestFollowsTheNullRules() {
        MarksRecord record;
        record.m_subjectKey = 9;
        addPupil(record, 41);
        // A 0 key inside a dataset row follows the same null rule as the scalar parameters, giving
        // the second row a null PK_ZAK.
        addPupil(record, 0);
        const auto request = requestOf(*m_catalogue, "SEZNAM_ZNAMEK");
        QVERIFY(record.dataToRequest(request.get()));
        // 0 goes out as null, except where the value is always sent.
        QCOMPARE(request->asXml(true), QString("<param name=\"PK_SKUPINA\" null=\"null\"/>"
                                               "<param name=\"PK_TRIDA\">0</param>"
                                               "<param name=\"PK_PREDMET\">9</param>"
                                               "<param name=\"PK_SLOUPEC\" null=\"null\"/>"
                                               "<dataset name=\"ZACI\">"
                                               "<row><param name=\"PK_ZAK\">41</param></row>"
                                               "<row><param name=\"PK_ZAK\" null=\"null\"/></row>"
                                               "</dataset>"));
    }

    void answerIsReadIntoTheDatasetList() {
        QStringList missing;
        // Two rows: one with values plus PK_KLASIFIKACE, which the table does not map and which
        // must not break the read, and one left empty.
        const auto response = receivedRows(*m_catalogue, "SEZNAM_ZNAMEK", {},
                                           {{{"PK_ZAK", "41"},
                                             {"PK_ZNAMKA", "3"},
                                             {"PK_KLASIFIKACE", "7"},
                                             {"POZNAMKA", "opraveno"},
                                             {"DATUM", "2026-03-02"}},
                                            {}},
                                           missing);
        QVERIFY(missing.isEmpty());
        MarksRecord record;
        // Each answer row becomes one Mark in m_marks, in row order.
        QVERIFY(record.responseToData(response.get()));
        QCOMPARE(record.m_marks.count(), 2);
        const Mark &first = *record.m_marks[0];
        QCOMPARE(first.m_pupilKey, 41);
        QCOMPARE(first.m_gradeKey, 3);
        QCOMPARE(first.m_note, QString("opraveno"));
        QCOMPARE(first.m_date, QDate(2026, 3, 2));
        // A row of nulls reads as the empty values.
        const Mark &second = *record.m_marks[1];
        QCOMPARE(second.m_pupilKey, 0);
        QVERIFY(second.m_note.isEmpty());
        QVERIFY(!second.m_date.isValid());

        // initData empties the answer and keeps the request's inputs.
        record.m_classKey = 5;
        QVERIFY(record.initData());
        QVERIFY(record.m_marks.isEmpty());
        QCOMPARE(record.m_classKey, 5);
        // The method name comes straight from the table's method entry.
        QCOMPARE(record.methodName(), QString("SEZNAM_ZNAMEK"));
    }
};

QTEST_GUILESS_MAIN(TestRecordTable)
#include "TestRecordTable.moc"
