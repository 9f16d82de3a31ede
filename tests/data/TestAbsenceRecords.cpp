#include "DataTestSupport.h"
#include "data/AbsenceQueries.h"
#include "data/DataModule.h"
#include "support/RecordDocuments.h"

#include <QtTest>

namespace {

// The pupil's fields in declaration order, joined by "|".
QString Describe(const TTridniKnihaZakAbsenceRec &AItem) {
    return QStringList{QString::number(AItem.FPKAbsence),
                       QString::number(AItem.FPKZak),
                       QString::number(AItem.FKatalogCislo),
                       AItem.FCeleJmeno,
                       AItem.FPrijmeni,
                       AItem.FJmeno,
                       AItem.FDuvod,
                       QString::number(AItem.FPKDruh),
                       AItem.FZkratka,
                       AItem.FNazev,
                       QString::number(AItem.FTyp),
                       QString::number(AItem.FAbsenceOV),
                       AItem.FOldDuvod,
                       QString::number(AItem.FPKOldDruh),
                       AItem.FOldZkratka,
                       AItem.FOldNazev,
                       QString::number(AItem.FOldTyp),
                       QString::number(AItem.FOldAbsenceOV),
                       AItem.FIsVyber ? "1" : "0"}
        .join(QLatin1Char('|'));
}

QString Describe(const TDruhAbsenceRec &AItem) {
    return QStringList{QString::number(AItem.FPKDruhAbsence), AItem.FZkratka, AItem.FNazev,
                       QString::number(AItem.FTyp), QString::number(AItem.FAbsenceOV)}
        .join(QLatin1Char('|'));
}

// A pupil as loaded with kind AOldDruh and reason AOldDuvod, then edited to ADruh and ADuvod.
std::unique_ptr<TTridniKnihaZakAbsenceRec> Pupil(int APKAbsence, int APKZak, int AOldDruh,
                                                 const QString &AOldDuvod, int ADruh,
                                                 const QString &ADuvod) {
    auto pupil = std::make_unique<TTridniKnihaZakAbsenceRec>();
    pupil->FPKAbsence = APKAbsence;
    pupil->FPKZak = APKZak;
    pupil->FPKDruh = AOldDruh;
    pupil->FDuvod = AOldDuvod;
    pupil->AssignOldData();
    pupil->FPKDruh = ADruh;
    pupil->FDuvod = ADuvod;
    return pupil;
}

const QDate Day(2016, 9, 1);

} // namespace

class TestAbsenceRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<TInterface> FCatalogue;

    // An absence of kind ADruh with reason ADuvod, loaded from the server, with its kinds.
    std::unique_ptr<TTridniKnihaAbsenceZaznamLoadRec> LoadedAbsence(const QString &ADruh,
                                                                    const QString &ADuvod) {
        const auto response =
            ReceivedResponse(*FCatalogue, "TK_ABSENCE_UPRAVIT_LOAD", [&](TResponse &AResponse) {
                FillHolder(AResponse, {{"PK_DRUH", ADruh}, {"DUVOD", ADuvod}});
                TDataSet &kinds = AResponse.GetDataSet("DRUHY_ABSENCE");
                FillHolder(kinds.AddRow(), {{"PK_DRUH", "5"},
                                            {"ZKRATKA", "O"},
                                            {"NAZEV", "omluvená"},
                                            {"TYP", "0"},
                                            {"ABSENCE_Z_OV", "0"}});
                FillHolder(kinds.AddRow(), {{"PK_DRUH", "6"},
                                            {"ZKRATKA", "N"},
                                            {"NAZEV", "neomluvená"},
                                            {"TYP", "1"},
                                            {"ABSENCE_Z_OV", "1"}});
                FillNulls(kinds.AddRow());
            });
        auto rec = std::make_unique<TTridniKnihaAbsenceZaznamLoadRec>();
        rec->SetPKAbsence(40);
        if (!rec->ResponseToData(response.get()))
            return nullptr;
        return rec;
    }

private slots:
    void initTestCase() {
        FCatalogue = ServerCatalogue();
        QVERIFY(FCatalogue != nullptr);
    }

    void requestsOfPupilsAndOneAbsence() {
        TTridniKnihaAbsenceZaciRec pupils;
        QCOMPARE(SentValues(*FCatalogue, pupils),
                 QStringList{"PK_SKUPINA=null; PK_TRIDA=null; PK_KLAS_SKUPINA=null; DATUM=null; "
                             "PK_HODINA=null"});
        pupils.SetPKSkupina(3);
        pupils.SetPKKlasSkupina(7);
        pupils.SetDatum(Day);
        pupils.SetPKHodina(2);
        QCOMPARE(SentValues(*FCatalogue, pupils),
                 QStringList{"PK_SKUPINA=3; PK_TRIDA=null; PK_KLAS_SKUPINA=7; DATUM=2016-09-01; "
                             "PK_HODINA=2"});
        pupils.SetPKTrida(5);
        pupils.SetPKKlasSkupina(0);
        QCOMPARE(SentValues(*FCatalogue, pupils),
                 QStringList{"PK_SKUPINA=3; PK_TRIDA=5; PK_KLAS_SKUPINA=null; DATUM=2016-09-01; "
                             "PK_HODINA=2"});

        TTridniKnihaAbsenceZaznamLoadRec absence;
        QCOMPARE(SentValues(*FCatalogue, absence), QStringList{"PK_ZAZNAM=null"});
        absence.SetPKAbsence(40);
        QCOMPARE(SentValues(*FCatalogue, absence), QStringList{"PK_ZAZNAM=40"});

        TTridniKnihaAbsenceZaznamSaveRec save;
        QCOMPARE(SentValues(*FCatalogue, save), QStringList{"PK_UZIV_INET=null; CLIENT=null"});
        QVERIFY(!pupils.DataToRequest(nullptr));
        QVERIFY(!absence.DataToRequest(nullptr));
        QVERIFY(!save.DataToRequest(nullptr));
    }

    void pupilsReadEveryColumnWithOldValuesEqualToCurrent() {
        const TValues row{
            {"PK_ZAZNAM", "40"},          {"PK_ZAK", "101"},      {"KATALOGOVE_CISLO", "7"},
            {"CELE_JMENO", "Dvořák Jan"}, {"PRIJMENI", "Dvořák"}, {"JMENO", "Jan"},
            {"DUVOD", "nemoc"},           {"PK_DRUH", "5"},       {"ZKRATKA", "O"},
            {"NAZEV", "omluvená"},        {"TYP", "0"},           {"ABSENCE_Z_OV", "1"}};
        const auto response =
            ReceivedResponse(*FCatalogue, "TK_ABSENCE_ZACI_LIST", [&](TResponse &AResponse) {
                TDataSet &rows = AResponse.GetDataSet("ABSENCE");
                QCOMPARE(FillHolder(rows.AddRow(), row), QStringList());
                FillNulls(rows.AddRow());
            });
        TTridniKnihaAbsenceZaciRec rec;
        rec.SetPKHodina(2);
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.ZaciAbsenceList().Count(), 2);
        const TTridniKnihaZakAbsenceRec &pupil = *rec.ZaciAbsenceList()[0];
        QCOMPARE(Describe(pupil), QString("40|101|7|Dvořák Jan|Dvořák|Jan|nemoc|5|O|omluvená|0|1|"
                                          "nemoc|5|O|omluvená|0|1|0"));
        QVERIFY(!pupil.IsInsertAbsence() && !pupil.IsUpDateAbsence() && !pupil.IsDeleteAbsence());
        QCOMPARE(Describe(*rec.ZaciAbsenceList()[1]), QString("0|0|0|||||0|||0|0||0|||0|0|0"));

        QVERIFY(rec.InitData());
        QCOMPARE(rec.ZaciAbsenceList().Count(), 0);
        QCOMPARE(rec.PKHodina(), 2);
    }

    void absenceLoadPutsNoAbsenceFirst() {
        const auto rec = LoadedAbsence("5", "nemoc");
        QVERIFY(rec != nullptr);
        QCOMPARE(rec->PKDruhAbsence(), 5);
        QCOMPARE(rec->Duvod(), QString("nemoc"));
        QCOMPARE(rec->DruhAbsenceList().Count(), 4);
        QCOMPARE(Describe(*rec->DruhAbsenceList()[0]), QString("0|-|žádná absence|3|0"));
        QCOMPARE(Describe(*rec->DruhAbsenceList()[1]), QString("5|O|omluvená|0|0"));
        QCOMPARE(Describe(*rec->DruhAbsenceList()[2]), QString("6|N|neomluvená|1|1"));
        QCOMPARE(Describe(*rec->DruhAbsenceList()[3]), QString("0|||0|0"));
        // As loaded, nothing is to be written.
        QVERIFY(!rec->IsInsertAbsence() && !rec->IsUpDateAbsence() && !rec->IsDeleteAbsence());
        // Choosing the first kind removes the absence.
        rec->SetPKDruhAbsence(rec->DruhAbsenceList()[0]->FPKDruhAbsence);
        QVERIFY(rec->IsDeleteAbsence());

        QVERIFY(rec->InitData());
        QCOMPARE(rec->PKAbsence(), 40);
        QCOMPARE(rec->PKDruhAbsence(), 0);
        QCOMPARE(rec->Duvod(), QString());
        QCOMPARE(rec->DruhAbsenceList().Count(), 0);
        QVERIFY(!rec->IsDeleteAbsence());
    }

    void absenceLoadWithoutAbsenceReadsNulls() {
        const auto rec = LoadedAbsence(QString(), QString());
        QVERIFY(rec != nullptr);
        QCOMPARE(rec->PKDruhAbsence(), 0);
        QCOMPARE(rec->Duvod(), QString());
        rec->SetPKDruhAbsence(6);
        QVERIFY(rec->IsInsertAbsence());
    }

    void absenceLoadAssignCopiesValuesAndKinds() {
        const auto source = LoadedAbsence("5", "nemoc");
        QVERIFY(source != nullptr);
        source->SetDuvod("Nemoc");
        TTridniKnihaAbsenceZaznamLoadRec copy;
        QVERIFY(copy.Assign(source.get()));
        QCOMPARE(copy.PKAbsence(), 40);
        QCOMPARE(copy.PKDruhAbsence(), 5);
        QCOMPARE(copy.Duvod(), QString("Nemoc"));
        // The values as loaded came along: the reason's change is still seen.
        QVERIFY(copy.IsUpDateAbsence());
        QCOMPARE(copy.DruhAbsenceList().Count(), 4);
        QVERIFY(copy.DruhAbsenceList()[1] != source->DruhAbsenceList()[1]);
        QCOMPARE(Describe(*copy.DruhAbsenceList()[1]), Describe(*source->DruhAbsenceList()[1]));
        QVERIFY(!copy.Assign(nullptr));
        QCOMPARE(copy.DruhAbsenceList().Count(), 4);
    }

    // Whether an edited absence is added, changed or removed, for the sheet's pupils and for
    // the pupil editor alike, and which dataset its row goes to.
    void addChangeRemove_data() {
        QTest::addColumn<int>("oldDruh");
        QTest::addColumn<QString>("oldDuvod");
        QTest::addColumn<int>("druh");
        QTest::addColumn<QString>("duvod");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent from now on") << 0 << "" << 5 << ""
                                            << "add";
        QTest::newRow("absent with a reason") << 0 << "" << 5 << "nemoc"
                                              << "add";
        QTest::newRow("reason given later") << 5 << "" << 5 << "nemoc"
                                            << "change";
        QTest::newRow("reason changes case only") << 5 << "nemoc" << 5 << "Nemoc"
                                                  << "change";
        QTest::newRow("reason cleared") << 5 << "nemoc" << 5 << ""
                                        << "change";
        QTest::newRow("other kind") << 5 << "nemoc" << 6 << "nemoc"
                                    << "change";
        QTest::newRow("no absence chosen") << 5 << "nemoc" << 0 << "nemoc"
                                           << "remove";
        QTest::newRow("unchanged absence") << 5 << "nemoc" << 5 << "nemoc"
                                           << "none";
        QTest::newRow("never absent") << 0 << "" << 0 << ""
                                      << "none";
        QTest::newRow("reason without a kind") << 0 << "" << 0 << "nemoc"
                                               << "none";
    }
    void addChangeRemove() {
        QFETCH(int, oldDruh);
        QFETCH(QString, oldDuvod);
        QFETCH(int, druh);
        QFETCH(QString, duvod);
        QFETCH(QString, expected);

        const auto pupil = Pupil(oldDruh == 0 ? 0 : 40, 101, oldDruh, oldDuvod, druh, duvod);
        QCOMPARE(pupil->IsInsertAbsence(), expected == "add");
        QCOMPARE(pupil->IsUpDateAbsence(), expected == "change");
        QCOMPARE(pupil->IsDeleteAbsence(), expected == "remove");

        const auto editor = LoadedAbsence(oldDruh == 0 ? QString() : QString::number(oldDruh),
                                          oldDuvod.isEmpty() ? QString() : oldDuvod);
        QVERIFY(editor != nullptr);
        editor->SetPKDruhAbsence(druh);
        editor->SetDuvod(duvod);
        QCOMPARE(editor->IsInsertAbsence(), expected == "add");
        QCOMPARE(editor->IsUpDateAbsence(), expected == "change");
        QCOMPARE(editor->IsDeleteAbsence(), expected == "remove");

        const QString reason = duvod.isEmpty() ? "null" : duvod;
        QStringList rows;
        if (expected == "add")
            rows << QString("ABSENCE_PRIDAT: PK_SKUPINA=3; DATUM=2016-09-01; PK_HODINA=2; "
                            "PK_ZAK=101; PK_DRUH=%1; DUVOD=%2")
                        .arg(druh)
                        .arg(reason);
        else if (expected == "change")
            rows << QString("ABSENCE_UPRAVIT: PK_ZAZNAM=40; PK_DRUH=%1; DUVOD=%2")
                        .arg(druh)
                        .arg(reason);
        else if (expected == "remove")
            rows << "ABSENCE_SMAZAT: PK_ZAZNAM=40";

        TTridniKnihaAbsenceZaznamSaveRec fromSheet;
        QVERIFY(fromSheet.AddZakAbsence(pupil.get(), 3, Day, 2));
        TTridniKnihaAbsenceZaznamSaveRec fromEditor;
        QVERIFY(fromEditor.AddZaznamAbsence(editor.get(), 101, 3, Day, 2));
        for (TTridniKnihaAbsenceZaznamSaveRec *save : {&fromSheet, &fromEditor}) {
            QCOMPARE(save->IsSaveAbsence(), expected != "none");
            save->SetPKUzivInet(31);
            save->SetClient(2);
            QCOMPARE(SentValues(*FCatalogue, *save),
                     QStringList{"PK_UZIV_INET=31; CLIENT=2"} + rows);
        }
    }

    void sheetSavesEveryChangedPupilInOneRequest() {
        TExList<TTridniKnihaZakAbsenceRec> pupils;
        pupils.Add(Pupil(0, 101, 0, "", 5, "nemoc"));
        pupils.Add(Pupil(41, 102, 5, "", 5, "lékař"));
        pupils.Add(Pupil(42, 103, 6, "x", 0, "x"));
        pupils.Add(Pupil(43, 104, 5, "beze změny", 5, "beze změny"));
        pupils.Add(Pupil(0, 105, 0, "", 6, ""));

        TTridniKnihaAbsenceZaznamSaveRec save;
        save.SetPKUzivInet(31);
        save.SetClient(2);
        // Rows left from an earlier save go first.
        QVERIFY(save.AddAbsenceDelete(std::make_unique<TTridniKnihaZakAbsenceSaveRec>()));
        QVERIFY(save.ClearAbsenceLists());
        QVERIFY(!save.IsSaveAbsence());
        for (const auto &pupil : pupils)
            QVERIFY(save.AddZakAbsence(pupil.get(), 3, Day, 2));
        QVERIFY(!save.AddZakAbsence(nullptr, 3, Day, 2));
        QVERIFY(!save.AddZaznamAbsence(nullptr, 101, 3, Day, 2));
        QVERIFY(!save.AddAbsencePridat(nullptr));
        QVERIFY(!save.AddAbsenceUpravit(nullptr));
        QVERIFY(!save.AddAbsenceDelete(nullptr));

        QCOMPARE(SentValues(*FCatalogue, save),
                 (QStringList{"PK_UZIV_INET=31; CLIENT=2",
                              "ABSENCE_PRIDAT: PK_SKUPINA=3; DATUM=2016-09-01; PK_HODINA=2; "
                              "PK_ZAK=101; PK_DRUH=5; DUVOD=nemoc",
                              "ABSENCE_PRIDAT: PK_SKUPINA=3; DATUM=2016-09-01; PK_HODINA=2; "
                              "PK_ZAK=105; PK_DRUH=6; DUVOD=null",
                              "ABSENCE_UPRAVIT: PK_ZAZNAM=41; PK_DRUH=5; DUVOD=lékař",
                              "ABSENCE_SMAZAT: PK_ZAZNAM=42"}));
        QCOMPARE(save.AbsencePridatList()[0]->FPKAbsence, 0);
        QCOMPARE(save.AbsenceUpravitList()[0]->FPKZak, 102);
        QCOMPARE(save.AbsenceDeleteList()[0]->FPKZak, 0);
    }

    void saveRowsWithoutLessonGoAsNulls() {
        TTridniKnihaAbsenceZaznamSaveRec save;
        QVERIFY(save.AddZakAbsence(Pupil(0, 101, 0, "", 5, "").get(), 0, QDate(), 0));
        QCOMPARE(SentValues(*FCatalogue, save),
                 (QStringList{"PK_UZIV_INET=null; CLIENT=null",
                              "ABSENCE_PRIDAT: PK_SKUPINA=null; DATUM=null; "
                              "PK_HODINA=null; PK_ZAK=101; PK_DRUH=5; DUVOD=null"}));
    }

    void saveReadsChangedCountAndKeepsItsRows() {
        TTridniKnihaAbsenceZaznamSaveRec save;
        QVERIFY(save.AddZakAbsence(Pupil(41, 102, 5, "", 6, "").get(), 3, Day, 2));
        for (const QString &zmeneno : {QString("3"), QString()}) {
            const auto response =
                ReceivedResponse(*FCatalogue, "TK_ABSENCE_UPRAVIT_SAVE", [&](TResponse &AResponse) {
                    FillHolder(AResponse, {{"ZMENENO", zmeneno}});
                });
            QVERIFY(save.ResponseToData(response.get()));
            QCOMPARE(save.Zmeneno(), zmeneno.isNull() ? 0 : 3);
        }
        QVERIFY(!save.ResponseToData(nullptr));
        QVERIFY(save.InitData());
        QCOMPARE(save.Zmeneno(), 0);
        QVERIFY(save.IsSaveAbsence());
    }

    // With nothing to write the data module sends nothing and reports success; with rows it
    // runs the save (which, before any connection check, cannot succeed).
    void unchangedSheetSendsNothing() {
        TRecordingPoster poster;
        TDataDM dataModule;
        TTridniKnihaAbsenceZaznamSaveRec save;
        QVERIFY(save.AddZakAbsence(Pupil(43, 104, 5, "x", 5, "x").get(), 3, Day, 2));
        QVERIFY(!save.IsSaveAbsence());
        QVERIFY(dataModule.SaveTridniKnihaAbsenceZaznamSaveRec(&save));
        QVERIFY(!dataModule.SaveTridniKnihaAbsenceZaznamSaveRec(nullptr));

        QVERIFY(save.AddZakAbsence(Pupil(43, 104, 5, "x", 0, "x").get(), 3, Day, 2));
        QVERIFY(!dataModule.SaveTridniKnihaAbsenceZaznamSaveRec(&save));
        QCOMPARE(poster.Messages, QList<quint32>());
    }

    void displayTexts() {
        struct TTypCase {
            int Typ;
            const char *Text;
        };
        for (const TTypCase &item :
             {TTypCase{0, "omluvená"}, TTypCase{1, "neomluvená"},
              TTypCase{2, "beoičátá se do absence"}, TTypCase{3, "zrušit absenci"}, TTypCase{7, ""},
              TTypCase{-1, ""}}) {
            TDruhAbsenceRec kind;
            kind.FTyp = item.Typ;
            QCOMPARE(kind.GetTypStr(), QString::fromUtf8(item.Text));
        }
        for (const TTypCase &item :
             {TTypCase{0, "absence z výuky"}, TTypCase{1, "absence y odoborného výciviku"},
              TTypCase{2, ""}}) {
            TDruhAbsenceRec kind;
            kind.FAbsenceOV = item.Typ;
            QCOMPARE(kind.GetAbsenceOVStr(), QString::fromUtf8(item.Text));
        }
        TDruhAbsenceRec kind;
        kind.FZkratka = "O";
        kind.FNazev = "omluvená";
        QCOMPARE(kind.GetIdentifikaceStr(), QString("O, omluvená"));
        QCOMPARE(Describe(*kind.Duplicate()), Describe(kind));

        TTridniKnihaZakAbsenceRec pupil;
        pupil.FCeleJmeno = "Dvořák Jan ";
        QCOMPARE(pupil.GetKatalogCisloStr(), QString());
        QCOMPARE(pupil.GetIdentifikaceStr(), QString(", Dvořák Jan"));
        pupil.FKatalogCislo = 7;
        QCOMPARE(pupil.GetKatalogCisloStr(), QString("7"));
        QCOMPARE(pupil.GetIdentifikaceStr(), QString("7, Dvořák Jan"));
    }

    void pupilsAssignCopiesEveryPupil() {
        TTridniKnihaAbsenceZaciRec source;
        source.SetPKSkupina(3);
        source.SetPKTrida(5);
        source.SetPKKlasSkupina(7);
        source.SetDatum(Day);
        source.SetPKHodina(2);
        source.ZaciAbsenceList().Add(Pupil(41, 102, 5, "", 6, "x"));
        source.ZaciAbsenceList()[0]->FIsVyber = true;
        source.ZaciAbsenceList().Add(Pupil(0, 103, 0, "", 0, ""));

        TTridniKnihaAbsenceZaciRec copy;
        QVERIFY(copy.Assign(&source));
        QCOMPARE(copy.PKSkupina(), 3);
        QCOMPARE(copy.PKTrida(), 5);
        QCOMPARE(copy.PKKlasSkupina(), 7);
        QCOMPARE(copy.Datum(), Day);
        QCOMPARE(copy.PKHodina(), 2);
        QCOMPARE(copy.ZaciAbsenceList().Count(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(copy.ZaciAbsenceList()[i] != source.ZaciAbsenceList()[i]);
            QCOMPARE(Describe(*copy.ZaciAbsenceList()[i]), Describe(*source.ZaciAbsenceList()[i]));
        }
        QVERIFY(copy.ZaciAbsenceList()[0]->IsUpDateAbsence());
        QVERIFY(!copy.Assign(nullptr));
        QCOMPARE(copy.ZaciAbsenceList().Count(), 2);

        TTridniKnihaZakAbsenceRec pupil;
        QVERIFY(!pupil.Assign(nullptr));
        QVERIFY(pupil.Assign(source.ZaciAbsenceList()[0]));
        QCOMPARE(Describe(pupil), Describe(*source.ZaciAbsenceList()[0]));
        pupil.Clear();
        QCOMPARE(Describe(pupil), QString("0|0|0|||||0|||0|0||0|||0|0|0"));

        copy.Clear();
        QCOMPARE(copy.PKHodina(), 0);
        QVERIFY(!copy.Datum().isValid());
        QCOMPARE(copy.ZaciAbsenceList().Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAbsenceRecords)
#include "TestAbsenceRecords.moc"
