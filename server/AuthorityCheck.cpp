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
    const QString schoolKey =
        store.value(QStringLiteral("SELECT aktivacni_klic FROM skola ORDER BY pk LIMIT 1"))
            .toString();
    // No token, or one of another school, cannot meet a session: refused at once, it is no
    // guess.
    if (plain.isEmpty() || schoolKey.isEmpty() ||
        ProtocolAuthority::activationKey(plain) != padToLength(QStringLiteral("0"), schoolKey, 8))
        return std::nullopt;
    const int user = ProtocolAuthority::user(plain);
    const QString guessed = QString::number(user);
    if (!guesses.wait(guessed, address))
        return std::nullopt;
    std::optional<Session> session =
        sessions.touch(user, ProtocolAuthority::ticket(plain), address);
    if (session)
        guesses.succeeded(guessed, address);
    else
        guesses.failed(guessed, address);
    return session;
}
