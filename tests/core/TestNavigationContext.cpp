/*
 * Tests for navigation records and the stack that owns them. NavigationContext is a plain record
 * of keys, abbreviations, names, a date and a time, with clear to reset it and assign to copy it.
 * LessonRecordContext adds a lesson key and a class book key, and it copies them only from a
 * record of its own kind. NavigationStack takes ownership of records through unique_ptr, gives the
 * newest one as current and destroys each record it removes.
 */
#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"

#include <QtTest>

namespace {

// A context that counts its destructions, so that the tests see the stack free its records.
class ProbeContext : public LessonRecordContext {
public:
    // Reset by init before every test, so each test counts only its own destructions.
    static inline int Destroyed = 0;
    ~ProbeContext() override { ++Destroyed; }
};

// Every value differs from the others and from the empty default, so a field that is not copied or
// not cleared shows up in a comparison.
void fill(NavigationContext &navigationContext) {
    navigationContext.setMessage(1141);
    navigationContext.setActiveKind(6);
    navigationContext.setActiveKey1(11);
    navigationContext.setActiveKey2(12);
    navigationContext.setGroupKey(13);
    navigationContext.setClassKey(14);
    navigationContext.setClassAbbrev(QStringLiteral("4.A"));
    navigationContext.setGradingGroupKey(15);
    navigationContext.setGradingGroupAbbrev(QStringLiteral("AJ1"));
    navigationContext.setGradingGroupDescription(QStringLiteral("Angličtina – skupina 1"));
    navigationContext.setSubjectKey(16);
    navigationContext.setSubjectAbbrev(QStringLiteral("M"));
    navigationContext.setSubjectName(QStringLiteral("Matematika"));
    navigationContext.setTeacherKey(17);
    navigationContext.setTeacherAbbrev(QStringLiteral("Nov"));
    navigationContext.setTeacherFullName(QStringLiteral("Jana Nováková"));
    navigationContext.setDate(QDate(2024, 9, 2));
    navigationContext.setTime(QTime(8, 55));
}

// Every field, in the order of the record, so that a comparison names the one that differs.
QVariantList fields(const NavigationContext &navigationContext) {
    return {navigationContext.message(),
            navigationContext.activeKind(),
            navigationContext.activeKey1(),
            navigationContext.activeKey2(),
            navigationContext.groupKey(),
            navigationContext.classKey(),
            navigationContext.classAbbrev(),
            navigationContext.gradingGroupKey(),
            navigationContext.gradingGroupAbbrev(),
            navigationContext.gradingGroupDescription(),
            navigationContext.subjectKey(),
            navigationContext.subjectAbbrev(),
            navigationContext.subjectName(),
            navigationContext.teacherKey(),
            navigationContext.teacherAbbrev(),
            navigationContext.teacherFullName(),
            navigationContext.date(),
            navigationContext.time()};
}

} // namespace

class TestNavigationContext : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function.
    void init() { ProbeContext::Destroyed = 0; }

    // A fresh record holds zero or empty text in every field and a null date and time, and clear
    // must return a filled record to exactly that state.
    void newAndClearedRecordsAreEmpty() {
        const NavigationContext fresh;
        const QVariantList empty = fields(fresh);
        for (const QVariant &field : empty)
            QVERIFY2(field.toString().isEmpty() || field.toString() == QLatin1String("0"),
                     qPrintable(field.toString()));
        QVERIFY(fresh.date().isNull());
        QVERIFY(fresh.time().isNull());

        NavigationContext rec;
        fill(rec);
        rec.clear();
        QCOMPARE(fields(rec), empty);
    }

    void assignCopiesEveryField() {
        NavigationContext source;
        fill(source);
        NavigationContext target;
        QVERIFY(target.assign(&source));
        QCOMPARE(fields(target), fields(source));
    }

    // assign(nullptr) reports failure with false and leaves every value that fill gave the record
    // in place.
    void assignOfNullFailsAndKeepsTheRecord() {
        NavigationContext rec;
        fill(rec);
        const QVariantList before = fields(rec);
        QVERIFY(!rec.assign(nullptr));
        QCOMPARE(fields(rec), before);
    }

    void lessonContextCopiesItsKeysOnlyFromItsOwnKind() {
        LessonRecordContext lesson;
        lesson.setLessonKey(3);
        lesson.setClassBookKey(900);

        // From a plain context: the base fields travel, the lesson keys stay.
        NavigationContext plain;
        fill(plain);
        QVERIFY(lesson.assign(&plain));
        QCOMPARE(fields(lesson), fields(plain));
        QCOMPARE(lesson.lessonKey(), 3);
        QCOMPARE(lesson.classBookKey(), 900);

        // From another lesson context: the keys travel too.
        LessonRecordContext other;
        other.setLessonKey(5);
        other.setClassBookKey(901);
        QVERIFY(lesson.assign(&other));
        QCOMPARE(lesson.lessonKey(), 5);
        QCOMPARE(lesson.classBookKey(), 901);
        // other was never filled, so its message of 0 replacing the 1141 copied earlier shows that
        // the base fields travel along with the lesson keys.
        QCOMPARE(lesson.message(), 0u);

        // Into a plain context through the base: only the base fields.
        NavigationContext back;
        // A plain record accepts a lesson record as its source and takes only the fields it has
        // itself.
        QVERIFY(back.assign(&other));
        QCOMPARE(fields(back), fields(other));

        // A failed assign leaves the lesson keys untouched as well as the base fields.
        QVERIFY(!lesson.assign(nullptr));
        QCOMPARE(lesson.lessonKey(), 5);

        // clear resets the lesson keys along with the base fields, so the result matches a fresh
        // plain record.
        lesson.clear();
        QCOMPARE(lesson.lessonKey(), 0);
        QCOMPARE(lesson.classBookKey(), 0);
        QCOMPARE(fields(lesson), fields(NavigationContext()));
    }

    // With no records, currentContext gives null, and both removing and registering a null record
    // report false without changing the count.
    void emptyStackAnswersNullAndFalse() {
        NavigationStack stack;
        QVERIFY(stack.currentContext() == nullptr);
        QVERIFY(!stack.removeCurrentContext());
        QVERIFY(!stack.registerContext(nullptr));
        QCOMPARE(stack.count(), 0);
    }

    void stackPushesAndPopsFromTheTop() {
        NavigationStack stack;
        // The raw pointers are taken before the records move into the stack, so that the test can
        // later check by identity which object is current.
        auto dashboardRec = std::make_unique<NavigationContext>();
        dashboardRec->setMessage(1129);
        auto lessonRec = std::make_unique<ProbeContext>();
        lessonRec->setMessage(1141);
        const NavigationContext *dashboard = dashboardRec.get();
        const NavigationContext *lesson = lessonRec.get();
        QVERIFY(stack.registerContext(std::move(dashboardRec)));
        QVERIFY(stack.registerContext(std::move(lessonRec)));
        QCOMPARE(stack.currentContext(), lesson);
        QCOMPARE(stack.currentContext()->message(), 1141u);

        // Removing the top record destroys it at once: the ProbeContext counter goes to 1 and the
        // older record becomes current again.
        QVERIFY(stack.removeCurrentContext());
        QCOMPARE(ProbeContext::Destroyed, 1);
        QCOMPARE(stack.currentContext(), dashboard);
        QVERIFY(stack.removeCurrentContext());
        QVERIFY(stack.currentContext() == nullptr);
        // Removing from an emptied stack reports false, just as on a fresh one.
        QVERIFY(!stack.removeCurrentContext());
    }

    // clear destroys both records immediately, and the stack's destructor then destroys the one
    // registered afterwards, bringing the count to 3.
    void clearingAndDestroyingTheStackFreeEveryRecord() {
        {
            NavigationStack stack;
            stack.registerContext(std::make_unique<ProbeContext>());
            stack.registerContext(std::make_unique<ProbeContext>());
            stack.clear();
            QCOMPARE(ProbeContext::Destroyed, 2);
            QVERIFY(stack.currentContext() == nullptr);
            stack.registerContext(std::make_unique<ProbeContext>());
        }
        QCOMPARE(ProbeContext::Destroyed, 3);
    }
};

// QTEST_APPLESS_MAIN runs the tests without constructing any application object.
QTEST_APPLESS_MAIN(TestNavigationContext)
#include "TestNavigationContext.moc"
