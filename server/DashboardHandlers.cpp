/*
 * Implements two request handlers that read a teacher key (defaulting to the caller), run store
 * queries, and copy each result into a named data set of the response. ROZCESTNIK always fills
 * three data sets. PRAVE_VYUCUJI first picks one period through chosenPeriod and adds nothing to
 * the response when that gives 0.
 */
#include "DashboardHandlers.h"

#include "SchoolStore.h"
#include "SessionTable.h"

namespace {

// PK_UCITEL from the request when present, otherwise the caller's staffMember.
int teacherOf(const CallContext &context, const Request &request) {
    return readOptionalInt(request, QStringLiteral("PK_UCITEL"))
        .value_or(requireCaller(context).staffMember);
}

// Minutes since midnight, e.g. 8:45 gives 525, the same scale as the start and end columns of the
// period query.
int minutes(int hour, int minute) {
    return hour * 60 + minute;
}

// The period (key) of the lessons to show: the one running at time, else under the demo
// clock the next one of the day or the day's last; 0 for none.
int chosenPeriod(CallContext &context, int teacher, const QDate &date, const QTime &time) {
    // The periods of the teacher's class book entries on that date, ordered by start minute
    // (column 2). Start and end are computed as minutes so they compare directly with now;
    // DISTINCT leaves one row per period even when several entries share it.
    StoreQuery lessons = context.store.exec(
        QStringLiteral("SELECT DISTINCT h.pk, h.zacatek_hod * 60 + h.zacatek_min, "
                       "h.konec_hod * 60 + h.konec_min "
                       "FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = t.pk_hodina "
                       "WHERE t.datum = ? AND t.pk_ucitel = ? ORDER BY 2"),
        {storeDate(date), teacher});
    const int now = minutes(time.hour(), time.minute());
    int next = 0;
    int last = 0;
    while (lessons.next()) {
        const int period = lessons.value(0).toInt();
        const int start = lessons.value(1).toInt();
        const int end = lessons.value(2).toInt();
        // Both ends are inclusive: for a lesson 480–525, both 8:00 and 8:45 pick it.
        if (start <= now && now <= end)
            return period;
        // Rows come in start order, so the first start after now is the next lesson, and last ends
        // as the latest-starting period.
        if (start > now && next == 0)
            next = period;
        last = period;
    }
    const bool demoClock =
        context.store.value(QStringLiteral("SELECT demo_clock FROM skola ORDER BY pk LIMIT 1"))
            .toInt() != 0;
    if (!demoClock)
        return 0;
    // With lessons 480–525 and 535–580 under the demo clock, now 530 (a break) gives the second
    // lesson as next, and now 600 gives it as last; a day without lessons gives 0 either way.
    return next != 0 ? next : last;
}

} // namespace

void RozcestnikHandler::handle(CallContext &context, const Request &request,
                               Response &response) const {
    const int teacher = teacherOf(context, request);
    // A book is listed for each class whose whole-class group (cela_trida = 1) the teacher leads
    // through pk_tridni_ucitel. It is also listed when the teacher has a rozvrh row for any group
    // holding one of the class's pupils, so teaching a single split group is enough.
    StoreQuery books = context.store.exec(
        QStringLiteral(
            "SELECT s.pk AS PK_SKUPINA, t.pk AS PK_TRIDA, t.zkratka AS TRIDA_ZKRATKA "
            "FROM trida t JOIN skupina s ON s.pk_trida = t.pk AND s.cela_trida = 1 "
            "WHERE t.pk_tridni_ucitel = ? OR EXISTS (SELECT 1 FROM rozvrh r "
            "JOIN skupina_zak sz ON sz.pk_skupina = r.pk_skupina "
            "JOIN zak z ON z.pk = sz.pk_zak WHERE r.pk_ucitel = ? AND z.pk_trida = t.pk) "
            "ORDER BY t.zkratka"),
        {teacher, teacher});
    fillDataSet(response.dataSet(QStringLiteral("TRIDNI_KNIHY")), books);

    // Groups with a klas_skupina row are left out here and listed by the next query instead.
    // DISTINCT keeps one row per group and subject however many rozvrh rows (days, periods) they
    // have.
    StoreQuery classes = context.store.exec(
        QStringLiteral(
            "SELECT DISTINCT s.pk AS PK_SKUPINA, t.pk AS PK_TRIDA, t.zkratka AS TRIDA_ZKRATKA, "
            "p.pk AS PK_PREDMET, p.zkratka AS PREDMET_ZKRATKA, p.nazev AS PREDMET_NAZEV "
            "FROM rozvrh r JOIN skupina s ON s.pk = r.pk_skupina "
            "JOIN trida t ON t.pk = s.pk_trida JOIN predmet p ON p.pk = r.pk_predmet "
            "WHERE r.pk_ucitel = ? "
            "AND NOT EXISTS (SELECT 1 FROM klas_skupina k WHERE k.pk_skupina = s.pk) "
            "ORDER BY t.zkratka, p.pk"),
        {teacher});
    fillDataSet(response.dataSet(QStringLiteral("KLASIFIKACE")), classes);

    // One row per classification group and subject the teacher has in rozvrh, joined through the
    // group's skupina key.
    StoreQuery groups = context.store.exec(
        QStringLiteral("SELECT DISTINCT k.pk_skupina AS PK_SKUPINA, k.pk AS PK_KLAS_SKUPINA, "
                       "k.zkratka AS KLAS_SKUPINA_ZKRATKA, k.popis AS KLAS_SKUPINA_POPIS, "
                       "p.pk AS PK_PREDMET, p.zkratka AS PREDMET_ZKRATKA, p.nazev AS PREDMET_NAZEV "
                       "FROM rozvrh r JOIN klas_skupina k ON k.pk_skupina = r.pk_skupina "
                       "JOIN predmet p ON p.pk = r.pk_predmet WHERE r.pk_ucitel = ? "
                       "ORDER BY k.zkratka, p.pk"),
        {teacher});
    fillDataSet(response.dataSet(QStringLiteral("KLAS_SKUPINY")), groups);
}

void PraveVyucujiHandler::handle(CallContext &context, const Request &request,
                                 Response &response) const {
    const int teacher = teacherOf(context, request);
    // DATUM and CAS fall back to context.now separately, so a date given alone is paired with the
    // current time.
    const QDate date =
        readOptionalDate(request, QStringLiteral("DATUM")).value_or(context.now.date());
    const QTime time =
        readOptionalTime(request, QStringLiteral("CAS")).value_or(context.now.time());
    const int period = chosenPeriod(context, teacher, date, time);
    // Returns before TRIDNI_KNIHY is requested from the response.
    if (period == 0)
        return;
    // The first two placeholders echo the date and the time (as HH:mm:ss) into every row. The LEFT
    // JOINs keep entries whose group has a null pk_trida or no klas_skupina row.
    StoreQuery lessons = context.store.exec(
        QStringLiteral(
            "SELECT ? AS DATUM, ? AS CAS, t.pk_hodina AS PK_HODINA, t.pk AS PK_ZAZNAM, "
            "t.pk_skupina AS PK_SKUPINA, p.pk AS PK_PREDMET, p.zkratka AS PREDMET_ZKRATKA, "
            "p.nazev AS PREDMET_NAZEV, tr.pk AS PK_TRIDA, tr.zkratka AS TRIDA_ZKRATKA, "
            "k.pk AS PK_KLAS_SKUPINA, k.zkratka AS KLAS_SKUPINA_ZKRATKA, "
            "k.popis AS KLAS_SKUPINA_POPIS "
            "FROM tridni_kniha t JOIN predmet p ON p.pk = t.pk_predmet "
            "JOIN skupina s ON s.pk = t.pk_skupina "
            "LEFT JOIN trida tr ON tr.pk = s.pk_trida "
            "LEFT JOIN klas_skupina k ON k.pk_skupina = s.pk "
            "WHERE t.datum = ? AND t.pk_ucitel = ? AND t.pk_hodina = ? ORDER BY t.pk"),
        {storeDate(date), time.toString(QStringLiteral("HH:mm:ss")), storeDate(date), teacher,
         period});
    fillDataSet(response.dataSet(QStringLiteral("TRIDNI_KNIHY")), lessons);
}
