#include "DataTestSupport.h"
#include "core/WindowMessages.h"
#include "data/DataLoaderError.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/ProtocolAuthority.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedPeer.h"
#include "transport/SocketErrors.h"

#include <QtTest>

namespace {

// Opens the protected operation for the test.
class TTestDataDM : public TDataDM {
public:
    using TDataDM::RunDataRecs;
};

void FillCiselniky(TResponse &AResponse) {
    TDataHolder &predmet = AResponse.GetDataSet("PREDMETY").AddRow();
    predmet.GetParam("PK_ZAZNAM").SetInt(3);
    predmet.GetParam("ZKRATKA").SetString("M");
    predmet.GetParam("NAZEV").SetString("Matematika");
    TDataHolder &trida = AResponse.GetDataSet("TRIDY").AddRow();
    trida.GetParam("PK_ZAZNAM").SetInt(7);
    trida.GetParam("ZKRATKA").SetString("1.A");
}

void FillKlasSkupiny(TResponse &AResponse) {
    TDataHolder &row = AResponse.GetDataSet("KLAS_SKUPINY").AddRow();
    row.GetParam("PK_KLAS_SKUPINA").SetInt(4);
    row.GetParam("PK_SKUPINA").SetInt(40);
    row.GetParam("ZKRATKA").SetString("Aj1");
    row.GetParam("POPIS").SetString("skupina 1");
    row.GetParam("OZNACENI_TK").SetString("Aj1-TK");
}

void FillUcitele(TResponse &AResponse) {
    TDataHolder &row = AResponse.GetDataSet("UCITELE").AddRow();
    row.GetParam("PK_ZAZNAM").SetInt(31);
    row.GetParam("ZKRATKA").SetString("Nov");
    row.GetParam("CELE_JMENO").SetString("Jana Nováková");
}

} // namespace

class TestDataModule : public QObject, TScriptedPeerFixture {
    Q_OBJECT
    std::unique_ptr<TRecordingPoster> FPoster;
    std::unique_ptr<TTestDataDM> FDataDM;

    bool Checked() {
        return CheckConnection([this] { return FDataDM->StartCommunication(); });
    }

private slots:
    void init() {
        StartPeer();
        FPoster = std::make_unique<TRecordingPoster>();
        FDataDM = std::make_unique<TTestDataDM>();
    }
    void cleanup() {
        FDataDM.reset();
        FPoster.reset();
        StopPeer();
    }

    void oneDataModuleAtATime() {
        QCOMPARE(DataDM, FDataDM.get());
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, TDataDM());
        FDataDM.reset();
        QCOMPARE(DataDM, nullptr);
    }

    void reportingTable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<quint32>>("posted");
        const QList<quint32> chyba{WM_PRIHLASENI_CHYBA};
        QTest::newRow("login ended")
            << 203 << QStringList() << QList<quint32>{WM_PRIHLASENI_ODHLASEN};
        QTest::newRow("server failure")
            << 500 << QStringList{"error:Při komunikaci s webovou službou nastala chyba číslo: 500"}
            << chyba;
        QTest::newRow("no answer")
            << 400 << QStringList{"error:Při komunikaci s webovou službou nastala chyba číslo: 400"}
            << chyba;
        QTest::newRow("other failure") << 0 << QStringList{"error:Connection refused"} << chyba;
    }
    void reportingTable() {
        QFETCH(int, kind);
        QFETCH(QStringList, boxes);
        QFETCH(QList<quint32>, posted);
        std::unique_ptr<Exception> failure;
        if (kind == 0)
            failure = std::make_unique<ESocketError>("Connection refused");
        else if (kind == 400)
            failure = std::make_unique<EDataLoaderException>("no answer");
        else
            failure = std::make_unique<EDataLoaderException>(kind, "ROZCESTNIK", "server text");
        FDataDM->ReportLoaderError(failure.get());
        QCOMPARE(FNotifier->Messages(), boxes);
        QCOMPARE(FPoster->Messages, posted);
        QCOMPARE(FPoster->Parameters, (QList<qintptr>{0, 0}));

        FDataDM->ReportLoaderError(nullptr);
        QCOMPARE(FPoster->Messages.size(), 1);
    }

    void failedRunsAreReported_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<quint32>("posted");
        QTest::newRow("203") << 203 << QStringList() << quint32(WM_PRIHLASENI_ODHLASEN);
        QTest::newRow("500")
            << 500 << QStringList{"error:Při komunikaci s webovou službou nastala chyba číslo: 500"}
            << quint32(WM_PRIHLASENI_CHYBA);
    }
    void failedRunsAreReported() {
        QFETCH(int, code);
        QFETCH(QStringList, boxes);
        QFETCH(quint32, posted);
        TOptions options;
        QVERIFY(Checked());
        FPeer->SetReply("INFORMACE_SKOLA", code, "refused");
        FPeer->Serve(1);
        QVERIFY(!FDataDM->LoadOptions());
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "INFORMACE_SKOLA", "STOP", "end"}));
        QCOMPARE(FNotifier->Messages(), boxes);
        QCOMPARE(FPoster->Messages, QList<quint32>{posted});
    }

    void socketFailureIsReportedWithItsMessage() {
        QVERIFY(Checked());
        FPeer->Close();
        TUzivatelRec user;
        QVERIFY(!FDataDM->LoadUzivatelRec(&user));
        QCOMPARE(FNotifier->Messages().size(), 1);
        QVERIFY(FNotifier->Messages().first() !=
                "error:Při komunikaci s webovou službou nastala chyba číslo: 400");
        QCOMPARE(FPoster->Messages, QList<quint32>{WM_PRIHLASENI_CHYBA});
        QCOMPARE(FNotifier->Calls.count("begin-wait"), FNotifier->Calls.count("end-wait"));
    }

    void recordThatCannotReadIsNotReported() {
        QVERIFY(Checked());
        FPeer->SetResponse("INFORMACE_SKOLA", [](TResponse &R) {
            R.GetParam("NAZEV").SetNull();
            R.GetParam("ADRESA").SetNull();
        });
        TScriptedRec rec("INFORMACE_SKOLA", [](TResponse &) { return false; });
        FPeer->Serve(1);
        QVERIFY(!FDataDM->RunDataRecs({&rec}, false));
        FPeer->Wait();
        QVERIFY(FNotifier->Messages().isEmpty());
        QVERIFY(FPoster->Messages.isEmpty());
    }

    void absentRecordsEndTheOperationAtOnce() {
        QVERIFY(!FDataDM->ExecutePrihlaseni(nullptr));
        QVERIFY(!FDataDM->LoadUzivatelRec(nullptr));
        QVERIFY(!FDataDM->LoadOptions());
        QVERIFY(FNotifier->Calls.isEmpty());
        QVERIFY(!FPeer->HasPendingClient());
    }

    void loadOptionsFillsTheSchoolDataAndAFailureKeepsIt() {
        TOptions options;
        QVERIFY(Checked());
        FPeer->SetResponse("INFORMACE_SKOLA", [](TResponse &R) {
            R.GetParam("NAZEV").SetString("ZŠ Velmora");
            R.GetParam("ADRESA").SetString("Školní 1");
        });
        FPeer->SetResponse("AKTUALNI_SEZONA", [](TResponse &R) {
            R.GetParam("SKOLNI_ROK").SetString("2025/2026");
            R.GetParam("POLOLETI").SetInt(1);
        });
        FPeer->Serve(1);
        QVERIFY(FDataDM->LoadOptions());
        FPeer->Wait();
        QCOMPARE(FPeer->Commands,
                 (QStringList{"open", "INFORMACE_SKOLA", "AKTUALNI_SEZONA", "STOP", "end"}));
        QCOMPARE(options.SkolaNazev(), QString("ZŠ Velmora"));
        QCOMPARE(options.PololetiStr(), QString("1"));

        // A failed reload keeps the school, year and term loaded before: the title never
        // shows empty placeholders.
        FPeer->SetResponse("INFORMACE_SKOLA", [](TResponse &R) {
            R.GetParam("NAZEV").SetString("ZŠ Jiná");
            R.GetParam("ADRESA").SetString("Jinde 2");
        });
        FPeer->SetReply("AKTUALNI_SEZONA", 405, "failed");
        FPeer->Serve(1);
        QVERIFY(!FDataDM->LoadOptions());
        FPeer->Wait();
        QCOMPARE(options.SkolaNazev(), QString("ZŠ Velmora"));
        QCOMPARE(options.SkolaAdresa(), QString("Školní 1"));
        QCOMPARE(options.SkolniRok(), QString("2025/2026"));
        QCOMPARE(options.Pololeti(), 1);
    }

    void loginKeepsTheInputsTheScreenFilled() {
        QVERIFY(Checked());
        FPeer->SetResponse("PRIHLASIT_UZIVATELE", [](TResponse &R) {
            R.GetParam("OPERACE").SetInt(0);
            R.GetParam("PK_UZIV_INET").SetInt(0);
            R.GetParam("TYP_UZIVATELE").SetString("");
            R.GetParam("PK_DATA").SetInt(0);
            R.GetParam("JIZDENKA").SetInt(0);
        });
        TPrihlaseniRec login;
        login.SetZnacka("novak");
        login.SetHeslo("spatne");
        login.SetAktivacniKlic("DEMO7077");
        login.SetTypyUzivatelu("P");
        login.SetAdresaMAC("00-11-22-33-44-55");
        login.SetTypPrihlaseni("H");
        login.SetTypClient(2);
        FPeer->Serve(1);
        QVERIFY(FDataDM->ExecutePrihlaseni(&login));
        FPeer->Wait();
        QVERIFY(!login.IsAuthorized());
        QCOMPARE(login.Znacka(), QString("novak"));
        std::unique_ptr<TRequest> request;
        AuthorityOf(FPeer->Catalogue(), "PRIHLASIT_UZIVATELE", FPeer->Bodies["PRIHLASIT_UZIVATELE"],
                    &request);
        QCOMPARE(request->GetParam("ZNACKA").AsString(), QString("novak"));
        QCOMPARE(request->GetParam("TYP_KLIENTA").AsInt(), 2);
        QVERIFY(FNotifier->Messages().isEmpty());
    }

    void authorityIsBuiltFromTheLoggedInUser() {
        QCOMPARE(FDataDM->BuildAuthority(), QString());
        TUserAccess access;
        const QString beforeLogin = TProtocolAuthority::Decode(FDataDM->BuildAuthority());
        QCOMPARE(beforeLogin, TProtocolAuthority::PlainText(0, 0, "DEMO7077"));

        QVERIFY(Checked());
        FPeer->SetResponse("PRIHLASIT_UZIVATELE", [](TResponse &R) {
            R.GetParam("OPERACE").SetInt(1);
            R.GetParam("PK_UZIV_INET").SetInt(12);
            R.GetParam("TYP_UZIVATELE").SetString("P");
            R.GetParam("PK_DATA").SetInt(31);
            R.GetParam("JIZDENKA").SetInt(-4242);
        });
        FPeer->SetResponse("INFORMACE_UZIVATEL", [](TResponse &R) {
            R.GetParam("ZKRATKA").SetString("Nov");
            R.GetParam("CELE_JMENO").SetString("Jana Nováková");
        });
        TPrihlaseniRec login;
        FPeer->Serve(2);
        QVERIFY(FDataDM->ExecutePrihlaseni(&login));
        QVERIFY(access.AssignPrihlaseniRec(&login));
        TUzivatelRec user;
        user.SetPKPracovnik(login.PKData());
        QVERIFY(FDataDM->LoadUzivatelRec(&user));
        FPeer->Wait();
        const QString token = AuthorityOf(FPeer->Catalogue(), "INFORMACE_UZIVATEL",
                                          FPeer->Bodies["INFORMACE_UZIVATEL"]);
        const QString plain = TProtocolAuthority::Decode(token);
        QCOMPARE(TProtocolAuthority::GetUser(plain), 12);
        QCOMPARE(TProtocolAuthority::GetTicket(plain), -4242);
        QCOMPARE(TProtocolAuthority::GetActivationKey(plain), QString("DEMO7077"));
        QCOMPARE(user.CeleJmeno(), QString("Jana Nováková"));
    }

    void codeListsAreLoadedAndLookedUp() {
        QCOMPARE(FDataDM->GetPrSkolaRec(3), nullptr);
        QCOMPARE(FDataDM->GetUcitelIdentifikaceStr(31), QString());
        QCOMPARE(FDataDM->GetKlasSkupinaIdentifikaceStr(4), QString());
        QVERIFY(FDataDM->PrSkolaList()->IsEmpty());

        QVERIFY(Checked());
        FPeer->SetResponse("CISELNIKY", FillCiselniky);
        FPeer->SetResponse("CISELNIKY_PRUBEZNE", FillKlasSkupiny);
        FPeer->SetResponse("UCITELE", FillUcitele);
        FPeer->Serve(1);
        QVERIFY(FDataDM->LoadCiselniky());
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "CISELNIKY", "CISELNIKY_PRUBEZNE", "UCITELE",
                                               "STOP", "end"}));
        std::unique_ptr<TRequest> request;
        AuthorityOf(FPeer->Catalogue(), "CISELNIKY_PRUBEZNE", FPeer->Bodies["CISELNIKY_PRUBEZNE"],
                    &request);
        QCOMPARE(request->GetParam("LOAD_KLAS_SKUPINY").AsBool(), true);
        QCOMPARE(request->GetParam("LOAD_PRUB_ZNAMKY").AsBool(), false);

        QCOMPARE(FDataDM->PrSkolaList()->Count(), 1);
        QCOMPARE(FDataDM->GetPrSkolaIdentifikaceStr(3), QString("M, Matematika"));
        QCOMPARE(FDataDM->GetTridaZkratka(7), QString("1.A"));
        QCOMPARE(FDataDM->GetKlasSkupinaIdentifikaceStr(4), QString("Aj1, skupina 1"));
        QCOMPARE(FDataDM->GetKlasSkupinaOznaceniTK(4), QString("Aj1-TK"));
        QCOMPARE(FDataDM->GetUcitelIdentifikaceStr(31), QString("Nov, Jana Nováková"));
        QCOMPARE(FDataDM->KlasSkupinyList()->Count(), 1);
        QCOMPARE(FDataDM->UciteleList()->Count(), 1);

        // The next load replaces the lists.
        FPeer->SetResponse("UCITELE", [](TResponse &) {});
        FPeer->Serve(1);
        QVERIFY(FDataDM->LoadCiselniky());
        FPeer->Wait();
        QCOMPARE(FDataDM->GetUcitelRec(31), nullptr);
        QCOMPARE(FDataDM->GetPrSkolaNazev(3), QString("Matematika"));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "TestDataModule.moc"
