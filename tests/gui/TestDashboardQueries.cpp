/*
 * Exercises the dashboard's two method records, DashboardQuery and LessonsNowQuery, and the items
 * they produce, against a method catalogue loaded once for the whole run. The request tests build
 * an empty request for the record's method name from the catalogue. They let the record fill it
 * through dataToRequest and then check which parameters came out null. The response tests build an
 * empty response, add rows through addRow and let the record read it through responseToData, then
 * compare the items' fields. The item tests check what assignToContext copies into a
 * NavigationContext or LessonRecordContext, and that each item refuses a null context.
 */
#include "support/Catalogue.h"

#include "data/DashboardQueries.h"
#include "data/LessonRecordContext.h"
#include "data/NavigationContext.h"
#include "protocol/DataSet.h"

#include <QtTest>

// The dashboard's method records and items: what they send, what they read, and what they
// hand to the next screen's context.
class TestDashboardQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dashboardSendsTheTeacherOrNull_data();
    void dashboardSendsTheTeacherOrNull();
    void taughtNowSendsZeroDateAndTimeAsNull_data();
    void taughtNowSendsZeroDateAndTimeAsNull();
    void dashboardReadsTheThreeLists();
    void taughtNowReadsLessons();
    void initDataKeepsInputs();
    void abbrevPrefersTheClass_data();
    void abbrevPrefersTheClass();
    void assignToContextCopiesOnlyItsFields();
    void assignToNoContextFails();

private:
    // Filled once in initTestCase and shared by every test, which builds its requests and
    // responses for ROZCESTNIK and PRAVE_VYUCUJI from it.
    std::unique_ptr<MethodCatalogue> m_catalogue;
};

namespace {

// Appends one row and sets each named parameter from its QVariant. An invalid QVariant becomes a
// null parameter. Int, QDate and QTime values go through the typed setters. Anything else, such as
// the string literals used for abbreviations, is stored as a string.
void addRow(DataSet &dataSet, const QList<std::pair<QString, QVariant>> &values) {
    DataHolder &row = dataSet.addRow();
    for (const auto &[name, value] : values) {
        MethodParam &param = row.param(name);
        // Validity is tested first because an invalid QVariant has no type; it is how callers ask
        // for a null column in the row.
        if (!value.isValid())
            param.setNull();
        else if (value.typeId() == QMetaType::Int)
            param.setInt(value.toInt());
        else if (value.typeId() == QMetaType::QDate)
            param.setDate(value.toDate());
        else if (value.typeId() == QMetaType::QTime)
            param.setTime(value.toTime());
        else
            param.setString(value.toString());
    }
}

} // namespace

void TestDashboardQueries::initTestCase() {
    m_catalogue = serverCatalogue();
    // Stops the run here if the catalogue lacks ROZCESTNIK, instead of letting every test fail on
    // its own.
    QVERIFY(m_catalogue->findMethod(QStringLiteral("ROZCESTNIK")) != nullptr);
}

void TestDashboardQueries::dashboardSendsTheTeacherOrNull_data() {
    QTest::addColumn<int>("teacher");
    // Zero stands for no teacher: the record must then send PK_UCITEL as null, not as the number
    // 0.
    QTest::newRow("no teacher") << 0;
    QTest::newRow("teacher 17") << 17;
}

void TestDashboardQueries::dashboardSendsTheTeacherOrNull() {
    QFETCH(int, teacher);
    DashboardQuery rec;
    QCOMPARE(rec.methodName(), QStringLiteral("ROZCESTNIK"));
    rec.setTeacherKey(teacher);
    const auto request = requestOf(*m_catalogue, rec.methodName());
    QVERIFY(rec.dataToRequest(request.get()));
    const MethodParam &param = request->param(QStringLiteral("PK_UCITEL"));
    // For "teacher 17", isNull is false and asInt gives 17; for "no teacher", isNull is true and
    // the value is not read.
    QCOMPARE(param.isNull(), teacher == 0);
    if (teacher != 0)
        QCOMPARE(param.asInt(), teacher);
    // A null request is refused with false.
    QVERIFY(!rec.dataToRequest(nullptr));
}

void TestDashboardQueries::taughtNowSendsZeroDateAndTimeAsNull_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("dateNull");
    QTest::addColumn<bool>("timeNull");
    // Invalid QDate and QTime values must both go out as null parameters.
    QTest::newRow("neither") << QDate() << QTime() << true << true;
    // A set date with a time of exactly midnight: DATUM carries the date while CAS goes out null,
    // so a zero time counts as no time.
    QTest::newRow("midnight counts as none") << QDate(2025, 3, 14) << QTime(0, 0) << false << true;
    QTest::newRow("both") << QDate(2025, 3, 14) << QTime(10, 15) << false << false;
}

void TestDashboardQueries::taughtNowSendsZeroDateAndTimeAsNull() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, dateNull);
    QFETCH(bool, timeNull);
    LessonsNowQuery rec;
    QCOMPARE(rec.methodName(), QStringLiteral("PRAVE_VYUCUJI"));
    rec.setDate(date);
    rec.setTime(time);
    const auto request = requestOf(*m_catalogue, rec.methodName());
    QVERIFY(rec.dataToRequest(request.get()));
    // No teacher key was set on this record, so PK_UCITEL follows the same zero-to-null rule as in
    // the dashboard.
    QVERIFY(request->param(QStringLiteral("PK_UCITEL")).isNull());
    QCOMPARE(request->param(QStringLiteral("DATUM")).isNull(), dateNull);
    QCOMPARE(request->param(QStringLiteral("CAS")).isNull(), timeNull);
    if (!dateNull)
        QCOMPARE(request->param(QStringLiteral("DATUM")).asDate(), date);
    if (!timeNull)
        QCOMPARE(request->param(QStringLiteral("CAS")).asTime(), time);
}

void TestDashboardQueries::dashboardReadsTheThreeLists() {
    auto response = responseOf(*m_catalogue, QStringLiteral("ROZCESTNIK"));
    DataSet &books = response->dataSet(QStringLiteral("TRIDNI_KNIHY"));
    // The first class book row is complete. The second has a null group key and a null
    // abbreviation, to show how nulls are read.
    addRow(books, {{"PK_SKUPINA", 11}, {"PK_TRIDA", 1}, {"TRIDA_ZKRATKA", "1.A"}});
    addRow(books, {{"PK_SKUPINA", QVariant()}, {"PK_TRIDA", 2}, {"TRIDA_ZKRATKA", QVariant()}});
    // Only KLAS_SKUPINY gets a row; the third list of the response stays empty.
    addRow(response->dataSet(QStringLiteral("KLAS_SKUPINY")),
           {{"PK_SKUPINA", 30},
            {"PK_KLAS_SKUPINA", 4},
            {"KLAS_SKUPINA_ZKRATKA", "AJ1"},
            {"KLAS_SKUPINA_POPIS", "Angličtina 1"},
            {"PK_PREDMET", 9},
            {"PREDMET_ZKRATKA", "AJ"},
            {"PREDMET_NAZEV", "Anglický jazyk"}});

    DashboardQuery rec;
    QVERIFY(rec.responseToData(response.get()));
    // Three items in total: 2 class books, 0 class gradings and 1 group grading.
    QCOMPARE(rec.count(), 3);
    QCOMPARE(rec.classBookList().count(), 2);
    QCOMPARE(rec.classBookList()[0]->m_groupKey, 11);
    QCOMPARE(rec.classBookList()[0]->m_classAbbrev, QStringLiteral("1.A"));
    // Null values read as empty ones.
    QCOMPARE(rec.classBookList()[1]->m_groupKey, 0);
    QCOMPARE(rec.classBookList()[1]->m_classKey, 2);
    QCOMPARE(rec.classBookList()[1]->m_classAbbrev, QString());
    // An empty data set gives an empty list rather than a failed read.
    QCOMPARE(rec.classGradingList().count(), 0);
    const GroupGradingTile &group = *rec.groupGradingList()[0];
    QCOMPARE(group.m_groupKey, 30);
    QCOMPARE(group.m_gradingGroupKey, 4);
    QCOMPARE(group.m_gradingGroupAbbrev, QStringLiteral("AJ1"));
    QCOMPARE(group.m_gradingGroupDescription, QStringLiteral("Angličtina 1"));
    QCOMPARE(group.m_subjectKey, 9);
    QCOMPARE(group.m_subjectAbbrev, QStringLiteral("AJ"));
    QCOMPARE(group.m_subjectName, QStringLiteral("Anglický jazyk"));
    // A null response is refused with false.
    QVERIFY(!rec.responseToData(nullptr));
}

void TestDashboardQueries::taughtNowReadsLessons() {
    auto response = responseOf(*m_catalogue, QStringLiteral("PRAVE_VYUCUJI"));
    // PRAVE_VYUCUJI returns its lessons in a data set also named TRIDNI_KNIHY. This row has a
    // class and null grading group columns.
    addRow(response->dataSet(QStringLiteral("TRIDNI_KNIHY")), {{"DATUM", QDate(2025, 3, 14)},
                                                               {"CAS", QTime(10, 5)},
                                                               {"PK_HODINA", 3},
                                                               {"PK_ZAZNAM", 812},
                                                               {"PK_SKUPINA", 11},
                                                               {"PK_PREDMET", 2},
                                                               {"PREDMET_ZKRATKA", "M"},
                                                               {"PREDMET_NAZEV", "Matematika"},
                                                               {"PK_TRIDA", 1},
                                                               {"TRIDA_ZKRATKA", "1.A"},
                                                               {"PK_KLAS_SKUPINA", QVariant()},
                                                               {"KLAS_SKUPINA_ZKRATKA", QVariant()},
                                                               {"KLAS_SKUPINA_POPIS", QVariant()}});
    LessonsNowQuery rec;
    QVERIFY(rec.responseToData(response.get()));
    QCOMPARE(rec.teachList().count(), 1);
    const LessonNow &lesson = *rec.teachList()[0];
    QCOMPARE(lesson.m_date, QDate(2025, 3, 14));
    QCOMPARE(lesson.m_time, QTime(10, 5));
    QCOMPARE(lesson.m_lessonKey, 3);
    QCOMPARE(lesson.m_classBookKey, 812);
    QCOMPARE(lesson.m_groupKey, 11);
    QCOMPARE(lesson.m_subjectKey, 2);
    QCOMPARE(lesson.m_subjectName, QStringLiteral("Matematika"));
    QCOMPARE(lesson.m_classKey, 1);
    // The null PK_KLAS_SKUPINA reads as 0 and the null abbreviation as an empty string.
    QCOMPARE(lesson.m_gradingGroupKey, 0);
    QCOMPARE(lesson.m_gradingGroupAbbrev, QString());
}

void TestDashboardQueries::initDataKeepsInputs() {
    auto response = responseOf(*m_catalogue, QStringLiteral("PRAVE_VYUCUJI"));
    QList<std::pair<QString, QVariant>> row;
    // Every column of the row is null except PK_ZAZNAM, which is set after the loop, so the record
    // reads exactly one lesson.
    for (const char *name : {"DATUM", "CAS", "PK_HODINA", "PK_SKUPINA", "PK_PREDMET",
                             "PREDMET_ZKRATKA", "PREDMET_NAZEV", "PK_TRIDA", "TRIDA_ZKRATKA",
                             "PK_KLAS_SKUPINA", "KLAS_SKUPINA_ZKRATKA", "KLAS_SKUPINA_POPIS"})
        row.append({QString::fromLatin1(name), QVariant()});
    row.append({QStringLiteral("PK_ZAZNAM"), 5});
    addRow(response->dataSet(QStringLiteral("TRIDNI_KNIHY")), row);
    LessonsNowQuery rec;
    rec.setTeacherKey(4);
    rec.setDate(QDate(2025, 3, 14));
    rec.setTime(QTime(9, 0));
    QVERIFY(rec.responseToData(response.get()));
    // initData empties what responseToData read but keeps the inputs set before it: teacher key,
    // date and time.
    QVERIFY(rec.initData());
    QCOMPARE(rec.teachList().count(), 0);
    QCOMPARE(rec.teacherKey(), 4);
    QCOMPARE(rec.date(), QDate(2025, 3, 14));
    QCOMPARE(rec.time(), QTime(9, 0));

    DashboardQuery dashboard;
    dashboard.setTeacherKey(4);
    // The dashboard behaves the same way: its count drops to 0 and its teacher key stays.
    QVERIFY(dashboard.initData());
    QCOMPARE(dashboard.teacherKey(), 4);
    QCOMPARE(dashboard.count(), 0);
}

void TestDashboardQueries::abbrevPrefersTheClass_data() {
    QTest::addColumn<int>("classKey");
    QTest::addColumn<int>("gradingGroupKey");
    QTest::addColumn<QString>("zkratka");
    // Both keys set: the class abbreviation wins.
    QTest::newRow("both") << 1 << 4 << "1.A";
    // With classKey 0, the grading group's abbreviation is used.
    QTest::newRow("group only") << 0 << 4 << "AJ1";
    // Both keys 0: the result is empty even though both abbreviations are filled.
    QTest::newRow("neither") << 0 << 0 << "";
}

void TestDashboardQueries::abbrevPrefersTheClass() {
    QFETCH(int, classKey);
    QFETCH(int, gradingGroupKey);
    QFETCH(QString, zkratka);
    LessonNow lesson;
    lesson.m_classKey = classKey;
    lesson.m_classAbbrev = QStringLiteral("1.A");
    lesson.m_gradingGroupKey = gradingGroupKey;
    lesson.m_gradingGroupAbbrev = QStringLiteral("AJ1");
    QCOMPARE(lesson.abbrev(), zkratka);
}

void TestDashboardQueries::assignToContextCopiesOnlyItsFields() {
    NavigationContext context;
    // The subject and message are set beforehand so the test can see that the tile leaves them
    // untouched.
    context.setSubjectKey(77);
    context.setSubjectName(QStringLiteral("Fyzika"));
    context.setMessage(1130);
    ClassBookTile book;
    book.m_groupKey = 11;
    book.m_classKey = 1;
    book.m_classAbbrev = QStringLiteral("1.A");
    // ClassBookTile copies only its group key, class key and class abbreviation.
    QVERIFY(book.assignToContext(&context));
    QCOMPARE(context.groupKey(), 11);
    QCOMPARE(context.classKey(), 1);
    QCOMPARE(context.classAbbrev(), QStringLiteral("1.A"));
    // The subject and the rest stay as they were.
    QCOMPARE(context.subjectKey(), 77);
    QCOMPARE(context.subjectName(), QStringLiteral("Fyzika"));
    QCOMPARE(context.message(), 1130u);

    LessonRecordContext lessonContext;
    // LessonNow has no teacher field, so this 8 must survive the assignment.
    lessonContext.setTeacherKey(8);
    LessonNow lesson;
    lesson.m_date = QDate(2025, 3, 14);
    lesson.m_time = QTime(10, 5);
    lesson.m_lessonKey = 3;
    lesson.m_classBookKey = 812;
    lesson.m_groupKey = 11;
    lesson.m_subjectKey = 2;
    lesson.m_subjectAbbrev = QStringLiteral("M");
    lesson.m_subjectName = QStringLiteral("Matematika");
    lesson.m_gradingGroupKey = 4;
    lesson.m_gradingGroupAbbrev = QStringLiteral("AJ1");
    lesson.m_gradingGroupDescription = QStringLiteral("Skupina");
    // LessonNow carries its lesson, class book, date, time, group, subject and grading group
    // values into the lesson context.
    QVERIFY(lesson.assignToContext(&lessonContext));
    QCOMPARE(lessonContext.lessonKey(), 3);
    QCOMPARE(lessonContext.classBookKey(), 812);
    QCOMPARE(lessonContext.date(), QDate(2025, 3, 14));
    QCOMPARE(lessonContext.time(), QTime(10, 5));
    QCOMPARE(lessonContext.groupKey(), 11);
    QCOMPARE(lessonContext.subjectKey(), 2);
    QCOMPARE(lessonContext.subjectAbbrev(), QStringLiteral("M"));
    QCOMPARE(lessonContext.gradingGroupDescription(), QStringLiteral("Skupina"));
    QCOMPARE(lessonContext.teacherKey(), 8);

    NavigationContext gradingContext;
    ClassGradingTile grading;
    grading.m_classKey = 1;
    grading.m_subjectKey = 2;
    grading.m_subjectAbbrev = QStringLiteral("M");
    QVERIFY(grading.assignToContext(&gradingContext));
    QCOMPARE(gradingContext.subjectKey(), 2);
    QCOMPARE(gradingContext.subjectAbbrev(), QStringLiteral("M"));
    // A fresh context keeps gradingGroupKey 0 because ClassGradingTile does not set it.
    QCOMPARE(gradingContext.gradingGroupKey(), 0);
}

void TestDashboardQueries::assignToNoContextFails() {
    // Each of the four item types returns false for a null context instead of writing through it.
    QVERIFY(!ClassBookTile().assignToContext(nullptr));
    QVERIFY(!ClassGradingTile().assignToContext(nullptr));
    QVERIFY(!GroupGradingTile().assignToContext(nullptr));
    QVERIFY(!LessonNow().assignToContext(nullptr));
}

QTEST_MAIN(TestDashboardQueries)
#include "TestDashboardQueries.moc"
