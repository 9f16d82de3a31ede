#pragma once

#include "core/MSettings.h"
#include "data/MDataRec.h"
#include "data/MMainFormPoster.h"
#include "protocol/MProtocolReader.h"
#include "protocol/MRequest.h"
#include "protocol/MResponse.h"
#include "support/DemoFacts.h"

#include <QTemporaryDir>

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
