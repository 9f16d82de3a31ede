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
    QString Path;
    qint64 Size = -1;
    qint64 Modified = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp StampOf(const QString &APath) {
    if (APath.isEmpty())
        return {};
    // One look at the file, to the nanosecond: a file rewritten within the same millisecond
    // is still told apart.
    struct stat status {};
    if (::stat(QFile::encodeName(APath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {APath};
    return {APath, static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The pass phrase is told apart by a salted digest, never kept itself.
QByteArray PassPhraseDigest(const TlsClientConfig &AConfig) {
    if (AConfig.keyFile.isEmpty() || !AConfig.passPhrase)
        return {};
    static const QByteArray salt = [] {
        QByteArray bytes(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                              bytes.size() / 4);
        return bytes;
    }();
    QByteArray phrase = AConfig.passPhrase();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(phrase);
    phrase.fill('\0');
    return hash.result();
}

// Everything a client context is built from.
struct ContextKey {
    TlsVersion MinimumVersion = TlsVersion::Tls1_2;
    QByteArray PinnedSha256;
    QByteArray TrustedCaPem;
    FileStamp TrustedCaFile;
    FileStamp Certificate;
    FileStamp Key;
    QByteArray PassPhrase;
    bool operator==(const ContextKey &) const = default;

    static ContextKey Of(const TlsClientConfig &AConfig) {
        return {AConfig.minimumVersion,
                AConfig.pinnedServerCertSha256,
                AConfig.trustedCaPem,
                StampOf(AConfig.trustedCaFile),
                StampOf(AConfig.certificateFile),
                StampOf(AConfig.keyFile),
                PassPhraseDigest(AConfig)};
    }
};

// The few contexts in use, the most recently used last.
class ContextCache {
public:
    std::shared_ptr<TlsClientContext> Get(const TlsClientConfig &AConfig) {
        ContextKey key = ContextKey::Of(AConfig);
        const std::lock_guard lock(FMutex);
        for (auto entry = FEntries.begin(); entry != FEntries.end(); ++entry)
            if (entry->first == key) {
                std::rotate(entry, entry + 1, FEntries.end());
                return FEntries.back().second;
            }
        auto context = std::make_shared<TlsClientContext>(TlsContext::forClient(AConfig));
        if (FEntries.size() >= MaxEntries)
            FEntries.erase(FEntries.begin());
        FEntries.emplace_back(std::move(key), context);
        return context;
    }

private:
    // Programs use one; tests and packagers' tools a few.
    static constexpr std::size_t MaxEntries = 4;

    std::mutex FMutex;
    std::vector<std::pair<ContextKey, std::shared_ptr<TlsClientContext>>> FEntries;
};

} // namespace

TlsClientContext::TlsClientContext(std::unique_ptr<TlsContext> AContext)
    : FContext(std::move(AContext)) {}

TlsClientContext::~TlsClientContext() = default;

std::shared_ptr<TlsClientContext> SharedClientContext(const TlsClientConfig &AConfig) {
    // Never destroyed: freeing contexts after OpenSSL's own clean-up at exit would crash.
    static ContextCache *const cache = new ContextCache;
    return cache->Get(AConfig);
}
