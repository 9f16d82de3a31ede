#include "data/CodeListQueries.h"
#include "support/Catalogue.h"

#include <QtTest>

#include <array>
#include <optional>

namespace {

struct TPredmet {
    int Key;
    const char *Zkratka;
    const char *Nazev;
};

void AddPredmet(TResponse &AResponse, const TPredmet &APredmet) {
    TDataHolder &row = AResponse.GetDataSet("PREDMETY").AddRow();
    row.GetParam("PK_ZAZNAM").SetInt(APredmet.Key);
    row.GetParam("ZKRATKA").SetString(APredmet.Zkratka);
    row.GetParam("NAZEV").SetString(APredmet.Nazev);
}

void AddTrida(TResponse &AResponse, int AKey, const QString &AZkratka) {
    TDataHolder &row = AResponse.GetDataSet("TRIDY").AddRow();
    row.GetParam("PK_ZAZNAM").SetInt(AKey);
    row.GetParam("ZKRATKA").SetString(AZkratka);
}

void AddZnamka(TResponse &AResponse, const QString &AKeyName, int AKey, const QString &AZkratka,
               std::optional<double> AHodnota) {
    TDataHolder &row = AResponse.GetDataSet("PRUBEZNE_ZNAMKY").AddRow();
    row.GetParam(AKeyName).SetInt(AKey);
    row.GetParam("ZKRATKA").SetString(AZkratka);
    if (AHodnota)
        row.GetParam("HODNOTA").SetFloat(*AHodnota);
    else
        row.GetParam("HODNOTA").SetNull();
}

void AddHodina(TResponse &AResponse, int AKey, std::optional<std::array<int, 4>> ATimes) {
    TDataHolder &row = AResponse.GetDataSet("VYUCOVACI_HODINY").AddRow();
    row.GetParam("PK_HODINA").SetInt(AKey);
    row.GetParam("ZKRATKA").SetString(QString("%1.").arg(AKey));
    const char *names[] = {"ZACATEK_HOD", "ZACATEK_MIN", "KONEC_HOD", "KONEC_MIN"};
    for (int i = 0; i < 4; ++i)
        if (ATimes)
            row.GetParam(names[i]).SetInt((*ATimes)[i]);
        else
            row.GetParam(names[i]).SetNull();
}

void AddKlasSkupina(TResponse &AResponse, int AKey, const QString &AZkratka,
                    const QString &APopis) {
    TDataHolder &row = AResponse.GetDataSet("KLAS_SKUPINY").AddRow();
    row.GetParam("PK_KLAS_SKUPINA").SetInt(AKey);
    row.GetParam("PK_SKUPINA").SetInt(AKey * 10);
    row.GetParam("ZKRATKA").SetString(AZkratka);
    row.GetParam("POPIS").SetString(APopis);
    row.GetParam("OZNACENI_TK").SetString(AZkratka + "-TK");
}

void AddUcitel(TResponse &AResponse, int AKey, const QString &AZkratka, const QString &AJmeno) {
    TDataHolder &row = AResponse.GetDataSet("UCITELE").AddRow();
    row.GetParam("PK_ZAZNAM").SetInt(AKey);
    row.GetParam("ZKRATKA").SetString(AZkratka);
    row.GetParam("CELE_JMENO").SetString(AJmeno);
}

} // namespace

class TestCiselniky : public QObject {
    Q_OBJECT
    std::unique_ptr<TInterface> FCatalogue;

    std::unique_ptr<TCiselnikyRec> LoadedCiselniky() {
        const auto response = ReceivedResponse(*FCatalogue, "CISELNIKY", [](TResponse &R) {
            AddPredmet(R, {0, "NUL", "Klíč nula"});
            AddPredmet(R, {1, " M ", " Matematika "});
            AddPredmet(R, {2, "Čj", ""});
            AddPredmet(R, {1, "DUP", "Druhý se stejným klíčem"});
            AddTrida(R, 7, " 1.A ");
            AddZnamka(R, "PK_ZAZNAM", 11, "1", 1.0);
            AddZnamka(R, "PK_ZAZNAM", 12, "1-", 1.5);
            AddZnamka(R, "PK_ZAZNAM", 13, "N", std::nullopt);
            AddHodina(R, 1, std::array<int, 4>{8, 5, 8, 50});
            AddHodina(R, 2, std::array<int, 4>{8, 0, 8, 45});
            AddHodina(R, 3, std::nullopt);
        });
        auto rec = std::make_unique<TCiselnikyRec>();
        if (!rec->ResponseToData(response.get()))
            return nullptr;
        return rec;
    }

private slots:
    void initTestCase() { FCatalogue = ServerCatalogue(); }

    void lessonPeriodTexts_data() {
        QTest::addColumn<int>("zacatekHod");
        QTest::addColumn<int>("zacatekMin");
        QTest::addColumn<int>("konecHod");
        QTest::addColumn<int>("konecMin");
        QTest::addColumn<QString>("zacatek");
        QTest::addColumn<QString>("konec");
        QTest::addColumn<QString>("time");
        QTest::newRow("minutes padded") << 8 << 5 << 8 << 50 << "8:05"
                                        << "8:50"
                                        << "8:05 - 8:50";
        QTest::newRow("full hour") << 8 << 0 << 8 << 45 << "8:00"
                                   << "8:45"
                                   << "8:00 - 8:45";
        QTest::newRow("all zero") << 0 << 0 << 0 << 0 << "0:00"
                                  << "0:00"
                                  << "0:00 - 0:00";
        QTest::newRow("two-digit hours") << 13 << 10 << 14 << 9 << "13:10"
                                         << "14:09"
                                         << "13:10 - 14:09";
    }
    void lessonPeriodTexts() {
        QFETCH(int, zacatekHod);
        QFETCH(int, zacatekMin);
        QFETCH(int, konecHod);
        QFETCH(int, konecMin);
        QFETCH(QString, zacatek);
        QFETCH(QString, konec);
        QFETCH(QString, time);
        const TVyucHodinaRec hodina(1, "1.", zacatekHod, zacatekMin, konecHod, konecMin);
        QCOMPARE(hodina.ZacatekStr(), zacatek);
        QCOMPARE(hodina.KonecStr(), konec);
        QCOMPARE(hodina.TimeStr(), time);
        QCOMPARE(hodina.ZacatekHodStr() + ":" + hodina.ZacatekMinStr(), zacatek);
        QCOMPARE(hodina.KonecHodStr() + ":" + hodina.KonecMinStr(), konec);
    }

    void ciselnikyReadsFourDatasetsInOrder() {
        const auto rec = LoadedCiselniky();
        QVERIFY(rec);
        QCOMPARE(rec->PrSkolaList().Count(), 4);
        QCOMPARE(rec->PrSkolaList()[1]->FZkratka, QString(" M "));
        QCOMPARE(rec->TridyList().Count(), 1);
        QCOMPARE(rec->PrubeznaZnamkyList().Count(), 3);
        QCOMPARE(rec->PrubeznaZnamkyList()[1]->Hodnota(), 1.5);
        QCOMPARE(rec->PrubeznaZnamkyList()[2]->Hodnota(), 0.0);
        QCOMPARE(rec->VyucHodinyList().Count(), 3);
        QCOMPARE(rec->VyucHodinyList()[0]->TimeStr(), QString("8:05 - 8:50"));
        QCOMPARE(rec->VyucHodinyList()[1]->ZacatekStr(), QString("8:00"));
        QCOMPARE(rec->VyucHodinyList()[2]->TimeStr(), QString("0:00 - 0:00"));
        QCOMPARE(rec->VyucHodinyList()[2]->PKHodina(), 3);

        QVERIFY(rec->InitData());
        QVERIFY(rec->PrSkolaList().IsEmpty());
        QVERIFY(rec->VyucHodinyList().IsEmpty());
        QVERIFY(!rec->ResponseToData(nullptr));
    }

    void ciselnikyLookups() {
        const auto rec = LoadedCiselniky();
        QVERIFY(rec);
        // Key 0 finds nothing, even though an item has it.
        QCOMPARE(rec->GetPrSkolaRec(0), nullptr);
        QCOMPARE(rec->GetPrSkolaZkratka(0), QString());
        // The first of two items with the same key.
        QCOMPARE(rec->GetPrSkolaRec(1), rec->PrSkolaList()[1]);
        QCOMPARE(rec->GetPrSkolaZkratka(1), QString("M"));
        QCOMPARE(rec->GetPrSkolaNazev(1), QString("Matematika"));
        QCOMPARE(rec->GetPrSkolaIdentifikaceStr(1), QString("M ,  Matematika"));
        QCOMPARE(rec->GetPrSkolaIdentifikaceStr(2), QString("Čj,"));
        QCOMPARE(rec->GetPrSkolaIdentifikaceStr(99), QString());
        QCOMPARE(rec->GetTridaZkratka(7), QString(" 1.A "));
        QCOMPARE(rec->GetTridaRec(8), nullptr);
        QCOMPARE(rec->GetPrubeznaZnamkaZkratka(12), QString("1-"));
        QCOMPARE(rec->GetPrubeznaZnamkaRec(13)->Hodnota(), 0.0);
        QCOMPARE(rec->GetPrubeznaZnamkaZkratka(99), QString());
    }

    void aMissingDatasetStopsTheReading() {
        // Only the first dataset: the reading of the second fails, the first stays read and
        // the later lists stay empty.
        TResponse response("CISELNIKY");
        auto predmety = TDataSet::CreateDataSet("PREDMETY");
        FCatalogue->FindMethod("CISELNIKY")
            ->GetResponse()
            .GetDataSet("PREDMETY")
            .DuplicateTo(*predmety);
        response.AddDataSet(std::move(predmety));
        AddPredmet(response, {4, "F", "Fyzika"});
        TCiselnikyRec rec;
        try {
            rec.ResponseToData(&response);
            QFAIL("a missing dataset must fail the reading");
        } catch (const EMethodParamException &E) {
            QCOMPARE(E.Message(), QString("Dataset 'TRIDY' not found"));
        }
        QCOMPARE(rec.PrSkolaList().Count(), 1);
        QVERIFY(rec.TridyList().IsEmpty());
        QVERIFY(rec.VyucHodinyList().IsEmpty());
    }

    void ciselnikyPrubezneSendsFlagsAndReadsGroups() {
        TCiselnikyPrubezneDataRec rec;
        QVERIFY(!rec.LoadKlasSkupiny());
        QVERIFY(!rec.LoadPrubeznaZnamky());
        rec.SetLoadKlasSkupiny(true);
        const auto request = RequestOf(*FCatalogue, "CISELNIKY_PRUBEZNE");
        QVERIFY(rec.DataToRequest(request.get()));
        QCOMPARE(request->GetParam("LOAD_KLAS_SKUPINY").AsBool(), true);
        QCOMPARE(request->GetParam("LOAD_PRUB_ZNAMKY").AsBool(), false);
        QVERIFY(!request->GetParam("LOAD_PRUB_ZNAMKY").IsNull());

        const auto response = ReceivedResponse(*FCatalogue, "CISELNIKY_PRUBEZNE", [](TResponse &R) {
            AddKlasSkupina(R, 4, "Aj1 ", " skupina 1");
            AddKlasSkupina(R, 5, "Aj2", "skupina 2");
            AddZnamka(R, "PK_ZNAMKA", 21, "A", 1.25);
        });
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.KlasSkupinyList().Count(), 2);
        const TKlasSkupinaRec *group = rec.GetKlasSkupinaRec(4);
        QVERIFY(group);
        QCOMPARE(group->PKSkupina(), 40);
        QCOMPARE(rec.GetKlasSkupinaZkratka(4), QString("Aj1 "));
        QCOMPARE(rec.GetKlasSkupinaPopis(5), QString("skupina 2"));
        QCOMPARE(rec.GetKlasSkupinaOznaceniTK(5), QString("Aj2-TK"));
        QCOMPARE(rec.GetKlasSkupinaIndextifikaceStr(4), QString("Aj1 ,  skupina 1"));
        QCOMPARE(rec.GetKlasSkupinaIndextifikaceStr(0), QString());
        QCOMPARE(rec.GetPrubeznaZnamkaZkratka(21), QString("A"));
        QCOMPARE(rec.GetPrubeznaZnamkaHodnota(21), 1.25);
        QCOMPARE(rec.GetPrubeznaZnamkaHodnota(22), 0.0);

        QVERIFY(rec.InitData());
        QVERIFY(rec.KlasSkupinyList().IsEmpty());
        QVERIFY(rec.PrubeznaZnamkyList().IsEmpty());
        QVERIFY(rec.LoadKlasSkupiny());
    }

    void uciteleReadsAndLooksUpTeachers() {
        const auto response = ReceivedResponse(*FCatalogue, "UCITELE", [](TResponse &R) {
            AddUcitel(R, 31, " Nov", "Jana Nováková ");
            AddUcitel(R, 32, "Svo", "");
        });
        TUciteleRec rec;
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.UciteleList().Count(), 2);
        QCOMPARE(rec.GetUcitelZkratka(31), QString(" Nov"));
        QCOMPARE(rec.GetUcitelCeleJmeno(31), QString("Jana Nováková "));
        QCOMPARE(rec.GetUcitelIdentifikaceStr(31), QString("Nov, Jana Nováková"));
        QCOMPARE(rec.GetUcitelRec(31)->GetIdentifikaceStr(), QString(" Nov, Jana Nováková "));
        QCOMPARE(rec.GetUcitelIdentifikaceStr(32), QString("Svo,"));
        QCOMPARE(rec.GetUcitelRec(0), nullptr);
        QCOMPARE(rec.GetUcitelIdentifikaceStr(33), QString());

        // A new reading replaces the old items.
        const auto second = ReceivedResponse(*FCatalogue, "UCITELE",
                                             [](TResponse &R) { AddUcitel(R, 40, "X", "Y"); });
        QVERIFY(rec.ResponseToData(second.get()));
        QCOMPARE(rec.UciteleList().Count(), 1);
        QCOMPARE(rec.GetUcitelRec(31), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestCiselniky)
#include "TestCodeLists.moc"
