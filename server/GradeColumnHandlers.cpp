/*
 * Serves the grade columns of a pupil group in a subject: listing them, looking one up, loading
 * what a new column needs, and saving a new column. The listing and the lookup share one query, so
 * both answer with the same field names. Each handler resolves the group through gradingGroup from
 * the request's class, group and, where the method carries it, grading group keys. Saving checks
 * the plain inputs first, then resolves the group, checks the caller's teaching rights and
 * inserts, all in one transaction.
 */
#include "GradeColumnHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "WriteRules.h"

namespace {

// The aliases are the field names of the response; the text ends in a space so that a WHERE clause
// can be appended directly.
const QString ColumnSelect = QStringLiteral(
    "SELECT c.pk AS PK_ZAZNAM, c.poradi AS PORADI, c.znamka_zmena AS ZNAMKA_ZMENA, "
    "z.zkratka AS ZKOUSENI, z.pk AS PK_ZKOUSENI, z.vaha AS VAHA, c.pk_ucitel AS PK_UCITEL, "
    "c.popis AS POPIS, c.poznamka AS POZNAMKA, c.datum AS DATUM "
    "FROM sloupec c JOIN zkouseni z ON z.pk = c.pk_zkouseni ");

// The pupil group of a grading request; withGradingGroup for the methods that carry
// PK_KLAS_SKUPINA.
int groupOf(SchoolStore &store, const Request &request, bool withGradingGroup) {
    // When withGradingGroup is false, PK_KLAS_SKUPINA is ignored even if the request has it.
    return gradingGroup(store,
                        withGradingGroup
                            ? readOptionalInt(request, QStringLiteral("PK_KLAS_SKUPINA"))
                            : std::nullopt,
                        readOptionalInt(request, QStringLiteral("PK_TRIDA")),
                        readOptionalInt(request, QStringLiteral("PK_SKUPINA")));
}

int subjectOf(SchoolStore &store, const Request &request) {
    const int subject = requiredInt(request, QStringLiteral("PK_PREDMET"));
    requireKey(store, "predmet", subject, QStringLiteral("Subject"));
    return subject;
}

// One past the highest order number of the group and subject; with no columns it is 1, and with
// columns 1, 2 and 5 it is 6, so gaps are never filled.
int nextColumnNumber(SchoolStore &store, int group, int subject) {
    return store
        .value(QStringLiteral("SELECT coalesce(max(poradi), 0) + 1 FROM sloupec "
                              "WHERE pk_skupina = ? AND pk_predmet = ?"),
               {group, subject})
        .toInt();
}

} // namespace

void SeznamSloupcuHandler::handle(CallContext &context, const Request &request,
                                  Response &response) const {
    const int group = groupOf(context.store, request, false);
    const int subject = subjectOf(context.store, request);
    // Saving accepts any positive order number, so two columns may share one; c.pk keeps their
    // order stable.
    StoreQuery columns = context.store.exec(
        ColumnSelect + QStringLiteral("WHERE c.pk_skupina = ? AND c.pk_predmet = ? "
                                      "ORDER BY c.poradi, c.pk"),
        {group, subject});
    fillDataSet(response.dataSet(QStringLiteral("SLOUPCE")), columns);
}

void InformaceSloupecHandler::handle(CallContext &context, const Request &request,
                                     Response &response) const {
    const int column = requiredInt(request, QStringLiteral("PK_ZAZNAM"));
    StoreQuery query =
        context.store.exec(ColumnSelect + QStringLiteral("WHERE c.pk = ?"), {column});
    // An unknown column key is refused with error 403 rather than an empty answer.
    if (!query.next())
        throw MethodError(403, QStringLiteral("Grade column %1 not found").arg(column));
    fillFromRow(response, query);
}

void KlasSloupecPridatLoadHandler::handle(CallContext &context, const Request &request,
                                          Response &response) const {
    SchoolStore &store = context.store;
    const int group = groupOf(store, request, true);
    const int subject = subjectOf(store, request);
    // The number offered here is not reserved; a save without PORADI computes it again.
    response.param(QStringLiteral("PORADI")).setInt(nextColumnNumber(store, group, subject));
    StoreQuery kinds =
        store.exec(QStringLiteral("SELECT pk AS PK_ZKOUSENI, zkratka AS ZKRATKA, vaha AS VAHA, "
                                  "popis AS POPIS FROM zkouseni ORDER BY pk"));
    fillDataSet(response.dataSet(QStringLiteral("TYPY_ZKOUSENI")), kinds);
}

void KlasSloupecPridatSaveHandler::handle(CallContext &context, const Request &request,
                                          Response &response) const {
    SchoolStore &store = context.store;
    const int user = savingUser(context, request);
    // Without PORADI, the next free number is worked out inside the transaction; zero and negative
    // numbers are refused.
    const std::optional<int> order = readOptionalInt(request, QStringLiteral("PORADI"));
    if (order && *order <= 0)
        throw MethodError(403, QStringLiteral("An order number is a positive number"));
    const int kind = requiredInt(request, QStringLiteral("PK_ZKOUSENI"));
    // An absent ZNAMKA_ZMENA counts as 0, an ordinary column; 1 marks a column with individually
    // set grades.
    const int individual = readOptionalInt(request, QStringLiteral("ZNAMKA_ZMENA")).value_or(0);
    if (individual != 0 && individual != 1)
        throw MethodError(403, QStringLiteral("ZNAMKA_ZMENA is 0 or 1"));
    const std::optional<int> teacher = readOptionalInt(request, QStringLiteral("PK_UCITEL"));
    int changed = 0;
    // The store lookups and the insert run in one transaction, so the checks and the new row see
    // the same data.
    store.transaction([&] {
        const int group = groupOf(store, request, true);
        const int subject = subjectOf(store, request);
        requireTeaches(context, group, subject);
        requireKey(store, "zkouseni", kind, QStringLiteral("Kind of examination"));
        // A named teacher must exist and must teach this group the subject.
        if (teacher) {
            requireKey(store, "ucitel", *teacher, QStringLiteral("Teacher"));
            requireTeacherOf(store, *teacher, group, subject);
        }
        // A rule of the store (a grading closed by the school) may refuse the column.
        const int written =
            store
                .exec(QStringLiteral("INSERT INTO sloupec (pk_skupina, pk_predmet, poradi, datum, "
                                     "znamka_zmena, pk_zkouseni, pk_ucitel, popis, poznamka, "
                                     "pk_uziv_inet, ulozeno) VALUES (?, ?, ?, ?, ?, ?, ?, '', "
                                     "coalesce(?, ''), ?, ?)"),
                      {group, subject, order ? *order : nextColumnNumber(store, group, subject),
                       storedDate(readOptionalDate(request, QStringLiteral("DATUM"))), individual,
                       kind, storedKey(teacher), limitedText(request, QStringLiteral("POZNAMKA")),
                       user, storeStamp(context.now)})
                .numRowsAffected();
        // ZMENENO is 1 only when a row was written, and 0 otherwise.
        changed = written > 0 ? 1 : 0;
    });
    response.param(QStringLiteral("ZMENENO")).setInt(changed);
}
