#include "data/GradingQueries.h"
#include "support/RecordDocuments.h"

#include <QLocale>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

QString Iso(const QDate &ADate) {
    return ADate.toString(Qt::ISODate);
}

QString Describe(const TSeznamSloupecRec &AItem) {
    return QStringList{QString::number(AItem.FPKSloupec),
                       QString::number(AItem.FPoradi),
                       Iso(AItem.FDatum),
                       AItem.FIsZnamkaZmena ? "1" : "0",
                       AItem.FZkouseni,
                       QString::number(AItem.FVaha),
                       QString::number(AItem.FPKUcitel),
                       AItem.FUcitelStr,
                       AItem.FPopis,
                       AItem.FPoznamka}
        .join(QLatin1Char('|'));
}

QString Describe(const TSeznamZakRec &AItem) {
    return QStringList{QString::number(AItem.FPKZak), AItem.FCeleJmeno,
                       QString::number(AItem.FKatalogCislo)}
        .join(QLatin1Char('|'));
}

QString Describe(const TSeznamPrubeznaZakRec &AItem) {
    return Describe(static_cast<const TSeznamZakRec &>(AItem)) + QLatin1Char('|') +
           QStringList{QString::number(AItem.FPKZnamka), QString::number(AItem.FPKKlasifikace),
                       Iso(AItem.FDatum), AItem.FPoznamka}
               .join(QLatin1Char('|'));
}

QString Describe(const TZkouseniRec &AItem) {
    return QStringList{QString::number(AItem.FPKZkouseni), AItem.FZkratka,
                       QString::number(AItem.FVaha), AItem.FPopis}
        .join(QLatin1Char('|'));
}

QString Describe(const TInfoSloupecRec &ARec) {
    return QStringList{QString::number(ARec.Poradi()),
                       Iso(ARec.Datum()),
                       ARec.IsZnamkaZmena() ? "1" : "0",
                       ARec.Zkouseni(),
                       QString::number(ARec.PKZkouseni()),
                       QString::number(ARec.Vaha()),
                       QString::number(ARec.PKUcitel()),
                       ARec.Popis(),
                       ARec.Poznamka()}
        .join(QLatin1Char('|'));
}

QString Describe(const TPrubeznaZaznamRec &ARec) {
    return QStringList{QString::number(ARec.PKZnamka()),
                       ARec.PredmetZkratka(),
                       ARec.PredmetNazev(),
                       ARec.TridaZkratka(),
                       Iso(ARec.Datum()),
                       ARec.Poznamka()}
        .join(QLatin1Char('|'));
}

const QDate Day(2016, 9, 1);

std::unique_ptr<TSeznamZakRec> Zak(int APKZak, const QString &AJmeno, int AKatalogCislo) {
    auto zak = std::make_unique<TSeznamZakRec>();
    zak->FPKZak = APKZak;
    zak->FCeleJmeno = AJmeno;
    zak->FKatalogCislo = AKatalogCislo;
    return zak;
}

} // namespace

class TestGradingRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<TInterface> FCatalogue;

private slots:
    void initTestCase() {
        FCatalogue = ServerCatalogue();
        QVERIFY(FCatalogue != nullptr);
    }

    void gradingClassKey() {
        QCOMPARE(GradingClassKey(5, 0), 5);
        QCOMPARE(GradingClassKey(0, 17), -17);
        QCOMPARE(GradingClassKey(0, 0), 0);
        const int largest = std::numeric_limits<int>::max();
        QCOMPARE(GradingClassKey(0, largest), -largest);
    }

    void requestsCarryTheInputsWithNullsForNone() {
        struct TCase {
            const char *Name;
            std::function<std::unique_ptr<TDataRec>()> Make;
            QStringList Expected;
        };
        const QList<TCase> cases{
            {"columns of a class",
             [] {
                 auto rec = std::make_unique<TSeznamSloupceRec>();
                 rec->SetPKSkupina(3);
                 rec->SetPKTrida(GradingClassKey(5, 0));
                 rec->SetPKPredmet(21);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=5; PK_PREDMET=21"}},
            {"columns of classification group 17",
             [] {
                 auto rec = std::make_unique<TSeznamSloupceRec>();
                 rec->SetPKSkupina(3);
                 rec->SetPKTrida(GradingClassKey(0, 17));
                 rec->SetPKPredmet(21);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=-17; PK_PREDMET=21"}},
            {"columns without keys",
             [] { return std::make_unique<TSeznamSloupceRec>(); },
             {"PK_SKUPINA=null; PK_TRIDA=null; PK_PREDMET=null"}},
            {"one column",
             [] {
                 auto rec = std::make_unique<TInfoSloupecRec>();
                 rec->SetPKSloupec(60);
                 return rec;
             },
             {"PK_ZAZNAM=60"}},
            {"pupils of classification group 17",
             [] {
                 auto rec = std::make_unique<TSeznamZaciRec>();
                 rec->SetPKTrida(-17);
                 rec->SetPKPredmet(21);
                 return rec;
             },
             {"PK_SKUPINA=null; PK_TRIDA=-17; PK_PREDMET=21"}},
            {"one pupil's mark",
             [] {
                 auto rec = std::make_unique<TPrubeznaZaznamRec>();
                 rec->SetPKZak(101);
                 rec->SetPKPredmet(21);
                 rec->SetPKTrida(-17);
                 rec->SetPKSloupec(60);
                 return rec;
             },
             {"PK_ZAK=101; PK_PREDMET=21; PK_TRIDA=-17; PK_SLOUPEC=60"}},
            {"mark given on the sheet",
             [] {
                 auto rec = std::make_unique<TKlasifikaceUpravaRec>();
                 rec->SetPKZak(101);
                 rec->SetPKUcitel(4);
                 rec->SetPKPredmet(21);
                 rec->SetPKTrida(5);
                 rec->SetPKSloupec(60);
                 rec->SetPKZnamka(2);
                 rec->SetPKZkouseni(8);
                 rec->SetDatum(Day);
                 rec->SetPoznamka("opravená <písemka>");
                 rec->SetPKUzivInet(31);
                 rec->SetClient(2);
                 return rec;
             },
             {"PK_ZAK=101; PK_UCITEL=4; PK_PREDMET=21; PK_TRIDA=5; PK_SLOUPEC=60; PK_ZNAMKA=2; "
              "PK_ZKOUSENI=8; DATUM=2016-09-01; POZNAMKA=opravená <písemka>; PK_UZIV_INET=31; "
              "CLIENT=2"}},
            {"mark cancelled",
             [] {
                 auto rec = std::make_unique<TKlasifikaceUpravaRec>();
                 rec->SetPKZak(101);
                 rec->SetPKPredmet(21);
                 rec->SetPKSloupec(60);
                 rec->SetPKUzivInet(31);
                 rec->SetClient(2);
                 return rec;
             },
             {"PK_ZAK=101; PK_UCITEL=null; PK_PREDMET=21; PK_TRIDA=null; PK_SLOUPEC=60; "
              "PK_ZNAMKA=null; PK_ZKOUSENI=null; DATUM=null; POZNAMKA=null; PK_UZIV_INET=31; "
              "CLIENT=2"}},
            {"pupil and client kind go even when 0",
             [] { return std::make_unique<TKlasifikaceUpravaRec>(); },
             {"PK_ZAK=0; PK_UCITEL=null; PK_PREDMET=null; PK_TRIDA=null; PK_SLOUPEC=null; "
              "PK_ZNAMKA=null; PK_ZKOUSENI=null; DATUM=null; POZNAMKA=null; "
              "PK_UZIV_INET=null; CLIENT=0"}},
            {"new column of a classification group",
             [] {
                 auto rec = std::make_unique<TSloupecPridatLoadRec>();
                 rec->SetPKSkupina(3);
                 rec->SetPKKlasSkupina(17);
                 rec->SetPKPredmet(21);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=null; PK_KLAS_SKUPINA=17; PK_PREDMET=21"}},
            {"column added with date and teacher",
             [] {
                 auto rec = std::make_unique<TSloupecPridatSaveRec>();
                 rec->SetPKSkupina(3);
                 rec->SetPKTrida(5);
                 rec->SetPKPredmet(21);
                 rec->SetPoradi(4);
                 rec->SetPKZkouseni(8);
                 rec->SetDatum(Day);
                 rec->SetPKUcitel(4);
                 rec->SetPoznamka("Písemka\r\n2. část");
                 rec->SetPKUzivInet(31);
                 rec->SetClient(2);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=5; PK_KLAS_SKUPINA=null; PK_PREDMET=21; PORADI=4; "
              "PK_ZKOUSENI=8; ZNAMKA_ZMENA=0; DATUM=2016-09-01; PK_UCITEL=4; "
              "POZNAMKA=Písemka\r\n2. část; PK_UZIV_INET=31; CLIENT=2"}},
            {"column added with individual settings and no note",
             [] {
                 auto rec = std::make_unique<TSloupecPridatSaveRec>();
                 rec->SetPKSkupina(3);
                 rec->SetPKKlasSkupina(17);
                 rec->SetPKPredmet(21);
                 rec->SetPoradi(4);
                 rec->SetPKZkouseni(8);
                 rec->SetIsZnamkaZmena(true);
                 rec->SetPKUzivInet(31);
                 rec->SetClient(2);
                 return rec;
             },
             {"PK_SKUPINA=3; PK_TRIDA=null; PK_KLAS_SKUPINA=17; PK_PREDMET=21; PORADI=4; "
              "PK_ZKOUSENI=8; ZNAMKA_ZMENA=1; DATUM=null; PK_UCITEL=null; POZNAMKA=; "
              "PK_UZIV_INET=31; CLIENT=2"}},
        };
        for (const TCase &item : cases) {
            const auto rec = item.Make();
            QVERIFY2(SentValues(*FCatalogue, *rec) == item.Expected,
                     qPrintable(QString("%1: %2").arg(item.Name,
                                                      SentValues(*FCatalogue, *rec).join(" / "))));
            QVERIFY(!rec->DataToRequest(nullptr));
            QVERIFY(!rec->ResponseToData(nullptr));
        }
    }

    void marksRequestSendsThePupilsOfTheList() {
        TExList<TSeznamZakRec> pupils;
        pupils.Add(Zak(101, "Dvořák Jan", 7));
        pupils.Add(nullptr);
        auto marked = std::make_unique<TSeznamPrubeznaZakRec>();
        marked->FPKZak = 102;
        marked->FPKZnamka = 3;
        marked->FPoznamka = "stará";
        pupils.Add(std::move(marked));

        TSeznamPrubeznaRec rec;
        rec.SetPKSkupina(3);
        rec.SetPKTrida(-17);
        rec.SetPKPredmet(21);
        rec.SetPKSloupec(60);
        QVERIFY(!rec.AssignZaciList(nullptr));
        QVERIFY(rec.AssignZaciList(&pupils));
        QCOMPARE(rec.PrubeznaList().Count(), 2);
        QCOMPARE(Describe(*rec.PrubeznaList()[0]), QString("101|Dvořák Jan|7|0|0||"));
        // A mark of the source does not belong to this column.
        QCOMPARE(Describe(*rec.PrubeznaList()[1]), QString("102||0|0|0||"));
        QCOMPARE(SentValues(*FCatalogue, rec),
                 (QStringList{"PK_SKUPINA=3; PK_TRIDA=-17; PK_PREDMET=21; PK_SLOUPEC=60",
                              "ZACI: PK_ZAK=101", "ZACI: PK_ZAK=102"}));

        QVERIFY(rec.InitData());
        QCOMPARE(rec.PrubeznaList().Count(), 0);
        QCOMPARE(SentValues(*FCatalogue, rec),
                 QStringList{"PK_SKUPINA=3; PK_TRIDA=-17; PK_PREDMET=21; PK_SLOUPEC=60"});
    }

    void columnsReadEveryColumn() {
        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "SEZNAM_SLOUPCU", {},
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
        TSeznamSloupceRec rec;
        rec.SetPKPredmet(21);
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.SloupceList().Count(), 2);
        QCOMPARE(Describe(*rec.SloupceList()[0]), QString("60|4|2016-09-01|1|P|2|4||Test| pozn. "));
        QCOMPARE(Describe(*rec.SloupceList()[1]), QString("0|0||0||0|0|||"));
        QVERIFY(rec.InitData());
        QCOMPARE(rec.SloupceList().Count(), 0);
        QCOMPARE(rec.PKPredmet(), 21);
    }

    void columnInfoReadsEveryValue() {
        const TValues values{{"PORADI", "4"},      {"ZNAMKA_ZMENA", "0"}, {"ZKOUSENI", "P"},
                             {"PK_ZKOUSENI", "8"}, {"VAHA", "2"},         {"PK_UCITEL", "4"},
                             {"POPIS", "Test"},    {"POZNAMKA", "pozn."}, {"DATUM", "2016-09-01"}};
        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "INFORMACE_SLOUPEC", values, {}, missing);
        QCOMPARE(missing, QStringList());
        TInfoSloupecRec rec;
        rec.SetPKSloupec(60);
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(Describe(rec), QString("4|2016-09-01|0|P|8|2|4|Test|pozn."));

        TValues nulls;
        for (auto it = values.begin(); it != values.end(); ++it)
            nulls.insert(it.key(), QString());
        QVERIFY(rec.ResponseToData(
            ReceivedRows(*FCatalogue, "INFORMACE_SLOUPEC", nulls, {}, missing).get()));
        QCOMPARE(Describe(rec), QString("0||0||0|0|0||"));

        QVERIFY(rec.ResponseToData(response.get()));
        QVERIFY(rec.InitData());
        QCOMPARE(Describe(rec), QString("0||0||0|0|0||"));
        QCOMPARE(rec.PKSloupec(), 60);
    }

    void pupilsReadEveryColumn() {
        QStringList missing;
        const auto response = ReceivedRows(
            *FCatalogue, "SEZNAM_ZAKU", {},
            {{{"PK_ZAZNAM", "101"}, {"CELE_JMENO", "Dvořák Jan"}, {"KATALOGOVE_CISLO", "7"}}, {}},
            missing);
        QCOMPARE(missing, QStringList());
        TSeznamZaciRec rec;
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.ZaciList().Count(), 2);
        QCOMPARE(Describe(*rec.ZaciList()[0]), QString("101|Dvořák Jan|7"));
        QCOMPARE(Describe(*rec.ZaciList()[1]), QString("0||0"));
        QVERIFY(rec.InitData());
        QCOMPARE(rec.ZaciList().Count(), 0);
    }

    void marksMergeIntoTheListedPupils() {
        TExList<TSeznamZakRec> pupils;
        pupils.Add(Zak(101, "Dvořák Jan", 7));
        pupils.Add(Zak(102, "Malá Eva", 12));
        pupils.Add(Zak(103, "Novák Petr", 15));
        TSeznamPrubeznaRec rec;
        QVERIFY(rec.AssignZaciList(&pupils));
        // A pupil keeps a mark merged earlier when no row comes for the pupil.
        rec.PrubeznaList()[2]->FPKZnamka = 9;

        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "SEZNAM_ZNAMEK", {},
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
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.PrubeznaList().Count(), 3);
        QCOMPARE(Describe(*rec.PrubeznaList()[0]), QString("101|Dvořák Jan|7|0|0||"));
        QCOMPARE(Describe(*rec.PrubeznaList()[1]),
                 QString("102|Malá Eva|12|2|501|2016-09-01|opraveno"));
        QCOMPARE(Describe(*rec.PrubeznaList()[2]), QString("103|Novák Petr|15|9|0||"));
    }

    void oneMarkReadsEveryValue() {
        const TValues values{
            {"PK_ZNAMKA", "2"},       {"PREDMET_ZKRATKA", "M"}, {"PREDMET_NAZEV", "Matematika"},
            {"TRIDA_ZKRATKA", "1.A"}, {"POZNAMKA", "pozn."},    {"DATUM", "2016-09-01"}};
        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "KLASIFIKACE_ZAZNAM", values, {}, missing);
        QCOMPARE(missing, QStringList());
        TPrubeznaZaznamRec rec;
        rec.SetPKZak(101);
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(Describe(rec), QString("2|M|Matematika|1.A|2016-09-01|pozn."));
        QVERIFY(rec.InitData());
        QCOMPARE(Describe(rec), QString("0|||||"));
        QCOMPARE(rec.PKZak(), 101);
    }

    // KLASIFIKACE_UPRAVA's ZMENENO and KLAS_SLOUPEC_PRIDAT_LOAD's PORADI are read without
    // the null guard: a null fails the run.
    void unguardedValuesFailOnNull() {
        QStringList missing;
        TKlasifikaceUpravaRec uprava;
        QVERIFY(uprava.ResponseToData(
            ReceivedRows(*FCatalogue, "KLASIFIKACE_UPRAVA", {{"ZMENENO", "1"}}, {}, missing)
                .get()));
        QCOMPARE(uprava.Zmeneno(), 1);
        const auto nullUprava =
            ReceivedRows(*FCatalogue, "KLASIFIKACE_UPRAVA", {{"ZMENENO", QString()}}, {}, missing);
        QVERIFY_THROWS_EXCEPTION(EMethodParamException, uprava.ResponseToData(nullUprava.get()));
        QVERIFY(uprava.InitData());
        QCOMPARE(uprava.Zmeneno(), 0);

        TSloupecPridatLoadRec load;
        const auto loaded = ReceivedRows(*FCatalogue, "KLAS_SLOUPEC_PRIDAT_LOAD", {{"PORADI", "5"}},
                                         {{{"PK_ZKOUSENI", "8"},
                                           {"ZKRATKA", "P"},
                                           {"VAHA", "2"},
                                           {"POPIS", "Písemná\r\nzkouška"}},
                                          {}},
                                         missing);
        QCOMPARE(missing, QStringList());
        QVERIFY(load.ResponseToData(loaded.get()));
        QCOMPARE(load.Poradi(), 5);
        QCOMPARE(load.ZkouseniList().Count(), 2);
        QCOMPARE(Describe(*load.ZkouseniList()[0]), QString("8|P|2|Písemná\r\nzkouška"));
        QCOMPARE(Describe(*load.ZkouseniList()[1]), QString("0||0|"));
        const auto nullPoradi = ReceivedRows(*FCatalogue, "KLAS_SLOUPEC_PRIDAT_LOAD",
                                             {{"PORADI", QString()}}, {}, missing);
        QVERIFY_THROWS_EXCEPTION(EMethodParamException, load.ResponseToData(nullPoradi.get()));
        QVERIFY(load.InitData());
        QCOMPARE(load.Poradi(), 0);
        QCOMPARE(load.ZkouseniList().Count(), 0);

        // The column save reads its ZMENENO guarded.
        TSloupecPridatSaveRec save;
        QVERIFY(save.ResponseToData(
            ReceivedRows(*FCatalogue, "KLAS_SLOUPEC_PRIDAT_SAVE", {{"ZMENENO", "1"}}, {}, missing)
                .get()));
        QCOMPARE(save.Zmeneno(), 1);
        QVERIFY(save.ResponseToData(ReceivedRows(*FCatalogue, "KLAS_SLOUPEC_PRIDAT_SAVE",
                                                 {{"ZMENENO", QString()}}, {}, missing)
                                        .get()));
        QCOMPARE(save.Zmeneno(), 0);
    }

    void columnTexts() {
        const QString shortDay = QLocale::system().toString(Day, QLocale::ShortFormat);
        TSeznamSloupecRec column;
        column.FZkouseni = "P";
        column.FVaha = 2;
        column.FPopis = "Test";
        column.FDatum = Day;
        column.FPoznamka = "  pozn.\r\n";
        QCOMPARE(column.GetIdentifikaceStr(), QString("P(2) Test"));
        QCOMPARE(column.GetVahaStr(), QString("2"));
        QCOMPARE(column.GetInfo1Str(), shortDay + ", ");
        column.FUcitelStr = "Nováková";
        QCOMPARE(column.GetInfo1Str(), shortDay + ", Nováková");
        QCOMPARE(column.GetInfo2Str(), QString("pozn."));
        column.FIsZnamkaZmena = true;
        QCOMPARE(column.GetInfo1Str(), QString("Individuální nastavení známek"));
        column.FVaha = 0;
        QCOMPARE(column.GetIdentifikaceStr(), QString("P() Test"));
        QCOMPARE(column.GetPoradiStr(), QString());
        column.FPoradi = 4;
        QCOMPARE(column.GetPoradiStr(), QString("4"));
        column.FDatum = QDate();
        QCOMPARE(column.GetDatumStr(), QString());

        const auto copy = column.Duplicate();
        QCOMPARE(Describe(*copy), Describe(column));
        QVERIFY(!copy->Assign(nullptr));
        copy->Clear();
        QCOMPARE(Describe(*copy), QString("0|0||0||0|0|||"));

        TZkouseniRec kind;
        kind.FZkratka = "P";
        kind.FPopis = "Písemka";
        QCOMPARE(kind.GetIdentifikaceStr(), QString("P, , Písemka"));
        kind.FVaha = 3;
        QCOMPARE(kind.GetIdentifikaceStr(), QString("P, 3, Písemka"));
    }

    void pupilTextsAndMarks() {
        TSeznamPrubeznaZakRec pupil;
        pupil.FPKZak = 101;
        pupil.FCeleJmeno = "Dvořák Jan";
        QCOMPARE(pupil.GetKatalogCisloStr(), QString());
        QCOMPARE(pupil.GetIdentifikaceStr(), QString(", Dvořák Jan"));
        pupil.FKatalogCislo = 7;
        QCOMPARE(pupil.GetIdentifikaceStr(), QString("7, Dvořák Jan"));
        pupil.FPKZnamka = 2;
        pupil.FPKKlasifikace = 501;
        pupil.FDatum = Day;
        pupil.FPoznamka = "pozn.";
        QCOMPARE(pupil.GetDatumStr(), QLocale::system().toString(Day, QLocale::ShortFormat));

        const auto copy = pupil.Duplicate();
        QCOMPARE(Describe(*copy), Describe(pupil));

        // A plain pupil brings only the pupil; the mark stays.
        const auto plain = Zak(102, "Malá Eva", 12);
        QVERIFY(copy->Assign(plain.get()));
        QCOMPARE(Describe(*copy), QString("102|Malá Eva|12|2|501|2016-09-01|pozn."));
        QVERIFY(!copy->Assign(nullptr));

        // Clearing empties the mark and keeps the pupil.
        pupil.Clear();
        QCOMPARE(Describe(pupil), QString("101|Dvořák Jan|7|0|0||"));
        QCOMPARE(pupil.GetDatumStr(), QString());

        TSeznamZakRec plainCopy;
        QVERIFY(plainCopy.Assign(&pupil));
        QCOMPARE(Describe(plainCopy), QString("101|Dvořák Jan|7"));
        QCOMPARE(Describe(*plainCopy.Duplicate()), QString("101|Dvořák Jan|7"));
        plainCopy.Clear();
        QCOMPARE(Describe(plainCopy), QString("0||0"));
    }
};

QTEST_GUILESS_MAIN(TestGradingRecords)
#include "TestGradingRecords.moc"
