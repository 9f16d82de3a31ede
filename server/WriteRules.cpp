/*
 * Checks shared by every save: the saving account is the caller's own, a lesson or subject may be
 * written only by its teacher according to the timetable, and texts are capped in length. Optional
 * request values are turned into what the store keeps, with absent and empty values stored as
 * NULL. The checks throw MethodError, with 402 for a refused actor and 403 for an oversized text,
 * so a handler calls them before writing anything.
 */
#include "WriteRules.h"

#include "SchoolStore.h"
#include "SessionTable.h"

int savingUser(const CallContext &context, const DataHolder &request) {
    const Session &caller = requireCaller(context);
    const std::optional<int> named = readOptionalInt(request, QStringLiteral("PK_UZIV_INET"));
    // An absent key means the caller's account; naming the caller's own account is accepted.
    if (named && *named != caller.user)
        throw MethodError(402, QStringLiteral("A save is made by the caller's own account"));
    return caller.user;
}

void requireLessonTeacher(const CallContext &context, int lessonTeacher) {
    if (requireCaller(context).staffMember != lessonTeacher)
        throw MethodError(402, QStringLiteral("The lesson is another teacher's"));
}

namespace {

// Any timetable row with this group, subject and teacher is enough; the row count is not otherwise
// used.
bool teaches(SchoolStore &store, int teacher, int group, int subject) {
    return store
               .value(QStringLiteral("SELECT count(*) FROM rozvrh WHERE pk_skupina = ? AND "
                                     "pk_predmet = ? AND pk_ucitel = ?"),
                      {group, subject, teacher})
               .toInt() > 0;
}

} // namespace

// Checks the caller's staff member. requireTeacherOf below checks a teacher the request names.
void requireTeaches(CallContext &context, int group, int subject) {
    if (!teaches(context.store, requireCaller(context).staffMember, group, subject))
        throw MethodError(402, QStringLiteral("The caller does not teach the subject there"));
}

void requireTeacherOf(SchoolStore &store, int teacher, int group, int subject) {
    if (!teaches(store, teacher, group, subject))
        throw MethodError(
            402, QStringLiteral("Teacher %1 does not teach the subject there").arg(teacher));
}

QString limitedText(const DataHolder &holder, const QString &name, int maxLength) {
    QString text = textValue(holder, name);
    // QString::size counts UTF-16 units, so a character outside the basic plane uses two of
    // maxLength.
    if (text.size() > maxLength)
        throw MethodError(
            403, QStringLiteral("%1 is longer than %2 characters").arg(name).arg(maxLength));
    return text;
}

QVariant storedText(const DataHolder &holder, const QString &name, int maxLength) {
    const QString text = limitedText(holder, name, maxLength);
    // Empty text becomes a null QVariant, so the column gets NULL rather than an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant storedKey(const std::optional<int> &key) {
    // An absent key becomes NULL, which clears the field.
    return key ? QVariant(*key) : QVariant();
}

QVariant storedDate(const std::optional<QDate> &date) {
    // The date goes through storeDate, so every stored date has the same text form.
    return date ? QVariant(storeDate(*date)) : QVariant();
}
