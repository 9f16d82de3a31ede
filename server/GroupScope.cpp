#include "GroupScope.h"

#include "MethodHandler.h"
#include "SchoolStore.h"

namespace {

[[noreturn]] void Unknown(const QString &AWhat, int AKey) {
    throw EMethodError(403, QStringLiteral("%1 %2 not found").arg(AWhat).arg(AKey));
}

int GroupOfKlasSkupina(SchoolStore &AStore, int AKlasSkupina) {
    const QVariant group = AStore.Value(
        QStringLiteral("SELECT pk_skupina FROM klas_skupina WHERE pk = ?"), {AKlasSkupina});
    if (!group.isValid())
        Unknown(QStringLiteral("Classification group"), AKlasSkupina);
    return group.toInt();
}

int WholeClassGroup(SchoolStore &AStore, int ATrida) {
    const QVariant group = AStore.Value(
        QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND cela_trida = 1"), {ATrida});
    if (!group.isValid())
        Unknown(QStringLiteral("Class"), ATrida);
    return group.toInt();
}

PupilScope OfClass(SchoolStore &AStore, int ATrida) {
    RequireKey(AStore, "trida", ATrida, QStringLiteral("Class"));
    return PupilScope{
        QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? UNION SELECT sz.pk_skupina "
                       "FROM skupina_zak sz JOIN zak z ON z.pk = sz.pk_zak WHERE z.pk_trida = ?"),
        {ATrida, ATrida},
        QStringLiteral("SELECT pk FROM zak WHERE pk_trida = ?"),
        {ATrida}};
}

PupilScope OfGroup(int AGroup) {
    return PupilScope{QStringLiteral("SELECT ?"),
                      {AGroup},
                      QStringLiteral("SELECT pk_zak FROM skupina_zak WHERE pk_skupina = ?"),
                      {AGroup}};
}

} // namespace

PupilScope ClassBookScope(SchoolStore &AStore, std::optional<int> APKKlasSkupina,
                          std::optional<int> APKTrida, std::optional<int> APKSkupina) {
    if (APKKlasSkupina)
        return OfGroup(GroupOfKlasSkupina(AStore, *APKKlasSkupina));
    if (APKTrida && *APKTrida < 0)
        return OfGroup(GroupOfKlasSkupina(AStore, -*APKTrida));
    if (APKTrida)
        return OfClass(AStore, *APKTrida);
    if (APKSkupina) {
        StoreQuery group = AStore.Exec(
            QStringLiteral("SELECT pk_trida, cela_trida FROM skupina WHERE pk = ?"), {*APKSkupina});
        if (!group.next())
            Unknown(QStringLiteral("Pupil group"), *APKSkupina);
        if (group.value(1).toInt() == 1)
            return OfClass(AStore, group.value(0).toInt());
        return OfGroup(*APKSkupina);
    }
    throw EMethodError(403, QStringLiteral("A class, a group or a classification group is needed"));
}

int GradingGroup(SchoolStore &AStore, std::optional<int> APKKlasSkupina,
                 std::optional<int> APKTrida, std::optional<int> APKSkupina) {
    int group = 0;
    if (APKKlasSkupina)
        group = GroupOfKlasSkupina(AStore, *APKKlasSkupina);
    else if (APKTrida)
        group = *APKTrida < 0 ? GroupOfKlasSkupina(AStore, -*APKTrida)
                              : WholeClassGroup(AStore, *APKTrida);
    else if (APKSkupina) {
        RequireKey(AStore, "skupina", *APKSkupina, QStringLiteral("Pupil group"));
        group = *APKSkupina;
    } else
        throw EMethodError(403, QStringLiteral("A class or a classification group is needed"));
    if (APKSkupina && *APKSkupina != group)
        throw EMethodError(
            403, QStringLiteral("Pupil group %1 is not the group of the class").arg(*APKSkupina));
    return group;
}

void RequireRow(SchoolStore &AStore, const QString &ASql, const QVariantList &AValues,
                const QString &AWhat) {
    if (AStore.Value(ASql, AValues).toInt() == 0)
        throw EMethodError(403, AWhat);
}

void RequireKey(SchoolStore &AStore, const char *ATable, int AKey, const QString &AWhat) {
    RequireRow(AStore,
               QStringLiteral("SELECT count(*) FROM %1 WHERE pk = ?").arg(QLatin1String(ATable)),
               {AKey}, QStringLiteral("%1 %2 not found").arg(AWhat).arg(AKey));
}
