/*
 * Checks CodeLists and the queries it holds for the general code lists, the grading code lists and
 * the teachers. The add helpers write rows into named datasets of a Response, which is sent
 * through receivedResponse as XML and read with responseToData. The tests then check the lists and
 * the CodeLists lookups by key. loadedCodeLists supplies a shared CISELNIKY fixture with key 0, a
 * repeated key, padded texts, a null mark value and a lesson without times. LessonSlot formatting
 * is checked directly.
 */
#include "data/CodeLists.h"
#include "support/Catalogue.h"

#include <QtTest>

#include <array>
#include <optional>

namespace {

// One PREDMETY row, in plain C strings so cases can be written as brace lists.
struct SubjectEntry {
    int key;
    const char *abbrev;
    const char *name;
};

void addSubject(Response &response, const SubjectEntry &subject) {
    DataHolder &row = response.dataSet("PREDMETY").addRow();
    row.param("PK_ZAZNAM").setInt(subject.key);
    row.param("ZKRATKA").setString(subject.abbrev);
    row.param("NAZEV").setString(subject.name);
}

void addClass(Response &response, int key, const QString &abbrev) {
    DataHolder &row = response.dataSet("TRIDY").addRow();
    row.param("PK_ZAZNAM").setInt(key);
    row.param("ZKRATKA").setString(abbrev);
}

// keyName is needed because PRUBEZNE_ZNAMKY uses PK_ZAZNAM under CISELNIKY and PK_ZNAMKA under
// CISELNIKY_PRUBEZNE. No value writes a null HODNOTA, which reads back as 0.0.
void addGrade(Response &response, const QString &keyName, int key, const QString &abbrev,
              std::optional<double> value) {
    DataHolder &row = response.dataSet("PRUBEZNE_ZNAMKY").addRow();
    row.param(keyName).setInt(key);
    row.param("ZKRATKA").setString(abbrev);
    if (value)
        row.param("HODNOTA").setFloat(*value);
    else
        row.param("HODNOTA").setNull();
}

void addLesson(Response &response, int key, std::optional<std::array<int, 4>> times) {
    DataHolder &row = response.dataSet("VYUCOVACI_HODINY").addRow();
    row.param("PK_HODINA").setInt(key);
    // The abbreviation is derived from the key, 3 giving '3.'.
    row.param("ZKRATKA").setString(QString("%1.").arg(key));
    const char *names[] = {"ZACATEK_HOD", "ZACATEK_MIN", "KONEC_HOD", "KONEC_MIN"};
    // Without times all four columns are null, and the slot later shows 0:00 - 0:00.
    for (int i = 0; i < 4; ++i)
        if (times)
            row.param(names[i]).setInt((*times)[i]);
        else
            row.param(names[i]).setNull();
}

void addGradingGroup(Response &response, int key, const QString &abbrev,
                     const QString &description) {
    DataHolder &row = response.dataSet("KLAS_SKUPINY").addRow();
    row.param("PK_KLAS_SKUPINA").setInt(key);
    // Derived columns that the test checks later: key 4 gives PK_SKUPINA 40, and 'Aj2' gives
    // OZNACENI_TK 'Aj2-TK'.
    row.param("PK_SKUPINA").setInt(key * 10);
    row.param("ZKRATKA").setString(abbrev);
    row.param("POPIS").setString(description);
    row.param("OZNACENI_TK").setString(abbrev + "-TK");
}

void addTeacher(Response &response, int key, const QString &abbrev, const QString &firstName) {
    DataHolder &row = response.dataSet("UCITELE").addRow();
    row.param("PK_ZAZNAM").setInt(key);
    row.param("ZKRATKA").setString(abbrev);
    row.param("CELE_JMENO").setString(firstName);
}

} // namespace

class TestCodeLists : public QObject {
    Q_OBJECT
    std::unique_ptr<MethodCatalogue> m_catalogue;

    // Returns null when the reading fails, so callers QVERIFY the result first. The first subject
    // uses key 0 and the fourth repeats key 1, both for the lookup checks.
    std::unique_ptr<CodeLists> loadedCodeLists() {
        const auto response = receivedResponse(*m_catalogue, "CISELNIKY", [](Response &r) {
            addSubject(r, {0, "NUL", "Klíč nula"});
            addSubject(r, {1, " M ", " Matematika "});
            addSubject(r, {2, "Čj", ""});
            addSubject(r, {1, "DUP", "Druhý se stejným klíčem"});
            addClass(r, 7, " 1.A ");
            addGrade(r, "PK_ZAZNAM", 11, "1", 1.0);
            addGrade(r, "PK_ZAZNAM", 12, "1-", 1.5);
            addGrade(r, "PK_ZAZNAM", 13, "N", std::nullopt);
            addLesson(r, 1, std::array<int, 4>{8, 5, 8, 50});
            addLesson(r, 2, std::array<int, 4>{8, 0, 8, 45});
            addLesson(r, 3, std::nullopt);
        });
        auto lists = std::make_unique<CodeLists>();
        if (!lists->codeListsQuery().responseToData(response.get()))
            return nullptr;
        return lists;
    }

private slots:
    // Set once before the other slots and used by all of them.
    void initTestCase() { m_catalogue = serverCatalogue(); }

    void lessonPeriodTexts_data() {
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("startMin");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<int>("endMin");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("time");
        // Minutes are padded to two digits and hours are not, as the cases 8:05 and 13:10 show.
        QTest::newRow("minutes padded") << 8 << 5 << 8 << 50 << "8:05"
                                        << "8:50"
                                        << "8:05 - 8:50";
        QTest::newRow("full hour") << 8 << 0 << 8 << 45 << "8:00"
                                   << "8:45"
                                   << "8:00 - 8:45";
        QTest::newRow("all zero") << 0 << 0 << 0 << 0 << "0:00"
                                  << "0:00"
                                  << "0:00 - 0:00";
        QTest::newRow("two-digit hours") << 13 << 10 << 14 << 9 << "13:10"
                                         << "14:09"
                                         << "13:10 - 14:09";
    }
    void lessonPeriodTexts() {
        QFETCH(int, startHour);
        QFETCH(int, startMin);
        QFETCH(int, endHour);
        QFETCH(int, endMin);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, time);
        const LessonSlot lesson(1, "1.", startHour, startMin, endHour, endMin);
        QCOMPARE(lesson.startStr(), start);
        QCOMPARE(lesson.endStr(), end);
        QCOMPARE(lesson.timeStr(), time);
        // The hour and minute parts come already formatted, so joining them with ':' gives the
        // same text as startStr and endStr.
        QCOMPARE(lesson.startHourStr() + ":" + lesson.startMinStr(), start);
        QCOMPARE(lesson.endHourStr() + ":" + lesson.endMinStr(), end);
    }

    void codeListsReadsFourDatasetsInOrder() {
        const auto rec = loadedCodeLists();
        QVERIFY(rec);
        // All four subject rows stay in the list, key 0 and the repeated key included, with
        // abbreviations untrimmed.
        QCOMPARE(rec->schoolSubjectList().count(), 4);
        QCOMPARE(rec->schoolSubjectList()[1]->m_abbrev, QString(" M "));
        QCOMPARE(rec->classesList().count(), 1);
        QCOMPARE(rec->gradesList().count(), 3);
        QCOMPARE(rec->gradesList()[1]->value(), 1.5);
        // The null mark value reads as 0.0, and the lesson without times shows 0:00 - 0:00 but
        // keeps key 3.
        QCOMPARE(rec->gradesList()[2]->value(), 0.0);
        QCOMPARE(rec->lessonSlotsList().count(), 3);
        QCOMPARE(rec->lessonSlotsList()[0]->timeStr(), QString("8:05 - 8:50"));
        QCOMPARE(rec->lessonSlotsList()[1]->startStr(), QString("8:00"));
        QCOMPARE(rec->lessonSlotsList()[2]->timeStr(), QString("0:00 - 0:00"));
        QCOMPARE(rec->lessonSlotsList()[2]->lessonKey(), 3);

        // initData empties the lists; a null response then returns false.
        QVERIFY(rec->codeListsQuery().initData());
        QVERIFY(rec->schoolSubjectList().isEmpty());
        QVERIFY(rec->lessonSlotsList().isEmpty());
        QVERIFY(!rec->codeListsQuery().responseToData(nullptr));
    }

    void codeListsLookups() {
        const auto rec = loadedCodeLists();
        QVERIFY(rec);
        // Key 0 finds nothing, even though an item has it.
        QCOMPARE(rec->schoolSubject(0), nullptr);
        QCOMPARE(rec->schoolSubjectAbbrev(0), QString());
        // The first of two items with the same key.
        QCOMPARE(rec->schoolSubject(1), rec->schoolSubjectList()[1]);
        // The abbreviation and name lookups trim (' M ' to 'M'). The display text keeps the inner
        // spaces, 'M ,  Matematika', so only its outer ends are trimmed, and an empty name leaves
        // 'Čj,'.
        QCOMPARE(rec->schoolSubjectAbbrev(1), QString("M"));
        QCOMPARE(rec->schoolSubjectName(1), QString("Matematika"));
        QCOMPARE(rec->schoolSubjectDisplayText(1), QString("M ,  Matematika"));
        QCOMPARE(rec->schoolSubjectDisplayText(2), QString("Čj,"));
        QCOMPARE(rec->schoolSubjectDisplayText(99), QString());
        // The class abbreviation comes back untrimmed.
        QCOMPARE(rec->classAbbrev(7), QString(" 1.A "));
        QCOMPARE(rec->schoolClass(8), nullptr);
        QCOMPARE(rec->gradeAbbrev(12), QString("1-"));
        QCOMPARE(rec->gradeCode(13)->value(), 0.0);
        QCOMPARE(rec->gradeAbbrev(99), QString());
    }

    void aMissingDatasetStopsTheReading() {
        // Only the first dataset: the reading of the second fails, the first stays read and
        // the later lists stay empty.
        Response response("CISELNIKY");
        auto subjects = DataSet::createDataSet("PREDMETY");
        // The dataset is copied from the catalogue's own response, so its params match the method;
        // TRIDY is never added.
        m_catalogue->findMethod("CISELNIKY")->response().dataSet("PREDMETY").duplicateTo(*subjects);
        response.addDataSet(std::move(subjects));
        addSubject(response, {4, "F", "Fyzika"});
        CodeListsQuery rec;
        try {
            rec.responseToData(&response);
            QFAIL("a missing dataset must fail the reading");
        } catch (const MethodParamError &e) {
            QCOMPARE(e.message(), QString("Dataset 'TRIDY' not found"));
        }
        QCOMPARE(rec.schoolSubjectList().count(), 1);
        QVERIFY(rec.classesList().isEmpty());
        QVERIFY(rec.lessonSlotsList().isEmpty());
    }

    void codeListsGradingSendsFlagsAndReadsGroups() {
        CodeLists lists;
        GradingCodeListsQuery &rec = lists.gradingCodeListsQuery();
        QVERIFY(!rec.loadGradingGroups());
        QVERIFY(!rec.loadGrades());
        rec.setLoadGradingGroups(true);
        const auto request = requestOf(*m_catalogue, "CISELNIKY_PRUBEZNE");
        QVERIFY(rec.dataToRequest(request.get()));
        // The unset flag goes out as false, not null, unlike unset keys and texts in the class
        // book requests.
        QCOMPARE(request->param("LOAD_KLAS_SKUPINY").asBool(), true);
        QCOMPARE(request->param("LOAD_PRUB_ZNAMKY").asBool(), false);
        QVERIFY(!request->param("LOAD_PRUB_ZNAMKY").isNull());

        const auto response = receivedResponse(*m_catalogue, "CISELNIKY_PRUBEZNE", [](Response &r) {
            addGradingGroup(r, 4, "Aj1 ", " skupina 1");
            addGradingGroup(r, 5, "Aj2", "skupina 2");
            addGrade(r, "PK_ZNAMKA", 21, "A", 1.25);
        });
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.gradingGroupsList().count(), 2);
        // The CodeLists lookups read the list this query filled, since rec is the query held by
        // lists.
        const GradingGroup *group = lists.gradingGroup(4);
        QVERIFY(group);
        QCOMPARE(group->groupKey(), 40);
        QCOMPARE(lists.gradingGroupAbbrev(4), QString("Aj1 "));
        QCOMPARE(lists.gradingGroupDescription(5), QString("skupina 2"));
        QCOMPARE(lists.gradingGroupLabelTK(5), QString("Aj2-TK"));
        // Only the outer ends of the joined text are trimmed: 'Aj1 ' and ' skupina 1' give 'Aj1 ,
        // skupina 1', while gradingGroupAbbrev keeps the trailing space.
        QCOMPARE(lists.gradingGroupDisplayText(4), QString("Aj1 ,  skupina 1"));
        QCOMPARE(lists.gradingGroupDisplayText(0), QString());
        // The marks of this method are read under their own key column.
        QCOMPARE(rec.gradesList().count(), 1);
        QCOMPARE(rec.gradesList()[0]->gradeKey(), 21);
        QCOMPARE(rec.gradesList()[0]->abbrev(), QString("A"));
        QCOMPARE(rec.gradesList()[0]->value(), 1.25);

        // initData empties both lists but keeps the loadGradingGroups flag set before.
        QVERIFY(rec.initData());
        QVERIFY(rec.gradingGroupsList().isEmpty());
        QVERIFY(rec.gradesList().isEmpty());
        QVERIFY(rec.loadGradingGroups());
    }

    void teachersReadsAndLooksUpTeachers() {
        const auto response = receivedResponse(*m_catalogue, "UCITELE", [](Response &r) {
            addTeacher(r, 31, " Nov", "Jana Nováková ");
            addTeacher(r, 32, "Svo", "");
        });
        CodeLists lists;
        TeachersQuery &rec = lists.teachersQuery();
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.teachersList().count(), 2);
        QCOMPARE(lists.teacherAbbrev(31), QString(" Nov"));
        QCOMPARE(lists.teacherFullName(31), QString("Jana Nováková "));
        // lists.teacherDisplayText trims the joined text, while the item's own displayText keeps
        // the outer spaces; an empty name leaves 'Svo,'.
        QCOMPARE(lists.teacherDisplayText(31), QString("Nov, Jana Nováková"));
        QCOMPARE(lists.teacher(31)->displayText(), QString(" Nov, Jana Nováková "));
        QCOMPARE(lists.teacherDisplayText(32), QString("Svo,"));
        QCOMPARE(lists.teacher(0), nullptr);
        QCOMPARE(lists.teacherDisplayText(33), QString());

        // A new reading replaces the old items.
        const auto second = receivedResponse(*m_catalogue, "UCITELE",
                                             [](Response &r) { addTeacher(r, 40, "X", "Y"); });
        QVERIFY(rec.responseToData(second.get()));
        QCOMPARE(rec.teachersList().count(), 1);
        // The old item 31 is gone from the lookups too, not just from the list.
        QCOMPARE(lists.teacher(31), nullptr);
    }
};

// Runs the slots with a QCoreApplication and no GUI; the moc include is required for the Q_OBJECT
// class in this .cpp.
QTEST_GUILESS_MAIN(TestCodeLists)
#include "TestCodeLists.moc"
