/*
 * Checks that each navigation context copies its base fields and its own records through assign,
 * and that clear empties them. fillBase and hasBase set and check one fixed set of base values.
 * fillLesson adds lesson and class-book keys for the lesson-based contexts. Each test fills a
 * source, assigns it into a fresh copy and checks that the records were deep-copied rather than
 * shared. It then assigns from a more general or sibling context, to show that only the shared
 * fields are taken while the others stay, and finally clears. The last test checks Navigation's
 * stack of owned contexts.
 */
#include "data/AbsenceSheetContext.h"
#include "data/GradeEditContext.h"
#include "data/GradeSheetContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/PupilAbsenceContext.h"

#include <QtTest>

namespace {

// One date shared by fillBase and hasBase so both compare the same value; a default QDate is
// invalid, which isEmptyBase relies on.
const QDate Day(2016, 9, 1);

// The base fields that every context carries.
void fillBase(NavigationContext &navigationContext) {
    // Each base field gets a distinct nonzero value, so hasBase can tell a copied field from a
    // default one or from two fields swapped.
    navigationContext.setMessage(1133);
    navigationContext.setActiveKind(9);
    navigationContext.setActiveKey1(101);
    navigationContext.setGroupKey(3);
    navigationContext.setClassKey(5);
    navigationContext.setClassAbbrev("1.A");
    navigationContext.setSubjectKey(21);
    navigationContext.setTeacherKey(4);
    navigationContext.setDate(Day);
    navigationContext.setTime(QTime(8, 0));
}

// True only when every field fillBase sets arrived unchanged; used after assign to prove that the
// whole base travelled.
bool hasBase(const NavigationContext &navigationContext) {
    return navigationContext.message() == 1133 && navigationContext.activeKind() == 9 &&
           navigationContext.activeKey1() == 101 && navigationContext.groupKey() == 3 &&
           navigationContext.classKey() == 5 && navigationContext.classAbbrev() == "1.A" &&
           navigationContext.subjectKey() == 21 && navigationContext.teacherKey() == 4 &&
           navigationContext.date() == Day && navigationContext.time() == QTime(8, 0);
}

// Samples the base fields for their defaults (zero keys, empty abbreviation, invalid date), which
// is what clear is expected to leave.
bool isEmptyBase(const NavigationContext &navigationContext) {
    return navigationContext.message() == 0 && navigationContext.activeKey1() == 0 &&
           navigationContext.classKey() == 0 && navigationContext.classAbbrev().isEmpty() &&
           !navigationContext.date().isValid();
}

// Lesson contexts get the base plus lesson key 2 and class-book key 11, which the lesson tests
// check after assign.
void fillLesson(LessonRecordContext &lessonRecordContext) {
    fillBase(lessonRecordContext);
    lessonRecordContext.setLessonKey(2);
    lessonRecordContext.setClassBookKey(11);
}

} // namespace

class TestRecordContexts : public QObject {
    Q_OBJECT

private slots:
    void gradeSheetContextCarriesItsColumn() {
        GradeSheetContext source;
        fillBase(source);
        source.recSS()->m_columnKey = 60;
        source.recSS()->m_description = "Test";

        GradeSheetContext copy;
        QVERIFY(copy.assign(&source));
        QVERIFY(hasBase(copy));
        // Different pointers show that assign copies the column record instead of pointing at the
        // source's.
        QVERIFY(copy.recSS() != source.recSS());
        QCOMPARE(copy.recSS()->m_columnKey, 60);
        QCOMPARE(copy.recSS()->m_description, QString("Test"));

        // From a plain context: the base fields, the column stays as it was.
        NavigationContext plain;
        plain.setSubjectKey(22);
        // A plain NavigationContext is still accepted as a source; the base is taken while the
        // column keeps its 60.
        QVERIFY(copy.assign(&plain));
        QCOMPARE(copy.subjectKey(), 22);
        QCOMPARE(copy.recSS()->m_columnKey, 60);

        // A null source is refused and must leave the copy's column untouched.
        QVERIFY(!copy.assign(nullptr));
        QCOMPARE(copy.recSS()->m_columnKey, 60);

        // Unlike assign from a plain context, clear resets the column record too.
        copy.clear();
        QVERIFY(isEmptyBase(copy));
        QCOMPARE(copy.recSS()->m_columnKey, 0);
        QCOMPARE(copy.recSS()->m_description, QString());

        // The column travels on into a plain context's copy only as base fields.
        NavigationContext back;
        // Copying in the other direction works because a grade sheet context is also a
        // NavigationContext.
        QVERIFY(back.assign(&source));
        QVERIFY(hasBase(back));
    }

    void gradeEditorContextCarriesColumnAndPupil() {
        GradeEditContext source;
        fillBase(source);
        source.recSS()->m_columnKey = 60;
        source.recSPZ()->m_pupilKey = 101;
        source.recSPZ()->m_fullName = "Dvořák Jan";
        source.recSPZ()->m_gradeKey = 2;
        source.recSPZ()->m_note = "pozn.";

        GradeEditContext copy;
        QVERIFY(copy.assign(&source));
        QVERIFY(hasBase(copy));
        QCOMPARE(copy.recSS()->m_columnKey, 60);
        // The pupil record is copied into its own object, like the column record.
        QVERIFY(copy.recSPZ() != source.recSPZ());
        QCOMPARE(copy.recSPZ()->m_pupilKey, 101);
        QCOMPARE(copy.recSPZ()->m_gradeKey, 2);
        QCOMPARE(copy.recSPZ()->m_note, QString("pozn."));

        // From the grade sheet's context: base and column; the pupil stays.
        GradeSheetContext sheet;
        sheet.recSS()->m_columnKey = 61;
        // A grade sheet source supplies base and column (61 here), while the pupil record keeps
        // key 101 from the earlier copy.
        QVERIFY(copy.assign(&sheet));
        QCOMPARE(copy.recSS()->m_columnKey, 61);
        QCOMPARE(copy.recSPZ()->m_pupilKey, 101);

        // The other way round the pupil is not needed and not copied.
        GradeSheetContext sheetCopy;
        // Succeeds because a grade edit context is accepted as a grade sheet source; only the
        // shared column is checked.
        QVERIFY(sheetCopy.assign(&source));
        QCOMPARE(sheetCopy.recSS()->m_columnKey, 60);

        // Clearing empties the mark, keeps the pupil (as the pupil record's Clear does).
        copy.clear();
        QVERIFY(isEmptyBase(copy));
        QCOMPARE(copy.recSS()->m_columnKey, 0);
        QCOMPARE(copy.recSPZ()->m_gradeKey, 0);
        QCOMPARE(copy.recSPZ()->m_note, QString());
        // The pupil key still reads 101 after clear, while grade and note are reset.
        QCOMPARE(copy.recSPZ()->m_pupilKey, 101);
    }

    void pupilAbsenceContextCarriesThePupil() {
        PupilAbsenceContext source;
        fillLesson(source);
        source.recZA()->m_absenceKey = 40;
        source.recZA()->m_pupilKey = 101;
        source.recZA()->m_kindKey = 5;
        // After assignOldData the old kind reads 5, and the copy must carry that old value as well
        // as the current ones.
        source.recZA()->assignOldData();

        PupilAbsenceContext copy;
        QVERIFY(copy.assign(&source));
        QVERIFY(hasBase(copy));
        QCOMPARE(copy.lessonKey(), 2);
        QCOMPARE(copy.classBookKey(), 11);
        QVERIFY(copy.recZA() != source.recZA());
        QCOMPARE(copy.recZA()->m_absenceKey, 40);
        QCOMPARE(copy.recZA()->m_oldKindKey, 5);

        // From the lesson context (what the lesson record view pushes from).
        LessonRecordContext lesson;
        lesson.setLessonKey(3);
        lesson.setClassBookKey(12);
        // A plain lesson context updates lesson and class-book keys to 3 and 12, and the absence
        // record keeps pupil 101.
        QVERIFY(copy.assign(&lesson));
        QCOMPARE(copy.lessonKey(), 3);
        QCOMPARE(copy.classBookKey(), 12);
        QCOMPARE(copy.recZA()->m_pupilKey, 101);

        QVERIFY(!copy.assign(nullptr));
        // clear also resets the absence record, including the old kind that assignOldData set.
        copy.clear();
        QVERIFY(isEmptyBase(copy));
        QCOMPARE(copy.lessonKey(), 0);
        QCOMPARE(copy.recZA()->m_pupilKey, 0);
        QCOMPARE(copy.recZA()->m_oldKindKey, 0);
    }

    void absenceSheetContextCarriesDayAndPupils() {
        AbsenceSheetContext source;
        fillLesson(source);
        // The class-book key lives both on the context and on recPD, so the copy is checked in
        // both places.
        source.recPD()->setClassBookKey(11);
        source.recAZ()->setLessonKey(2);
        // One owned pupil entry; the copy must hold its own entry with the same key, showing the
        // list is deep-copied.
        auto pupil = std::make_unique<PupilAbsence>();
        pupil->m_pupilKey = 101;
        source.recAZ()->pupilsAbsenceList().add(std::move(pupil));

        AbsenceSheetContext copy;
        QVERIFY(copy.assign(&source));
        QVERIFY(hasBase(copy));
        QCOMPARE(copy.classBookKey(), 11);
        QCOMPARE(copy.recPD()->classBookKey(), 11);
        QCOMPARE(copy.recAZ()->lessonKey(), 2);
        QCOMPARE(copy.recAZ()->pupilsAbsenceList().count(), 1);
        QVERIFY(copy.recAZ()->pupilsAbsenceList()[0] != source.recAZ()->pupilsAbsenceList()[0]);
        QCOMPARE(copy.recAZ()->pupilsAbsenceList()[0]->m_pupilKey, 101);

        // A pupil absence context is a lesson context, not an absence sheet context.
        PupilAbsenceContext other;
        other.setLessonKey(4);
        // A sibling lesson context supplies only the lesson fields; the pupil list stays at one
        // entry.
        QVERIFY(copy.assign(&other));
        QCOMPARE(copy.lessonKey(), 4);
        QCOMPARE(copy.recAZ()->pupilsAbsenceList().count(), 1);

        copy.clear();
        QVERIFY(isEmptyBase(copy));
        QCOMPARE(copy.recPD()->classBookKey(), 0);
        QCOMPARE(copy.recAZ()->lessonKey(), 0);
        QCOMPARE(copy.recAZ()->pupilsAbsenceList().count(), 0);
    }

    void navigationOwnsContextsWithTheirRecords() {
        Navigation navigation;
        // push takes ownership of each context, which keeps its records alive inside the
        // navigation.
        QVERIFY(navigation.push(std::make_unique<GradeEditContext>()));
        QVERIFY(navigation.push(std::make_unique<AbsenceSheetContext>()));
        QVERIFY(navigation.push(std::make_unique<PupilAbsenceContext>()));
        QVERIFY(dynamic_cast<PupilAbsenceContext *>(navigation.current()));
        // pop drops the top context, so the previous one becomes current again.
        QVERIFY(navigation.pop());
        QVERIFY(dynamic_cast<AbsenceSheetContext *>(navigation.current()));
        navigation.clear();
        QCOMPARE(navigation.current(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRecordContexts)
#include "TestRecordContexts.moc"
