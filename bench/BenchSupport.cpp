/*
 * Shared machinery for the benchmarks. It times a subject and a baseline alternately and prints
 * their medians and ratio, produces the exact bytes the transport framing writes for a request or
 * an answer, and provides a bare OpenSSL client as a baseline. requestBytes and answerBytes run a
 * Transmitter into an in-memory channel and return what it wrote. RawTlsClient keeps one SSL
 * context for its lifetime and at most one connection at a time, and close keeps a resumable
 * session that the next connect offers back. readMessage and readMore share m_pending, so bytes
 * past one message wait there for the next read until close clears them.
 */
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

// Throws with the caller's step and OpenSSL's text for the earliest error in this thread's queue,
// so the message says both what was tried and why it failed.
[[noreturn]] void fail(const std::string &what) {
    char reason[256] = "";
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error(what + ": " + reason);
}

// OpenSSL's pass phrase callback for the encrypted client key: copies at most size bytes of the
// phrase and returns how many it copied. The flag and user data are unused, and the file is read
// again whenever OpenSSL asks.
int passPhraseCallback(char *buffer, int size, int, void *) {
    const QByteArray phrase = clientPassPhrase();
    const int length = std::min<int>(size, static_cast<int>(phrase.size()));
    std::memcpy(buffer, phrase.constData(), static_cast<std::size_t>(length));
    return length;
}

// Collects what the framing writes.
class CaptureChannel : public ByteChannel {
public:
    // Reading throws, since writing a message never needs input from this channel.
    char readByte() override { throw std::logic_error("nothing to read"); }
    bool inputBufferIsEmpty() const override { return true; }
    QByteArrayView bufferedInput() const override { return {}; }
    void consumeBuffered(qsizetype) override { throw std::logic_error("nothing to read"); }
    bool checkForData(int) override { return false; }
    int readTimeout() const override { return 0; }
    // Appends each write, so written holds the whole message in order; flush has nothing to push.
    void write(const QByteArray &data) override { written += data; }
    void flush() override {}

    QByteArray written;
};

// Runs the transmitter through a SocketWriter over a throwaway capture channel and returns exactly
// the bytes it produced.
QByteArray transmitted(Transmitter &transmitter) {
    CaptureChannel channel;
    SocketWriter writer(&channel);
    transmitter.transmit(&writer);
    return channel.written;
}

// Empty when there is nothing to report, so the printed line gets no throughput part. For example,
// 1,048,576 bytes in 10 ms gives 1048576 / 0.01 / 1048576 = 100.0 MB/s, with a megabyte counted as
// 1024 × 1024 bytes.
QString Throughput(qint64 bytes, double ms) {
    if (bytes == 0 || ms <= 0)
        return QString();
    const double megabytesPerSecond = bytes / (ms / 1000.0) / (1024.0 * 1024.0);
    return QStringLiteral(", %1 MB/s").arg(megabytesPerSecond, 0, 'f', 1);
}

} // namespace

// Sorts a copy so the samples keep their run order. With an even count it averages the two middle
// values: 4, 1, 3 and 2 ms sort to 1, 2, 3, 4 and give 2.5 ms. No samples gives 0.
double Timings::medianMs() const {
    if (m_samples.empty())
        return 0;
    std::vector<qint64> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    const double median = sorted.size() % 2 == 1
                              ? static_cast<double>(sorted[middle])
                              : (static_cast<double>(sorted[middle - 1]) + sorted[middle]) / 2.0;
    return median / 1e6;
}

void measureAlternately(const std::function<void()> &subject, const std::function<void()> &baseline,
                        Timings &subjectTimings, Timings &baselineTimings, int minRuns, int maxRuns,
                        double budgetSeconds) {
    // The warm-up pair runs before the total timer starts, so it is neither a sample nor charged
    // to the budget.
    subject();
    baseline();
    QElapsedTimer total;
    total.start();
    QElapsedTimer one;
    for (int run = 0; run < maxRuns; ++run) {
        // The budget is checked only once minRuns pairs exist. With 10, 60 and 15 s, the loop
        // makes at least 10 pairs and at most 60, and stops early only after 15,000 ms.
        if (run >= minRuns && total.elapsed() > budgetSeconds * 1000)
            break;
        one.start();
        subject();
        subjectTimings.add(one.nsecsElapsed());
        one.start();
        baseline();
        baselineTimings.add(one.nsecsElapsed());
    }
}

void printComparison(const QString &title, const QString &subjectName, const Timings &subject,
                     const QString &baselineName, const Timings &baseline, qint64 bytes) {
    QTextStream out(stdout);
    // Pads both names to the longer one so the figures and the ratio row line up in one column.
    const int width = static_cast<int>(std::max(subjectName.size(), baselineName.size()));
    const auto line = [&](const QString &name, const Timings &timings) {
        out << "  " << name.leftJustified(width) << "  "
            << QStringLiteral("%1 ms").arg(timings.medianMs(), 9, 'f', 3) << "  (median of "
            << timings.count() << " runs" << Throughput(bytes, timings.medianMs()) << ")\n";
    };
    out << title << "\n";
    line(subjectName, subject);
    line(baselineName, baseline);
    // A zero baseline median gives a ratio of 0 instead of a division by zero; a ratio above 1
    // means the subject is slower.
    const double ratio = baseline.medianMs() > 0 ? subject.medianMs() / baseline.medianMs() : 0;
    out << "  " << QStringLiteral("ratio").leftJustified(width) << "  "
        << QStringLiteral("%1x").arg(ratio, 9, 'f', 2) << "  (subject time / baseline time)\n";
    out.flush();
}

QByteArray requestBytes(const QString &method, const QString &body, bool keepAlive) {
    // The peer identification the client sends.
    const SyncPeer peer;
    // Built with the identity a client peer reports, so the request header matches the client's
    // own.
    Transmitter transmitter(peer.peerId(), peer.hostPlatform());
    transmitter.performRequest(body, method, keepAlive);
    return transmitted(transmitter);
}

QByteArray answerBytes(int healthCode, const QString &body) {
    // An answer carries no peer identity, hence the two empty strings.
    Transmitter transmitter{QString(), QString()};
    transmitter.performResponse(body, healthCode);
    return transmitted(transmitter);
}

QString pkiFile(const char *name) {
    return QStringLiteral(VM_PKI_DIR "/") + QLatin1String(name);
}

QByteArray clientPassPhrase() {
    // The phrase is trimmed of surrounding whitespace, such as a trailing newline in the file.
    QFile file(pkiFile("client.pass"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the client key's pass phrase");
    return file.readAll().trimmed();
}

// Each failed step throws with OpenSSL's reason. The context requires TLS 1.2 or later, verifies
// the server against the CA file and presents the client chain and key.
RawTlsClient::RawTlsClient() {
    m_context = SSL_CTX_new(TLS_client_method());
    if (!m_context)
        fail("SSL_CTX_new");
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    // Must be set before the key is loaded, because loading the encrypted key calls it.
    SSL_CTX_set_default_passwd_cb(m_context, passPhraseCallback);
    const QByteArray ca = pkiFile("ca.pem").toLocal8Bit();
    const QByteArray certificate = pkiFile("client.pem").toLocal8Bit();
    const QByteArray key = pkiFile("client.key.pem").toLocal8Bit();
    if (SSL_CTX_load_verify_locations(m_context, ca.constData(), nullptr) != 1)
        fail("loading the CA");
    if (SSL_CTX_use_certificate_chain_file(m_context, certificate.constData()) != 1)
        fail("loading the client certificate");
    if (SSL_CTX_use_PrivateKey_file(m_context, key.constData(), SSL_FILETYPE_PEM) != 1)
        fail("loading the client key");
}

// close runs first so the last session is saved and the SSL freed before the session and context
// are released.
RawTlsClient::~RawTlsClient() {
    close();
    SSL_SESSION_free(m_session);
    SSL_CTX_free(m_context);
}

// Closing first ends any previous connection and keeps its resumable session for this handshake.
void RawTlsClient::connect(quint16 port) {
    close();
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
        throw std::runtime_error("socket");
    // Disables Nagle's algorithm so a short write, such as a one-byte request, is sent at once.
    const int one = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("connect");
    m_ssl = SSL_new(m_context);
    SSL_set_fd(m_ssl, m_socket);
    SSL_set1_host(m_ssl, "127.0.0.1");
    // Offers the session saved by the last close so the server may resume it.
    if (m_session)
        SSL_set_session(m_ssl, m_session);
    if (SSL_connect(m_ssl) != 1)
        fail("SSL_connect");
}

bool RawTlsClient::resumed() const {
    return m_ssl && SSL_session_reused(m_ssl) == 1;
}

// Loops until SSL_write has taken every byte; a zero or negative result throws.
void RawTlsClient::writeAll(const QByteArray &data) {
    qsizetype written = 0;
    while (written < data.size()) {
        const int n =
            SSL_write(m_ssl, data.constData() + written, static_cast<int>(data.size() - written));
        if (n <= 0)
            fail("SSL_write");
        written += n;
    }
}

// Resizing first lets the reads fill the caller's buffer in place, so a buffer reused across runs
// keeps its allocation. The connection ending early throws.
void RawTlsClient::readExactly(QByteArray &buffer, qsizetype size) {
    buffer.resize(size);
    qsizetype received = 0;
    while (received < size) {
        const int n = SSL_read(m_ssl, buffer.data() + received, static_cast<int>(size - received));
        if (n <= 0)
            fail("SSL_read");
        received += n;
    }
}

// Stops on the first zero or negative SSL_read, treating close and error alike, and returns
// whatever arrived.
QByteArray RawTlsClient::readUntilClosed() {
    QByteArray data;
    char buffer[16384];
    for (;;) {
        const int n = SSL_read(m_ssl, buffer, sizeof buffer);
        if (n <= 0)
            break;
        data.append(buffer, n);
    }
    return data;
}

QByteArray RawTlsClient::readMessage() {
    qsizetype headerEnd = -1;
    // Bytes already pending from an earlier read count toward finding the blank line.
    while ((headerEnd = m_pending.indexOf("\n\n")) < 0)
        readMore();
    static const QByteArray field = "\nContent-Size: ";
    // Searches only the header and its closing newline, so the body cannot match, and the leading
    // newline keeps the field off the first line.
    const qsizetype sizeAt = m_pending.left(headerEnd + 1).indexOf(field);
    if (sizeAt < 0)
        throw std::runtime_error("an answer without Content-Size");
    const qsizetype sizeEnd = m_pending.indexOf('\n', sizeAt + field.size());
    const qint64 units =
        m_pending.mid(sizeAt + field.size(), sizeEnd - sizeAt - field.size()).toLongLong();
    // The size counts UTF-16 units: one per UTF-8 character, two for one of four bytes.
    qsizetype position = headerEnd + 2;
    // Walks the body one UTF-8 character at a time, reading only when the lead byte is not yet
    // buffered. A Content-Size of 2 for "ač" covers 'a' (1 byte) and 'č' (2 bytes), so position
    // moves 3 bytes.
    for (qint64 counted = 0; counted < units;) {
        while (m_pending.size() <= position)
            readMore();
        const auto lead = static_cast<unsigned char>(m_pending.at(position));
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        counted += length == 4 ? 2 : 1;
        position += length;
    }
    // The last character's trailing bytes may still be missing after the walk.
    while (m_pending.size() < position)
        readMore();
    const QByteArray message = m_pending.left(position);
    // Anything beyond this message stays pending for the next readMessage.
    m_pending.remove(0, position);
    return message;
}

// Throws on a closed connection as on an error, since the caller cannot finish without more bytes.
void RawTlsClient::readMore() {
    char buffer[16384];
    const int n = SSL_read(m_ssl, buffer, sizeof buffer);
    if (n <= 0)
        fail("SSL_read");
    m_pending.append(buffer, n);
}

void RawTlsClient::close() {
    // Pending bytes belong to this connection and must not carry into the next.
    m_pending.clear();
    if (m_ssl) {
        // TLS 1.3 tickets come after the handshake; by now any has arrived.
        if (SSL_SESSION *session = SSL_get1_session(m_ssl)) {
            // The reference from SSL_get1_session replaces the stored session only when it is
            // resumable; otherwise it is released and the earlier session stays.
            if (SSL_SESSION_is_resumable(session)) {
                SSL_SESSION_free(m_session);
                m_session = session;
            } else {
                SSL_SESSION_free(session);
            }
        }
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    // Resetting the handles makes a repeated close do nothing, which connect and the destructor
    // rely on.
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}
