#include "WriteRules.h"

#include "SchoolStore.h"
#include "SessionTable.h"

int SavingUser(const CallContext &AContext, const TDataHolder &ARequest) {
    const Session &caller = RequireCaller(AContext);
    const std::optional<int> named = ReadOptionalInt(ARequest, QStringLiteral("PK_UZIV_INET"));
    if (named && *named != caller.User)
        throw EMethodError(402, QStringLiteral("A save is made by the caller's own account"));
    return caller.User;
}

void RequireLessonTeacher(const CallContext &AContext, int ALessonTeacher) {
    if (RequireCaller(AContext).Pracovnik != ALessonTeacher)
        throw EMethodError(402, QStringLiteral("The lesson is another teacher's"));
}

void RequireTeaches(CallContext &AContext, int AGroup, int ASubject) {
    const int teacher = RequireCaller(AContext).Pracovnik;
    if (AContext.Store
            .Value(QStringLiteral("SELECT count(*) FROM rozvrh WHERE pk_skupina = ? AND "
                                  "pk_predmet = ? AND pk_ucitel = ?"),
                   {AGroup, ASubject, teacher})
            .toInt() == 0)
        throw EMethodError(402, QStringLiteral("The caller does not teach the subject there"));
}

QVariant StoredText(const TDataHolder &AHolder, const QString &AName) {
    const QString text = TextValue(AHolder, AName);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant StoredKey(const std::optional<int> &AKey) {
    return AKey ? QVariant(*AKey) : QVariant();
}

QVariant StoredDate(const std::optional<QDate> &ADate) {
    return ADate ? QVariant(StoreDate(*ADate)) : QVariant();
}
