#include "core/NavigationContext.h"
#include "data/AbsenceSheetContext.h"
#include "data/GradeEditContext.h"
#include "data/GradeSheetContext.h"
#include "data/PupilAbsenceContext.h"

#include <QtTest>

namespace {

const QDate Day(2016, 9, 1);

// The base fields that every context carries.
void FillBase(TActivityRec &ARec) {
    ARec.SetMessage(1133);
    ARec.SetTypAktivni(9);
    ARec.SetPKAktivni1(101);
    ARec.SetPKSkupina(3);
    ARec.SetPKTrida(5);
    ARec.SetTridaZkratka("1.A");
    ARec.SetPKPredmet(21);
    ARec.SetPKUcitel(4);
    ARec.SetDatum(Day);
    ARec.SetCas(QTime(8, 0));
}

bool HasBase(const TActivityRec &ARec) {
    return ARec.Message() == 1133 && ARec.TypAktivni() == 9 && ARec.PKAktivni1() == 101 &&
           ARec.PKSkupina() == 3 && ARec.PKTrida() == 5 && ARec.TridaZkratka() == "1.A" &&
           ARec.PKPredmet() == 21 && ARec.PKUcitel() == 4 && ARec.Datum() == Day &&
           ARec.Cas() == QTime(8, 0);
}

bool IsEmptyBase(const TActivityRec &ARec) {
    return ARec.Message() == 0 && ARec.PKAktivni1() == 0 && ARec.PKTrida() == 0 &&
           ARec.TridaZkratka().isEmpty() && !ARec.Datum().isValid();
}

void FillLesson(TTridniKnihaZaznamActivityRec &ARec) {
    FillBase(ARec);
    ARec.SetPKHodina(2);
    ARec.SetPKTridniKniha(11);
}

} // namespace

class TestRecordContexts : public QObject {
    Q_OBJECT

private slots:
    void gradeSheetContextCarriesItsColumn() {
        TPrubeznaActivityRec source;
        FillBase(source);
        source.RecSS()->FPKSloupec = 60;
        source.RecSS()->FPopis = "Test";

        TPrubeznaActivityRec copy;
        QVERIFY(copy.Assign(&source));
        QVERIFY(HasBase(copy));
        QVERIFY(copy.RecSS() != source.RecSS());
        QCOMPARE(copy.RecSS()->FPKSloupec, 60);
        QCOMPARE(copy.RecSS()->FPopis, QString("Test"));

        // From a plain context: the base fields, the column stays as it was.
        TActivityRec plain;
        plain.SetPKPredmet(22);
        QVERIFY(copy.Assign(&plain));
        QCOMPARE(copy.PKPredmet(), 22);
        QCOMPARE(copy.RecSS()->FPKSloupec, 60);

        QVERIFY(!copy.Assign(nullptr));
        QCOMPARE(copy.RecSS()->FPKSloupec, 60);

        copy.Clear();
        QVERIFY(IsEmptyBase(copy));
        QCOMPARE(copy.RecSS()->FPKSloupec, 0);
        QCOMPARE(copy.RecSS()->FPopis, QString());

        // The column travels on into a plain context's copy only as base fields.
        TActivityRec back;
        QVERIFY(back.Assign(&source));
        QVERIFY(HasBase(back));
    }

    void gradeEditorContextCarriesColumnAndPupil() {
        TPrubeznaZnamkaActivityRec source;
        FillBase(source);
        source.RecSS()->FPKSloupec = 60;
        source.RecSPZ()->FPKZak = 101;
        source.RecSPZ()->FCeleJmeno = "Dvořák Jan";
        source.RecSPZ()->FPKZnamka = 2;
        source.RecSPZ()->FPoznamka = "pozn.";

        TPrubeznaZnamkaActivityRec copy;
        QVERIFY(copy.Assign(&source));
        QVERIFY(HasBase(copy));
        QCOMPARE(copy.RecSS()->FPKSloupec, 60);
        QVERIFY(copy.RecSPZ() != source.RecSPZ());
        QCOMPARE(copy.RecSPZ()->FPKZak, 101);
        QCOMPARE(copy.RecSPZ()->FPKZnamka, 2);
        QCOMPARE(copy.RecSPZ()->FPoznamka, QString("pozn."));

        // From the grade sheet's context: base and column; the pupil stays.
        TPrubeznaActivityRec sheet;
        sheet.RecSS()->FPKSloupec = 61;
        QVERIFY(copy.Assign(&sheet));
        QCOMPARE(copy.RecSS()->FPKSloupec, 61);
        QCOMPARE(copy.RecSPZ()->FPKZak, 101);

        // The other way round the pupil is not needed and not copied.
        TPrubeznaActivityRec sheetCopy;
        QVERIFY(sheetCopy.Assign(&source));
        QCOMPARE(sheetCopy.RecSS()->FPKSloupec, 60);

        // Clearing empties the mark, keeps the pupil (as the pupil record's Clear does).
        copy.Clear();
        QVERIFY(IsEmptyBase(copy));
        QCOMPARE(copy.RecSS()->FPKSloupec, 0);
        QCOMPARE(copy.RecSPZ()->FPKZnamka, 0);
        QCOMPARE(copy.RecSPZ()->FPoznamka, QString());
        QCOMPARE(copy.RecSPZ()->FPKZak, 101);
    }

    void pupilAbsenceContextCarriesThePupil() {
        TTridniKnihaZakAbsenceActivityRec source;
        FillLesson(source);
        source.RecZA()->FPKAbsence = 40;
        source.RecZA()->FPKZak = 101;
        source.RecZA()->FPKDruh = 5;
        source.RecZA()->AssignOldData();

        TTridniKnihaZakAbsenceActivityRec copy;
        QVERIFY(copy.Assign(&source));
        QVERIFY(HasBase(copy));
        QCOMPARE(copy.PKHodina(), 2);
        QCOMPARE(copy.PKTridniKniha(), 11);
        QVERIFY(copy.RecZA() != source.RecZA());
        QCOMPARE(copy.RecZA()->FPKAbsence, 40);
        QCOMPARE(copy.RecZA()->FPKOldDruh, 5);

        // From the lesson context (what the lesson record view pushes from).
        TTridniKnihaZaznamActivityRec lesson;
        lesson.SetPKHodina(3);
        lesson.SetPKTridniKniha(12);
        QVERIFY(copy.Assign(&lesson));
        QCOMPARE(copy.PKHodina(), 3);
        QCOMPARE(copy.PKTridniKniha(), 12);
        QCOMPARE(copy.RecZA()->FPKZak, 101);

        QVERIFY(!copy.Assign(nullptr));
        copy.Clear();
        QVERIFY(IsEmptyBase(copy));
        QCOMPARE(copy.PKHodina(), 0);
        QCOMPARE(copy.RecZA()->FPKZak, 0);
        QCOMPARE(copy.RecZA()->FPKOldDruh, 0);
    }

    void absenceSheetContextCarriesDayAndPupils() {
        TTridniKnihaAbsenceActivityRec source;
        FillLesson(source);
        source.RecPD()->SetPKTridniKniha(11);
        source.RecAZ()->SetPKHodina(2);
        auto pupil = std::make_unique<TTridniKnihaZakAbsenceRec>();
        pupil->FPKZak = 101;
        source.RecAZ()->ZaciAbsenceList().Add(std::move(pupil));

        TTridniKnihaAbsenceActivityRec copy;
        QVERIFY(copy.Assign(&source));
        QVERIFY(HasBase(copy));
        QCOMPARE(copy.PKTridniKniha(), 11);
        QCOMPARE(copy.RecPD()->PKTridniKniha(), 11);
        QCOMPARE(copy.RecAZ()->PKHodina(), 2);
        QCOMPARE(copy.RecAZ()->ZaciAbsenceList().Count(), 1);
        QVERIFY(copy.RecAZ()->ZaciAbsenceList()[0] != source.RecAZ()->ZaciAbsenceList()[0]);
        QCOMPARE(copy.RecAZ()->ZaciAbsenceList()[0]->FPKZak, 101);

        // A pupil absence context is a lesson context, not an absence sheet context.
        TTridniKnihaZakAbsenceActivityRec other;
        other.SetPKHodina(4);
        QVERIFY(copy.Assign(&other));
        QCOMPARE(copy.PKHodina(), 4);
        QCOMPARE(copy.RecAZ()->ZaciAbsenceList().Count(), 1);

        copy.Clear();
        QVERIFY(IsEmptyBase(copy));
        QCOMPARE(copy.RecPD()->PKTridniKniha(), 0);
        QCOMPARE(copy.RecAZ()->PKHodina(), 0);
        QCOMPARE(copy.RecAZ()->ZaciAbsenceList().Count(), 0);
    }

    void stackOwnsContextsWithTheirRecords() {
        TActivityList stack;
        QVERIFY(stack.RegisterActivity(std::make_unique<TPrubeznaZnamkaActivityRec>()));
        QVERIFY(stack.RegisterActivity(std::make_unique<TTridniKnihaAbsenceActivityRec>()));
        QVERIFY(stack.RegisterActivity(std::make_unique<TTridniKnihaZakAbsenceActivityRec>()));
        QVERIFY(dynamic_cast<TTridniKnihaZakAbsenceActivityRec *>(stack.GetCurrentActivity()));
        QVERIFY(stack.RemoveCurrentActivity());
        QVERIFY(dynamic_cast<TTridniKnihaAbsenceActivityRec *>(stack.GetCurrentActivity()));
        stack.Clear();
        QCOMPARE(stack.GetCurrentActivity(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRecordContexts)
#include "TestRecordContexts.moc"
