#include "DataTestSupport.h"
#include "data/DataLoader.h"
#include "data/DataLoaderError.h"
#include "data/LoginQueries.h"
#include "data/SchoolQueries.h"
#include "protocol/ProtocolError.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedPeer.h"
#include "transport/SocketErrors.h"

#include <QtTest>

namespace {

const QStringList CheckCommands{"open", "HELLO", "INTERFACE", "STOP", "end"};

// A reader that addresses a dataset the response does not have.
bool ReadMissingDataset(TResponse &AResponse) {
    AResponse.GetDataSet(QStringLiteral("ZAZNAMY"));
    return true;
}

void FillSchool(TResponse &AResponse) {
    AResponse.GetParam("NAZEV").SetString("ZŠ Velmora");
    AResponse.GetParam("ADRESA").SetNull();
}

} // namespace

class TestDataLoader : public QObject, TScriptedPeerFixture {
    Q_OBJECT
    std::unique_ptr<TDataLoader> FLoader;

    // A loader after a successful connection check; the peer's record starts afresh.
    bool CheckedLoader() {
        return CheckConnection([this] { return FLoader->StartCommunication(); }) &&
               FPeer->Error.isEmpty();
    }

    // The wait cursor was shown once and taken back at the end.
    bool WaitCursorBalanced() const {
        const QStringList &calls = FNotifier->Calls;
        return calls.count("begin-wait") == 1 && calls.count("end-wait") == 1 &&
               calls.first() == "begin-wait" && calls.last() == "end-wait";
    }

private slots:
    void init() {
        StartPeer();
        FLoader = std::make_unique<TDataLoader>();
    }
    void cleanup() {
        FLoader.reset();
        StopPeer();
    }

    void dataRunBeforeAnyCheckSendsNothing() {
        TUdajeSkolaRec rec;
        QVERIFY(FLoader->AddDataRec(&rec));
        QVERIFY(!FLoader->LoadData(QString()));
        QVERIFY(FNotifier->Calls.isEmpty());
        QVERIFY(!FPeer->HasPendingClient());
    }

    void recordListKeepsCallersRecords() {
        TUdajeSkolaRec first;
        TSkolniRokRec second;
        QVERIFY(!FLoader->AddDataRec(nullptr));
        QVERIFY(FLoader->AddDataRec(&first));
        QVERIFY(FLoader->AddDataRec(&second));
        QCOMPARE(FLoader->DataList(), (QList<TDataRec *>{&first, &second}));
        QVERIFY(FLoader->ClearDataList());
        QVERIFY(FLoader->DataList().isEmpty());
    }

    void connectionCheckFetchesTheCatalogue() {
        FPeer->Serve(1);
        QVERIFY(FLoader->StartCommunication());
        FPeer->Wait();
        QCOMPARE(FPeer->Error, QString());
        QCOMPARE(FPeer->Commands, CheckCommands);
        QVERIFY(FLoader->GetInterface() != nullptr);
        QCOMPARE(FLoader->GetInterface()->GetMethodList().Count(),
                 FPeer->Catalogue().GetMethodList().Count());
        QVERIFY(FNotifier->Messages().isEmpty());
        QVERIFY(WaitCursorBalanced());
    }

    void failedConnectionChecks_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("catalogueReplaced");
        QTest::newRow("greeting refused")
            << "HELLO" << 207 << "Incompatible client"
            << "Při komunikaci s webovou službou nasta chyba číslo: 207"
            << QStringList{"open", "HELLO", "STOP", "end"} << false;
        QTest::newRow("catalogue refused")
            << "INTERFACE" << 500 << "XML error"
            << "Při komunikaci z webovou službou nastala chyba číslo: 500" << CheckCommands << true;
        // A catalogue that cannot be read fails with an exception, which skips STOP.
        QTest::newRow("catalogue unreadable")
            << "INTERFACE" << 100 << "<tarvel" << QString()
            << QStringList{"open", "HELLO", "INTERFACE", "end"} << true;
    }
    void failedConnectionChecks() {
        QFETCH(QString, method);
        QFETCH(int, code);
        QFETCH(QString, body);
        QFETCH(QString, message);
        QFETCH(QStringList, commands);
        QFETCH(bool, catalogueReplaced);
        QVERIFY(CheckedLoader());
        const TInterface *before = FLoader->GetInterface();

        FPeer->SetReply(method, code, body);
        FPeer->Serve(1);
        QVERIFY(!FLoader->StartCommunication());
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, commands);
        QCOMPARE(FNotifier->Messages().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(FNotifier->Messages().first(), "error:" + message);
        QVERIFY(WaitCursorBalanced());
        QCOMPARE(FLoader->GetInterface() != before, catalogueReplaced);
    }

    void connectionCheckWithoutServerShowsTheFailure() {
        FPeer->Close();
        QVERIFY(!FLoader->StartCommunication());
        QCOMPARE(FNotifier->Messages().size(), 1);
        QVERIFY(FNotifier->Messages().first().size() > QString("error:").size());
        QVERIFY(WaitCursorBalanced());
        QCOMPARE(FLoader->GetInterface(), nullptr);
    }

    void emptyDataRunSendsStopAndSucceeds() {
        QVERIFY(CheckedLoader());
        FPeer->Serve(1);
        QVERIFY(FLoader->LoadData(QString()));
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "STOP", "end"}));
        QVERIFY(WaitCursorBalanced());
        QVERIFY(FNotifier->Messages().isEmpty());
    }

    void dataRunExecutesRecordsInOrderWithAuthority() {
        QVERIFY(CheckedLoader());
        FPeer->SetResponse("INFORMACE_SKOLA", FillSchool);
        FPeer->SetResponse("INFORMACE_UZIVATEL", [](TResponse &R) {
            R.GetParam("ZKRATKA").SetString("Nov");
            R.GetParam("CELE_JMENO").SetString("Jana Nováková");
        });
        TUdajeSkolaRec school;
        TUzivatelRec user;
        FLoader->AddDataRec(&school);
        FLoader->AddDataRec(nullptr);
        FLoader->AddDataRec(&user);
        FPeer->Serve(1);
        QVERIFY(FLoader->LoadData("TOKEN"));
        FPeer->Wait();
        QCOMPARE(FPeer->Commands,
                 (QStringList{"open", "INFORMACE_SKOLA", "INFORMACE_UZIVATEL", "STOP", "end"}));
        QCOMPARE(school.Nazev(), QString("ZŠ Velmora"));
        QCOMPARE(school.Adresa(), QString());
        QCOMPARE(user.CeleJmeno(), QString("Jana Nováková"));

        // The token goes only to the method that requires authority.
        const TInterface &catalogue = FPeer->Catalogue();
        QCOMPARE(AuthorityOf(catalogue, "INFORMACE_SKOLA", FPeer->Bodies["INFORMACE_SKOLA"]),
                 QString());
        std::unique_ptr<TRequest> request;
        QCOMPARE(AuthorityOf(catalogue, "INFORMACE_UZIVATEL", FPeer->Bodies["INFORMACE_UZIVATEL"],
                             &request),
                 QString("TOKEN"));
        QVERIFY(request->GetParam("PK_PRACOVNIK").IsNull());
        QVERIFY(WaitCursorBalanced());
    }

    void failingRecordStopsTheRunWithOneStop_data() {
        QTest::addColumn<bool>("raises");
        QTest::newRow("reading raises") << true;
        QTest::newRow("reading returns false") << false;
    }
    void failingRecordStopsTheRunWithOneStop() {
        QFETCH(bool, raises);
        QVERIFY(CheckedLoader());
        FPeer->SetResponse("INFORMACE_SKOLA", FillSchool);
        TScriptedRec first(
            "INFORMACE_SKOLA", raises ? ReadMissingDataset : [](TResponse &) { return false; });
        TSkolniRokRec second;
        FLoader->AddDataRec(&first);
        FLoader->AddDataRec(&second);
        FPeer->Serve(1);
        if (raises) {
            try {
                FLoader->LoadData(QString());
                QFAIL("the run must fail");
            } catch (const EMethodParamException &E) {
                QCOMPARE(E.Message(), QString("Dataset 'ZAZNAMY' not found"));
            }
        } else {
            QVERIFY(!FLoader->LoadData(QString()));
        }
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "INFORMACE_SKOLA", "STOP", "end"}));
        QCOMPARE(first.Readings, 1);
        QVERIFY(WaitCursorBalanced());
        QVERIFY(FNotifier->Messages().isEmpty());

        // Client and catalogue stay for the next run.
        FLoader->ClearDataList();
        FPeer->Commands.clear();
        FPeer->Serve(1);
        QVERIFY(FLoader->LoadData(QString()));
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "STOP", "end"}));
    }

    void answerCodesRaiseWithCodeAndMethod_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("body");
        QTest::newRow("login ended") << 203 << "Authorization failed";
        QTest::newRow("server failure") << 500 << "XML error";
    }
    void answerCodesRaiseWithCodeAndMethod() {
        QFETCH(int, code);
        QFETCH(QString, body);
        QVERIFY(CheckedLoader());
        FPeer->SetReply("INFORMACE_UZIVATEL", code, body);
        TUzivatelRec user;
        TUdajeSkolaRec school;
        FLoader->AddDataRec(&user);
        FLoader->AddDataRec(&school);
        FPeer->Serve(1);
        try {
            FLoader->LoadData("TOKEN");
            QFAIL("the run must fail");
        } catch (const EDataLoaderException &E) {
            QCOMPARE(E.GetCode(), code);
            QCOMPARE(E.GetMethodName(), QString("INFORMACE_UZIVATEL"));
            QCOMPARE(E.Message(), body);
        }
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "INFORMACE_UZIVATEL", "STOP", "end"}));
        QVERIFY(WaitCursorBalanced());
    }

    void requestThatCannotBeFilledIsSentButNotRead() {
        QVERIFY(CheckedLoader());
        FPeer->SetResponse("INFORMACE_SKOLA", FillSchool);
        TScriptedRec rec("INFORMACE_SKOLA", {}, false);
        TSkolniRokRec second;
        FLoader->AddDataRec(&rec);
        FLoader->AddDataRec(&second);
        FPeer->Serve(1);
        QVERIFY(!FLoader->LoadData(QString()));
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "INFORMACE_SKOLA", "STOP", "end"}));
        QCOMPARE(rec.Readings, 0);
    }

    void methodMissingFromTheCatalogueFails() {
        QVERIFY(CheckedLoader());
        TScriptedRec rec("NEZNAMA_METODA");
        FLoader->AddDataRec(&rec);
        FPeer->Serve(1);
        try {
            FLoader->LoadData(QString());
            QFAIL("the run must fail");
        } catch (const EProtocolException &E) {
            QCOMPARE(E.GetHealthCode(), 401);
            QCOMPARE(E.Message(), QString("Method not found 'NEZNAMA_METODA'"));
        }
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "STOP", "end"}));
    }

    // A check refused at the greeting leaves a client but no catalogue: a run then fails
    // cleanly instead of using a catalogue that is not there.
    void dataRunAfterRefusedGreetingFindsNoMethod() {
        FPeer->SetReply("HELLO", 302, "Invalid hello");
        FPeer->Serve(1);
        QVERIFY(!FLoader->StartCommunication());
        FPeer->Wait();
        QCOMPARE(FLoader->GetInterface(), nullptr);

        TUdajeSkolaRec school;
        FLoader->AddDataRec(&school);
        FPeer->Commands.clear();
        FPeer->Serve(1);
        QVERIFY_THROWS_EXCEPTION(EProtocolException, FLoader->LoadData(QString()));
        FPeer->Wait();
        QCOMPARE(FPeer->Commands, (QStringList{"open", "STOP", "end"}));
    }

    // Nobody to send STOP to: the failure to connect comes through unchanged.
    void dataRunWithoutServerRaisesTheConnectionFailure() {
        QVERIFY(CheckedLoader());
        FPeer->Close();
        TUdajeSkolaRec school;
        FLoader->AddDataRec(&school);
        QVERIFY_THROWS_EXCEPTION(ESocketError, FLoader->LoadData(QString()));
        QVERIFY(WaitCursorBalanced());
    }

    void savingLogsWritesNoFile() {
        QVERIFY(FLoader->SaveLogsToFile());
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        FSettings.reset();
        QVERIFY(!FLoader->SaveLogsToFile());
    }
};

QTEST_GUILESS_MAIN(TestDataLoader)
#include "TestDataLoader.moc"
