/*
 * Exercises the data module against a running tarveld with the demo school, in the order QtTest
 * runs the private slots, which is their declaration order. initTestCase fixes the client clock,
 * starts the server, logs the demo teacher in and loads the code lists. loadsADay then finds a
 * held lesson and stores it in m_lesson. Every later test reads m_lesson and stops at once if it
 * is still empty. The helpers build one query or save object per call and run it. Each test writes
 * through them and compares the written values with a fresh read, and init and cleanup require
 * that nothing is reported during a test.
 */
#include "DataTestSupport.h"
#include "core/Clock.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeQueries.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/TarveldProcess.h"

#include <QtTest>

// The class book, absence and grading records through the data module against a real
// tarveld with the demo school: each change is read back from the server.
class TestRecordsLive : public QObject, LiveDataFixture {
    Q_OBJECT
    // The lesson of the demo teacher that the tests work on, as the teacher's day lists it.
    TodayLesson m_lesson;

    // The class key of the lesson's grading: the class, or the group's negated key.
    int gradingClass() const {
        // With a grading group the class part is passed as 0, so the key comes from the group
        // alone; otherwise the group key is 0 and the class key is used.
        return gradingClassKey(m_lesson.m_gradingGroupKey != 0 ? 0 : m_lesson.m_classKey,
                               m_lesson.m_gradingGroupKey);
    }

    // The pupils of the lesson with their absences, fresh from the server.
    std::unique_ptr<LessonPupilsQuery> loadPupils() {
        // The caller gets ownership so it can edit the returned pupils and pass them to saveSheet;
        // a failed run gives nullptr, which every caller checks.
        auto pupils = std::make_unique<LessonPupilsQuery>();
        pupils->setGroupKey(m_lesson.m_groupKey);
        // A lesson of a grading group is asked for by the group only; its class key is sent as 0.
        pupils->setClassKey(m_lesson.m_gradingGroupKey != 0 ? 0 : m_lesson.m_classKey);
        pupils->setGradingGroupKey(m_lesson.m_gradingGroupKey);
        pupils->setDate(m_lesson.m_date);
        pupils->setLessonKey(m_lesson.m_lessonKey);
        if (!m_dataModule->run({pupils.get()}))
            return nullptr;
        return pupils;
    }

    // The returned pointer points into the query's own list, so it is valid only while that query
    // lives; after a reload the tests look the pupils up again.
    static PupilAbsence *findPupil(const LessonPupilsQuery &pupils, int pupilKey) {
        for (const auto &pupil : pupils.pupilsAbsenceList())
            if (pupil->m_pupilKey == pupilKey)
                return pupil.get();
        return nullptr;
    }

    // Writes the edited pupils as the absence sheet does.
    bool saveSheet(const LessonPupilsQuery &pupils) {
        AbsenceSave save;
        save.setUserInetKey(m_userAccess->userKey());
        save.setClient(m_settings->client());
        // Starts the save from empty lists before the sheet's pupils are added.
        save.clearAbsenceLists();
        // Every pupil of the sheet is passed, changed or not; the unchanged-sheet step in
        // savesAbsences relies on the save sending nothing for them.
        for (const auto &pupil : pupils.pupilsAbsenceList())
            save.addPupilAbsence(pupil.get(), m_lesson.m_groupKey, m_lesson.m_date,
                                 m_lesson.m_lessonKey);
        // Absences go through saveAbsence, not run, because this is how the absence sheet writes
        // them.
        return m_dataModule->saveAbsence(&save);
    }

    std::unique_ptr<LessonEntryLoad> loadEntry() {
        auto entry = std::make_unique<LessonEntryLoad>();
        entry->setClassBookKey(m_lesson.m_classBookKey);
        if (!m_dataModule->run({entry.get()}))
            return nullptr;
        return entry;
    }

    // A mark given, changed or (gradeKey 0) cancelled as the grade sheet does it.
    bool saveMark(const GradeColumnInfoQuery &column, int pupilKey, int gradeKey, int &changed) {
        GradeSave save;
        save.setPupilKey(pupilKey);
        save.setSubjectKey(m_lesson.m_subjectKey);
        save.setColumnKey(column.columnKey());
        save.setUserInetKey(m_userAccess->userKey());
        save.setClient(m_settings->client());
        // A cancel (gradeKey 0) leaves the grade fields unset, so only pupil, subject, column,
        // user and client are filled.
        if (gradeKey != 0) {
            save.setTeacherKey(column.teacherKey());
            save.setClassKey(gradingClass());
            save.setGradeKey(gradeKey);
            save.setExaminationKey(column.examinationKey());
            save.setDate(column.date());
            save.setNote(column.note());
        }
        const bool result = m_dataModule->run({&save});
        // changed is read even when the run failed, so the caller always gets the save's count.
        changed = save.changed();
        return result;
    }

    // The pupil's mark in the column, read back as the grade sheet reloads a row.
    int loadMark(const GradeColumnInfoQuery &column, int pupilKey) {
        GradeQuery mark;
        mark.setPupilKey(pupilKey);
        mark.setSubjectKey(m_lesson.m_subjectKey);
        mark.setColumnKey(column.columnKey());
        mark.setClassKey(gradingClass());
        // -1 marks a failed read, so it cannot be confused with 0, which is what a cancelled mark
        // reads back as.
        return m_dataModule->run({&mark}) ? mark.gradeKey() : -1;
    }

private slots:
    void initTestCase() {
        // The client's today is tarveld's.
        Clock::set(demoNow());
        startLive();
        // startLive reports its failure through QTest; returning keeps the rest of setup from
        // running against a server that is not there.
        if (QTest::currentTestFailed())
            return;

        QVERIFY(m_dataModule->startCommunication());
        LoginCall login;
        QVERIFY(logIn(login, DemoUser, DemoPassword));
        QVERIFY(login.isAuthorized());
        // Login is assigned before anything else is loaded, because userKey and staffMemberKey,
        // used by every test, come from m_userAccess.
        QVERIFY(m_userAccess->assignLogin(&login));
        // The code lists give the grade codes that givesChangesAndCancelsAGrade saves.
        QVERIFY(m_dataModule->loadCodeLists());
        QVERIFY2(nothingReported(), qPrintable(reported()));
    }
    void cleanupTestCase() {
        stopLive();
        // The clock is set back to an invalid QDateTime once the server is stopped.
        Clock::set(QDateTime());
    }
    void init() { clearReports(); }
    // Any report raised during a test fails it here, with the report text as the message.
    void cleanup() { QVERIFY2(nothingReported(), qPrintable(reported())); }

    // The teacher's latest day with a lesson held, and that day of the lesson's class or
    // group.
    void loadsADay() {
        TodayLessonsQuery day;
        day.setTeacherKey(m_userAccess->staffMemberKey());
        const QDate today = m_settings->date();
        // Steps back from yesterday (back = 1) for at most 14 days and stops after the first day
        // that yields a lesson. For example, if lessons exist 3 and 5 days back, the 3-day one is
        // taken.
        for (int back = 1; back <= 14 && m_lesson.m_classBookKey == 0; ++back) {
            day.setDate(today.addDays(-back));
            QVERIFY(m_dataModule->run({&day}));
            for (const auto &entry : day.overviewList())
                if (entry->m_order != 0 && m_lesson.m_classBookKey == 0) {
                    QCOMPARE(entry->m_date, day.date());
                    QCOMPARE(entry->m_teacherKey, m_userAccess->staffMemberKey());
                    m_lesson.assign(entry.get());
                    // These three values are copied from the entry in addition to what assign
                    // sets.
                    m_lesson.m_groupKey = entry->m_groupKey;
                    m_lesson.m_classKey = entry->m_classKey;
                    m_lesson.m_date = entry->m_date;
                }
        }
        QVERIFY2(m_lesson.m_classBookKey != 0,
                 "the demo school holds no lesson of the last two weeks");

        // The same day seen from the lesson's class or group must list the teacher's entry with
        // the same topic, subject and lesson.
        DayOverviewQuery classDay;
        classDay.setGroupKey(m_lesson.m_groupKey);
        classDay.setClassKey(m_lesson.m_gradingGroupKey != 0 ? 0 : m_lesson.m_classKey);
        classDay.setGradingGroupKey(m_lesson.m_gradingGroupKey);
        classDay.setDate(m_lesson.m_date);
        QVERIFY(m_dataModule->run({&classDay}));
        const ClassBookEntry *entry = classDay.classBookEntry(m_lesson.m_classBookKey);
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->m_topic, m_lesson.m_topic);
        QCOMPARE(entry->m_subjectKey, m_lesson.m_subjectKey);
        QCOMPARE(entry->m_lessonKey, m_lesson.m_lessonKey);

        // Adding the class book key narrows the same query to exactly that one entry.
        classDay.setClassBookKey(m_lesson.m_classBookKey);
        QVERIFY(m_dataModule->run({&classDay}));
        QCOMPARE(classDay.overviewList().count(), 1);
        QCOMPARE(classDay.overviewList()[0]->m_classBookKey, m_lesson.m_classBookKey);
    }

    void savesALessonEntry() {
        // This test depends on loadsADay having found a lesson; without one it fails here instead
        // of sending keys of 0.
        QVERIFY2(m_lesson.m_classBookKey != 0, "no lesson");
        const auto before = loadEntry();
        QVERIFY(before != nullptr);
        QCOMPARE(before->order(), m_lesson.m_order);
        QCOMPARE(before->topic(), m_lesson.m_topic);
        // A fresh entry must offer an order proposal and undated syllabus topics.
        QVERIFY(before->orderProposal() > 0);
        QVERIFY(!before->syllabusTopicsList().isEmpty());
        for (const auto &topic : before->syllabusTopicsList())
            QVERIFY(!topic->date().isValid());

        LessonEntrySave save;
        save.setClassBookKey(m_lesson.m_classBookKey);
        save.setOrder(before->order());
        // Markup characters, quotes, diacritics and a CRLF in the notebook must come back
        // unchanged after the round trip.
        save.setTopic(QStringLiteral("Zlomky <a> & \"desetinná\" čísla"));
        save.setNote(QStringLiteral("Zadán úkol"));
        save.setNotebook(QStringLiteral("řádek 1\r\nřádek 2"));
        save.setUserInetKey(m_userAccess->userKey());
        save.setClient(m_settings->client());
        QVERIFY(m_dataModule->run({&save}));
        // One row is changed by this save.
        QCOMPARE(save.changed(), 1);

        const auto after = loadEntry();
        QVERIFY(after != nullptr);
        // The order was sent unchanged and must stay as it was.
        QCOMPARE(after->order(), before->order());
        QCOMPARE(after->topic(), save.topic());
        QCOMPARE(after->note(), save.note());
        QCOMPARE(after->notebook(), save.notebook());

        // A cleared note goes as null and is cleared on the server.
        save.setNote(QString());
        QVERIFY(m_dataModule->run({&save}));
        // Saving with only the note cleared still counts as a change of one row.
        QCOMPARE(save.changed(), 1);
        const auto cleared = loadEntry();
        QVERIFY(cleared != nullptr);
        QCOMPARE(cleared->note(), QString());
        QCOMPARE(cleared->topic(), save.topic());

        // The subject history of the class or group must also show the entry with its new topic
        // and the lesson's date.
        SubjectHistoryQuery history;
        history.setSubjectKey(m_lesson.m_subjectKey);
        history.setClassKey(m_lesson.m_gradingGroupKey != 0 ? 0 : m_lesson.m_classKey);
        history.setGradingGroupKey(m_lesson.m_gradingGroupKey);
        QVERIFY(m_dataModule->run({&history}));
        const ClassBookLesson *entry = history.classBookLesson(m_lesson.m_classBookKey);
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->topic(), save.topic());
        QCOMPARE(entry->date(), m_lesson.m_date);
        QCOMPARE(entry->subjectKey(), m_lesson.m_subjectKey);
    }

    void savesAbsences() {
        QVERIFY2(m_lesson.m_classBookKey != 0, "no lesson");
        auto pupils = loadPupils();
        QVERIFY(pupils != nullptr);
        // At least two pupils are needed, one for each absence kind tested.
        QVERIFY(pupils->pupilsAbsenceList().count() >= 2);

        // The school's kinds, as the pupil editor lists them for a pupil without absence.
        AbsenceLoad kinds;
        QVERIFY(m_dataModule->run({&kinds}));
        QVERIFY(kinds.absenceKindList().count() >= 3);
        // Row 0 is the "no absence" entry with key 0; rows 1 and 2 give the two real kinds used
        // below.
        QCOMPARE(kinds.absenceKindList()[0]->m_absenceKindKey, 0);
        QCOMPARE(kinds.absenceKindList()[0]->m_name, QString("žádná absence"));
        const int excused = kinds.absenceKindList()[1]->m_absenceKindKey;
        const int other = kinds.absenceKindList()[2]->m_absenceKindKey;

        // Two pupils without absence in this lesson become absent.
        QList<int> chosen;
        // Only pupils without an absence are chosen, so the save has to create new records for
        // them.
        for (const auto &pupil : pupils->pupilsAbsenceList())
            if (pupil->m_kindKey == 0 && chosen.size() < 2)
                chosen << pupil->m_pupilKey;
        QCOMPARE(chosen.size(), 2);
        // Both pupils come from this same list, so findPupil cannot return null here.
        findPupil(*pupils, chosen[0])->m_kindKey = excused;
        findPupil(*pupils, chosen[0])->m_reason = QStringLiteral("nemoc");
        findPupil(*pupils, chosen[1])->m_kindKey = other;
        QVERIFY(saveSheet(*pupils));

        pupils = loadPupils();
        QVERIFY(pupils != nullptr);
        PupilAbsence *first = findPupil(*pupils, chosen[0]);
        PupilAbsence *second = findPupil(*pupils, chosen[1]);
        QVERIFY(first && second);
        // A created absence gets a key from the server.
        QVERIFY(first->m_absenceKey != 0);
        QCOMPARE(first->m_kindKey, excused);
        QCOMPARE(first->m_reason, QString("nemoc"));
        QVERIFY(!first->m_name.isEmpty());
        QVERIFY(second->m_absenceKey != 0);
        QCOMPARE(second->m_kindKey, other);
        // The second pupil was given no reason, so it reads back empty.
        QCOMPARE(second->m_reason, QString());

        // Unchanged pupils: nothing to send, and the save counts as done.
        QVERIFY(saveSheet(*pupils));

        // One reason changed, the other absence removed, in one request.
        first->m_reason = QStringLiteral("Nemoc");
        // Setting a pupil's kind to 0 removes that pupil's absence.
        second->m_kindKey = 0;
        QVERIFY(saveSheet(*pupils));
        pupils = loadPupils();
        QVERIFY(pupils != nullptr);
        first = findPupil(*pupils, chosen[0]);
        second = findPupil(*pupils, chosen[1]);
        QCOMPARE(first->m_reason, QString("Nemoc"));
        QCOMPARE(first->m_kindKey, excused);
        // A removed absence reads back with key 0 and kind 0.
        QCOMPARE(second->m_absenceKey, 0);
        QCOMPARE(second->m_kindKey, 0);

        // The pupil editor removes the first absence by choosing "no absence".
        AbsenceLoad editor;
        // The editor loads one absence by its key and must show the kind and reason saved above.
        editor.setAbsenceKey(first->m_absenceKey);
        QVERIFY(m_dataModule->run({&editor}));
        QCOMPARE(editor.absenceKindKey(), excused);
        QCOMPARE(editor.reason(), QString("Nemoc"));
        // Choosing row 0 ("no absence") turns this save into a deletion.
        editor.setAbsenceKindKey(editor.absenceKindList()[0]->m_absenceKindKey);
        AbsenceSave save;
        save.setUserInetKey(m_userAccess->userKey());
        save.setClient(m_settings->client());
        QVERIFY(save.addRecordAbsence(&editor, chosen[0], m_lesson.m_groupKey, m_lesson.m_date,
                                      m_lesson.m_lessonKey));
        // The single deletion must land in the delete list.
        QCOMPARE(save.absenceDeleteList().count(), 1);
        QVERIFY(m_dataModule->saveAbsence(&save));
        pupils = loadPupils();
        QVERIFY(pupils != nullptr);
        QCOMPARE(findPupil(*pupils, chosen[0])->m_kindKey, 0);
    }

    void givesChangesAndCancelsAGrade() {
        QVERIFY2(m_lesson.m_classBookKey != 0, "no lesson");
        GradeColumnsQuery columns;
        columns.setGroupKey(m_lesson.m_groupKey);
        columns.setClassKey(gradingClass());
        columns.setSubjectKey(m_lesson.m_subjectKey);
        QVERIFY(m_dataModule->run({&columns}));
        // The first column that is not an individual-marks column is used.
        const GradeColumn *ordinary = nullptr;
        for (const auto &column : columns.columnsList())
            if (!column->m_isGradeChange && ordinary == nullptr)
                ordinary = column.get();
        QVERIFY2(ordinary != nullptr, "the lesson's subject has no ordinary grade column");

        GradeColumnInfoQuery info;
        info.setColumnKey(ordinary->m_columnKey);
        PupilsQuery pupils;
        pupils.setGroupKey(m_lesson.m_groupKey);
        pupils.setClassKey(gradingClass());
        pupils.setSubjectKey(m_lesson.m_subjectKey);
        GradesQuery marks;
        marks.setGroupKey(m_lesson.m_groupKey);
        marks.setClassKey(gradingClass());
        marks.setSubjectKey(m_lesson.m_subjectKey);
        marks.setColumnKey(ordinary->m_columnKey);
        // Column info, pupils and marks are loaded in one call, as the grade sheet loads them.
        QVERIFY(m_dataModule->loadGradingLists(&info, &pupils, &marks));
        QCOMPARE(info.order(), ordinary->m_order);
        QVERIFY(!pupils.pupilsList().isEmpty());
        // The grading list has one row per pupil, with or without a mark.
        QCOMPARE(marks.gradingList().count(), pupils.pupilsList().count());

        const OwningList<GradeCode> &codes = m_dataModule->codeLists().gradesList();
        QVERIFY(codes.count() >= 2);
        const int pupil = marks.gradingList()[0]->m_pupilKey;
        int changed = 0;
        // The first code gives a mark and the second changes it; each one is read back before the
        // next step.
        for (int code : {codes[0]->gradeKey(), codes[1]->gradeKey()}) {
            QVERIFY(saveMark(info, pupil, code, changed));
            QVERIFY(changed > 0);
            QCOMPARE(loadMark(info, pupil), code);
        }
        QVERIFY(m_dataModule->loadGradingLists(&info, &pupils, &marks));
        QCOMPARE(marks.gradingList()[0]->m_pupilKey, pupil);
        // The reloaded sheet shows the last code, dated with the column's date.
        QCOMPARE(marks.gradingList()[0]->m_gradeKey, codes[1]->gradeKey());
        QCOMPARE(marks.gradingList()[0]->m_date, info.date());

        // Cancelled: everything but pupil, subject and column goes as null.
        QVERIFY(saveMark(info, pupil, 0, changed));
        QVERIFY(changed > 0);
        // A cancelled mark reads back as 0, not as a failure (-1).
        QCOMPARE(loadMark(info, pupil), 0);
        QVERIFY(m_dataModule->loadGradingLists(&info, &pupils, &marks));
        QCOMPARE(marks.gradingList()[0]->m_gradeKey, 0);
    }

    void addsAColumn() {
        QVERIFY2(m_lesson.m_classBookKey != 0, "no lesson");
        // The same class-or-group rule as in gradingClass, applied to the class key.
        const int schoolClass = m_lesson.m_gradingGroupKey != 0 ? 0 : m_lesson.m_classKey;
        AddColumnLoad load;
        load.setGroupKey(m_lesson.m_groupKey);
        load.setClassKey(schoolClass);
        load.setGradingGroupKey(m_lesson.m_gradingGroupKey);
        load.setSubjectKey(m_lesson.m_subjectKey);
        QVERIFY(m_dataModule->run({&load}));
        QVERIFY(load.order() > 0);
        QVERIFY(!load.examinationList().isEmpty());
        // The first examination kind offered is used for the new column.
        const ExaminationKind &kind = *load.examinationList()[0];

        AddColumnSave save;
        save.setGroupKey(m_lesson.m_groupKey);
        save.setClassKey(schoolClass);
        save.setGradingGroupKey(m_lesson.m_gradingGroupKey);
        save.setSubjectKey(m_lesson.m_subjectKey);
        save.setOrder(load.order());
        save.setExaminationKey(kind.m_examinationKey);
        save.setDate(m_lesson.m_date);
        save.setTeacherKey(m_userAccess->staffMemberKey());
        save.setUserInetKey(m_userAccess->userKey());
        save.setClient(m_settings->client());
        QVERIFY(m_dataModule->run({&save}));
        // A positive count shows that the column was written.
        QVERIFY(save.changed() > 0);

        // A second column with individually set marks, without date and teacher.
        AddColumnLoad next;
        next.setGroupKey(m_lesson.m_groupKey);
        next.setClassKey(schoolClass);
        next.setGradingGroupKey(m_lesson.m_gradingGroupKey);
        next.setSubjectKey(m_lesson.m_subjectKey);
        QVERIFY(m_dataModule->run({&next}));
        // The next proposed order is one above the first, which shows that the first column took
        // the proposed order.
        QCOMPARE(next.order(), load.order() + 1);
        save.setOrder(next.order());
        // The save object is reused; only order, individual marks, date, teacher and note change
        // for the second column.
        save.setIsGradeChange(true);
        save.setDate(QDate());
        save.setTeacherKey(0);
        save.setNote(QStringLiteral("Ústní zkoušení"));
        QVERIFY(m_dataModule->run({&save}));
        QVERIFY(save.changed() > 0);

        GradeColumnsQuery columns;
        columns.setGroupKey(m_lesson.m_groupKey);
        columns.setClassKey(gradingClass());
        columns.setSubjectKey(m_lesson.m_subjectKey);
        QVERIFY(m_dataModule->run({&columns}));
        const GradeColumn *added = nullptr;
        const GradeColumn *individual = nullptr;
        // Both new columns are found by the orders they were saved with.
        for (const auto &column : columns.columnsList()) {
            if (column->m_order == load.order())
                added = column.get();
            if (column->m_order == next.order())
                individual = column.get();
        }
        QVERIFY(added != nullptr && individual != nullptr);
        QCOMPARE(added->m_date, m_lesson.m_date);
        QCOMPARE(added->m_teacherKey, m_userAccess->staffMemberKey());
        // The new column shows the kind's abbreviation and weight.
        QCOMPARE(added->m_examination, kind.m_abbrev);
        QCOMPARE(added->m_weight, kind.m_weight);
        QVERIFY(!added->m_isGradeChange);
        QVERIFY(individual->m_isGradeChange);
        QCOMPARE(individual->m_note, QString("Ústní zkoušení"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRecordsLive)
#include "TestRecordsLive.moc"
