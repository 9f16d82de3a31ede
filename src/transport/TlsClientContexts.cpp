#include "transport/TlsClientContexts.h"

#include "transport/TlsContext.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// A file as far as a change of it matters here.
struct FileStamp {
    QString path;
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path) {
    if (path.isEmpty())
        return {};
    // One look at the file, to the nanosecond: a file rewritten within the same millisecond
    // is still told apart.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {path};
    return {path, static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The pass phrase is told apart by a salted digest, never kept itself.
QByteArray passPhraseDigest(const TlsClientConfig &config) {
    if (config.keyFile.isEmpty() || !config.passPhrase)
        return {};
    static const QByteArray salt = [] {
        QByteArray bytes(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                              bytes.size() / 4);
        return bytes;
    }();
    QByteArray phrase = config.passPhrase();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(phrase);
    phrase.fill('\0');
    return hash.result();
}

// Everything a client context is built from.
struct ContextKey {
    TlsVersion minimumVersion = TlsVersion::Tls1_2;
    QByteArray pinnedSha256;
    QByteArray trustedCaPem;
    FileStamp trustedCaFile;
    FileStamp certificate;
    FileStamp key;
    QByteArray passPhrase;
    bool operator==(const ContextKey &) const = default;

    static ContextKey of(const TlsClientConfig &config) {
        return {
            config.minimumVersion,         config.pinnedServerCertSha256,   config.trustedCaPem,
            stampOf(config.trustedCaFile), stampOf(config.certificateFile), stampOf(config.keyFile),
            passPhraseDigest(config)};
    }
};

// The few contexts in use, the most recently used last.
class ContextCache {
public:
    std::shared_ptr<TlsClientContext> get(const TlsClientConfig &config) {
        ContextKey key = ContextKey::of(config);
        const std::lock_guard lock(m_mutex);
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
            if (entry->first == key) {
                std::rotate(entry, entry + 1, m_entries.end());
                return m_entries.back().second;
            }
        auto context = std::make_shared<TlsClientContext>(TlsContext::forClient(config));
        if (m_entries.size() >= MaxEntries)
            m_entries.erase(m_entries.begin());
        m_entries.emplace_back(std::move(key), context);
        return context;
    }

private:
    // Programs use one; tests and packagers' tools a few.
    static constexpr std::size_t MaxEntries = 4;

    std::mutex m_mutex;
    std::vector<std::pair<ContextKey, std::shared_ptr<TlsClientContext>>> m_entries;
};

} // namespace

TlsClientContext::TlsClientContext(std::unique_ptr<TlsContext> context)
    : m_context(std::move(context)) {}

TlsClientContext::~TlsClientContext() = default;

std::shared_ptr<TlsClientContext> sharedClientContext(const TlsClientConfig &config) {
    // Never destroyed: freeing contexts after OpenSSL's own clean-up at exit would crash.
    static ContextCache *const cache = new ContextCache;
    return cache->get(config);
}
