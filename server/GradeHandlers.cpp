#include "GradeHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "WriteRules.h"

namespace {

struct Column {
    int Group = 0;
    int Subject = 0;
};

// The column AKey; 403 when there is none, or when the class or group (PK_TRIDA, and
// PK_SKUPINA where the request has it) or the subject that the request names is not the
// column's.
Column ColumnOf(SchoolStore &AStore, int AKey, std::optional<int> APKTrida,
                std::optional<int> APKSkupina, std::optional<int> APKPredmet) {
    StoreQuery query = AStore.Exec(
        QStringLiteral("SELECT pk_skupina, pk_predmet FROM sloupec WHERE pk = ?"), {AKey});
    if (!query.next())
        throw EMethodError(403, QStringLiteral("Grade column %1 not found").arg(AKey));
    const Column column{query.value(0).toInt(), query.value(1).toInt()};
    if ((APKTrida || APKSkupina) &&
        GradingGroup(AStore, std::nullopt, APKTrida, APKSkupina) != column.Group)
        throw EMethodError(403, QStringLiteral("Grade column %1 is another group's").arg(AKey));
    if (APKPredmet && *APKPredmet != column.Subject)
        throw EMethodError(403, QStringLiteral("Grade column %1 is another subject's").arg(AKey));
    return column;
}

} // namespace

void SeznamZakuHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                               TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int group =
        GradingGroup(store, std::nullopt, ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")),
                     ReadOptionalInt(ARequest, QStringLiteral("PK_SKUPINA")));
    if (const std::optional<int> subject = ReadOptionalInt(ARequest, QStringLiteral("PK_PREDMET")))
        RequireKey(store, "predmet", *subject, QStringLiteral("Subject"));
    StoreQuery pupils = store.Exec(
        QStringLiteral("SELECT z.pk AS PK_ZAZNAM, z.prijmeni || ' ' || z.jmeno AS CELE_JMENO, "
                       "z.katalogove_cislo AS KATALOGOVE_CISLO FROM skupina_zak sz "
                       "JOIN zak z ON z.pk = sz.pk_zak JOIN trida tr ON tr.pk = z.pk_trida "
                       "WHERE sz.pk_skupina = ? ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
        {group});
    FillDataSet(AResponse.GetDataSet(QStringLiteral("ZACI")), pupils);
}

void SeznamZnamekHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                 TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int key = RequiredInt(ARequest, QStringLiteral("PK_SLOUPEC"));
    ColumnOf(store, key, ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")),
             ReadOptionalInt(ARequest, QStringLiteral("PK_SKUPINA")),
             ReadOptionalInt(ARequest, QStringLiteral("PK_PREDMET")));
    TDataSet &grades = AResponse.GetDataSet(QStringLiteral("ZACI"));
    for (const auto &row : ARequest.GetDataSet(QStringLiteral("ZACI")).GetRowList()) {
        const std::optional<int> pupil = ReadOptionalInt(*row, QStringLiteral("PK_ZAK"));
        if (!pupil)
            continue;
        // A grade of an ordinary column has the column's date.
        StoreQuery grade =
            store.Exec(QStringLiteral("SELECT k.pk_zak AS PK_ZAK, k.pk_znamka AS PK_ZNAMKA, "
                                      "k.pk AS PK_KLASIFIKACE, k.poznamka AS POZNAMKA, "
                                      "coalesce(k.datum, c.datum) AS DATUM FROM klasifikace k "
                                      "JOIN sloupec c ON c.pk = k.pk_sloupec "
                                      "WHERE k.pk_sloupec = ? AND k.pk_zak = ?"),
                       {key, *pupil});
        if (grade.next())
            FillFromRow(grades.AddRow(), grade);
    }
}

void KlasifikaceZaznamHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                      TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int key = RequiredInt(ARequest, QStringLiteral("PK_SLOUPEC"));
    ColumnOf(store, key, ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")), std::nullopt,
             ReadOptionalInt(ARequest, QStringLiteral("PK_PREDMET")));
    const int pupil = RequiredInt(ARequest, QStringLiteral("PK_ZAK"));
    StoreQuery grade = store.Exec(
        QStringLiteral(
            "SELECT k.pk_znamka AS PK_ZNAMKA, p.zkratka AS PREDMET_ZKRATKA, "
            "p.nazev AS PREDMET_NAZEV, tr.zkratka AS TRIDA_ZKRATKA, k.poznamka AS POZNAMKA, "
            "CASE WHEN k.pk IS NULL THEN NULL ELSE coalesce(k.datum, c.datum) END AS DATUM "
            "FROM sloupec c JOIN predmet p ON p.pk = c.pk_predmet JOIN zak z ON z.pk = ? "
            "JOIN trida tr ON tr.pk = z.pk_trida "
            "LEFT JOIN klasifikace k ON k.pk_sloupec = c.pk AND k.pk_zak = z.pk "
            "WHERE c.pk = ?"),
        {pupil, key});
    if (!grade.next())
        throw EMethodError(403, QStringLiteral("Pupil %1 not found").arg(pupil));
    FillFromRow(AResponse, grade);
}

void KlasifikaceUpravaHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                      TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int user = SavingUser(AContext, ARequest);
    const int pupil = RequiredInt(ARequest, QStringLiteral("PK_ZAK"));
    const int key = RequiredInt(ARequest, QStringLiteral("PK_SLOUPEC"));
    const std::optional<int> mark = ReadOptionalInt(ARequest, QStringLiteral("PK_ZNAMKA"));
    const std::optional<int> teacher = ReadOptionalInt(ARequest, QStringLiteral("PK_UCITEL"));
    const std::optional<int> kind = ReadOptionalInt(ARequest, QStringLiteral("PK_ZKOUSENI"));
    const QVariant date = StoredDate(ReadOptionalDate(ARequest, QStringLiteral("DATUM")));
    const QVariant note = StoredText(ARequest, QStringLiteral("POZNAMKA"));
    int changed = 0;
    store.Transaction([&] {
        const Column column =
            ColumnOf(store, key, ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")),
                     std::nullopt, ReadOptionalInt(ARequest, QStringLiteral("PK_PREDMET")));
        RequireKey(store, "zak", pupil, QStringLiteral("Pupil"));
        RequireTeaches(AContext, column.Group, column.Subject);
        if (!mark) {
            changed = store
                          .Exec(QStringLiteral("DELETE FROM klasifikace WHERE pk_sloupec = ? AND "
                                               "pk_zak = ?"),
                                {key, pupil})
                          .numRowsAffected();
            return;
        }
        RequireKey(store, "znamka", *mark, QStringLiteral("Mark"));
        RequireRow(store,
                   QStringLiteral("SELECT count(*) FROM skupina_zak WHERE pk_skupina = ? AND "
                                  "pk_zak = ?"),
                   {column.Group, pupil},
                   QStringLiteral("Pupil %1 is not graded in column %2").arg(pupil).arg(key));
        if (teacher) {
            RequireKey(store, "ucitel", *teacher, QStringLiteral("Teacher"));
            RequireTeacherOf(store, *teacher, column.Group, column.Subject);
        }
        if (kind)
            RequireKey(store, "zkouseni", *kind, QStringLiteral("Kind of examination"));
        // A rule of the store (a grading closed by the school) may leave the grade as it is.
        const int written =
            store
                .Exec(QStringLiteral(
                          "INSERT INTO klasifikace (pk_sloupec, pk_zak, pk_znamka, datum, "
                          "poznamka, pk_ucitel, pk_uziv_inet, ulozeno) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                          "ON CONFLICT (pk_sloupec, pk_zak) DO UPDATE SET "
                          "pk_znamka = excluded.pk_znamka, datum = excluded.datum, "
                          "poznamka = excluded.poznamka, pk_ucitel = excluded.pk_ucitel, "
                          "pk_uziv_inet = excluded.pk_uziv_inet, ulozeno = excluded.ulozeno"),
                      {key, pupil, *mark, date, note, StoredKey(teacher), user,
                       StoreStamp(AContext.Now)})
                .numRowsAffected();
        changed = written > 0 ? 1 : 0;
    });
    AResponse.GetParam(QStringLiteral("ZMENENO")).SetInt(changed);
}
