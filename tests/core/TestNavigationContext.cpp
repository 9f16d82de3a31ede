#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"

#include <QtTest>

namespace {

// A context that counts its destructions, so that the tests see the stack free its records.
class TProbeActivityRec : public TTridniKnihaZaznamActivityRec {
public:
    static inline int Destroyed = 0;
    ~TProbeActivityRec() override { ++Destroyed; }
};

void Fill(TActivityRec &ARec) {
    ARec.SetMessage(1141);
    ARec.SetTypAktivni(6);
    ARec.SetPKAktivni1(11);
    ARec.SetPKAktivni2(12);
    ARec.SetPKSkupina(13);
    ARec.SetPKTrida(14);
    ARec.SetTridaZkratka(QStringLiteral("4.A"));
    ARec.SetPKKlasSkupina(15);
    ARec.SetKlasSkupinaZkratka(QStringLiteral("AJ1"));
    ARec.SetKlasSkupinaPopis(QStringLiteral("Angličtina – skupina 1"));
    ARec.SetPKPredmet(16);
    ARec.SetPredmetZkratka(QStringLiteral("M"));
    ARec.SetPredmetNazev(QStringLiteral("Matematika"));
    ARec.SetPKUcitel(17);
    ARec.SetUcitelZkratka(QStringLiteral("Nov"));
    ARec.SetUcitelCeleJmeno(QStringLiteral("Jana Nováková"));
    ARec.SetDatum(QDate(2024, 9, 2));
    ARec.SetCas(QTime(8, 55));
}

// Every field, in the order of the record, so that a comparison names the one that differs.
QVariantList Fields(const TActivityRec &ARec) {
    return {ARec.Message(),          ARec.TypAktivni(),    ARec.PKAktivni1(),
            ARec.PKAktivni2(),       ARec.PKSkupina(),     ARec.PKTrida(),
            ARec.TridaZkratka(),     ARec.PKKlasSkupina(), ARec.KlasSkupinaZkratka(),
            ARec.KlasSkupinaPopis(), ARec.PKPredmet(),     ARec.PredmetZkratka(),
            ARec.PredmetNazev(),     ARec.PKUcitel(),      ARec.UcitelZkratka(),
            ARec.UcitelCeleJmeno(),  ARec.Datum(),         ARec.Cas()};
}

} // namespace

class TestActivity : public QObject {
    Q_OBJECT
private slots:
    void init() { TProbeActivityRec::Destroyed = 0; }

    void newAndClearedRecordsAreEmpty() {
        const TActivityRec fresh;
        const QVariantList empty = Fields(fresh);
        for (const QVariant &field : empty)
            QVERIFY2(field.toString().isEmpty() || field.toString() == QLatin1String("0"),
                     qPrintable(field.toString()));
        QVERIFY(fresh.Datum().isNull());
        QVERIFY(fresh.Cas().isNull());

        TActivityRec rec;
        Fill(rec);
        rec.Clear();
        QCOMPARE(Fields(rec), empty);
    }

    void assignCopiesEveryField() {
        TActivityRec source;
        Fill(source);
        TActivityRec target;
        QVERIFY(target.Assign(&source));
        QCOMPARE(Fields(target), Fields(source));
    }

    void assignOfNullFailsAndKeepsTheRecord() {
        TActivityRec rec;
        Fill(rec);
        const QVariantList before = Fields(rec);
        QVERIFY(!rec.Assign(nullptr));
        QCOMPARE(Fields(rec), before);
    }

    void lessonContextCopiesItsKeysOnlyFromItsOwnKind() {
        TTridniKnihaZaznamActivityRec lesson;
        lesson.SetPKHodina(3);
        lesson.SetPKTridniKniha(900);

        // From a plain context: the base fields travel, the lesson keys stay.
        TActivityRec plain;
        Fill(plain);
        QVERIFY(lesson.Assign(&plain));
        QCOMPARE(Fields(lesson), Fields(plain));
        QCOMPARE(lesson.PKHodina(), 3);
        QCOMPARE(lesson.PKTridniKniha(), 900);

        // From another lesson context: the keys travel too.
        TTridniKnihaZaznamActivityRec other;
        other.SetPKHodina(5);
        other.SetPKTridniKniha(901);
        QVERIFY(lesson.Assign(&other));
        QCOMPARE(lesson.PKHodina(), 5);
        QCOMPARE(lesson.PKTridniKniha(), 901);
        QCOMPARE(lesson.Message(), 0u);

        // Into a plain context through the base: only the base fields.
        TActivityRec back;
        QVERIFY(back.Assign(&other));
        QCOMPARE(Fields(back), Fields(other));

        QVERIFY(!lesson.Assign(nullptr));
        QCOMPARE(lesson.PKHodina(), 5);

        lesson.Clear();
        QCOMPARE(lesson.PKHodina(), 0);
        QCOMPARE(lesson.PKTridniKniha(), 0);
        QCOMPARE(Fields(lesson), Fields(TActivityRec()));
    }

    void emptyStackAnswersNullAndFalse() {
        TActivityList stack;
        QVERIFY(stack.GetCurrentActivity() == nullptr);
        QVERIFY(!stack.RemoveCurrentActivity());
        QVERIFY(!stack.RegisterActivity(nullptr));
        QCOMPARE(stack.Count(), 0);
    }

    void stackPushesAndPopsFromTheTop() {
        TActivityList stack;
        auto dashboardRec = std::make_unique<TActivityRec>();
        dashboardRec->SetMessage(1129);
        auto lessonRec = std::make_unique<TProbeActivityRec>();
        lessonRec->SetMessage(1141);
        const TActivityRec *dashboard = dashboardRec.get();
        const TActivityRec *lesson = lessonRec.get();
        QVERIFY(stack.RegisterActivity(std::move(dashboardRec)));
        QVERIFY(stack.RegisterActivity(std::move(lessonRec)));
        QCOMPARE(stack.GetCurrentActivity(), lesson);
        QCOMPARE(stack.GetCurrentActivity()->Message(), 1141u);

        QVERIFY(stack.RemoveCurrentActivity());
        QCOMPARE(TProbeActivityRec::Destroyed, 1);
        QCOMPARE(stack.GetCurrentActivity(), dashboard);
        QVERIFY(stack.RemoveCurrentActivity());
        QVERIFY(stack.GetCurrentActivity() == nullptr);
        QVERIFY(!stack.RemoveCurrentActivity());
    }

    void clearingAndDestroyingTheStackFreeEveryRecord() {
        {
            TActivityList stack;
            stack.RegisterActivity(std::make_unique<TProbeActivityRec>());
            stack.RegisterActivity(std::make_unique<TProbeActivityRec>());
            stack.Clear();
            QCOMPARE(TProbeActivityRec::Destroyed, 2);
            QVERIFY(stack.GetCurrentActivity() == nullptr);
            stack.RegisterActivity(std::make_unique<TProbeActivityRec>());
        }
        QCOMPARE(TProbeActivityRec::Destroyed, 3);
    }
};

QTEST_APPLESS_MAIN(TestActivity)
#include "TestNavigationContext.moc"
