/*
 * Opens a TLS connection to one host and port and carries framed messages over it. open drops any
 * earlier connection and builds a TlsConnection. It also copies the TLS settings and adds the key
 * and certificate file names and a pass-phrase callback. Once the connection is made, it creates
 * the SocketReader and SocketWriter that send and receive need. abort may come from another
 * thread: it sets an atomic flag and shuts the connection under m_clientMutex, and cancellable
 * then turns a failing Exception into CommunicationCancelled.
 */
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

// Empty text when no function was given; otherwise whatever the function writes into it.
QString askText(const TextParamFunction &event) {
    QString text;
    if (event)
        event(text);
    return text;
}

} // namespace

SyncClient::SyncClient(const QString &host, int port, TextParamFunction getKeyFileName,
                       TextParamFunction getCertFileName, TextParamFunction getPassword,
                       const TlsClientConfig &tlsConfig)
    : m_host(host), m_port(port), m_getKeyFileName(std::move(getKeyFileName)),
      m_getCertFileName(std::move(getCertFileName)), m_getPassword(std::move(getPassword)),
      m_tlsConfig(tlsConfig) {}

SyncClient::~SyncClient() {
    SyncClient::freeConnectionObjects();
    m_readerLog = nullptr;
    m_writerLog = nullptr;
}

void SyncClient::setLogs(QStringList *readerLog, QStringList *writerLog) {
    m_readerLog = readerLog;
    m_writerLog = writerLog;
}

// Only failures of the Exception family are examined; anything else passes unchanged, and so does
// an Exception when no abort came.
template <typename TCall> auto SyncClient::cancellable(TCall call) -> decltype(call()) {
    try {
        return call();
    } catch (const Exception &) {
        if (isAborted())
            throw CommunicationCancelled(uiText(&textCommunicationCancelled));
        throw;
    }
}

void SyncClient::open() {
    cancellable([this] {
        // A repeated open first drops the previous connection with its reader and writer; if this
        // open then fails they stay null, so send and receive refuse to run.
        freeConnectionObjects();
        std::unique_ptr<TlsConnection> client = createTcpClient();
        ensure(client != nullptr, className() + QStringLiteral(" No tcp client created."));
        {
            const std::lock_guard lock(m_clientMutex);
            m_client = std::move(client);
        }
        // An abort that came before the connection existed did not reach it.
        if (isAborted())
            throw CommunicationCancelled(uiText(&textCommunicationCancelled));
        m_sslioHandler = createSSLIOHandler();
        ensure(m_sslioHandler != nullptr,
               className() + QStringLiteral(" No SSL IOHadler created."));
        configureSSL();
        applyTimeouts();
        // A port outside 16 bits would silently reach another port.
        if (m_port <= 0 || m_port > 65535)
            throw SocketError(resStringFmt(&textInvalidPort, {m_port}));
        m_client->connectToServer(m_host, static_cast<quint16>(m_port), *m_sslioHandler,
                                  socketTimeOut());
        m_reader = std::make_unique<SocketReader>(m_client.get());
        m_reader->setLog(m_readerLog);
        m_writer = std::make_unique<SocketWriter>(m_client.get());
        m_writer->setLog(m_writerLog);
    });
}

// The flag is set before the lock is taken. Either open has not stored its client yet and checks
// the flag right after storing it, or the client is already here and is aborted below.
void SyncClient::abort() {
    m_aborted = true;
    const std::lock_guard lock(m_clientMutex);
    if (m_client)
        m_client->abort();
}

void SyncClient::configureSSL() {
    m_sslioHandler->keyFile = askText(m_getKeyFileName);
    m_sslioHandler->certificateFile = askText(m_getCertFileName);
    const TextParamFunction getPassword = m_getPassword;
    // The pass phrase is asked only when the key is loaded. The lambda keeps its own copy of the
    // function rather than this, and blanks the QString once the bytes are taken.
    m_sslioHandler->passPhrase = [getPassword] {
        QString phrase = askText(getPassword);
        const QByteArray bytes = phrase.toLocal8Bit();
        phrase.fill(QChar(0));
        return bytes;
    };
}

void SyncClient::applyTimeouts() {
    m_client->setReadTimeout(socketTimeOut());
}

void SyncClient::close() {
    try {
        if (m_client)
            m_client->close();
    } catch (...) {
        // Closing must always succeed; the objects go below in any case.
    }
    freeConnectionObjects();
}

bool SyncClient::isClosed() const {
    return !m_client || !m_client->isConnected();
}

// A send without a successful open fails here, before cancellable runs.
void SyncClient::send(const QString &method, const QString &message, bool keepConnected) {
    ensure(m_writer != nullptr, className() + QStringLiteral(" No output stream opened."));
    cancellable([&] {
        Transmitter transmitter(peerId(), hostPlatform());
        transmitter.performRequest(message, method, keepConnected);
        transmitter.transmit(m_writer.get());
    });
}

std::unique_ptr<Answer> SyncClient::receive() {
    ensure(m_reader != nullptr, className() + QStringLiteral(" No input stream opened"));
    Receiver receiver(false);
    receiver.setMaxBodySize(MaxAnswerSize);
    // A fresh deadline for each answer: header and body together must arrive within socketTimeOut,
    // by default 20000 ms.
    m_reader->setDeadline(QDeadlineTimer(socketTimeOut()));
    QByteArray body;
    try {
        body = cancellable([&] { return receiver.receiveUtf8(m_reader.get()); });
    } catch (const MessageTooLarge &e) {
        throw MessageTooLarge(resStringFmt(&textAnswerTooLarge, {e.size(), MaxAnswerSize}),
                              e.size());
    }
    // A busy server is recognized only by this pair: the internal-error health code and a body
    // exactly equal to ServerBusyText.
    if (receiver.healthCode() == SRV_INTERNAL_ERROR && body == ServerBusyText.toUtf8())
        throw ServerBusy(uiText(&textServerBusy));
    return std::make_unique<Answer>(receiver.healthCode(), body);
}

std::unique_ptr<TlsConnection> SyncClient::createTcpClient() {
    return std::make_unique<TlsConnection>();
}

std::unique_ptr<TlsClientConfig> SyncClient::createSSLIOHandler() {
    return std::make_unique<TlsClientConfig>(m_tlsConfig);
}

// Reader and writer hold a raw pointer to the connection, so they go first. The connection is
// moved out under the lock but destroyed when client leaves scope, after the unlock, so its
// closing flush and shutdown never block abort.
void SyncClient::freeConnectionObjects() {
    m_reader.reset();
    m_writer.reset();
    m_sslioHandler.reset();
    std::unique_ptr<TlsConnection> client;
    {
        const std::lock_guard lock(m_clientMutex);
        client = std::move(m_client);
    }
}
