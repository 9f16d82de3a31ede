/*
 * Turns the keys a request may send (a classification group, a class where a negative key means a
 * classification group, and a pupil group) into one of two results. For class book queries it
 * builds a PupilScope of sub-selects; for grading it returns a single pupil group key. Both entry
 * points try the keys in a fixed order and throw MethodError 403 for an unknown key. requireRow
 * and requireKey are the count-based existence checks that the handlers share.
 */
#include "GroupScope.h"

#include "MethodHandler.h"
#include "SchoolStore.h"

namespace {

// Marked noreturn, so the lookups can call it in place of returning a value.
[[noreturn]] void unknown(const QString &what, int key) {
    throw MethodError(403, QStringLiteral("%1 %2 not found").arg(what).arg(key));
}

int groupOfGradingGroup(SchoolStore &store, int gradingGroup) {
    const QVariant group = store.value(
        QStringLiteral("SELECT pk_skupina FROM klas_skupina WHERE pk = ?"), {gradingGroup});
    if (!group.isValid())
        unknown(QStringLiteral("Classification group"), gradingGroup);
    return group.toInt();
}

// A class is found through its whole-class group (cela_trida = 1); a class without such a group is
// reported as unknown.
int wholeClassGroup(SchoolStore &store, int schoolClass) {
    const QVariant group =
        store.value(QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND cela_trida = 1"),
                    {schoolClass});
    if (!group.isValid())
        unknown(QStringLiteral("Class"), schoolClass);
    return group.toInt();
}

// The class's groups are its own groups plus every group that any of its pupils belongs to. The
// class key is bound twice because it appears on both sides of the UNION.
PupilScope ofClass(SchoolStore &store, int schoolClass) {
    requireKey(store, "trida", schoolClass, QStringLiteral("Class"));
    return PupilScope{
        QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? UNION SELECT sz.pk_skupina "
                       "FROM skupina_zak sz JOIN zak z ON z.pk = sz.pk_zak WHERE z.pk_trida = ?"),
        {schoolClass, schoolClass},
        QStringLiteral("SELECT pk FROM zak WHERE pk_trida = ?"),
        {schoolClass}};
}

// SELECT ? yields the one group as a one-row sub-select, so a group scope has the same shape as a
// class scope.
PupilScope ofGroup(int group) {
    return PupilScope{QStringLiteral("SELECT ?"),
                      {group},
                      QStringLiteral("SELECT pk_zak FROM skupina_zak WHERE pk_skupina = ?"),
                      {group}};
}

} // namespace

PupilScope classBookScope(SchoolStore &store, std::optional<int> gradingGroupKey,
                          std::optional<int> classKey, std::optional<int> groupKey) {
    if (gradingGroupKey)
        return ofGroup(groupOfGradingGroup(store, *gradingGroupKey));
    // For example, PK_TRIDA -12 stands for classification group 12.
    if (classKey && *classKey < 0)
        return ofGroup(groupOfGradingGroup(store, -*classKey));
    if (classKey)
        return ofClass(store, *classKey);
    if (groupKey) {
        StoreQuery group = store.exec(
            QStringLiteral("SELECT pk_trida, cela_trida FROM skupina WHERE pk = ?"), {*groupKey});
        if (!group.next())
            unknown(QStringLiteral("Pupil group"), *groupKey);
        // A whole-class group widens to its class, which also takes in the groups of its pupils.
        if (group.value(1).toInt() == 1)
            return ofClass(store, group.value(0).toInt());
        return ofGroup(*groupKey);
    }
    throw MethodError(403, QStringLiteral("A class, a group or a classification group is needed"));
}

int gradingGroup(SchoolStore &store, std::optional<int> gradingGroupKey,
                 std::optional<int> classKey, std::optional<int> groupKey) {
    int group = 0;
    if (gradingGroupKey)
        group = groupOfGradingGroup(store, *gradingGroupKey);
    else if (classKey)
        group = *classKey < 0 ? groupOfGradingGroup(store, -*classKey)
                              : wholeClassGroup(store, *classKey);
    else if (groupKey) {
        requireKey(store, "skupina", *groupKey, QStringLiteral("Pupil group"));
        group = *groupKey;
    } else
        throw MethodError(403, QStringLiteral("A class or a classification group is needed"));
    // Rejects, for example, PK_TRIDA 3 together with a PK_SKUPINA that is not class 3's
    // whole-class group. With only groupKey given, the two always match.
    if (groupKey && *groupKey != group)
        throw MethodError(
            403, QStringLiteral("Pupil group %1 is not the group of the class").arg(*groupKey));
    return group;
}

void requireRow(SchoolStore &store, const QString &sql, const QVariantList &values,
                const QString &what) {
    // A count query returns one value; 0, or an invalid value that toInt turns into 0, means no
    // row.
    if (store.value(sql, values).toInt() == 0)
        throw MethodError(403, what);
}

void requireKey(SchoolStore &store, const char *table, int key, const QString &what) {
    // table is pasted into the SQL text, so it has to be a table name written in the code, never
    // request input.
    requireRow(store,
               QStringLiteral("SELECT count(*) FROM %1 WHERE pk = ?").arg(QLatin1String(table)),
               {key}, QStringLiteral("%1 %2 not found").arg(what).arg(key));
}
