/*
 * Fills the class book from the timetable with one set-based insert in a transaction, so running
 * it again at each start adds only what is missing.
 */
#include "ClassBookDays.h"

#include "SchoolStore.h"

void createClassBookDays(SchoolStore &store) {
    // The recursive walk yields every date from zacatek to konec of each school year, both
    // included; a Sunday gives '0' and joins timetable rows of day 7, a Wednesday gives '3'.
    store.transaction([&] {
        // Days of the week as the timetable counts them: Monday 1 to Sunday 7.
        store.exec(QStringLiteral(
            "WITH RECURSIVE den (datum, konec) AS ("
            "SELECT zacatek, konec FROM skolni_rok "
            "UNION ALL SELECT date(datum, '+1 day'), konec FROM den WHERE datum < konec) "
            "INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, pk_predmet, pk_ucitel) "
            "SELECT DISTINCT d.datum, r.pk_hodina, r.pk_skupina, r.pk_predmet, r.pk_ucitel "
            "FROM den d JOIN rozvrh r ON r.den = "
            "CASE strftime('%w', d.datum) WHEN '0' THEN 7 "
            "ELSE CAST(strftime('%w', d.datum) AS INTEGER) END "
            "WHERE NOT EXISTS (SELECT 1 FROM tridni_kniha t WHERE t.datum = d.datum "
            "AND t.pk_hodina = r.pk_hodina AND t.pk_skupina = r.pk_skupina)"));
    });
}
