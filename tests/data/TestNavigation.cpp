/*
 * Tests the navigation records and the screen stack. NavigationContext holds a screen's message,
 * active row and selection keys. LessonRecordContext adds lesson and class book keys, which assign
 * copies only from another lesson context. Navigation owns a stack of contexts: push and pop work
 * at the top, back walks down toward the dashboard, and openNext stacks a new context derived from
 * the top. A Navigation registers itself in g_navigation while it lives.
 */
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"

#include <QtTest>

namespace {

// A context that counts its destructions, so that the tests see the stack free its records.
class ProbeContext : public LessonRecordContext {
public:
    // The counter is shared by all tests, so init resets it before each one. Being inline static,
    // it needs no definition outside the class.
    static inline int Destroyed = 0;
    ~ProbeContext() override { ++Destroyed; }
};

// Gives every field a distinct non-default value, so a copy or clear that misses a field shows up.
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

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    // Without this reset the destruction counts would carry over from one test to the next.
    void init() { ProbeContext::Destroyed = 0; }

    void newAndClearedRecordsAreEmpty() {
        const NavigationContext fresh;
        const QVariantList empty = fields(fresh);
        // Defaults are checked through text: an empty string or 0 passes, which covers the
        // numbers, the texts and an invalid date or time.
        for (const QVariant &field : empty)
            QVERIFY2(field.toString().isEmpty() || field.toString() == QLatin1String("0"),
                     qPrintable(field.toString()));
        QVERIFY(fresh.date().isNull());
        QVERIFY(fresh.time().isNull());

        NavigationContext rec;
        fill(rec);
        rec.clear();
        // clear must leave the record equal to a fresh one, field for field.
        QCOMPARE(fields(rec), empty);
    }

    void assignCopiesEveryField() {
        NavigationContext source;
        fill(source);
        NavigationContext target;
        QVERIFY(target.assign(&source));
        QCOMPARE(fields(target), fields(source));
    }

    void assignOfNullFailsAndKeepsTheRecord() {
        NavigationContext rec;
        fill(rec);
        const QVariantList before = fields(rec);
        // A null source returns false and leaves every field as it was.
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
        // The other context never had fill applied, so its message 0 overwrote the 1141 copied
        // earlier from the plain context.
        QCOMPARE(lesson.message(), 0u);

        // Into a plain context through the base: only the base fields.
        NavigationContext back;
        // A NavigationContext takes the base fields from a lesson context and ignores its lesson
        // keys.
        QVERIFY(back.assign(&other));
        QCOMPARE(fields(back), fields(other));

        QVERIFY(!lesson.assign(nullptr));
        QCOMPARE(lesson.lessonKey(), 5);

        // clear empties both lesson keys as well as the base fields.
        lesson.clear();
        QCOMPARE(lesson.lessonKey(), 0);
        QCOMPARE(lesson.classBookKey(), 0);
        QCOMPARE(fields(lesson), fields(NavigationContext()));
    }

    void emptyNavigationAnswersNullAndFalse() {
        Navigation navigation;
        // Constructing a Navigation registers it as g_navigation.
        QCOMPARE(g_navigation, &navigation);
        QVERIFY(navigation.current() == nullptr);
        QVERIFY(!navigation.pop());
        QVERIFY(!navigation.push(nullptr));
        QVERIFY(!navigation.canGoBack());
        // back on an empty stack returns 0.
        QCOMPARE(navigation.back(), 0u);
        QVERIFY(navigation.isEmpty());
    }

    void pushesAndPopsFromTheTop() {
        Navigation navigation;
        auto dashboardRec = std::make_unique<NavigationContext>();
        dashboardRec->setMessage(1129);
        auto lessonRec = std::make_unique<ProbeContext>();
        lessonRec->setMessage(1141);
        // Raw pointers are kept so identity can still be compared after ownership moves into the
        // stack.
        const NavigationContext *dashboard = dashboardRec.get();
        const NavigationContext *lesson = lessonRec.get();
        QVERIFY(navigation.push(std::move(dashboardRec)));
        QVERIFY(navigation.push(std::move(lessonRec)));
        QCOMPARE(navigation.current(), lesson);
        QCOMPARE(navigation.current()->message(), 1141u);

        QVERIFY(navigation.pop());
        // pop destroys the popped record, as the count shows.
        QCOMPARE(ProbeContext::Destroyed, 1);
        QCOMPARE(navigation.current(), dashboard);
        QVERIFY(navigation.pop());
        QVERIFY(navigation.current() == nullptr);
        QVERIFY(!navigation.pop());
    }

    void clearingAndDestroyingFreeEveryRecord() {
        {
            Navigation navigation;
            navigation.push(std::make_unique<ProbeContext>());
            navigation.push(std::make_unique<ProbeContext>());
            // clear destroys both records. The third is freed when navigation leaves scope,
            // bringing the count to 3, and g_navigation returns to null.
            navigation.clear();
            QCOMPARE(ProbeContext::Destroyed, 2);
            QVERIFY(navigation.current() == nullptr);
            navigation.push(std::make_unique<ProbeContext>());
        }
        QCOMPARE(ProbeContext::Destroyed, 3);
        QVERIFY(g_navigation == nullptr);
    }

    // Back walks down to the dashboard and no further; without the dashboard's context at
    // the bottom the way ends on the dashboard all the same.
    void backStopsAtTheDashboard_data() {
        // stack holds the messages pushed from bottom to top, and shown holds what each successive
        // back call returns.
        QTest::addColumn<QList<quint32>>("stack");
        QTest::addColumn<QList<quint32>>("shown");
        QTest::newRow("from a lesson")
            << QList<quint32>{1129, 1130, 1139} << QList<quint32>{1130, 1129, 0};
        QTest::newRow("dashboard only") << QList<quint32>{1129} << QList<quint32>{0};
        QTest::newRow("no dashboard below") << QList<quint32>{1130} << QList<quint32>{1129, 0};
    }

    void backStopsAtTheDashboard() {
        QFETCH(QList<quint32>, stack);
        QFETCH(QList<quint32>, shown);
        Navigation navigation;
        for (const quint32 message : stack) {
            auto context = std::make_unique<NavigationContext>();
            context->setMessage(message);
            navigation.push(std::move(context));
        }
        QList<quint32> seen;
        // back is called once per expected value, so the trailing 0 entries check that calls past
        // the dashboard return 0.
        for (qsizetype i = 0; i < shown.size(); ++i)
            seen << navigation.back();
        QCOMPARE(seen, shown);
    }

    // The next screen's context copies the top, takes the chosen row's data and its message;
    // the top remembers the chosen row for the way back. Only from a served screen.
    void openNextFromAServedScreenOnly() {
        Navigation navigation;
        auto top = std::make_unique<ProbeContext>();
        fill(*top);
        top->setLessonKey(31);
        navigation.push(std::move(top));
        const auto addPupil = [](NavigationContext &next) { next.setActiveKey2(99); };

        // The first argument lists the messages openNext accepts at the top. The top's 1141 is not
        // in {1130}, so the call is refused and the top stays unchanged. A null new context is
        // refused as well.
        QVERIFY(!navigation.openNext({1130}, std::make_unique<LessonRecordContext>(), 1147,
                                     addPupil, 9, 5, 6));
        QCOMPARE(navigation.current()->message(), 1141u);
        QCOMPARE(navigation.current()->activeKind(), 6);
        QVERIFY(!navigation.openNext({1141}, nullptr, 1147, addPupil, 9, 5, 6));

        QVERIFY(navigation.openNext({1130, 1141}, std::make_unique<LessonRecordContext>(), 1147,
                                    addPupil, 9, 5, 6));
        // The new top is the given LessonRecordContext, with message 1147, lesson key 31 copied
        // from the ProbeContext top, and the base fields from fill. Its active kind and first key
        // are cleared, and the callback sets key2 to 99.
        const auto *next = dynamic_cast<const LessonRecordContext *>(navigation.current());
        QVERIFY(next != nullptr);
        QCOMPARE(next->message(), 1147u);
        QCOMPARE(next->lessonKey(), 31);
        QCOMPARE(next->classAbbrev(), QStringLiteral("4.A"));
        QCOMPARE(next->activeKind(), 0);
        QCOMPARE(next->activeKey1(), 0);
        QCOMPARE(next->activeKey2(), 99);
        // After the pop, the former top holds the chosen row 9, 5, 6 as its active kind and keys,
        // ready for the way back.
        QVERIFY(navigation.pop());
        QCOMPARE(navigation.current()->activeKind(), 9);
        QCOMPARE(navigation.current()->activeKey1(), 5);
        QCOMPARE(navigation.current()->activeKey2(), 6);
    }
};

// Runs the test without creating any application object.
QTEST_APPLESS_MAIN(TestNavigation)
#include "TestNavigation.moc"
