#include "DataTestSupport.h"
#include "core/MWindowMessages.h"
#include "data/MOptions.h"
#include "data/MPrihlaseniRec.h"
#include "data/MUserAccess.h"
#include "data/MVMData_DM.h"
#include "protocol/MInterface.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/TarveldProcess.h"

#include <QtTest>

// The data module against a real tarveld with the demo school, over TLS with the identity
// and trust anchor that the client carries.
class TestDataLive : public QObject {
    Q_OBJECT
    TarveldProcess FServer;
    QTemporaryDir FDir;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<TRecordingNotifier> FNotifier;
    std::unique_ptr<TRecordingPoster> FPoster;
    std::unique_ptr<TDataDM> FDataDM;
    std::unique_ptr<TOptions> FOptions;
    std::unique_ptr<TUserAccess> FUserAccess;

    // The login as the login screen fills it.
    bool Login(TPrihlaseniRec &ALogin, const QString &AUser, const QString &APassword) {
        ALogin.InitData();
        ALogin.SetZnacka(AUser);
        ALogin.SetHeslo(APassword);
        ALogin.SetAktivacniKlic(FSettings->ActivationKey());
        ALogin.SetTypyUzivatelu(QStringLiteral("P"));
        ALogin.SetAdresaMAC(FSettings->GetMACAddress());
        ALogin.SetTypPrihlaseni(QStringLiteral("H"));
        ALogin.SetTypClient(FSettings->GetClient());
        return FDataDM->ExecutePrihlaseni(&ALogin);
    }

    bool NothingReported() const {
        return FNotifier->Messages().isEmpty() && FPoster->Messages.isEmpty();
    }

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(FServer.Start(error), qPrintable(error));
        FSettings = ClientSettings(FDir, FServer.Port());
        FNotifier = std::make_unique<TRecordingNotifier>();
        FPoster = std::make_unique<TRecordingPoster>();
        FDataDM = std::make_unique<TDataDM>();
        FOptions = std::make_unique<TOptions>();
        FUserAccess = std::make_unique<TUserAccess>();
    }
    void cleanupTestCase() {
        FUserAccess.reset();
        FOptions.reset();
        FDataDM.reset();
        FPoster.reset();
        FNotifier.reset();
        FSettings.reset();
    }
    void init() {
        FNotifier->Calls.clear();
        FPoster->Messages.clear();
    }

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
