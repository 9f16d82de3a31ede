/*
 * Checks the grading request records against the server's method catalogue: what each request
 * sends, how it reads response rows back into its fields and lists, and how the column, pupil and
 * examination kind records copy, clear and format themselves. Every request is driven the same
 * way. Setters fill it, sentValues renders what it would send as one string per row, receivedRows
 * builds a response for a named method, and responseToData reads it. initData then empties what
 * was read but keeps the keys that were set as inputs. The describe helpers flatten a record into
 * one pipe-joined line, so a single comparison covers every field and the failure shows which one
 * differs.
 */
#include "data/GradeColumnQueries.h"
#include "data/GradeQueries.h"
#include "support/RecordDocuments.h"

#include <QLocale>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

// An invalid QDate gives an empty string, which is how an unset date shows in the expected lines.
QString iso(const QDate &date) {
    return date.toString(Qt::ISODate);
}

// Field order matches the expected strings below: key, order, date, grade-change flag as 1 or 0,
// examination, weight, teacher key, teacher text, description, note.
QString describe(const GradeColumn &item) {
    return QStringList{QString::number(item.m_columnKey),
                       QString::number(item.m_order),
                       iso(item.m_date),
                       item.m_isGradeChange ? "1" : "0",
                       item.m_examination,
                       QString::number(item.m_weight),
                       QString::number(item.m_teacherKey),
                       item.m_teacherStr,
                       item.m_description,
                       item.m_note}
        .join(QLatin1Char('|'));
}

QString describe(const Pupil &item) {
    return QStringList{QString::number(item.m_pupilKey), item.m_fullName,
                       QString::number(item.m_catalogueNumber)}
        .join(QLatin1Char('|'));
}

// Starts with the pupil part, so a PupilGrade line is the three pupil fields followed by grade
// key, grading key, date and note.
QString describe(const PupilGrade &item) {
    return describe(static_cast<const Pupil &>(item)) + QLatin1Char('|') +
           QStringList{QString::number(item.m_gradeKey), QString::number(item.m_gradingKey),
                       iso(item.m_date), item.m_note}
               .join(QLatin1Char('|'));
}

QString describe(const ExaminationKind &item) {
    return QStringList{QString::number(item.m_examinationKey), item.m_abbrev,
                       QString::number(item.m_weight), item.m_description}
        .join(QLatin1Char('|'));
}

// The column key is left out of this line, so the reset checks compare only read values and the
// key is checked on its own.
QString describe(const GradeColumnInfoQuery &gradeColumnInfoQuery) {
    return QStringList{QString::number(gradeColumnInfoQuery.order()),
                       iso(gradeColumnInfoQuery.date()),
                       gradeColumnInfoQuery.isGradeChange() ? "1" : "0",
                       gradeColumnInfoQuery.examination(),
                       QString::number(gradeColumnInfoQuery.examinationKey()),
                       QString::number(gradeColumnInfoQuery.weight()),
                       QString::number(gradeColumnInfoQuery.teacherKey()),
                       gradeColumnInfoQuery.description(),
                       gradeColumnInfoQuery.note()}
        .join(QLatin1Char('|'));
}

QString describe(const GradeQuery &gradeQuery) {
    return QStringList{QString::number(gradeQuery.gradeKey()),
                       gradeQuery.subjectAbbrev(),
                       gradeQuery.subjectName(),
                       gradeQuery.classAbbrev(),
                       iso(gradeQuery.date()),
                       gradeQuery.note()}
        .join(QLatin1Char('|'));
}

// Used both as an input date and as the expected DATUM value in its ISO form.
const QDate Day(2016, 9, 1);

// Builds a plain Pupil, not a PupilGrade, so tests can see what a grade record takes from a pupil
// that carries no mark.
std::unique_ptr<Pupil> pupil(int pupilKey, const QString &firstName, int catalogueNumber) {
    auto zak = std::make_unique<Pupil>();
    zak->m_pupilKey = pupilKey;
    zak->m_fullName = firstName;
    zak->m_catalogueNumber = catalogueNumber;
    return zak;
}

} // namespace

// m_catalogue is loaded once for the whole run, and every sentValues and receivedRows call checks
// against it.
class TestGradingRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<MethodCatalogue> m_catalogue;

private slots:
    // If initTestCase fails, Qt Test runs none of the other test functions, so a missing catalogue
    // stops the run here instead of crashing on the first dereference.
    void initTestCase() {
        m_catalogue = serverCatalogue();
        QVERIFY(m_catalogue != nullptr);
    }

    // A class key passes through unchanged, while with no class a grading group key is sent
    // negated: group 17 gives -17. Both zero give 0, and the largest int negates without overflow
    // because -INT_MAX fits in an int. This is why PK_TRIDA=-17 appears below for a classification
    // group.
    void gradingClassKey() {
        QCOMPARE(::gradingClassKey(5, 0), 5);
        QCOMPARE(::gradingClassKey(0, 17), -17);
        QCOMPARE(::gradingClassKey(0, 0), 0);
        const int largest = std::numeric_limits<int>::max();
        QCOMPARE(::gradingClassKey(0, largest), -largest);
    }

    // Each case builds one request and expects one sent line. A key left unset is sent as null,
    // not 0, except where a case says otherwise.
    void requestsCarryTheInputsWithNullsForNone() {
        // make builds a fresh record on each call, so the cases share no state.
        struct Case {
            const char *name;
            std::function<std::unique_ptr<MethodRecord>()> make;
            QStringList expected;
        };
        const QList<Case> cases{
            {"columns of a class",
             [] {
                 auto rec = std::make_unique<GradeColumnsQuery>();
                 rec->setGroupKey(3);
                 // Class 5 with no group folds to 5 and is sent as PK_TRIDA=5.
                 rec->setClassKey(::gradingClassKey(5, 0));
                 rec->setSubjectKey(21);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=5; PK_PREDMET=21"}},
            {"columns of classification group 17",
             [] {
                 auto rec = std::make_unique<GradeColumnsQuery>();
                 rec->setGroupKey(3);
                 rec->setClassKey(::gradingClassKey(0, 17));
                 rec->setSubjectKey(21);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=-17; PK_PREDMET=21"}},
            {"columns without keys",
             [] { return std::make_unique<GradeColumnsQuery>(); },
             {"PK_SKUPINA=null; PK_TRIDA=null; PK_PREDMET=null"}},
            {"one column",
             [] {
                 auto rec = std::make_unique<GradeColumnInfoQuery>();
                 rec->setColumnKey(60);
                 return rec;
             },
             {"PK_ZAZNAM=60"}},
            {"pupils of classification group 17",
             [] {
                 auto rec = std::make_unique<PupilsQuery>();
                 // The caller passes the already folded key. PupilsQuery sets no group here, so
                 // PK_SKUPINA goes as null.
                 rec->setClassKey(-17);
                 rec->setSubjectKey(21);
                 return rec;
             },
             {"PK_SKUPINA=null; PK_TRIDA=-17; PK_PREDMET=21"}},
            {"one pupil's mark",
             [] {
                 auto rec = std::make_unique<GradeQuery>();
                 rec->setPupilKey(101);
                 rec->setSubjectKey(21);
                 rec->setClassKey(-17);
                 rec->setColumnKey(60);
                 return rec;
             },
             {"PK_ZAK=101; PK_PREDMET=21; PK_TRIDA=-17; PK_SLOUPEC=60"}},
            {"mark given on the sheet",
             [] {
                 auto rec = std::make_unique<GradeSave>();
                 rec->setPupilKey(101);
                 rec->setTeacherKey(4);
                 rec->setSubjectKey(21);
                 rec->setClassKey(5);
                 rec->setColumnKey(60);
                 rec->setGradeKey(2);
                 rec->setExaminationKey(8);
                 rec->setDate(Day);
                 // Angle brackets and accented letters are sent unchanged, as the expected
                 // POZNAMKA shows.
                 rec->setNote("opravená <písemka>");
                 rec->setUserInetKey(31);
                 rec->setClient(2);
                 return rec;
             },
             {"PK_ZAK=101; PK_UCITEL=4; PK_PREDMET=21; PK_TRIDA=5; PK_SLOUPEC=60; PK_ZNAMKA=2; "
              "PK_ZKOUSENI=8; DATUM=2016-09-01; POZNAMKA=opravená <písemka>; PK_UZIV_INET=31; "
              "CLIENT=2"}},
            {"mark cancelled",
             [] {
                 // Only pupil, subject, column, user and client are set. Teacher, mark,
                 // examination, date and note all go as null, which is the line expected for a
                 // cancelled mark.
                 auto rec = std::make_unique<GradeSave>();
                 rec->setPupilKey(101);
                 rec->setSubjectKey(21);
                 rec->setColumnKey(60);
                 rec->setUserInetKey(31);
                 rec->setClient(2);
                 return rec;
             },
             {"PK_ZAK=101; PK_UCITEL=null; PK_PREDMET=21; PK_TRIDA=null; PK_SLOUPEC=60; "
              "PK_ZNAMKA=null; PK_ZKOUSENI=null; DATUM=null; POZNAMKA=null; PK_UZIV_INET=31; "
              "CLIENT=2"}},
            {"pupil and client kind go even when 0",
             [] { return std::make_unique<GradeSave>(); },
             {"PK_ZAK=0; PK_UCITEL=null; PK_PREDMET=null; PK_TRIDA=null; PK_SLOUPEC=null; "
              "PK_ZNAMKA=null; PK_ZKOUSENI=null; DATUM=null; POZNAMKA=null; "
              "PK_UZIV_INET=null; CLIENT=0"}},
            {"new column of a classification group",
             [] {
                 // AddColumnLoad sends the grading group in its own PK_KLAS_SKUPINA field instead
                 // of folding it into PK_TRIDA, which stays null.
                 auto rec = std::make_unique<AddColumnLoad>();
                 rec->setGroupKey(3);
                 rec->setGradingGroupKey(17);
                 rec->setSubjectKey(21);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=null; PK_KLAS_SKUPINA=17; PK_PREDMET=21"}},
            {"column added with date and teacher",
             [] {
                 auto rec = std::make_unique<AddColumnSave>();
                 rec->setGroupKey(3);
                 rec->setClassKey(5);
                 rec->setSubjectKey(21);
                 rec->setOrder(4);
                 rec->setExaminationKey(8);
                 rec->setDate(Day);
                 rec->setTeacherKey(4);
                 // The CR LF stays inside POZNAMKA and is not stripped.
                 rec->setNote("Písemka\r\n2. část");
                 rec->setUserInetKey(31);
                 rec->setClient(2);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=5; PK_KLAS_SKUPINA=null; PK_PREDMET=21; PORADI=4; "
              "PK_ZKOUSENI=8; ZNAMKA_ZMENA=0; DATUM=2016-09-01; PK_UCITEL=4; "
              "POZNAMKA=Písemka\r\n2. část; PK_UZIV_INET=31; CLIENT=2"}},
            {"column added with individual settings and no note",
             [] {
                 // With no note set, POZNAMKA goes as empty rather than null, unlike DATUM and
                 // PK_UCITEL. The grade-change flag is sent as 1 or 0 in ZNAMKA_ZMENA.
                 auto rec = std::make_unique<AddColumnSave>();
                 rec->setGroupKey(3);
                 rec->setGradingGroupKey(17);
                 rec->setSubjectKey(21);
                 rec->setOrder(4);
                 rec->setExaminationKey(8);
                 rec->setIsGradeChange(true);
                 rec->setUserInetKey(31);
                 rec->setClient(2);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=null; PK_KLAS_SKUPINA=17; PK_PREDMET=21; PORADI=4; "
              "PK_ZKOUSENI=8; ZNAMKA_ZMENA=1; DATUM=null; PK_UCITEL=null; POZNAMKA=; "
              "PK_UZIV_INET=31; CLIENT=2"}},
        };
        // sentValues is called a second time only to put the actual lines into the failure
        // message.
        for (const Case &item : cases) {
            const auto rec = item.make();
            QVERIFY2(sentValues(*m_catalogue, *rec) == item.expected,
                     qPrintable(QString("%1: %2").arg(item.name,
                                                      sentValues(*m_catalogue, *rec).join(" / "))));
            // Both converters return false on a null pointer rather than dereferencing it.
            QVERIFY(!rec->dataToRequest(nullptr));
            QVERIFY(!rec->responseToData(nullptr));
        }
    }

    // assignPupilsList copies the listed pupils into the request's grading list and drops null
    // entries. Each pupil is then sent as a ZACI row after the main line.
    void marksRequestSendsThePupilsOfTheList() {
        OwningList<Pupil> pupils;
        pupils.add(pupil(101, "Dvořák Jan", 7));
        // The null entry must not become a list item, which the count of 2 checks.
        pupils.add(nullptr);
        // This source entry already carries a mark. Only its pupil part is expected to be taken.
        auto marked = std::make_unique<PupilGrade>();
        marked->m_pupilKey = 102;
        marked->m_gradeKey = 3;
        marked->m_note = "stará";
        pupils.add(std::move(marked));

        GradesQuery rec;
        rec.setGroupKey(3);
        rec.setClassKey(-17);
        rec.setSubjectKey(21);
        rec.setColumnKey(60);
        // A null list is refused.
        QVERIFY(!rec.assignPupilsList(nullptr));
        QVERIFY(rec.assignPupilsList(&pupils));
        QCOMPARE(rec.gradingList().count(), 2);
        // The item is a PupilGrade built from the plain Pupil, so its mark fields are empty: keys
        // 0, no date and no note.
        QCOMPARE(describe(*rec.gradingList()[0]), QString("101|Dvořák Jan|7|0|0||"));
        // A mark of the source does not belong to this column.
        QCOMPARE(describe(*rec.gradingList()[1]), QString("102||0|0|0||"));
        QCOMPARE(sentValues(*m_catalogue, rec),
                 (QStringList{"PK_SKUPINA=3; PK_TRIDA=-17; PK_PREDMET=21; PK_SLOUPEC=60",
                              "ZACI: PK_ZAK=101", "ZACI: PK_ZAK=102"}));

        // initData drops the grading list as well, so the request then sends only the main line
        // with no ZACI rows.
        QVERIFY(rec.initData());
        QCOMPARE(rec.gradingList().count(), 0);
        QCOMPARE(sentValues(*m_catalogue, rec),
                 QStringList{"PK_SKUPINA=3; PK_TRIDA=-17; PK_PREDMET=21; PK_SLOUPEC=60"});
    }

    void columnsReadEveryColumn() {
        QStringList missing;
        // The second, empty row checks that a row with no values reads as a default column.
        const auto response = receivedRows(*m_catalogue, "SEZNAM_SLOUPCU", {},
                                           {{{"PK_ZAZNAM", "60"},
                                             {"PORADI", "4"},
                                             {"ZNAMKA_ZMENA", "1"},
                                             {"ZKOUSENI", "P"},
                                             {"VAHA", "2"},
                                             {"PK_UCITEL", "4"},
                                             {"POPIS", "Test"},
                                             {"POZNAMKA", " pozn. "},
                                             {"DATUM", "2016-09-01"}},
                                            {}},
                                           missing);
        QCOMPARE(missing, QStringList());
        GradeColumnsQuery rec;
        rec.setSubjectKey(21);
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.columnsList().count(), 2);
        // Teacher text stays empty because the response carries only PK_UCITEL, and the note keeps
        // its surrounding spaces as read.
        QCOMPARE(describe(*rec.columnsList()[0]), QString("60|4|2016-09-01|1|P|2|4||Test| pozn. "));
        // The empty row reads as all defaults: zeros, no date and empty texts.
        QCOMPARE(describe(*rec.columnsList()[1]), QString("0|0||0||0|0|||"));
        // initData clears the read list but keeps the subject key that was set as input.
        QVERIFY(rec.initData());
        QCOMPARE(rec.columnsList().count(), 0);
        QCOMPARE(rec.subjectKey(), 21);
    }

    void columnInfoReadsEveryValue() {
        const ValueSet values{{"PORADI", "4"},      {"ZNAMKA_ZMENA", "0"}, {"ZKOUSENI", "P"},
                              {"PK_ZKOUSENI", "8"}, {"VAHA", "2"},         {"PK_UCITEL", "4"},
                              {"POPIS", "Test"},    {"POZNAMKA", "pozn."}, {"DATUM", "2016-09-01"}};
        QStringList missing;
        const auto response = receivedRows(*m_catalogue, "INFORMACE_SLOUPEC", values, {}, missing);
        QCOMPARE(missing, QStringList());
        GradeColumnInfoQuery rec;
        rec.setColumnKey(60);
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(describe(rec), QString("4|2016-09-01|0|P|8|2|4|Test|pozn."));

        // Every value is replaced by a null QString, so each field must fall back to its default
        // instead of keeping the earlier value or failing.
        ValueSet nulls;
        for (auto it = values.begin(); it != values.end(); ++it)
            nulls.insert(it.key(), QString());
        QVERIFY(rec.responseToData(
            receivedRows(*m_catalogue, "INFORMACE_SLOUPEC", nulls, {}, missing).get()));
        QCOMPARE(describe(rec), QString("0||0||0|0|0||"));

        // Real values are read again first, so the reset below is seen to clear them rather than
        // just leaving the null defaults in place.
        QVERIFY(rec.responseToData(response.get()));
        QVERIFY(rec.initData());
        QCOMPARE(describe(rec), QString("0||0||0|0|0||"));
        // The column key is an input and survives initData.
        QCOMPARE(rec.columnKey(), 60);
    }

    void pupilsReadEveryColumn() {
        QStringList missing;
        const auto response = receivedRows(
            *m_catalogue, "SEZNAM_ZAKU", {},
            {{{"PK_ZAZNAM", "101"}, {"CELE_JMENO", "Dvořák Jan"}, {"KATALOGOVE_CISLO", "7"}}, {}},
            missing);
        QCOMPARE(missing, QStringList());
        PupilsQuery rec;
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.pupilsList().count(), 2);
        QCOMPARE(describe(*rec.pupilsList()[0]), QString("101|Dvořák Jan|7"));
        // An empty row gives key 0, no name and catalogue number 0.
        QCOMPARE(describe(*rec.pupilsList()[1]), QString("0||0"));
        QVERIFY(rec.initData());
        QCOMPARE(rec.pupilsList().count(), 0);
    }

    // Mark rows are matched to the listed pupils by PK_ZAK. A row for a pupil who is not on the
    // list, such as 999 or the empty row, changes nothing, and the list keeps its order and
    // length.
    void marksMergeIntoTheListedPupils() {
        OwningList<Pupil> pupils;
        pupils.add(pupil(101, "Dvořák Jan", 7));
        pupils.add(pupil(102, "Malá Eva", 12));
        pupils.add(pupil(103, "Novák Petr", 15));
        GradesQuery rec;
        QVERIFY(rec.assignPupilsList(&pupils));
        // A pupil keeps a mark merged earlier when no row comes for the pupil.
        rec.gradingList()[2]->m_gradeKey = 9;

        QStringList missing;
        // Four rows: a mark for 102, one for the unlisted 999, an empty row, and a row of nulls
        // for 101.
        const auto response = receivedRows(*m_catalogue, "SEZNAM_ZNAMEK", {},
                                           {{{"PK_ZAK", "102"},
                                             {"PK_ZNAMKA", "2"},
                                             {"PK_KLASIFIKACE", "501"},
                                             {"POZNAMKA", "opraveno"},
                                             {"DATUM", "2016-09-01"}},
                                            {{"PK_ZAK", "999"},
                                             {"PK_ZNAMKA", "1"},
                                             {"PK_KLASIFIKACE", "502"},
                                             {"POZNAMKA", "cizí"},
                                             {"DATUM", "2016-09-02"}},
                                            {},
                                            {{"PK_ZAK", "101"},
                                             {"PK_ZNAMKA", QString()},
                                             {"PK_KLASIFIKACE", QString()},
                                             {"POZNAMKA", QString()},
                                             {"DATUM", QString()}}},
                                           missing);
        QCOMPARE(missing, QStringList());
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.gradingList().count(), 3);
        // The row for 101 carries only nulls, so 101's mark reads as empty.
        QCOMPARE(describe(*rec.gradingList()[0]), QString("101|Dvořák Jan|7|0|0||"));
        QCOMPARE(describe(*rec.gradingList()[1]),
                 QString("102|Malá Eva|12|2|501|2016-09-01|opraveno"));
        // No row came for 103, so the 9 set before the read is kept.
        QCOMPARE(describe(*rec.gradingList()[2]), QString("103|Novák Petr|15|9|0||"));
    }

    // The pupil key is input only. The response supplies the mark key, subject, class, date and
    // note.
    void oneMarkReadsEveryValue() {
        const ValueSet values{
            {"PK_ZNAMKA", "2"},       {"PREDMET_ZKRATKA", "M"}, {"PREDMET_NAZEV", "Matematika"},
            {"TRIDA_ZKRATKA", "1.A"}, {"POZNAMKA", "pozn."},    {"DATUM", "2016-09-01"}};
        QStringList missing;
        const auto response = receivedRows(*m_catalogue, "KLASIFIKACE_ZAZNAM", values, {}, missing);
        QCOMPARE(missing, QStringList());
        GradeQuery rec;
        rec.setPupilKey(101);
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(describe(rec), QString("2|M|Matematika|1.A|2016-09-01|pozn."));
        QVERIFY(rec.initData());
        // After initData every read value is empty while pupilKey stays 101.
        QCOMPARE(describe(rec), QString("0|||||"));
        QCOMPARE(rec.pupilKey(), 101);
    }

    // KLASIFIKACE_UPRAVA's ZMENENO and KLAS_SLOUPEC_PRIDAT_LOAD's PORADI are read without
    // the null guard: a null fails the run.
    void unguardedValuesFailOnNull() {
        // The same missing list is reused across these calls and is checked only after the load
        // response.
        QStringList missing;
        GradeSave update;
        QVERIFY(update.responseToData(
            receivedRows(*m_catalogue, "KLASIFIKACE_UPRAVA", {{"ZMENENO", "1"}}, {}, missing)
                .get()));
        QCOMPARE(update.changed(), 1);
        const auto nullUpdate =
            receivedRows(*m_catalogue, "KLASIFIKACE_UPRAVA", {{"ZMENENO", QString()}}, {}, missing);
        // A null ZMENENO makes responseToData throw MethodParamError instead of returning false.
        QVERIFY_THROWS_EXCEPTION(MethodParamError, update.responseToData(nullUpdate.get()));
        // initData still resets changed to 0 after the failed read.
        QVERIFY(update.initData());
        QCOMPARE(update.changed(), 0);

        AddColumnLoad load;
        const auto loaded =
            receivedRows(*m_catalogue, "KLAS_SLOUPEC_PRIDAT_LOAD", {{"PORADI", "5"}},
                         {{{"PK_ZKOUSENI", "8"},
                           {"ZKRATKA", "P"},
                           {"VAHA", "2"},
                           {"POPIS", "Písemná\r\nzkouška"}},
                          {}},
                         missing);
        QCOMPARE(missing, QStringList());
        QVERIFY(load.responseToData(loaded.get()));
        QCOMPARE(load.order(), 5);
        QCOMPARE(load.examinationList().count(), 2);
        // The multi-line description keeps its CR LF.
        QCOMPARE(describe(*load.examinationList()[0]), QString("8|P|2|Písemná\r\nzkouška"));
        // The empty row reads as a kind with key 0, no abbreviation, weight 0 and no description.
        QCOMPARE(describe(*load.examinationList()[1]), QString("0||0|"));
        const auto nullOrder = receivedRows(*m_catalogue, "KLAS_SLOUPEC_PRIDAT_LOAD",
                                            {{"PORADI", QString()}}, {}, missing);
        // A null PORADI throws here too. The initData after it clears both the order and the
        // examination list.
        QVERIFY_THROWS_EXCEPTION(MethodParamError, load.responseToData(nullOrder.get()));
        QVERIFY(load.initData());
        QCOMPARE(load.order(), 0);
        QCOMPARE(load.examinationList().count(), 0);

        // The column save reads its ZMENENO guarded.
        AddColumnSave save;
        QVERIFY(save.responseToData(
            receivedRows(*m_catalogue, "KLAS_SLOUPEC_PRIDAT_SAVE", {{"ZMENENO", "1"}}, {}, missing)
                .get()));
        QCOMPARE(save.changed(), 1);
        // Unlike the update and the load, a null ZMENENO here reads as 0 rather than throwing.
        QVERIFY(save.responseToData(receivedRows(*m_catalogue, "KLAS_SLOUPEC_PRIDAT_SAVE",
                                                 {{"ZMENENO", QString()}}, {}, missing)
                                        .get()));
        QCOMPARE(save.changed(), 0);
    }

    // displayText puts the weight in brackets after the examination, then the description.
    // info1Str joins the short system-locale date and the teacher text with a comma and a space,
    // or gives a fixed text when grade change is set. info2Str is the note trimmed of spaces and
    // line breaks.
    void columnTexts() {
        // The locale is read at run time, so the expected texts follow whatever date format the
        // system locale uses.
        const QString shortDay = QLocale::system().toString(Day, QLocale::ShortFormat);
        GradeColumn column;
        column.m_examination = "P";
        column.m_weight = 2;
        column.m_description = "Test";
        column.m_date = Day;
        column.m_note = "  pozn.\r\n";
        QCOMPARE(column.displayText(), QString("P(2) Test"));
        QCOMPARE(column.weightStr(), QString("2"));
        // With no teacher text the separator is still there, leaving a trailing comma and space.
        QCOMPARE(column.info1Str(), shortDay + ", ");
        column.m_teacherStr = "Nováková";
        QCOMPARE(column.info1Str(), shortDay + ", Nováková");
        QCOMPARE(column.info2Str(), QString("pozn."));
        // The grade-change flag replaces the whole date and teacher line.
        column.m_isGradeChange = true;
        QCOMPARE(column.info1Str(), QString("Individuální nastavení známek"));
        // Weight 0 shows as empty brackets and order 0 as an empty string, so zero means unset in
        // these texts.
        column.m_weight = 0;
        QCOMPARE(column.displayText(), QString("P() Test"));
        QCOMPARE(column.orderStr(), QString());
        column.m_order = 4;
        QCOMPARE(column.orderStr(), QString("4"));
        // A null date gives an empty dateStr.
        column.m_date = QDate();
        QCOMPARE(column.dateStr(), QString());

        // duplicate copies every field, including the teacher text. clear on the copy returns it
        // to defaults and leaves column as it was.
        const auto copy = column.duplicate();
        QCOMPARE(describe(*copy), describe(column));
        QVERIFY(!copy->assign(nullptr));
        copy->clear();
        QCOMPARE(describe(*copy), QString("0|0||0||0|0|||"));

        ExaminationKind kind;
        kind.m_abbrev = "P";
        kind.m_description = "Písemka";
        // Weight 0 leaves an empty slot between the two commas.
        QCOMPARE(kind.displayText(), QString("P, , Písemka"));
        kind.m_weight = 3;
        QCOMPARE(kind.displayText(), QString("P, 3, Písemka"));
    }

    // PupilGrade extends Pupil with a mark. assign from a plain Pupil copies only the pupil
    // fields, clear empties only the mark, and a plain Pupil assigned from a PupilGrade takes only
    // the pupil part.
    void pupilTextsAndMarks() {
        PupilGrade pupil;
        pupil.m_pupilKey = 101;
        pupil.m_fullName = "Dvořák Jan";
        // Catalogue number 0 shows as empty, so displayText starts with a bare comma.
        QCOMPARE(pupil.catalogueNumberStr(), QString());
        QCOMPARE(pupil.displayText(), QString(", Dvořák Jan"));
        pupil.m_catalogueNumber = 7;
        QCOMPARE(pupil.displayText(), QString("7, Dvořák Jan"));
        pupil.m_gradeKey = 2;
        pupil.m_gradingKey = 501;
        pupil.m_date = Day;
        pupil.m_note = "pozn.";
        QCOMPARE(pupil.dateStr(), QLocale::system().toString(Day, QLocale::ShortFormat));

        const auto copy = pupil.duplicate();
        QCOMPARE(describe(*copy), describe(pupil));

        // A plain pupil brings only the pupil; the mark stays.
        const auto plain = ::pupil(102, "Malá Eva", 12);
        // The copy takes 102 as its pupil and keeps mark 2, grading key 501, the date and the
        // note.
        QVERIFY(copy->assign(plain.get()));
        QCOMPARE(describe(*copy), QString("102|Malá Eva|12|2|501|2016-09-01|pozn."));
        QVERIFY(!copy->assign(nullptr));

        // Clearing empties the mark and keeps the pupil.
        pupil.clear();
        // clear keeps 101's pupil fields.
        QCOMPARE(describe(pupil), QString("101|Dvořák Jan|7|0|0||"));
        QCOMPARE(pupil.dateStr(), QString());

        Pupil plainCopy;
        QVERIFY(plainCopy.assign(&pupil));
        QCOMPARE(describe(plainCopy), QString("101|Dvořák Jan|7"));
        // Duplicating a plain Pupil yields only the three pupil fields.
        QCOMPARE(describe(*plainCopy.duplicate()), QString("101|Dvořák Jan|7"));
        plainCopy.clear();
        QCOMPARE(describe(plainCopy), QString("0||0"));
    }
};

// Runs the test with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestGradingRecords)
#include "TestGradingRecords.moc"
