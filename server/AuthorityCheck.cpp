#include "AuthorityCheck.h"

#include "SchoolStore.h"

#include "core/TextRoutines.h"
#include "protocol/ProtocolAuthority.h"

namespace {

constexpr int TokenLength = 56;

} // namespace

std::optional<Session> SessionOfToken(SchoolStore &AStore, SessionTable &ASessions,
                                      const QString &AToken) {
    if (AToken.size() != TokenLength)
        return std::nullopt;
    QString plain;
    try {
        plain = TProtocolAuthority::Decode(AToken);
    } catch (const EPellowException &) {
        return std::nullopt;
    }
    const QString schoolKey =
        AStore.Value(QStringLiteral("SELECT aktivacni_klic FROM skola ORDER BY pk LIMIT 1"))
            .toString();
    if (schoolKey.isEmpty() || TProtocolAuthority::GetActivationKey(plain) !=
                                   PadToLength(QStringLiteral("0"), schoolKey, 8))
        return std::nullopt;
    return ASessions.Touch(TProtocolAuthority::GetUser(plain),
                           TProtocolAuthority::GetTicket(plain));
}
