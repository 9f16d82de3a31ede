/*
 * Serves the class book methods from tridni_kniha joined to periods, groups and classification
 * groups. The readers share EntrySelect with LessonOrder and fill the ZAZNAMY dataset. The edit
 * pair loads one entry with a suggested order number and topic lists, then saves it after
 * checking, inside a transaction, that the caller teaches that lesson. Dates go to the store
 * through storeDate and stamps through storeStamp; a missing entry gives error 403.
 */
#include "ClassBookHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "SessionTable.h"
#include "WriteRules.h"

namespace {

// Every column any class book dataset asks for; each dataset takes the ones it names.
const QString EntrySelect = QStringLiteral(
    "SELECT t.pk AS PK_ZAZNAM, t.pk AS PK, t.pk_skupina AS PK_SKUPINA, s.pk_trida AS PK_TRIDA, "
    "t.datum AS DATUM, t.pk_hodina AS PK_HODINA, t.pk_predmet AS PK_PREDMET, "
    "t.pk_ucitel AS PK_UCITEL, t.poradi AS PORADI, t.tema AS TEMA, t.vyuka AS VYUKA, "
    "t.poznamka AS POZNAMKA, t.zapisnik AS ZAPISNIK, t.akce AS AKCE, "
    "k.pk AS PK_KLAS_SKUPINA, k.zkratka AS KLAS_SKUPINA_ZKRATKA, "
    "k.popis AS KLAS_SKUPINA_POPIS "
    "FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = t.pk_hodina "
    "JOIN skupina s ON s.pk = t.pk_skupina "
    "LEFT JOIN klas_skupina k ON k.pk_skupina = t.pk_skupina ");

// Lessons of a day come by start time, then within a period by classification group abbreviation,
// then by key, so equal rows keep a fixed order. Rows without a classification group come first,
// as SQLite sorts nulls first.
const QString LessonOrder =
    QStringLiteral(" ORDER BY h.zacatek_hod, h.zacatek_min, k.zkratka, t.pk");

// Minutes after midnight, so a period starting at 8:55 gives 535; this lets lessons on the same
// date be compared by one number.
const QString LessonStart = QStringLiteral("h.zacatek_hod * 60 + h.zacatek_min");

// The kind of teaching of a lesson that did not take place ("výuka odpadla").
constexpr int CancelledLesson = 3;

DataSet &records(Response &response) {
    return response.dataSet(QStringLiteral("ZAZNAMY"));
}

} // namespace

void TridniKnihaPrehledDenHandler::handle(CallContext &context, const Request &request,
                                          Response &response) const {
    SchoolStore &store = context.store;
    // With an entry key the date and scope parameters are not read at all.
    if (const std::optional<int> entry = readOptionalInt(request, QStringLiteral("PK_ZAZNAM"))) {
        StoreQuery query = store.exec(EntrySelect + QStringLiteral("WHERE t.pk = ?"), {*entry});
        if (!query.next())
            throw MethodError(403, QStringLiteral("Class book entry %1 not found").arg(*entry));
        fillFromRow(records(response).addRow(), query);
        return;
    }
    const QDate date =
        readOptionalDate(request, QStringLiteral("DATUM")).value_or(context.now.date());
    // scope.groups goes into the IN list as text and scope.groupValues are bound after the date,
    // in that order, so the placeholders and values line up.
    const PupilScope scope =
        classBookScope(store, readOptionalInt(request, QStringLiteral("PK_KLAS_SKUPINA")),
                       readOptionalInt(request, QStringLiteral("PK_TRIDA")),
                       readOptionalInt(request, QStringLiteral("PK_SKUPINA")));
    StoreQuery query =
        store.exec(EntrySelect + QStringLiteral("WHERE t.datum = ? AND t.pk_skupina IN (") +
                       scope.groups + QStringLiteral(")") + LessonOrder,
                   QVariantList{storeDate(date)} + scope.groupValues);
    fillDataSet(records(response), query);
}

void DnesVyucujiHandler::handle(CallContext &context, const Request &request,
                                Response &response) const {
    SchoolStore &store = context.store;
    // A named teacher must exist; only without one is the caller's staff member used.
    const std::optional<int> named = readOptionalInt(request, QStringLiteral("PK_UCITEL"));
    if (named)
        requireKey(store, "ucitel", *named, QStringLiteral("Teacher"));
    const int teacher = named.value_or(requireCaller(context).staffMember);
    const QDate date =
        readOptionalDate(request, QStringLiteral("DATUM")).value_or(context.now.date());
    StoreQuery query = store.exec(
        EntrySelect + QStringLiteral("WHERE t.datum = ? AND t.pk_ucitel = ?") + LessonOrder,
        {storeDate(date), teacher});
    fillDataSet(records(response), query);
}

void TkZaznamUpravitLoadHandler::handle(CallContext &context, const Request &request,
                                        Response &response) const {
    SchoolStore &store = context.store;
    const int entry = requiredInt(request, QStringLiteral("PK_ZAZNAM"));
    // The first five columns have no alias and are read by position below; the four aliased ones
    // are copied to parameters by name.
    StoreQuery row = store.exec(
        QStringLiteral("SELECT t.datum, ") + LessonStart +
            QStringLiteral(", t.pk_skupina, t.pk_predmet, t.vyuka, t.poradi AS PORADI, "
                           "t.tema AS TEMA, t.poznamka AS POZNAMKA, t.zapisnik AS ZAPISNIK "
                           "FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = t.pk_hodina "
                           "WHERE t.pk = ?"),
        {entry});
    if (!row.next())
        throw MethodError(403, QStringLiteral("Class book entry %1 not found").arg(entry));
    for (const char *name : {"PORADI", "TEMA", "POZNAMKA", "ZAPISNIK"})
        setValue(response.param(QLatin1String(name)), row.value(QLatin1String(name)));
    // These are kept as the store returned them, so the proposal query compares date and start
    // with values of the same form.
    const QVariant date = row.value(0);
    const QVariant start = row.value(1);
    const QVariant group = row.value(2);
    const QVariant subject = row.value(3);
    const bool cancelled = row.value(4).toInt() == CancelledLesson;

    // A lesson that did not take place has no order number to suggest.
    MethodParam &proposal = response.param(QStringLiteral("PORADI_NAVRH"));
    // The suggestion is one more than the highest order number of the same group and subject among
    // the lessons before this one (an earlier date, or the same date and an earlier start),
    // leaving the entry itself out. Earlier numbers 4 and 7 give 8; none gives coalesce(0) + 1 =
    // 1.
    if (cancelled)
        proposal.setNull();
    else
        proposal.setInt(
            store
                .value(QStringLiteral("SELECT coalesce(max(t.poradi), 0) + 1 FROM tridni_kniha t "
                                      "JOIN vyuc_hodina h ON h.pk = t.pk_hodina WHERE "
                                      "t.pk_skupina = ? AND t.pk_predmet = ? AND t.pk <> ? AND "
                                      "(t.datum < ? OR (t.datum = ? AND ") +
                           LessonStart + QStringLiteral(" < ?))"),
                       {group, subject, entry, date, date, start})
                .toInt());

    // Bounded by today rather than by the entry's date, so topics of lessons after the edited one,
    // up to today, are listed too; empty and null topics are skipped.
    StoreQuery taught = store.exec(
        QStringLiteral("SELECT t.datum AS DATUM, t.tema AS TEMA FROM tridni_kniha t "
                       "JOIN vyuc_hodina h ON h.pk = t.pk_hodina WHERE t.pk_skupina = ? AND "
                       "t.pk_predmet = ? AND t.pk <> ? AND t.datum <= ? AND "
                       "coalesce(t.tema, '') <> '' ORDER BY t.datum, h.zacatek_hod, "
                       "h.zacatek_min"),
        {group, subject, entry, storeDate(context.now.date())});
    fillDataSet(response.dataSet(QStringLiteral("TEMATA_ODUCENA")), taught);
    // The syllabus belongs to the subject alone, not to the group, and comes in syllabus order,
    // then by key.
    StoreQuery syllabus = store.exec(
        QStringLiteral("SELECT tema AS TEMA FROM osnova WHERE pk_predmet = ? ORDER BY poradi, pk"),
        {subject});
    fillDataSet(response.dataSet(QStringLiteral("TEMATA_OSNOVA")), syllabus);
}

void TkZaznamUpravitSaveHandler::handle(CallContext &context, const Request &request,
                                        Response &response) const {
    SchoolStore &store = context.store;
    const int user = savingUser(context, request);
    const int entry = requiredInt(request, QStringLiteral("PK_ZAZNAM"));
    const std::optional<int> order = readOptionalInt(request, QStringLiteral("PORADI"));
    // Null is allowed and clears the number; zero or less is refused before anything is written.
    if (order && *order <= 0)
        throw MethodError(403, QStringLiteral("An order number is a positive number"));
    // Bound in the order of the UPDATE's placeholders, with the entry key last for its WHERE.
    const QVariantList values{storedKey(order),
                              storedText(request, QStringLiteral("TEMA")),
                              storedText(request, QStringLiteral("POZNAMKA")),
                              storedText(request, QStringLiteral("ZAPISNIK"), MaxLongTextLength),
                              user,
                              storeStamp(context.now),
                              entry};
    int changed = 0;
    store.transaction([&] {
        // The entry's teacher is read and checked in the same transaction as the update; an
        // invalid value means there is no such row.
        const QVariant teacher =
            store.value(QStringLiteral("SELECT pk_ucitel FROM tridni_kniha WHERE pk = ?"), {entry});
        if (!teacher.isValid())
            throw MethodError(403, QStringLiteral("Class book entry %1 not found").arg(entry));
        requireLessonTeacher(context, teacher.toInt());
        // A rule of the store (an entry locked by the school) may leave the row unchanged.
        changed = store.exec(QStringLiteral("UPDATE tridni_kniha SET poradi = ?, tema = ?, "
                                            "poznamka = ?, zapisnik = ?, pk_uziv_inet = ?, "
                                            "ulozeno = ? WHERE pk = ?"),
                             values)
                              .numRowsAffected() > 0
                      ? 1
                      : 0;
    });
    // Set only after the transaction has returned; when an error is thrown inside it, no ZMENENO
    // is set.
    response.param(QStringLiteral("ZMENENO")).setInt(changed);
}

void TkHistoriePredmetHandler::handle(CallContext &context, const Request &request,
                                      Response &response) const {
    SchoolStore &store = context.store;
    const int subject = requiredInt(request, QStringLiteral("PK_PREDMET"));
    requireKey(store, "predmet", subject, QStringLiteral("Subject"));
    // There is no pupil group here: only a class or a classification group narrows the entries.
    const PupilScope scope =
        classBookScope(store, readOptionalInt(request, QStringLiteral("PK_KLAS_SKUPINA")),
                       readOptionalInt(request, QStringLiteral("PK_TRIDA")), std::nullopt);
    // Entries up to today inclusive, latest first; on one day the later period comes first, and
    // the key breaks ties.
    StoreQuery query = store.exec(
        EntrySelect +
            QStringLiteral("WHERE t.pk_predmet = ? AND t.datum <= ? AND t.pk_skupina IN (") +
            scope.groups +
            QStringLiteral(") ORDER BY t.datum DESC, h.zacatek_hod DESC, h.zacatek_min DESC, "
                           "t.pk DESC"),
        QVariantList{subject, storeDate(context.now.date())} + scope.groupValues);
    fillDataSet(records(response), query);
}
