#include "data/LoginQueries.h"
#include "data/MethodRecord.h"
#include "data/SchoolOptions.h"
#include "data/SchoolQueries.h"
#include "data/UserAccess.h"
#include "protocol/ProtocolReader.h"
#include "support/Catalogue.h"

#include <QtTest>

#include <limits>

namespace {

struct TRadek {
    int PKZaznam = 0;
    QString Text;
};

void FillLogin(TResponse &AResponse, int APKUzivatel, const QString &ATyp, int AJizdenka) {
    AResponse.GetParam("OPERACE").SetInt(1);
    AResponse.GetParam("PK_UZIV_INET").SetInt(APKUzivatel);
    AResponse.GetParam("TYP_UZIVATELE").SetString(ATyp);
    AResponse.GetParam("PK_DATA").SetInt(31);
    AResponse.GetParam("JIZDENKA").SetInt(AJizdenka);
}

// A method the server does not have: a request and a response each with parameters of every
// type and a dataset, for the conventions that every record follows.
std::unique_ptr<TInterface> TestMethods() {
    auto methods = std::make_unique<TInterface>();
    TProtocolReader reader;
    reader.ReadEntity(*methods, QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<tarvel version="3.1.0">
  <head><response>INTERFACE</response></head>
  <body>
    <method name="TEST_RADKY" authority="required">
      <request>
        <param name="POZNAMKA" type="STRING"/>
        <param name="DATUM" type="DATE"/>
        <dataset name="RADKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="TEXT" type="TEXT"/>
        </dataset>
      </request>
      <response>
        <param name="CAS" type="TIME"/>
        <param name="ZMENENO" type="STAMP"/>
        <param name="PLATNE" type="BOOL"/>
        <dataset name="RADKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="TEXT" type="TEXT"/>
        </dataset>
      </response>
    </method>
  </body>
</tarvel>
)"));
    return methods;
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<TInterface> FCatalogue;
    std::unique_ptr<TInterface> FTestMethods;

private slots:
    void initTestCase() {
        FCatalogue = ServerCatalogue();
        FTestMethods = TestMethods();
        QVERIFY(FTestMethods->FindMethod("TEST_RADKY") != nullptr);
    }

    // --- conventions shared by every record ---

    void baseRecordDoesNothingAndSucceeds() {
        TDataRec rec;
        QCOMPARE(rec.GetMethodName(), QString());
        QVERIFY(rec.InitData());
        QVERIFY(rec.DataToRequest(nullptr));
        QVERIFY(rec.ResponseToData(nullptr));
    }

    void optionalValuesGoOutAsNull() {
        const auto request = RequestOf(*FTestMethods, "TEST_RADKY");
        TMethodParam &note = request->GetParam("POZNAMKA");
        TMethodParam &day = request->GetParam("DATUM");
        SetOptionalString(note, QString());
        SetOptionalDate(day, QDate());
        QVERIFY(note.IsNull());
        QVERIFY(day.IsNull());
        SetOptionalString(note, "text");
        SetOptionalDate(day, QDate(2024, 2, 29));
        QVERIFY(!note.IsNull());
        QCOMPARE(note.AsString(), QString("text"));
        QCOMPARE(day.AsDate(), QDate(2024, 2, 29));

        const auto user = RequestOf(*FCatalogue, "INFORMACE_UZIVATEL");
        TMethodParam &key = user->GetParam("PK_PRACOVNIK");
        SetOptionalKey(key, 0);
        QVERIFY(key.IsNull());
        SetOptionalKey(key, -7);
        QVERIFY(!key.IsNull());
        QCOMPARE(key.AsInt(), -7);
    }

    void guardedReadsGiveEmptyValuesForNull() {
        const auto nulls = ReceivedResponse(*FTestMethods, "TEST_RADKY", [](TResponse &AResponse) {
            AResponse.GetParam("CAS").SetNull();
            AResponse.GetParam("ZMENENO").SetNull();
            AResponse.GetParam("PLATNE").SetNull();
        });
        QCOMPARE(ReadTime(*nulls, "CAS"), QTime());
        QCOMPARE(ReadStamp(*nulls, "ZMENENO"), QDateTime());
        QCOMPARE(ReadBool(*nulls, "PLATNE"), false);

        const QDateTime stamp(QDate(2025, 3, 4), QTime(7, 55, 1));
        const auto values =
            ReceivedResponse(*FTestMethods, "TEST_RADKY", [&](TResponse &AResponse) {
                AResponse.GetParam("CAS").SetTime(QTime(13, 5, 9));
                AResponse.GetParam("ZMENENO").SetStamp(stamp);
                AResponse.GetParam("PLATNE").SetBool(true);
            });
        QCOMPARE(ReadTime(*values, "CAS"), QTime(13, 5, 9));
        QCOMPARE(ReadStamp(*values, "ZMENENO"), stamp);
        QCOMPARE(ReadBool(*values, "PLATNE"), true);
    }

    void guardedReadsStillCheckNameAndType() {
        const auto response = ReceivedResponse(*FCatalogue, "AKTUALNI_SEZONA", [](TResponse &R) {
            R.GetParam("SKOLNI_ROK").SetString("2025");
            R.GetParam("POLOLETI").SetNull();
        });
        QVERIFY_THROWS_EXCEPTION(EMethodParamException, ReadInt(*response, "SKOLNI_ROK"));
        try {
            ReadString(*response, "NEEXISTUJE");
            QFAIL("a missing parameter must fail");
        } catch (const EMethodParamException &E) {
            QCOMPARE(E.Message(), QString("Parameter 'NEEXISTUJE' not found"));
        }
    }

    void datasetReaderReplacesTheListInRowOrder() {
        const auto response = ReceivedResponse(*FTestMethods, "TEST_RADKY", [](TResponse &R) {
            R.GetParam("CAS").SetNull();
            R.GetParam("ZMENENO").SetNull();
            R.GetParam("PLATNE").SetNull();
            TDataSet &rows = R.GetDataSet("RADKY");
            for (int key : {3, 1, 2}) {
                TDataHolder &row = rows.AddRow();
                row.GetParam("PK_ZAZNAM").SetInt(key);
                if (key == 1)
                    row.GetParam("TEXT").SetNull();
                else
                    row.GetParam("TEXT").SetText(QString("řádek %1").arg(key));
            }
        });
        TExList<TRadek> list;
        list.Add(std::make_unique<TRadek>());
        const auto read = [](TDataRow &ARow, TRadek &AItem) {
            AItem.PKZaznam = ReadInt(ARow, "PK_ZAZNAM");
            AItem.Text = ReadText(ARow, "TEXT");
        };
        QVERIFY(ReadDataSet(*response, "RADKY", list, read));
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list[0]->PKZaznam, 3);
        QCOMPARE(list[0]->Text, QString("řádek 3"));
        QCOMPARE(list[1]->PKZaznam, 1);
        QCOMPARE(list[1]->Text, QString());
        QCOMPARE(list[2]->PKZaznam, 2);

        try {
            ReadDataSet(*response, "ZADNE", list, read);
            QFAIL("a missing dataset must fail");
        } catch (const EMethodParamException &E) {
            QCOMPARE(E.Message(), QString("Dataset 'ZADNE' not found"));
        }
        QCOMPARE(list.Count(), 3);
    }

    void datasetWriterAddsOneRowPerItem() {
        const auto request = RequestOf(*FTestMethods, "TEST_RADKY");
        TExList<TRadek> list;
        for (int key : {5, 4}) {
            auto item = std::make_unique<TRadek>();
            item->PKZaznam = key;
            item->Text = QString("t%1").arg(key);
            list.Add(std::move(item));
        }
        const auto write = [](const TRadek &AItem, TDataHolder &ARow) {
            SetOptionalKey(ARow.GetParam("PK_ZAZNAM"), AItem.PKZaznam);
            ARow.GetParam("TEXT").SetText(AItem.Text);
        };
        QVERIFY(WriteDataSet(*request, "RADKY", list, write));
        const TDataSet &rows = request->GetDataSet("RADKY");
        QCOMPARE(rows.GetRowCount(), 2);
        QCOMPARE(rows.GetRowList()[0]->GetParam("PK_ZAZNAM").AsInt(), 5);
        QCOMPARE(rows.GetRowList()[1]->GetParam("TEXT").AsText(), QString("t4"));

        list.Add(nullptr);
        const auto second = RequestOf(*FTestMethods, "TEST_RADKY");
        QVERIFY(!WriteDataSet(*second, "RADKY", list, write));
        QCOMPARE(second->GetDataSet("RADKY").GetRowCount(), 2);
    }

    // --- school and school year ---

    void schoolRecordsReadValuesAndNulls_data() {
        QTest::addColumn<bool>("nulls");
        QTest::newRow("values") << false;
        QTest::newRow("nulls") << true;
    }
    void schoolRecordsReadValuesAndNulls() {
        QFETCH(bool, nulls);
        const auto school = ReceivedResponse(*FCatalogue, "INFORMACE_SKOLA", [&](TResponse &R) {
            for (const char *name : {"NAZEV", "ADRESA"})
                nulls ? R.GetParam(name).SetNull() : R.GetParam(name).SetString(name);
        });
        const auto year = ReceivedResponse(*FCatalogue, "AKTUALNI_SEZONA", [&](TResponse &R) {
            nulls ? R.GetParam("SKOLNI_ROK").SetNull()
                  : R.GetParam("SKOLNI_ROK").SetString("2025/26");
            nulls ? R.GetParam("POLOLETI").SetNull() : R.GetParam("POLOLETI").SetInt(2);
        });
        TOptions options;
        QCOMPARE(Options, &options);
        QVERIFY(options.UdajeSkola()->ResponseToData(school.get()));
        QVERIFY(options.SkolniRokRec()->ResponseToData(year.get()));
        QCOMPARE(options.SkolaNazev(), nulls ? QString() : QString("NAZEV"));
        QCOMPARE(options.SkolaAdresa(), nulls ? QString() : QString("ADRESA"));
        QCOMPARE(options.SkolniRok(), nulls ? QString() : QString("2025/26"));
        QCOMPARE(options.Pololeti(), nulls ? 0 : 2);
        QCOMPARE(options.PololetiStr(), nulls ? QString() : QString("2"));

        QVERIFY(!options.UdajeSkola()->ResponseToData(nullptr));
        QVERIFY(options.SkolniRokRec()->InitData());
        QCOMPARE(options.PololetiStr(), QString());
    }

    void optionsInstanceIsReleased() {
        { TOptions options; }
        QCOMPARE(Options, nullptr);
    }

    // --- login ---

    void loginRequestCarriesEveryInput() {
        TPrihlaseniRec rec;
        rec.SetZnacka("novak");
        rec.SetHeslo("tajné heslo");
        rec.SetAktivacniKlic("DEMO7077");
        rec.SetTypyUzivatelu("P");
        rec.SetAdresaMAC("00-11-22-33-44-55");
        rec.SetTypPrihlaseni("H");
        rec.SetTypClient(2);
        const auto request = RequestOf(*FCatalogue, "PRIHLASIT_UZIVATELE");
        QVERIFY(rec.DataToRequest(request.get()));
        QCOMPARE(request->GetParam("ZNACKA").AsString(), QString("novak"));
        QCOMPARE(request->GetParam("HESLO").AsString(), QString("tajné heslo"));
        QCOMPARE(request->GetParam("AKTIVACNI_KLIC").AsString(), QString("DEMO7077"));
        QCOMPARE(request->GetParam("TYPY_UZIVATELU").AsString(), QString("P"));
        QCOMPARE(request->GetParam("ADRESA_MAC").AsString(), QString("00-11-22-33-44-55"));
        QCOMPARE(request->GetParam("TYP_PRIHLASENI").AsString(), QString("H"));
        QCOMPARE(request->GetParam("TYP_KLIENTA").AsInt(), 2);
        QVERIFY(request->VerifyFilled() == nullptr);
        QVERIFY(!rec.DataToRequest(nullptr));

        QVERIFY(rec.InitData());
        QCOMPARE(rec.Znacka(), QString());
        QCOMPARE(rec.Heslo(), QString());
        QCOMPARE(rec.TypClient(), 0);
    }

    void loginAuthorization_data() {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<bool>("authorized");
        QTest::newRow("accepted") << 5 << "P" << 7 << true;
        QTest::newRow("negative ticket accepted") << 5 << "P" << -7 << true;
        QTest::newRow("no user kind") << 5 << "" << 7 << false;
        QTest::newRow("no user") << 0 << "P" << 7 << false;
        QTest::newRow("no ticket") << 5 << "P" << 0 << false;
        QTest::newRow("refused") << 0 << "" << 0 << false;
    }
    void loginAuthorization() {
        QFETCH(int, user);
        QFETCH(QString, kind);
        QFETCH(int, ticket);
        QFETCH(bool, authorized);
        const auto response =
            ReceivedResponse(*FCatalogue, "PRIHLASIT_UZIVATELE",
                             [&](TResponse &R) { FillLogin(R, user, kind, ticket); });
        TPrihlaseniRec rec;
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.IsAuthorized(), authorized);
        QCOMPARE(rec.Operace(), 1);
        QCOMPARE(rec.PKUzivatel(), user);
        QCOMPARE(rec.TypUzivatel(), kind);
        QCOMPARE(rec.PKData(), 31);
        QCOMPARE(rec.Jizdenka(), ticket);
    }

    void loginAnswerIsReadUnguarded_data() {
        QTest::addColumn<QString>("nullParam");
        QTest::addColumn<bool>("fails");
        QTest::newRow("OPERACE") << "OPERACE" << true;
        QTest::newRow("PK_UZIV_INET") << "PK_UZIV_INET" << true;
        QTest::newRow("PK_DATA") << "PK_DATA" << true;
        QTest::newRow("JIZDENKA") << "JIZDENKA" << true;
        QTest::newRow("TYP_UZIVATELE reads empty") << "TYP_UZIVATELE" << false;
    }
    void loginAnswerIsReadUnguarded() {
        QFETCH(QString, nullParam);
        QFETCH(bool, fails);
        const auto response =
            ReceivedResponse(*FCatalogue, "PRIHLASIT_UZIVATELE", [&](TResponse &R) {
                FillLogin(R, 5, "P", 7);
                R.GetParam(nullParam).SetNull();
            });
        TPrihlaseniRec rec;
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(EMethodParamException, rec.ResponseToData(response.get()));
        } else {
            QVERIFY(rec.ResponseToData(response.get()));
            QCOMPARE(rec.TypUzivatel(), QString());
            QVERIFY(!rec.IsAuthorized());
        }
    }

    void userRecordSendsItsKeyAsOptional() {
        TUzivatelRec rec;
        const auto request = RequestOf(*FCatalogue, "INFORMACE_UZIVATEL");
        QVERIFY(rec.DataToRequest(request.get()));
        QVERIFY(request->GetParam("PK_PRACOVNIK").IsNull());
        rec.SetPKPracovnik(31);
        QVERIFY(rec.DataToRequest(request.get()));
        QCOMPARE(request->GetParam("PK_PRACOVNIK").AsInt(), 31);

        const auto response = ReceivedResponse(*FCatalogue, "INFORMACE_UZIVATEL", [](TResponse &R) {
            R.GetParam("ZKRATKA").SetString("Nov");
            R.GetParam("CELE_JMENO").SetNull();
        });
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.Zkratka(), QString("Nov"));
        QCOMPARE(rec.CeleJmeno(), QString());
        QVERIFY(rec.InitData());
        QCOMPARE(rec.PKPracovnik(), 0);
        QCOMPARE(rec.Zkratka(), QString());
    }

    // --- the logged-in user ---

    void ticketComesBackWhateverTheMark_data() {
        QTest::addColumn<int>("ticket");
        constexpr int max = std::numeric_limits<int>::max();
        constexpr int min = std::numeric_limits<int>::min();
        QTest::newRow("ordinary") << 123456;
        QTest::newRow("negative") << -123456;
        QTest::newRow("minus one") << -1;
        QTest::newRow("sum wraps past the largest") << max - 1000;
        QTest::newRow("largest") << max;
        QTest::newRow("smallest") << min;
        QTest::newRow("multiple of 1024") << 1024 * 1000;
    }
    void ticketComesBackWhateverTheMark() {
        QFETCH(int, ticket);
        const auto response = ReceivedResponse(*FCatalogue, "PRIHLASIT_UZIVATELE",
                                               [&](TResponse &R) { FillLogin(R, 5, "P", ticket); });
        TPrihlaseniRec login;
        QVERIFY(login.ResponseToData(response.get()));
        TUserAccess access;
        QCOMPARE(UserAccess, &access);
        // Every assignment draws a new mark; the ticket must survive all of them.
        for (int i = 0; i < 200; ++i) {
            QVERIFY(access.AssignPrihlaseniRec(&login));
            QCOMPARE(access.Ticket(), ticket);
        }
        QCOMPARE(access.PKUzivatel(), 5);
        QCOMPARE(access.TypUzivatele(), QString("P"));
        QCOMPARE(access.PKPracovnik(), 31);
    }

    void userAccessLifecycle() {
        const auto response = ReceivedResponse(*FCatalogue, "PRIHLASIT_UZIVATELE",
                                               [](TResponse &R) { FillLogin(R, 5, "P", 77); });
        TPrihlaseniRec login;
        QVERIFY(login.ResponseToData(response.get()));
        TUzivatelRec user;
        const auto names = ReceivedResponse(*FCatalogue, "INFORMACE_UZIVATEL", [](TResponse &R) {
            R.GetParam("ZKRATKA").SetString("Nov");
            R.GetParam("CELE_JMENO").SetString("Jana Nováková");
        });
        QVERIFY(user.ResponseToData(names.get()));

        auto access = std::make_unique<TUserAccess>();
        QCOMPARE(access->Ticket(), 0);
        QVERIFY(access->AssignPrihlaseniRec(&login));
        QVERIFY(access->AssignUzivatelRec(&user));
        QCOMPARE(access->CeleJmeno(), QString("Jana Nováková"));

        // No user record: only the names go.
        QVERIFY(!access->AssignUzivatelRec(nullptr));
        QCOMPARE(access->Zkratka(), QString());
        QCOMPARE(access->CeleJmeno(), QString());
        QCOMPARE(access->PKUzivatel(), 5);
        QCOMPARE(access->Ticket(), 77);

        // No login record: everything goes.
        QVERIFY(access->AssignUzivatelRec(&user));
        QVERIFY(!access->AssignPrihlaseniRec(nullptr));
        QCOMPARE(access->PKUzivatel(), 0);
        QCOMPARE(access->Ticket(), 0);
        QCOMPARE(access->CeleJmeno(), QString());

        QVERIFY(access->AssignPrihlaseniRec(&login));
        QVERIFY(access->InitUzivatelData());
        QCOMPARE(access->PKUzivatel(), 0);
        QCOMPARE(access->TypUzivatele(), QString());
        QCOMPARE(access->PKPracovnik(), 0);
        QCOMPARE(access->Ticket(), 0);
        access.reset();
        QCOMPARE(UserAccess, nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "TestRecords.moc"
