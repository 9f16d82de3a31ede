#include "AuthorityCheck.h"

#include "GuessThrottle.h"
#include "SchoolStore.h"

#include "core/TextRoutines.h"
#include "protocol/ProtocolAuthority.h"

namespace {

constexpr int TokenLength = 56;

// The plain text of a token; empty when it is none.
QString decoded(const QString &token) {
    if (token.size() != TokenLength)
        return QString();
    try {
        return ProtocolAuthority::decode(token);
    } catch (const SubstitutionError &) {
        return QString();
    }
}

} // namespace

std::optional<Session> sessionOfToken(SchoolStore &store, SessionTable &sessions,
                                      GuessThrottle &guesses, const QString &token,
                                      const QString &address) {
    const QString plain = decoded(token);
    // Guesses count against the user they aim at; what is no token at all, against none.
    const QString user =
        plain.isEmpty() ? QStringLiteral("-") : QString::number(ProtocolAuthority::user(plain));
    if (!guesses.wait(user, address))
        return std::nullopt;
    const QString schoolKey =
        store.value(QStringLiteral("SELECT aktivacni_klic FROM skola ORDER BY pk LIMIT 1"))
            .toString();
    std::optional<Session> session;
    if (!plain.isEmpty() && !schoolKey.isEmpty() &&
        ProtocolAuthority::activationKey(plain) == padToLength(QStringLiteral("0"), schoolKey, 8))
        session = sessions.touch(ProtocolAuthority::user(plain), ProtocolAuthority::ticket(plain),
                                 address);
    if (session)
        guesses.succeeded(user, address);
    else
        guesses.failed(user, address);
    return session;
}
