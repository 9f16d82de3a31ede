/*
 * Carries out the four grade methods: listing a grading's pupils, reading grades in a column,
 * reading one pupil's grade, and giving or cancelling one. Each handler gets the pupil group that
 * grading is kept for through gradingGroup, either directly (SEZNAM_ZAKU) or through columnOf.
 * columnOf loads a column's group and subject and rejects a request whose class, group or subject
 * disagrees with them. The read methods run plain store queries and copy the rows into response
 * datasets or parameters. KLASIFIKACE_UPRAVA runs its checks and its write inside one store
 * transaction and reports the outcome in ZMENENO.
 */
#include "GradeHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "WriteRules.h"

namespace {

// A column's pupil group and subject: the request keys are checked against them, and the caller's
// teaching right is looked up by them.
struct Column {
    int group = 0;
    int subject = 0;
};

// The column key; 403 when there is none, or when the class or group (PK_TRIDA, and
// PK_SKUPINA where the request has it) or the subject that the request names is not the
// column's.
Column columnOf(SchoolStore &store, int key, std::optional<int> classKey,
                std::optional<int> groupKey, std::optional<int> subjectKey) {
    // Only the column's own row is used to find it; the request keys are compared with that row
    // afterwards.
    StoreQuery query = store.exec(
        QStringLiteral("SELECT pk_skupina, pk_predmet FROM sloupec WHERE pk = ?"), {key});
    if (!query.next())
        throw MethodError(403, QStringLiteral("Grade column %1 not found").arg(key));
    const Column column{query.value(0).toInt(), query.value(1).toInt()};
    // Compared only when a class or group was sent. For example, PK_TRIDA -7 resolves to the pupil
    // group of classification group 7, and that must equal the column's pk_skupina. An unknown key
    // throws 403 inside gradingGroup before any comparison.
    if ((classKey || groupKey) &&
        gradingGroup(store, std::nullopt, classKey, groupKey) != column.group)
        throw MethodError(403, QStringLiteral("Grade column %1 is another group's").arg(key));
    // The subject check is skipped when PK_PREDMET is absent.
    if (subjectKey && *subjectKey != column.subject)
        throw MethodError(403, QStringLiteral("Grade column %1 is another subject's").arg(key));
    return column;
}

} // namespace

void SeznamZakuHandler::handle(CallContext &context, const Request &request,
                               Response &response) const {
    SchoolStore &store = context.store;
    // Unlike the column methods, this one needs a class, classification group or pupil group key;
    // with none, gradingGroup throws 403.
    const int group =
        gradingGroup(store, std::nullopt, readOptionalInt(request, QStringLiteral("PK_TRIDA")),
                     readOptionalInt(request, QStringLiteral("PK_SKUPINA")));
    // The subject is only checked to exist and does not narrow the pupils; membership of the group
    // alone selects them.
    if (const std::optional<int> subject = readOptionalInt(request, QStringLiteral("PK_PREDMET")))
        requireKey(store, "predmet", *subject, QStringLiteral("Subject"));
    // A group can hold pupils of several classes, so they are sorted by class abbreviation first
    // and then by register number, with pk breaking ties.
    StoreQuery pupils = store.exec(
        QStringLiteral("SELECT z.pk AS PK_ZAZNAM, z.prijmeni || ' ' || z.jmeno AS CELE_JMENO, "
                       "z.katalogove_cislo AS KATALOGOVE_CISLO FROM skupina_zak sz "
                       "JOIN zak z ON z.pk = sz.pk_zak JOIN trida tr ON tr.pk = z.pk_trida "
                       "WHERE sz.pk_skupina = ? ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
        {group});
    fillDataSet(response.dataSet(QStringLiteral("ZACI")), pupils);
}

void SeznamZnamekHandler::handle(CallContext &context, const Request &request,
                                 Response &response) const {
    SchoolStore &store = context.store;
    const int key = requiredInt(request, QStringLiteral("PK_SLOUPEC"));
    // The result is discarded; the call is made only for its 403 checks.
    columnOf(store, key, readOptionalInt(request, QStringLiteral("PK_TRIDA")),
             readOptionalInt(request, QStringLiteral("PK_SKUPINA")),
             readOptionalInt(request, QStringLiteral("PK_PREDMET")));
    DataSet &grades = response.dataSet(QStringLiteral("ZACI"));
    // One query per listed pupil keeps the response in the order of the request dataset. Rows
    // without PK_ZAK are skipped.
    for (const auto &row : request.dataSet(QStringLiteral("ZACI")).rowList()) {
        const std::optional<int> pupil = readOptionalInt(*row, QStringLiteral("PK_ZAK"));
        if (!pupil)
            continue;
        // A grade of an ordinary column has the column's date.
        StoreQuery grade =
            store.exec(QStringLiteral("SELECT k.pk_zak AS PK_ZAK, k.pk_znamka AS PK_ZNAMKA, "
                                      "k.pk AS PK_KLASIFIKACE, k.poznamka AS POZNAMKA, "
                                      "coalesce(k.datum, c.datum) AS DATUM FROM klasifikace k "
                                      "JOIN sloupec c ON c.pk = k.pk_sloupec "
                                      "WHERE k.pk_sloupec = ? AND k.pk_zak = ?"),
                       {key, *pupil});
        // (pk_sloupec, pk_zak) is the conflict target of the upsert in KLASIFIKACE_UPRAVA, so it
        // is unique and at most one row comes back.
        if (grade.next())
            fillFromRow(grades.addRow(), grade);
    }
}

void KlasifikaceZaznamHandler::handle(CallContext &context, const Request &request,
                                      Response &response) const {
    SchoolStore &store = context.store;
    const int key = requiredInt(request, QStringLiteral("PK_SLOUPEC"));
    // PK_SKUPINA is not passed here, so only a class or classification group key is checked
    // against the column.
    columnOf(store, key, readOptionalInt(request, QStringLiteral("PK_TRIDA")), std::nullopt,
             readOptionalInt(request, QStringLiteral("PK_PREDMET")));
    const int pupil = requiredInt(request, QStringLiteral("PK_ZAK"));
    // The LEFT JOIN keeps a row when the pupil has no grade: the grade fields come back null, and
    // the CASE keeps DATUM null too instead of showing the column's date.
    StoreQuery grade = store.exec(
        QStringLiteral(
            "SELECT k.pk_znamka AS PK_ZNAMKA, p.zkratka AS PREDMET_ZKRATKA, "
            "p.nazev AS PREDMET_NAZEV, tr.zkratka AS TRIDA_ZKRATKA, k.poznamka AS POZNAMKA, "
            "CASE WHEN k.pk IS NULL THEN NULL ELSE coalesce(k.datum, c.datum) END AS DATUM "
            "FROM sloupec c JOIN predmet p ON p.pk = c.pk_predmet JOIN zak z ON z.pk = ? "
            "JOIN trida tr ON tr.pk = z.pk_trida "
            "LEFT JOIN klasifikace k ON k.pk_sloupec = c.pk AND k.pk_zak = z.pk "
            "WHERE c.pk = ?"),
        {pupil, key});
    // No row means that either the pupil or the column key matched nothing. The column was already
    // found by columnOf, so the pupil is reported.
    if (!grade.next())
        throw MethodError(403, QStringLiteral("Pupil %1 not found").arg(pupil));
    fillFromRow(response, grade);
}

void KlasifikaceUpravaHandler::handle(CallContext &context, const Request &request,
                                      Response &response) const {
    SchoolStore &store = context.store;
    // All request values are read before the transaction opens; only the store checks and the
    // write run inside it.
    const int user = savingUser(context, request);
    const int pupil = requiredInt(request, QStringLiteral("PK_ZAK"));
    const int key = requiredInt(request, QStringLiteral("PK_SLOUPEC"));
    const std::optional<int> mark = readOptionalInt(request, QStringLiteral("PK_ZNAMKA"));
    const std::optional<int> teacher = readOptionalInt(request, QStringLiteral("PK_UCITEL"));
    const std::optional<int> kind = readOptionalInt(request, QStringLiteral("PK_ZKOUSENI"));
    const QVariant date = storedDate(readOptionalDate(request, QStringLiteral("DATUM")));
    const QVariant note = storedText(request, QStringLiteral("POZNAMKA"));
    int changed = 0;
    // The checks and the write share one store transaction, so the column, pupil and teacher are
    // checked in the same transaction that writes.
    store.transaction([&] {
        const Column column =
            columnOf(store, key, readOptionalInt(request, QStringLiteral("PK_TRIDA")), std::nullopt,
                     readOptionalInt(request, QStringLiteral("PK_PREDMET")));
        requireKey(store, "zak", pupil, QStringLiteral("Pupil"));
        // The caller must teach the column's subject to the column's group, whichever keys the
        // request sent.
        requireTeaches(context, column.group, column.subject);
        // A null mark cancels the grade: only the column, pupil and teaching checks apply. changed
        // becomes the number of rows deleted, which is 0 when there was no grade.
        if (!mark) {
            changed = store
                          .exec(QStringLiteral("DELETE FROM klasifikace WHERE pk_sloupec = ? AND "
                                               "pk_zak = ?"),
                                {key, pupil})
                          .numRowsAffected();
            return;
        }
        requireKey(store, "znamka", *mark, QStringLiteral("Mark"));
        // Membership is checked against the column's group rather than a class, so a pupil of any
        // class in that group can be graded.
        requireRow(store,
                   QStringLiteral("SELECT count(*) FROM skupina_zak WHERE pk_skupina = ? AND "
                                  "pk_zak = ?"),
                   {column.group, pupil},
                   QStringLiteral("Pupil %1 is not graded in column %2").arg(pupil).arg(key));
        // A named teacher must exist and must teach the subject to the group; a null teacher is
        // stored through storedKey.
        if (teacher) {
            requireKey(store, "ucitel", *teacher, QStringLiteral("Teacher"));
            requireTeacherOf(store, *teacher, column.group, column.subject);
        }
        if (kind)
            requireKey(store, "zkouseni", *kind, QStringLiteral("Kind of examination"));
        // A rule of the store (a grading closed by the school) may leave the grade as it is.
        const int written =
            store
                .exec(QStringLiteral(
                          "INSERT INTO klasifikace (pk_sloupec, pk_zak, pk_znamka, datum, "
                          "poznamka, pk_ucitel, pk_uziv_inet, ulozeno) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                          "ON CONFLICT (pk_sloupec, pk_zak) DO UPDATE SET "
                          "pk_znamka = excluded.pk_znamka, datum = excluded.datum, "
                          "poznamka = excluded.poznamka, pk_ucitel = excluded.pk_ucitel, "
                          "pk_uziv_inet = excluded.pk_uziv_inet, ulozeno = excluded.ulozeno"),
                      {key, pupil, *mark, date, note, storedKey(teacher), user,
                       storeStamp(context.now)})
                .numRowsAffected();
        // Reduced to 0 or 1. For example, an upsert that a store rule leaves unchanged affects 0
        // rows and so gives ZMENENO 0.
        changed = written > 0 ? 1 : 0;
    });
    // Set only after the transaction; a check that throws leaves ZMENENO unset.
    response.param(QStringLiteral("ZMENENO")).setInt(changed);
}
