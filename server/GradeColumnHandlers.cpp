#include "GradeColumnHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "WriteRules.h"

namespace {

const QString ColumnSelect = QStringLiteral(
    "SELECT c.pk AS PK_ZAZNAM, c.poradi AS PORADI, c.znamka_zmena AS ZNAMKA_ZMENA, "
    "z.zkratka AS ZKOUSENI, z.pk AS PK_ZKOUSENI, z.vaha AS VAHA, c.pk_ucitel AS PK_UCITEL, "
    "c.popis AS POPIS, c.poznamka AS POZNAMKA, c.datum AS DATUM "
    "FROM sloupec c JOIN zkouseni z ON z.pk = c.pk_zkouseni ");

// The pupil group of a grading request; AWithKlasSkupina for the methods that carry
// PK_KLAS_SKUPINA.
int GroupOf(SchoolStore &AStore, const TRequest &ARequest, bool AWithKlasSkupina) {
    return GradingGroup(AStore,
                        AWithKlasSkupina
                            ? ReadOptionalInt(ARequest, QStringLiteral("PK_KLAS_SKUPINA"))
                            : std::nullopt,
                        ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")),
                        ReadOptionalInt(ARequest, QStringLiteral("PK_SKUPINA")));
}

int SubjectOf(SchoolStore &AStore, const TRequest &ARequest) {
    const int subject = RequiredInt(ARequest, QStringLiteral("PK_PREDMET"));
    RequireKey(AStore, "predmet", subject, QStringLiteral("Subject"));
    return subject;
}

int NextColumnNumber(SchoolStore &AStore, int AGroup, int ASubject) {
    return AStore
        .Value(QStringLiteral("SELECT coalesce(max(poradi), 0) + 1 FROM sloupec "
                              "WHERE pk_skupina = ? AND pk_predmet = ?"),
               {AGroup, ASubject})
        .toInt();
}

} // namespace

void SeznamSloupcuHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                  TResponse &AResponse) const {
    const int group = GroupOf(AContext.Store, ARequest, false);
    const int subject = SubjectOf(AContext.Store, ARequest);
    StoreQuery columns = AContext.Store.Exec(
        ColumnSelect + QStringLiteral("WHERE c.pk_skupina = ? AND c.pk_predmet = ? "
                                      "ORDER BY c.poradi, c.pk"),
        {group, subject});
    FillDataSet(AResponse.GetDataSet(QStringLiteral("SLOUPCE")), columns);
}

void InformaceSloupecHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                     TResponse &AResponse) const {
    const int column = RequiredInt(ARequest, QStringLiteral("PK_ZAZNAM"));
    StoreQuery query =
        AContext.Store.Exec(ColumnSelect + QStringLiteral("WHERE c.pk = ?"), {column});
    if (!query.next())
        throw EMethodError(403, QStringLiteral("Grade column %1 not found").arg(column));
    FillFromRow(AResponse, query);
}

void KlasSloupecPridatLoadHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                          TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int group = GroupOf(store, ARequest, true);
    const int subject = SubjectOf(store, ARequest);
    AResponse.GetParam(QStringLiteral("PORADI")).SetInt(NextColumnNumber(store, group, subject));
    StoreQuery kinds =
        store.Exec(QStringLiteral("SELECT pk AS PK_ZKOUSENI, zkratka AS ZKRATKA, vaha AS VAHA, "
                                  "popis AS POPIS FROM zkouseni ORDER BY pk"));
    FillDataSet(AResponse.GetDataSet(QStringLiteral("TYPY_ZKOUSENI")), kinds);
}

void KlasSloupecPridatSaveHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                          TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int user = SavingUser(AContext, ARequest);
    const std::optional<int> poradi = ReadOptionalInt(ARequest, QStringLiteral("PORADI"));
    if (poradi && *poradi <= 0)
        throw EMethodError(403, QStringLiteral("An order number is a positive number"));
    const int kind = RequiredInt(ARequest, QStringLiteral("PK_ZKOUSENI"));
    const int individual = ReadOptionalInt(ARequest, QStringLiteral("ZNAMKA_ZMENA")).value_or(0);
    if (individual != 0 && individual != 1)
        throw EMethodError(403, QStringLiteral("ZNAMKA_ZMENA is 0 or 1"));
    const std::optional<int> teacher = ReadOptionalInt(ARequest, QStringLiteral("PK_UCITEL"));
    int changed = 0;
    store.Transaction([&] {
        const int group = GroupOf(store, ARequest, true);
        const int subject = SubjectOf(store, ARequest);
        RequireTeaches(AContext, group, subject);
        RequireKey(store, "zkouseni", kind, QStringLiteral("Kind of examination"));
        if (teacher) {
            RequireKey(store, "ucitel", *teacher, QStringLiteral("Teacher"));
            RequireTeacherOf(store, *teacher, group, subject);
        }
        // A rule of the store (a grading closed by the school) may refuse the column.
        const int written =
            store
                .Exec(QStringLiteral("INSERT INTO sloupec (pk_skupina, pk_predmet, poradi, datum, "
                                     "znamka_zmena, pk_zkouseni, pk_ucitel, popis, poznamka, "
                                     "pk_uziv_inet, ulozeno) VALUES (?, ?, ?, ?, ?, ?, ?, '', "
                                     "coalesce(?, ''), ?, ?)"),
                      {group, subject, poradi ? *poradi : NextColumnNumber(store, group, subject),
                       StoredDate(ReadOptionalDate(ARequest, QStringLiteral("DATUM"))), individual,
                       kind, StoredKey(teacher), LimitedText(ARequest, QStringLiteral("POZNAMKA")),
                       user, StoreStamp(AContext.Now)})
                .numRowsAffected();
        changed = written > 0 ? 1 : 0;
    });
    AResponse.GetParam(QStringLiteral("ZMENENO")).SetInt(changed);
}
