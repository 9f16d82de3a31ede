#include "DataTestSupport.h"
#include "core/Clock.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/GradingQueries.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/TarveldProcess.h"

#include <QtTest>

// The class book, absence and grading records through the data module against a real
// tarveld with the demo school: each change is read back from the server.
class TestRecordsLive : public QObject, TLiveDataFixture {
    Q_OBJECT
    // The lesson of the demo teacher that the tests work on, as the teacher's day lists it.
    TTridniKnihaDnesVyucujiRec FLesson;

    // The class key of the lesson's grading: the class, or the group's negated key.
    int GradingTrida() const {
        return GradingClassKey(FLesson.FPKKlasSkupina != 0 ? 0 : FLesson.FPKTrida,
                               FLesson.FPKKlasSkupina);
    }

    // The pupils of the lesson with their absences, fresh from the server.
    std::unique_ptr<TTridniKnihaAbsenceZaciRec> LoadPupils() {
        auto pupils = std::make_unique<TTridniKnihaAbsenceZaciRec>();
        pupils->SetPKSkupina(FLesson.FPKSkupina);
        pupils->SetPKTrida(FLesson.FPKKlasSkupina != 0 ? 0 : FLesson.FPKTrida);
        pupils->SetPKKlasSkupina(FLesson.FPKKlasSkupina);
        pupils->SetDatum(FLesson.FDatum);
        pupils->SetPKHodina(FLesson.FPKHodina);
        if (!FDataDM->LoadTridniKnihaAbsenceZaciRec(pupils.get()))
            return nullptr;
        return pupils;
    }

    static TTridniKnihaZakAbsenceRec *FindPupil(const TTridniKnihaAbsenceZaciRec &APupils,
                                                int APKZak) {
        for (const auto &pupil : APupils.ZaciAbsenceList())
            if (pupil->FPKZak == APKZak)
                return pupil.get();
        return nullptr;
    }

    // Writes the edited pupils as the absence sheet does.
    bool SaveSheet(const TTridniKnihaAbsenceZaciRec &APupils) {
        TTridniKnihaAbsenceZaznamSaveRec save;
        save.SetPKUzivInet(FUserAccess->PKUzivatel());
        save.SetClient(FSettings->GetClient());
        save.ClearAbsenceLists();
        for (const auto &pupil : APupils.ZaciAbsenceList())
            save.AddZakAbsence(pupil.get(), FLesson.FPKSkupina, FLesson.FDatum, FLesson.FPKHodina);
        return FDataDM->SaveTridniKnihaAbsenceZaznamSaveRec(&save);
    }

    std::unique_ptr<TTridniKnihaZapisLoadRec> LoadEntry() {
        auto entry = std::make_unique<TTridniKnihaZapisLoadRec>();
        entry->SetPKTridniKniha(FLesson.FPKTridniKniha);
        if (!FDataDM->LoadTridniKnihaZapisLoadRec(entry.get()))
            return nullptr;
        return entry;
    }

    // A mark given, changed or (APKZnamka 0) cancelled as the grade sheet does it.
    bool SaveMark(const TInfoSloupecRec &AColumn, int APKZak, int APKZnamka, int &AZmeneno) {
        TKlasifikaceUpravaRec save;
        save.SetPKZak(APKZak);
        save.SetPKPredmet(FLesson.FPKPredmet);
        save.SetPKSloupec(AColumn.PKSloupec());
        save.SetPKUzivInet(FUserAccess->PKUzivatel());
        save.SetClient(FSettings->GetClient());
        if (APKZnamka != 0) {
            save.SetPKUcitel(AColumn.PKUcitel());
            save.SetPKTrida(GradingTrida());
            save.SetPKZnamka(APKZnamka);
            save.SetPKZkouseni(AColumn.PKZkouseni());
            save.SetDatum(AColumn.Datum());
            save.SetPoznamka(AColumn.Poznamka());
        }
        const bool result = FDataDM->SavePrubeznaUprava(&save);
        AZmeneno = save.Zmeneno();
        return result;
    }

    // The pupil's mark in the column, read back as the grade sheet reloads a row.
    int LoadMark(const TInfoSloupecRec &AColumn, int APKZak) {
        TPrubeznaZaznamRec mark;
        mark.SetPKZak(APKZak);
        mark.SetPKPredmet(FLesson.FPKPredmet);
        mark.SetPKSloupec(AColumn.PKSloupec());
        mark.SetPKTrida(GradingTrida());
        return FDataDM->LoadPrubeznaZaznam(&mark) ? mark.PKZnamka() : -1;
    }

private slots:
    void initTestCase() {
        // The client's today is tarveld's.
        TClock::Set(DemoNow());
        StartLive();
        if (QTest::currentTestFailed())
            return;

        QVERIFY(FDataDM->StartCommunication());
        TPrihlaseniRec login;
        QVERIFY(Login(login, DemoUser, DemoPassword));
        QVERIFY(login.IsAuthorized());
        QVERIFY(FUserAccess->AssignPrihlaseniRec(&login));
        QVERIFY(FDataDM->LoadCiselniky());
        QVERIFY2(NothingReported(), qPrintable(Reported()));
    }
    void cleanupTestCase() {
        StopLive();
        TClock::Set(QDateTime());
    }
    void init() { ClearReports(); }
    void cleanup() { QVERIFY2(NothingReported(), qPrintable(Reported())); }

    // The teacher's latest day with a lesson held, and that day of the lesson's class or
    // group.
    void loadsADay() {
        TTridniKnihaDnesVyucujiDataRec day;
        day.SetPKUcitel(FUserAccess->PKPracovnik());
        const QDate today = FSettings->Datum();
        for (int back = 1; back <= 14 && FLesson.FPKTridniKniha == 0; ++back) {
            day.SetDatum(today.addDays(-back));
            QVERIFY(FDataDM->LoadTridniKnihaDnesVyucujiDataRec(&day));
            for (const auto &entry : day.PrehledList())
                if (entry->FPoradi != 0 && FLesson.FPKTridniKniha == 0) {
                    QCOMPARE(entry->FDatum, day.Datum());
                    QCOMPARE(entry->FPKUcitel, FUserAccess->PKPracovnik());
                    FLesson.Assign(entry.get());
                    FLesson.FPKSkupina = entry->FPKSkupina;
                    FLesson.FPKTrida = entry->FPKTrida;
                    FLesson.FDatum = entry->FDatum;
                }
        }
        QVERIFY2(FLesson.FPKTridniKniha != 0,
                 "the demo school holds no lesson of the last two weeks");

        TTridniKnihaPrehledDataRec classDay;
        classDay.SetPKSkupina(FLesson.FPKSkupina);
        classDay.SetPKTrida(FLesson.FPKKlasSkupina != 0 ? 0 : FLesson.FPKTrida);
        classDay.SetPKKlasSkupina(FLesson.FPKKlasSkupina);
        classDay.SetDatum(FLesson.FDatum);
        QVERIFY(FDataDM->LoadTridniKnihaPrehledDataRec(&classDay));
        const TTridniKnihaPrehledRec *entry =
            classDay.GetTridniKnihaPrehledRec(FLesson.FPKTridniKniha);
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->FTema, FLesson.FTema);
        QCOMPARE(entry->FPKPredmet, FLesson.FPKPredmet);
        QCOMPARE(entry->FPKHodina, FLesson.FPKHodina);

        classDay.SetPKTridniKniha(FLesson.FPKTridniKniha);
        QVERIFY(FDataDM->LoadTridniKnihaPrehledDataRec(&classDay));
        QCOMPARE(classDay.PrehledList().Count(), 1);
        QCOMPARE(classDay.PrehledList()[0]->FPKTridniKniha, FLesson.FPKTridniKniha);
    }

    void savesALessonEntry() {
        QVERIFY2(FLesson.FPKTridniKniha != 0, "no lesson");
        const auto before = LoadEntry();
        QVERIFY(before != nullptr);
        QCOMPARE(before->Poradi(), FLesson.FPoradi);
        QCOMPARE(before->Tema(), FLesson.FTema);
        QVERIFY(before->PoradiNavrh() > 0);
        QVERIFY(!before->OznovaTemataList().IsEmpty());
        for (const auto &topic : before->OznovaTemataList())
            QVERIFY(!topic->Datum().isValid());

        TTridniKnihaZapisSaveRec save;
        save.SetPKTridniKniha(FLesson.FPKTridniKniha);
        save.SetPoradi(before->Poradi());
        save.SetTema(QStringLiteral("Zlomky <a> & \"desetinná\" čísla"));
        save.SetPoznamka(QStringLiteral("Zadán úkol"));
        save.SetZapisnik(QStringLiteral("řádek 1\r\nřádek 2"));
        save.SetPKUzivInet(FUserAccess->PKUzivatel());
        save.SetClient(FSettings->GetClient());
        QVERIFY(FDataDM->SaveTridniKnihaZapisRec(&save));
        QCOMPARE(save.Zmeneno(), 1);

        const auto after = LoadEntry();
        QVERIFY(after != nullptr);
        QCOMPARE(after->Poradi(), before->Poradi());
        QCOMPARE(after->Tema(), save.Tema());
        QCOMPARE(after->Poznamka(), save.Poznamka());
        QCOMPARE(after->Zapisnik(), save.Zapisnik());

        // A cleared note goes as null and is cleared on the server.
        save.SetPoznamka(QString());
        QVERIFY(FDataDM->SaveTridniKnihaZapisRec(&save));
        QCOMPARE(save.Zmeneno(), 1);
        const auto cleared = LoadEntry();
        QVERIFY(cleared != nullptr);
        QCOMPARE(cleared->Poznamka(), QString());
        QCOMPARE(cleared->Tema(), save.Tema());

        TTridniKnihaHistoriePredmetDataRec history;
        history.SetPKPredmet(FLesson.FPKPredmet);
        history.SetPKTrida(FLesson.FPKKlasSkupina != 0 ? 0 : FLesson.FPKTrida);
        history.SetPKKlasSkupina(FLesson.FPKKlasSkupina);
        QVERIFY(FDataDM->LoadTridniKnihaHistoriePredmetDataRec(&history));
        const TTridniKnihaZaznamRec *entry =
            history.GetTridniKnihaZaznamRec(FLesson.FPKTridniKniha);
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->Tema(), save.Tema());
        QCOMPARE(entry->Datum(), FLesson.FDatum);
        QCOMPARE(entry->PKPredmet(), FLesson.FPKPredmet);
    }

    void savesAbsences() {
        QVERIFY2(FLesson.FPKTridniKniha != 0, "no lesson");
        auto pupils = LoadPupils();
        QVERIFY(pupils != nullptr);
        QVERIFY(pupils->ZaciAbsenceList().Count() >= 2);

        // The school's kinds, as the pupil editor lists them for a pupil without absence.
        TTridniKnihaAbsenceZaznamLoadRec kinds;
        QVERIFY(FDataDM->LoadTridniKnihaAbsenceZaznamLoadRes(&kinds));
        QVERIFY(kinds.DruhAbsenceList().Count() >= 3);
        QCOMPARE(kinds.DruhAbsenceList()[0]->FPKDruhAbsence, 0);
        QCOMPARE(kinds.DruhAbsenceList()[0]->FNazev, QString("žádná absence"));
        const int excused = kinds.DruhAbsenceList()[1]->FPKDruhAbsence;
        const int other = kinds.DruhAbsenceList()[2]->FPKDruhAbsence;

        // Two pupils without absence in this lesson become absent.
        QList<int> chosen;
        for (const auto &pupil : pupils->ZaciAbsenceList())
            if (pupil->FPKDruh == 0 && chosen.size() < 2)
                chosen << pupil->FPKZak;
        QCOMPARE(chosen.size(), 2);
        FindPupil(*pupils, chosen[0])->FPKDruh = excused;
        FindPupil(*pupils, chosen[0])->FDuvod = QStringLiteral("nemoc");
        FindPupil(*pupils, chosen[1])->FPKDruh = other;
        QVERIFY(SaveSheet(*pupils));

        pupils = LoadPupils();
        QVERIFY(pupils != nullptr);
        TTridniKnihaZakAbsenceRec *first = FindPupil(*pupils, chosen[0]);
        TTridniKnihaZakAbsenceRec *second = FindPupil(*pupils, chosen[1]);
        QVERIFY(first && second);
        QVERIFY(first->FPKAbsence != 0);
        QCOMPARE(first->FPKDruh, excused);
        QCOMPARE(first->FDuvod, QString("nemoc"));
        QVERIFY(!first->FNazev.isEmpty());
        QVERIFY(second->FPKAbsence != 0);
        QCOMPARE(second->FPKDruh, other);
        QCOMPARE(second->FDuvod, QString());

        // Unchanged pupils: nothing to send, and the save counts as done.
        QVERIFY(SaveSheet(*pupils));

        // One reason changed, the other absence removed, in one request.
        first->FDuvod = QStringLiteral("Nemoc");
        second->FPKDruh = 0;
        QVERIFY(SaveSheet(*pupils));
        pupils = LoadPupils();
        QVERIFY(pupils != nullptr);
        first = FindPupil(*pupils, chosen[0]);
        second = FindPupil(*pupils, chosen[1]);
        QCOMPARE(first->FDuvod, QString("Nemoc"));
        QCOMPARE(first->FPKDruh, excused);
        QCOMPARE(second->FPKAbsence, 0);
        QCOMPARE(second->FPKDruh, 0);

        // The pupil editor removes the first absence by choosing "no absence".
        TTridniKnihaAbsenceZaznamLoadRec editor;
        editor.SetPKAbsence(first->FPKAbsence);
        QVERIFY(FDataDM->LoadTridniKnihaAbsenceZaznamLoadRes(&editor));
        QCOMPARE(editor.PKDruhAbsence(), excused);
        QCOMPARE(editor.Duvod(), QString("Nemoc"));
        editor.SetPKDruhAbsence(editor.DruhAbsenceList()[0]->FPKDruhAbsence);
        TTridniKnihaAbsenceZaznamSaveRec save;
        save.SetPKUzivInet(FUserAccess->PKUzivatel());
        save.SetClient(FSettings->GetClient());
        QVERIFY(save.AddZaznamAbsence(&editor, chosen[0], FLesson.FPKSkupina, FLesson.FDatum,
                                      FLesson.FPKHodina));
        QCOMPARE(save.AbsenceDeleteList().Count(), 1);
        QVERIFY(FDataDM->SaveTridniKnihaAbsenceZaznamSaveRec(&save));
        pupils = LoadPupils();
        QVERIFY(pupils != nullptr);
        QCOMPARE(FindPupil(*pupils, chosen[0])->FPKDruh, 0);
    }

    void givesChangesAndCancelsAGrade() {
        QVERIFY2(FLesson.FPKTridniKniha != 0, "no lesson");
        TSeznamSloupceRec columns;
        columns.SetPKSkupina(FLesson.FPKSkupina);
        columns.SetPKTrida(GradingTrida());
        columns.SetPKPredmet(FLesson.FPKPredmet);
        QVERIFY(FDataDM->LoadSeznamSloupce(&columns));
        const TSeznamSloupecRec *ordinary = nullptr;
        for (const auto &column : columns.SloupceList())
            if (!column->FIsZnamkaZmena && ordinary == nullptr)
                ordinary = column.get();
        QVERIFY2(ordinary != nullptr, "the lesson's subject has no ordinary grade column");

        TInfoSloupecRec info;
        info.SetPKSloupec(ordinary->FPKSloupec);
        TSeznamZaciRec zaci;
        zaci.SetPKSkupina(FLesson.FPKSkupina);
        zaci.SetPKTrida(GradingTrida());
        zaci.SetPKPredmet(FLesson.FPKPredmet);
        TSeznamPrubeznaRec marks;
        marks.SetPKSkupina(FLesson.FPKSkupina);
        marks.SetPKTrida(GradingTrida());
        marks.SetPKPredmet(FLesson.FPKPredmet);
        marks.SetPKSloupec(ordinary->FPKSloupec);
        QVERIFY(FDataDM->LoadPrubeznaLists(&info, &zaci, &marks));
        QCOMPARE(info.Poradi(), ordinary->FPoradi);
        QVERIFY(!zaci.ZaciList().IsEmpty());
        QCOMPARE(marks.PrubeznaList().Count(), zaci.ZaciList().Count());

        const TExList<TPrubeznaZnamkaRec> &codes = *FDataDM->PrubeznaZnamkyList();
        QVERIFY(codes.Count() >= 2);
        const int pupil = marks.PrubeznaList()[0]->FPKZak;
        int zmeneno = 0;
        for (int code : {codes[0]->PKZnamka(), codes[1]->PKZnamka()}) {
            QVERIFY(SaveMark(info, pupil, code, zmeneno));
            QVERIFY(zmeneno > 0);
            QCOMPARE(LoadMark(info, pupil), code);
        }
        QVERIFY(FDataDM->LoadPrubeznaLists(&info, &zaci, &marks));
        QCOMPARE(marks.PrubeznaList()[0]->FPKZak, pupil);
        QCOMPARE(marks.PrubeznaList()[0]->FPKZnamka, codes[1]->PKZnamka());
        QCOMPARE(marks.PrubeznaList()[0]->FDatum, info.Datum());

        // Cancelled: everything but pupil, subject and column goes as null.
        QVERIFY(SaveMark(info, pupil, 0, zmeneno));
        QVERIFY(zmeneno > 0);
        QCOMPARE(LoadMark(info, pupil), 0);
        QVERIFY(FDataDM->LoadPrubeznaLists(&info, &zaci, &marks));
        QCOMPARE(marks.PrubeznaList()[0]->FPKZnamka, 0);
    }

    void addsAColumn() {
        QVERIFY2(FLesson.FPKTridniKniha != 0, "no lesson");
        const int trida = FLesson.FPKKlasSkupina != 0 ? 0 : FLesson.FPKTrida;
        TSloupecPridatLoadRec load;
        load.SetPKSkupina(FLesson.FPKSkupina);
        load.SetPKTrida(trida);
        load.SetPKKlasSkupina(FLesson.FPKKlasSkupina);
        load.SetPKPredmet(FLesson.FPKPredmet);
        QVERIFY(FDataDM->LoadSloupecPridatLoadRec(&load));
        QVERIFY(load.Poradi() > 0);
        QVERIFY(!load.ZkouseniList().IsEmpty());
        const TZkouseniRec &kind = *load.ZkouseniList()[0];

        TSloupecPridatSaveRec save;
        save.SetPKSkupina(FLesson.FPKSkupina);
        save.SetPKTrida(trida);
        save.SetPKKlasSkupina(FLesson.FPKKlasSkupina);
        save.SetPKPredmet(FLesson.FPKPredmet);
        save.SetPoradi(load.Poradi());
        save.SetPKZkouseni(kind.FPKZkouseni);
        save.SetDatum(FLesson.FDatum);
        save.SetPKUcitel(FUserAccess->PKPracovnik());
        save.SetPKUzivInet(FUserAccess->PKUzivatel());
        save.SetClient(FSettings->GetClient());
        QVERIFY(FDataDM->SavePrubeznaSloupecPridat(&save));
        QVERIFY(save.Zmeneno() > 0);

        // A second column with individually set marks, without date and teacher.
        TSloupecPridatLoadRec next;
        next.SetPKSkupina(FLesson.FPKSkupina);
        next.SetPKTrida(trida);
        next.SetPKKlasSkupina(FLesson.FPKKlasSkupina);
        next.SetPKPredmet(FLesson.FPKPredmet);
        QVERIFY(FDataDM->LoadSloupecPridatLoadRec(&next));
        QCOMPARE(next.Poradi(), load.Poradi() + 1);
        save.SetPoradi(next.Poradi());
        save.SetIsZnamkaZmena(true);
        save.SetDatum(QDate());
        save.SetPKUcitel(0);
        save.SetPoznamka(QStringLiteral("Ústní zkoušení"));
        QVERIFY(FDataDM->SavePrubeznaSloupecPridat(&save));
        QVERIFY(save.Zmeneno() > 0);

        TSeznamSloupceRec columns;
        columns.SetPKSkupina(FLesson.FPKSkupina);
        columns.SetPKTrida(GradingTrida());
        columns.SetPKPredmet(FLesson.FPKPredmet);
        QVERIFY(FDataDM->LoadSeznamSloupce(&columns));
        const TSeznamSloupecRec *added = nullptr;
        const TSeznamSloupecRec *individual = nullptr;
        for (const auto &column : columns.SloupceList()) {
            if (column->FPoradi == load.Poradi())
                added = column.get();
            if (column->FPoradi == next.Poradi())
                individual = column.get();
        }
        QVERIFY(added != nullptr && individual != nullptr);
        QCOMPARE(added->FDatum, FLesson.FDatum);
        QCOMPARE(added->FPKUcitel, FUserAccess->PKPracovnik());
        QCOMPARE(added->FZkouseni, kind.FZkratka);
        QCOMPARE(added->FVaha, kind.FVaha);
        QVERIFY(!added->FIsZnamkaZmena);
        QVERIFY(individual->FIsZnamkaZmena);
        QCOMPARE(individual->FPoznamka, QString("Ústní zkoušení"));
    }
};

QTEST_GUILESS_MAIN(TestRecordsLive)
#include "TestRecordsLive.moc"
