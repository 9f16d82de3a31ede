#include "DataTestSupport.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/MethodCatalogue.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/TarveldProcess.h"

#include <QtTest>

// The data module against a real tarveld with the demo school, over TLS with the identity
// and trust anchor that the client carries.
class TestDataLive : public QObject, TLiveDataFixture {
    Q_OBJECT
private slots:
    void initTestCase() { StartLive(); }
    void cleanupTestCase() { StopLive(); }
    void init() { ClearReports(); }

    void connectionCheck() {
        QVERIFY(FDataDM->StartCommunication());
        QVERIFY2(FNotifier->Messages().isEmpty(), qPrintable(FNotifier->Messages().join('\n')));
    }

    void schoolData() {
        QVERIFY(FDataDM->LoadOptions());
        QVERIFY(NothingReported());
        QVERIFY(!FOptions->SkolaNazev().isEmpty());
        QVERIFY(!FOptions->SkolniRok().isEmpty());
        QVERIFY(FOptions->Pololeti() == 1 || FOptions->Pololeti() == 2);
        QCOMPARE(FOptions->PololetiStr(), QString::number(FOptions->Pololeti()));
    }

    void protectedMethodBeforeLoginEndsAtTheLoginScreen() {
        QVERIFY(!FDataDM->LoadCiselniky());
        QVERIFY(FNotifier->Messages().isEmpty());
        QCOMPARE(FPoster->Messages, QList<quint32>{WM_PRIHLASENI_ODHLASEN});
    }

    void refusedLoginIsNoFailure() {
        TPrihlaseniRec login;
        QVERIFY(Login(login, DemoUser, QStringLiteral("spatne-heslo")));
        QVERIFY(!login.IsAuthorized());
        QVERIFY(NothingReported());
    }

    void loginWithTheDemoTeacher() {
        TPrihlaseniRec login;
        QVERIFY(Login(login, DemoUser, DemoPassword));
        QVERIFY(NothingReported());
        QVERIFY(login.IsAuthorized());
        QVERIFY(FUserAccess->AssignPrihlaseniRec(&login));
        QCOMPARE(FUserAccess->Ticket(), login.Jizdenka());

        TUzivatelRec user;
        user.SetPKPracovnik(login.PKData());
        QVERIFY(FDataDM->LoadUzivatelRec(&user));
        QVERIFY(NothingReported());
        QVERIFY(FUserAccess->AssignUzivatelRec(&user));
        QCOMPARE(FUserAccess->Zkratka(), QString("NOV"));
        QVERIFY2(FUserAccess->CeleJmeno().contains(QString("Nováková")),
                 qPrintable(FUserAccess->CeleJmeno()));
    }

    void codeLists() {
        QVERIFY(FUserAccess->PKUzivatel() != 0);
        QVERIFY(FDataDM->LoadCiselniky());
        QVERIFY(NothingReported());
        QVERIFY(!FDataDM->PrSkolaList()->IsEmpty());
        QVERIFY(!FDataDM->TridyList()->IsEmpty());
        QVERIFY(!FDataDM->PrubeznaZnamkyList()->IsEmpty());
        QVERIFY(!FDataDM->VyucHodinyList()->IsEmpty());
        QVERIFY(!FDataDM->KlasSkupinyList()->IsEmpty());
        QVERIFY(!FDataDM->UciteleList()->IsEmpty());

        const TUcitelRec *teacher = FDataDM->GetUcitelRec(FUserAccess->PKPracovnik());
        QVERIFY(teacher != nullptr);
        QCOMPARE(teacher->FZkratka, QString("NOV"));
        for (const auto &subject : *FDataDM->PrSkolaList())
            QCOMPARE(FDataDM->GetPrSkolaRec(subject->FPKPredmet)->FPKPredmet, subject->FPKPredmet);
        for (const auto &period : *FDataDM->VyucHodinyList())
            QVERIFY2(QRegularExpression("^\\d{1,2}:\\d\\d - \\d{1,2}:\\d\\d$")
                         .match(period->TimeStr())
                         .hasMatch(),
                     qPrintable(period->TimeStr()));
        const TKlasSkupinaRec *group = FDataDM->KlasSkupinyList()->First();
        QCOMPARE(FDataDM->GetKlasSkupinaIdentifikaceStr(group->PKKlasSkupina()),
                 group->IdentifikaceStr());
    }

    // After logout the token is built from zeros, which the server refuses.
    void logoutEndsAtTheLoginScreen() {
        QVERIFY(FUserAccess->InitUzivatelData());
        QVERIFY(!FDataDM->LoadCiselniky());
        QCOMPARE(FPoster->Messages, QList<quint32>{WM_PRIHLASENI_ODHLASEN});
    }
};

QTEST_GUILESS_MAIN(TestDataLive)
#include "TestDataLive.moc"
