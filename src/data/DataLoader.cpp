#include "data/DataLoader.h"

#include "core/BackgroundCall.h"
#include "core/ClientIdentity.h"
#include "core/Messages.h"
#include "core/Notifier.h"
#include "core/Settings.h"
#include "data/DataLoaderError.h"
#include "data/DataTexts.h"
#include "data/MethodRecord.h"
#include "protocol/HealthCode.h"
#include "protocol/Method.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"
#include "transport/ProtocolClient.h"
#include "transport/TlsConfig.h"

#include <QSaveFile>

#include <exception>

template <typename T> class TDataLoader::TGarbageOf : public TDataLoader::TGarbage {
public:
    explicit TGarbageOf(std::unique_ptr<T> AItem) : FItem(std::move(AItem)) {}

private:
    std::unique_ptr<T> FItem;
};

template <typename T> T *TDataLoader::Collect(std::unique_ptr<T> AItem) {
    T *item = AItem.get();
    if (item != nullptr)
        FGarbageList.Add(std::make_unique<TGarbageOf<T>>(std::move(AItem)));
    return item;
}

namespace {

// The identity text the settings give now; the client asks for it on the thread of a run,
// which must not touch the settings.
TGetTextParamEvent SettingsText(void (TSettings::*AGetter)(QString &) const) {
    QString text;
    if (Settings != nullptr)
        (Settings->*AGetter)(text);
    return [text](QString &AText) { AText = text; };
}

// Replaces AFileName with the lines of a log that is kept; nothing for a log that is not.
void SaveLines(const QStringList *ALines, const QString &AFileName) {
    if (ALines == nullptr)
        return;
    QSaveFile file(AFileName);
    const QByteArray data = ALines->join(u'\n').toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        file.commit();
}

// Whether a step of the connection check was answered with success; otherwise AError says
// why: no answer, or the answer's code in the text ACodeError.
bool IsSuccess(const TAnswer *AAnswer, const TResString *ACodeError, QString &AError) {
    if (AAnswer == nullptr) {
        AError = GetResString(&rsNoAnswer);
        return false;
    }
    if (AAnswer->GetHealthCode() != OK_SUCCESS) {
        AError = GetResStringFmt(ACodeError, {AAnswer->GetHealthCode()});
        return false;
    }
    return true;
}

} // namespace

TDataLoader::TDataLoader() = default;

TDataLoader::~TDataLoader() {
    FOutLines.reset();
    FInLines.reset();
    FGarbageList.Clear();
    FDataList.clear();
    FInterface.reset();
    FClient.reset();
}

bool TDataLoader::ClearDataList() {
    FDataList.clear();
    return true;
}

bool TDataLoader::AddDataRec(TDataRec *ARecD) {
    if (ARecD == nullptr)
        return false;
    FDataList.append(ARecD);
    return true;
}

// The server must prove to be the configured address with a certificate from the CA the
// program carries (or the pinned certificate a packager chose).
void TDataLoader::CreateClient() {
    FClient.reset();
    TlsClientConfig tlsConfig = TlsClientConfig::fromBuildSettings();
    tlsConfig.trustedCaPem = TrustedCaPem();
    FClient = std::make_unique<TTarvelClient>(
        Settings ? Settings->TarvelAddress() : QString(), Settings ? Settings->TarvelPort() : 0,
        SettingsText(&TSettings::GetClientKeyFileName),
        SettingsText(&TSettings::GetClientCertFileName),
        SettingsText(&TSettings::GetCleintPassword), tlsConfig);
    FClient->SetLogs(FInLines.get(), FOutLines.get());
}

void TDataLoader::CreateInterface() {
    FInterface = std::make_unique<TInterface>();
}

// Every run's network exchange runs on a thread of its own while this thread waits in
// WaitForCall, which keeps the window alive and lets the user cancel (aborting the
// connection). The rule that keeps this safe: the run's thread touches only the client, the
// catalogue, the garbage list, the records of the run and the token it is given. Widgets,
// the settings object and the notifier belong to the user interface thread alone: what the
// client needs from the settings is read when it is created (CreateClient), the wait cursor
// is shown around the whole run, and what the run has to tell the user is shown after it.
// The caller leaves the records alone until the run has ended, as it did when runs blocked.
template <typename TWork> void TDataLoader::RunOffThread(TWork AWork) {
    FRunning = true;
    FClient->ClearAbort();
    TBackgroundCall call(AWork, [client = FClient.get()] { client->Abort(); });
    try {
        WaitForCall(call);
    } catch (...) {
        FRunning = false;
        throw;
    }
    FRunning = false;
}

bool TDataLoader::StartCommunication() {
    if (FRunning)
        return false;
    BeginWait();
    CreateClient();
    bool result = false;
    QStringList errors;
    RunOffThread([&] {
        try {
            FClient->Open();
            QString error;
            result = ExecuteHello(error);
            if (result)
                result = ExecuteInterface(error);
            if (!result)
                errors << error;
            FClient->SendStop();
        } catch (const Exception &E) {
            errors << E.Message();
            result = false;
        } catch (const std::exception &E) {
            errors << QString::fromLocal8Bit(E.what());
            result = false;
        }
        FinishRun();
    });
    for (const QString &error : std::as_const(errors))
        ShowError(error);
    EndWait();
    return result;
}

bool TDataLoader::ExecuteHello(QString &AError) {
    return IsSuccess(Collect(FClient->SendHello(true)), &rsHelloErrorCode, AError);
}

bool TDataLoader::ExecuteInterface(QString &AError) {
    CreateInterface();
    FClient->RequestInterface(true);
    return IsSuccess(Collect(FClient->ReceiveInterface(*FInterface)), &rsInterfaceErrorCode,
                     AError);
}

// STOP goes out only on an open connection: after a failed open there is nobody to tell,
// and trying would hide the failure behind a second one. A failing STOP does not replace a
// failure of the run itself.
bool TDataLoader::LoadData(const QString &AAuthority) {
    if (!FClient || FRunning)
        return false;
    BeginWait();
    bool result = true;
    std::exception_ptr failure;
    RunOffThread([&] {
        try {
            FClient->Open();
            for (TDataRec *rec : std::as_const(FDataList)) {
                if (rec == nullptr)
                    continue;
                if (!ExecuteDataRec(rec, AAuthority)) {
                    result = false;
                    break;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            if (!FClient->IsClosed())
                FClient->SendStop();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        FinishRun();
    });
    EndWait();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

bool TDataLoader::ExecuteDataRec(TDataRec *ARec, const QString &AAuthority) {
    const QString methodName = ARec->GetMethodName();
    TRequest *request = PrepareRequest(methodName, AAuthority);
    const bool ok = ARec->DataToRequest(request);
    FClient->SendRequest(*request, true);
    TResponse *response = PrepareResponse(methodName);
    TAnswer *answer = Collect(FClient->ReceiveResponse(*response));
    if (answer == nullptr)
        throw EDataLoaderException(METHOD_ERROR, methodName, GetResString(&rsNoAnswer));
    if (answer->GetHealthCode() != OK_SUCCESS)
        throw EDataLoaderException(answer->GetHealthCode(), methodName, answer->GetMessage());
    return ok ? ARec->ResponseToData(response) : false;
}

TRequest *TDataLoader::PrepareRequest(const QString &AMethodName, const QString &AAuthority) {
    const std::unique_ptr<TMethod> method = Catalogue().FindMethod(AMethodName);
    std::unique_ptr<TRequest> request = method->GetRequest().Duplicate();
    if (method->IsAuthorized())
        request->SetAuthority(AAuthority);
    return Collect(std::move(request));
}

TResponse *TDataLoader::PrepareResponse(const QString &AMethodName) {
    const std::unique_ptr<TMethod> method = Catalogue().FindMethod(AMethodName);
    return Collect(method->GetResponse().Duplicate());
}

// A check whose greeting failed leaves no catalogue; a run then finds no method in it, the
// same failure as for a method the server does not offer.
const TInterface &TDataLoader::Catalogue() const {
    static const TInterface empty;
    return FInterface ? *FInterface : empty;
}

void TDataLoader::FinishRun() {
    FGarbageList.Clear();
    FClient->Close();
}

bool TDataLoader::SaveLogsToFile() {
    if (Settings == nullptr)
        return false;
    const QString dir = Settings->DirProgram();
    SaveLines(FOutLines.get(), GetResStringFmt(&rsOutLogFileName, {dir}));
    SaveLines(FInLines.get(), GetResStringFmt(&rsInLogFileName, {dir}));
    return true;
}
