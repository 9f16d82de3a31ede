#include "ClassBookDays.h"

#include "SchoolStore.h"

void EnsureClassBookDay(SchoolStore &AStore, const QDate &ADate) {
    const QString missing = QStringLiteral(
        "FROM rozvrh r WHERE r.den = ? AND NOT EXISTS (SELECT 1 FROM tridni_kniha t "
        "WHERE t.datum = ? AND t.pk_hodina = r.pk_hodina AND t.pk_skupina = r.pk_skupina)");
    const QVariantList values{ADate.dayOfWeek(), StoreDate(ADate)};
    // Most calls find the day complete and need no write lock.
    if (AStore.Value(QStringLiteral("SELECT count(*) ") + missing, values).toInt() == 0)
        return;
    AStore.Transaction([&] {
        AStore.Exec(QStringLiteral("INSERT INTO tridni_kniha "
                                   "(datum, pk_hodina, pk_skupina, pk_predmet, pk_ucitel) "
                                   "SELECT ?, r.pk_hodina, r.pk_skupina, r.pk_predmet, "
                                   "r.pk_ucitel ") +
                        missing,
                    {StoreDate(ADate), ADate.dayOfWeek(), StoreDate(ADate)});
    });
}
