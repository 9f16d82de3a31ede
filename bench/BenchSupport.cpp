#include "BenchSupport.h"

#include "transport/ByteChannel.h"
#include "transport/SocketWriter.h"
#include "transport/SyncPeer.h"
#include "transport/Transmitter.h"

#include <QFile>
#include <QTextStream>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string &AWhat) {
    char reason[256] = "";
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error(AWhat + ": " + reason);
}

int PassPhraseCallback(char *ABuffer, int ASize, int, void *) {
    const QByteArray phrase = ClientPassPhrase();
    const int length = std::min<int>(ASize, static_cast<int>(phrase.size()));
    std::memcpy(ABuffer, phrase.constData(), static_cast<std::size_t>(length));
    return length;
}

// Collects what the framing writes.
class CaptureChannel : public ByteChannel {
public:
    char readByte() override { throw std::logic_error("nothing to read"); }
    bool inputBufferIsEmpty() const override { return true; }
    QByteArrayView bufferedInput() const override { return {}; }
    void consumeBuffered(qsizetype) override { throw std::logic_error("nothing to read"); }
    bool checkForData(int) override { return false; }
    int readTimeout() const override { return 0; }
    void write(const QByteArray &AData) override { Written += AData; }
    void flush() override {}

    QByteArray Written;
};

QByteArray Transmitted(TTransmitter &ATransmitter) {
    CaptureChannel channel;
    TSocketWriter writer(&channel);
    ATransmitter.Transmit(&writer);
    return channel.Written;
}

QString Throughput(qint64 ABytes, double AMs) {
    if (ABytes == 0 || AMs <= 0)
        return QString();
    const double megabytesPerSecond = ABytes / (AMs / 1000.0) / (1024.0 * 1024.0);
    return QStringLiteral(", %1 MB/s").arg(megabytesPerSecond, 0, 'f', 1);
}

} // namespace

double Timings::MedianMs() const {
    if (FSamples.empty())
        return 0;
    std::vector<qint64> sorted = FSamples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    const double median = sorted.size() % 2 == 1
                              ? static_cast<double>(sorted[middle])
                              : (static_cast<double>(sorted[middle - 1]) + sorted[middle]) / 2.0;
    return median / 1e6;
}

void MeasureAlternately(const std::function<void()> &ASubject,
                        const std::function<void()> &ABaseline, Timings &ASubjectTimings,
                        Timings &ABaselineTimings, int AMinRuns, int AMaxRuns,
                        double ABudgetSeconds) {
    ASubject();
    ABaseline();
    QElapsedTimer total;
    total.start();
    QElapsedTimer one;
    for (int run = 0; run < AMaxRuns; ++run) {
        if (run >= AMinRuns && total.elapsed() > ABudgetSeconds * 1000)
            break;
        one.start();
        ASubject();
        ASubjectTimings.Add(one.nsecsElapsed());
        one.start();
        ABaseline();
        ABaselineTimings.Add(one.nsecsElapsed());
    }
}

void PrintComparison(const QString &ATitle, const QString &ASubjectName, const Timings &ASubject,
                     const QString &ABaselineName, const Timings &ABaseline, qint64 ABytes) {
    QTextStream out(stdout);
    const int width = static_cast<int>(std::max(ASubjectName.size(), ABaselineName.size()));
    const auto line = [&](const QString &AName, const Timings &ATimings) {
        out << "  " << AName.leftJustified(width) << "  "
            << QStringLiteral("%1 ms").arg(ATimings.MedianMs(), 9, 'f', 3) << "  (median of "
            << ATimings.Count() << " runs" << Throughput(ABytes, ATimings.MedianMs()) << ")\n";
    };
    out << ATitle << "\n";
    line(ASubjectName, ASubject);
    line(ABaselineName, ABaseline);
    const double ratio = ABaseline.MedianMs() > 0 ? ASubject.MedianMs() / ABaseline.MedianMs() : 0;
    out << "  " << QStringLiteral("ratio").leftJustified(width) << "  "
        << QStringLiteral("%1x").arg(ratio, 9, 'f', 2) << "  (subject time / baseline time)\n";
    out.flush();
}

QByteArray RequestBytes(const QString &AMethod, const QString &ABody, bool AKeepAlive) {
    // The peer identification the client sends.
    const TSyncPeer peer;
    TTransmitter transmitter(peer.GetPeerId(), peer.GetHostPlatform());
    transmitter.PerformRequest(ABody, AMethod, AKeepAlive);
    return Transmitted(transmitter);
}

QByteArray AnswerBytes(int AHealthCode, const QString &ABody) {
    TTransmitter transmitter{QString(), QString()};
    transmitter.PerformResponse(ABody, AHealthCode);
    return Transmitted(transmitter);
}

QString PkiFile(const char *AName) {
    return QStringLiteral(VM_PKI_DIR "/") + QLatin1String(AName);
}

QByteArray ClientPassPhrase() {
    QFile file(PkiFile("client.pass"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the client key's pass phrase");
    return file.readAll().trimmed();
}

RawTlsClient::RawTlsClient() {
    FContext = SSL_CTX_new(TLS_client_method());
    if (!FContext)
        Fail("SSL_CTX_new");
    SSL_CTX_set_min_proto_version(FContext, TLS1_2_VERSION);
    SSL_CTX_set_verify(FContext, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_passwd_cb(FContext, PassPhraseCallback);
    const QByteArray ca = PkiFile("ca.pem").toLocal8Bit();
    const QByteArray certificate = PkiFile("client.pem").toLocal8Bit();
    const QByteArray key = PkiFile("client.key.pem").toLocal8Bit();
    if (SSL_CTX_load_verify_locations(FContext, ca.constData(), nullptr) != 1)
        Fail("loading the CA");
    if (SSL_CTX_use_certificate_chain_file(FContext, certificate.constData()) != 1)
        Fail("loading the client certificate");
    if (SSL_CTX_use_PrivateKey_file(FContext, key.constData(), SSL_FILETYPE_PEM) != 1)
        Fail("loading the client key");
}

RawTlsClient::~RawTlsClient() {
    Close();
    SSL_SESSION_free(FSession);
    SSL_CTX_free(FContext);
}

void RawTlsClient::Connect(quint16 APort) {
    Close();
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (FSocket < 0)
        throw std::runtime_error("socket");
    const int one = 1;
    ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(APort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(FSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("connect");
    FSsl = SSL_new(FContext);
    SSL_set_fd(FSsl, FSocket);
    SSL_set1_host(FSsl, "127.0.0.1");
    if (FSession)
        SSL_set_session(FSsl, FSession);
    if (SSL_connect(FSsl) != 1)
        Fail("SSL_connect");
}

bool RawTlsClient::Resumed() const {
    return FSsl && SSL_session_reused(FSsl) == 1;
}

void RawTlsClient::WriteAll(const QByteArray &AData) {
    qsizetype written = 0;
    while (written < AData.size()) {
        const int n =
            SSL_write(FSsl, AData.constData() + written, static_cast<int>(AData.size() - written));
        if (n <= 0)
            Fail("SSL_write");
        written += n;
    }
}

void RawTlsClient::ReadExactly(QByteArray &ABuffer, qsizetype ASize) {
    ABuffer.resize(ASize);
    qsizetype received = 0;
    while (received < ASize) {
        const int n = SSL_read(FSsl, ABuffer.data() + received, static_cast<int>(ASize - received));
        if (n <= 0)
            Fail("SSL_read");
        received += n;
    }
}

QByteArray RawTlsClient::ReadUntilClosed() {
    QByteArray data;
    char buffer[16384];
    for (;;) {
        const int n = SSL_read(FSsl, buffer, sizeof buffer);
        if (n <= 0)
            break;
        data.append(buffer, n);
    }
    return data;
}

QByteArray RawTlsClient::ReadMessage() {
    qsizetype headerEnd = -1;
    while ((headerEnd = FPending.indexOf("\n\n")) < 0)
        ReadMore();
    static const QByteArray field = "\nContent-Size: ";
    const qsizetype sizeAt = FPending.left(headerEnd + 1).indexOf(field);
    if (sizeAt < 0)
        throw std::runtime_error("an answer without Content-Size");
    const qsizetype sizeEnd = FPending.indexOf('\n', sizeAt + field.size());
    const qint64 units =
        FPending.mid(sizeAt + field.size(), sizeEnd - sizeAt - field.size()).toLongLong();
    // The size counts UTF-16 units: one per UTF-8 character, two for one of four bytes.
    qsizetype position = headerEnd + 2;
    for (qint64 counted = 0; counted < units;) {
        while (FPending.size() <= position)
            ReadMore();
        const auto lead = static_cast<unsigned char>(FPending.at(position));
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        counted += length == 4 ? 2 : 1;
        position += length;
    }
    while (FPending.size() < position)
        ReadMore();
    const QByteArray message = FPending.left(position);
    FPending.remove(0, position);
    return message;
}

void RawTlsClient::ReadMore() {
    char buffer[16384];
    const int n = SSL_read(FSsl, buffer, sizeof buffer);
    if (n <= 0)
        Fail("SSL_read");
    FPending.append(buffer, n);
}

void RawTlsClient::Close() {
    FPending.clear();
    if (FSsl) {
        // TLS 1.3 tickets come after the handshake; by now any has arrived.
        if (SSL_SESSION *session = SSL_get1_session(FSsl)) {
            if (SSL_SESSION_is_resumable(session)) {
                SSL_SESSION_free(FSession);
                FSession = session;
            } else {
                SSL_SESSION_free(session);
            }
        }
        SSL_shutdown(FSsl);
        SSL_free(FSsl);
        FSsl = nullptr;
    }
    if (FSocket >= 0) {
        ::close(FSocket);
        FSocket = -1;
    }
}
