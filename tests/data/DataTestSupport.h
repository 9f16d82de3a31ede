#pragma once

#include "core/Settings.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/MainWindowPoster.h"
#include "data/MethodRecord.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/ProtocolReader.h"
#include "protocol/Request.h"
#include "protocol/Response.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedPeer.h"
#include "support/TarveldProcess.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// A record of any method with scripted behaviour: DataToRequest answers ARequestOk, and the
// response goes to AReadResponse (true when none is given). It counts its readings.
class TScriptedRec : public TDataRec {
public:
    explicit TScriptedRec(const QString &AMethodName,
                          std::function<bool(TResponse &)> AReadResponse = {},
                          bool ARequestOk = true)
        : FMethodName(AMethodName), FReadResponse(std::move(AReadResponse)),
          FRequestOk(ARequestOk) {}

    QString GetMethodName() const override { return FMethodName; }
    bool DataToRequest(TRequest *ARequest) override { return ARequest != nullptr && FRequestOk; }
    bool ResponseToData(TResponse *AResponse) override {
        ++Readings;
        if (AResponse == nullptr)
            return false;
        return FReadResponse ? FReadResponse(*AResponse) : true;
    }

    int Readings = 0;

private:
    QString FMethodName;
    std::function<bool(TResponse &)> FReadResponse;
    bool FRequestOk;
};

// Records what the data module posts to the main window; installed for its lifetime.
class TRecordingPoster : public TMainFormPoster {
public:
    TRecordingPoster() { FPrevious = InstallMainFormPoster(this); }
    ~TRecordingPoster() override { InstallMainFormPoster(FPrevious); }

    void PostMainFormMessage(quint32 AMsg, qintptr AWParam, qintptr ALParam) override {
        Messages << AMsg;
        Parameters << AWParam << ALParam;
    }

    QList<quint32> Messages;
    QList<qintptr> Parameters;

private:
    TMainFormPoster *FPrevious = nullptr;
};

// The settings of a client named vmw (so it carries the built-in identity) in a temporary
// program directory, pointed at 127.0.0.1:APort.
inline std::unique_ptr<TSettings>
ClientSettings(const QTemporaryDir &ADir, int APort,
               const QString &AActivationKey = DemoActivationKey) {
    auto settings = std::make_unique<TSettings>(ADir.filePath(QStringLiteral("vmw")));
    settings->SetTarvelAddress(QStringLiteral("127.0.0.1"));
    settings->SetTarvelPort(APort);
    settings->SetActivationKey(AActivationKey);
    return settings;
}

// The authority token of a request document, read as the server reads it; ARequest, when
// given, receives the request with its values.
inline QString AuthorityOf(const TInterface &ACatalogue, const QString &AMethod,
                           const QString &ABody, std::unique_ptr<TRequest> *ARequest = nullptr) {
    std::unique_ptr<TRequest> request = ACatalogue.FindMethod(AMethod)->GetRequest().Duplicate();
    TProtocolReader reader;
    reader.ReadEntity(*request, ABody);
    if (ARequest != nullptr)
        *ARequest = std::move(request);
    return reader.GetAuthority();
}

// The data module and what it works with against a real tarveld with the demo school, for a
// test class that derives from it next to QObject: StartLive in initTestCase, StopLive in
// cleanupTestCase.
class TLiveDataFixture {
protected:
    void StartLive() {
        QString error;
        QVERIFY2(FServer.Start(error), qPrintable(error));
        FSettings = ClientSettings(FDir, FServer.Port());
        FNotifier = std::make_unique<TRecordingNotifier>();
        FPoster = std::make_unique<TRecordingPoster>();
        FDataDM = std::make_unique<TDataDM>();
        FOptions = std::make_unique<TOptions>();
        FUserAccess = std::make_unique<TUserAccess>();
    }
    void StopLive() {
        FUserAccess.reset();
        FOptions.reset();
        FDataDM.reset();
        FPoster.reset();
        FNotifier.reset();
        FSettings.reset();
    }
    // Forgets what was reported so far.
    void ClearReports() {
        FNotifier->Calls.clear();
        FPoster->Messages.clear();
    }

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
    QString Reported() const {
        QStringList lines = FNotifier->Messages();
        for (quint32 message : FPoster->Messages)
            lines << QStringLiteral("posted %1").arg(message);
        return lines.join(QLatin1Char('\n'));
    }

    TarveldProcess FServer;
    QTemporaryDir FDir;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<TRecordingNotifier> FNotifier;
    std::unique_ptr<TRecordingPoster> FPoster;
    std::unique_ptr<TDataDM> FDataDM;
    std::unique_ptr<TOptions> FOptions;
    std::unique_ptr<TUserAccess> FUserAccess;
};

// A client's settings and notifier pointed at a scripted peer, made afresh for each test: a
// test class derives from it next to QObject, calls StartPeer in init and StopPeer in cleanup,
// after it has let go of what it made on top.
class TScriptedPeerFixture {
protected:
    void StartPeer() {
        FDir = std::make_unique<QTemporaryDir>();
        FPeer = std::make_unique<TScriptedPeer>();
        FSettings = ClientSettings(*FDir, FPeer->Port());
        FNotifier = std::make_unique<TRecordingNotifier>();
    }
    void StopPeer() {
        FNotifier.reset();
        FSettings.reset();
        FPeer.reset();
        FDir.reset();
    }
    // Runs AStartCommunication against one connection of the peer; afterwards the peer's
    // record and the notifier's calls start afresh. What AStartCommunication returned.
    bool CheckConnection(const std::function<bool()> &AStartCommunication) {
        FPeer->Serve(1);
        const bool checked = AStartCommunication();
        FPeer->Wait();
        FPeer->Commands.clear();
        FNotifier->Calls.clear();
        return checked;
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TScriptedPeer> FPeer;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<TRecordingNotifier> FNotifier;
};
