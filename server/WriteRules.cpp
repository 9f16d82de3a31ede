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

namespace {

bool Teaches(SchoolStore &AStore, int ATeacher, int AGroup, int ASubject) {
    return AStore
               .Value(QStringLiteral("SELECT count(*) FROM rozvrh WHERE pk_skupina = ? AND "
                                     "pk_predmet = ? AND pk_ucitel = ?"),
                      {AGroup, ASubject, ATeacher})
               .toInt() > 0;
}

} // namespace

void RequireTeaches(CallContext &AContext, int AGroup, int ASubject) {
    if (!Teaches(AContext.Store, RequireCaller(AContext).Pracovnik, AGroup, ASubject))
        throw EMethodError(402, QStringLiteral("The caller does not teach the subject there"));
}

void RequireTeacherOf(SchoolStore &AStore, int ATeacher, int AGroup, int ASubject) {
    if (!Teaches(AStore, ATeacher, AGroup, ASubject))
        throw EMethodError(
            402, QStringLiteral("Teacher %1 does not teach the subject there").arg(ATeacher));
}

QString LimitedText(const TDataHolder &AHolder, const QString &AName, int AMaxLength) {
    QString text = TextValue(AHolder, AName);
    if (text.size() > AMaxLength)
        throw EMethodError(
            403, QStringLiteral("%1 is longer than %2 characters").arg(AName).arg(AMaxLength));
    return text;
}

QVariant StoredText(const TDataHolder &AHolder, const QString &AName, int AMaxLength) {
    const QString text = LimitedText(AHolder, AName, AMaxLength);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant StoredKey(const std::optional<int> &AKey) {
    return AKey ? QVariant(*AKey) : QVariant();
}

QVariant StoredDate(const std::optional<QDate> &ADate) {
    return ADate ? QVariant(StoreDate(*ADate)) : QVariant();
}
