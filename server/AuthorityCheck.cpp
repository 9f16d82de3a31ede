#include "AuthorityCheck.h"

#include "SchoolStore.h"

#include "core/TextRoutines.h"
#include "protocol/ProtocolAuthority.h"

namespace {

constexpr int TokenLength = 56;

} // namespace

std::optional<Session> sessionOfToken(SchoolStore &store, SessionTable &sessions,
                                      const QString &token) {
    if (token.size() != TokenLength)
        return std::nullopt;
    QString plain;
    try {
        plain = ProtocolAuthority::decode(token);
    } catch (const SubstitutionError &) {
        return std::nullopt;
    }
    const QString schoolKey =
        store.value(QStringLiteral("SELECT aktivacni_klic FROM skola ORDER BY pk LIMIT 1"))
            .toString();
    if (schoolKey.isEmpty() ||
        ProtocolAuthority::activationKey(plain) != padToLength(QStringLiteral("0"), schoolKey, 8))
        return std::nullopt;
    return sessions.touch(ProtocolAuthority::user(plain), ProtocolAuthority::ticket(plain));
}
