#include "transport/SyncClient.h"

#include "transport/Receiver.h"

#include "core/Messages.h"
#include "protocol/HealthCode.h"
#include "transport/SocketErrors.h"
#include "transport/SocketReader.h"
#include "transport/SocketWriter.h"
#include "transport/TlsConnection.h"
#include "transport/Transmitter.h"
#include "transport/TransportTexts.h"

namespace {

QString AskText(const TGetTextParamEvent &AEvent) {
    QString text;
    if (AEvent)
        AEvent(text);
    return text;
}

} // namespace

TSyncClient::TSyncClient(const QString &AHost, int APort, TGetTextParamEvent AGetKeyFileName,
                         TGetTextParamEvent AGetCertFileName, TGetTextParamEvent AGetPassword,
                         const TlsClientConfig &ATlsConfig)
    : FHost(AHost), FPort(APort), FGetKeyFileName(std::move(AGetKeyFileName)),
      FGetCertFileName(std::move(AGetCertFileName)), FGetPassword(std::move(AGetPassword)),
      FTlsConfig(ATlsConfig) {}

TSyncClient::~TSyncClient() {
    TSyncClient::FreeConnectionObjects();
    FReaderLog = nullptr;
    FWriterLog = nullptr;
}

void TSyncClient::SetLogs(QStringList *AReaderLog, QStringList *AWriterLog) {
    FReaderLog = AReaderLog;
    FWriterLog = AWriterLog;
}

template <typename TCall> auto TSyncClient::Cancellable(TCall ACall) -> decltype(ACall()) {
    try {
        return ACall();
    } catch (const Exception &) {
        if (IsAborted())
            throw ECommunicationCancelled(GetResString(&rsKomunikaceZrusena));
        throw;
    }
}

void TSyncClient::Open() {
    Cancellable([this] {
        FreeConnectionObjects();
        std::unique_ptr<TlsConnection> client = CreateTcpClient();
        Assert(client != nullptr, ClassName() + QStringLiteral(" No tcp client created."));
        {
            const std::lock_guard lock(FClientMutex);
            FClient = std::move(client);
        }
        // An abort that came before the connection existed did not reach it.
        if (IsAborted())
            throw ECommunicationCancelled(GetResString(&rsKomunikaceZrusena));
        FSSLIOHandler = CreateSSLIOHandler();
        Assert(FSSLIOHandler != nullptr, ClassName() + QStringLiteral(" No SSL IOHadler created."));
        ConfigureSSL();
        ApplyTimeouts();
        // A port outside 16 bits would silently reach another port.
        if (FPort <= 0 || FPort > 65535)
            throw ESocketError(GetResStringFmt(&rsNeplatnyPort, {FPort}));
        FClient->connectToServer(FHost, static_cast<quint16>(FPort), *FSSLIOHandler,
                                 GetSocketTimeOut());
        FReader = std::make_unique<TSocketReader>(FClient.get());
        FReader->SetLog(FReaderLog);
        FWriter = std::make_unique<TSocketWriter>(FClient.get());
        FWriter->SetLog(FWriterLog);
    });
}

void TSyncClient::Abort() {
    FAborted = true;
    const std::lock_guard lock(FClientMutex);
    if (FClient)
        FClient->abort();
}

void TSyncClient::ConfigureSSL() {
    FSSLIOHandler->keyFile = AskText(FGetKeyFileName);
    FSSLIOHandler->certificateFile = AskText(FGetCertFileName);
    const TGetTextParamEvent getPassword = FGetPassword;
    FSSLIOHandler->passPhrase = [getPassword] {
        QString phrase = AskText(getPassword);
        const QByteArray bytes = phrase.toLocal8Bit();
        phrase.fill(QChar(0));
        return bytes;
    };
}

void TSyncClient::ApplyTimeouts() {
    FClient->setReadTimeout(GetSocketTimeOut());
}

void TSyncClient::Close() {
    try {
        if (FClient)
            FClient->close();
    } catch (...) {
        // Closing must always succeed; the objects go below in any case.
    }
    FreeConnectionObjects();
}

bool TSyncClient::IsClosed() const {
    return !FClient || !FClient->isConnected();
}

void TSyncClient::Send(const QString &AMethod, const QString &AMessage, bool AKeepConnected) {
    Assert(FWriter != nullptr, ClassName() + QStringLiteral(" No output stream opened."));
    Cancellable([&] {
        TTransmitter transmitter(GetPeerId(), GetHostPlatform());
        transmitter.PerformRequest(AMessage, AMethod, AKeepConnected);
        transmitter.Transmit(FWriter.get());
    });
}

std::unique_ptr<TAnswer> TSyncClient::Receive() {
    Assert(FReader != nullptr, ClassName() + QStringLiteral(" No input stream opened"));
    TReceiver receiver(false);
    receiver.SetMaxBodySize(MaxAnswerSize);
    FReader->SetDeadline(QDeadlineTimer(GetSocketTimeOut()));
    QByteArray body;
    try {
        body = Cancellable([&] { return receiver.ReceiveUtf8(FReader.get()); });
    } catch (const EMessageTooLarge &e) {
        throw EBrindleException(GetResStringFmt(&rsAnswerTooLarge, {e.Size(), MaxAnswerSize}));
    }
    if (receiver.GetHealthCode() == SRV_INTERNAL_ERROR && body == ServerBusyText.toUtf8())
        throw EServerBusy(GetResString(&rsServerBusy));
    return std::make_unique<TAnswer>(receiver.GetHealthCode(), body);
}

std::unique_ptr<TlsConnection> TSyncClient::CreateTcpClient() {
    return std::make_unique<TlsConnection>();
}

std::unique_ptr<TlsClientConfig> TSyncClient::CreateSSLIOHandler() {
    return std::make_unique<TlsClientConfig>(FTlsConfig);
}

void TSyncClient::FreeConnectionObjects() {
    FReader.reset();
    FWriter.reset();
    FSSLIOHandler.reset();
    std::unique_ptr<TlsConnection> client;
    {
        const std::lock_guard lock(FClientMutex);
        client = std::move(FClient);
    }
}
