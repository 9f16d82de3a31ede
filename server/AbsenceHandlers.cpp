#include "AbsenceHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "WriteRules.h"

namespace {

// What an absence is written with beside its own values.
struct Saving {
    CallContext &Context;
    int User;
    QString Stamp;
};

// A failure of one request row, named by dataset and row (counted from 1).
[[noreturn]] void RowFails(const EMethodError &AError, const char *ADataSet, int ARow) {
    throw EMethodError(AError.Code(), QStringLiteral("%1 row %2: %3")
                                          .arg(QLatin1String(ADataSet))
                                          .arg(ARow)
                                          .arg(AError.Message()));
}

// The teacher of the class book lesson that APupil attends at ADate and APeriod; 403 when
// the class book has no such lesson.
int TeacherOfLesson(SchoolStore &AStore, int APupil, const QVariant &ADate, int APeriod) {
    const QVariant teacher =
        AStore.Value(QStringLiteral("SELECT t.pk_ucitel FROM tridni_kniha t JOIN skupina_zak sz ON "
                                    "sz.pk_skupina = t.pk_skupina AND sz.pk_zak = ? "
                                    "WHERE t.datum = ? AND t.pk_hodina = ? ORDER BY t.pk LIMIT 1"),
                     {APupil, ADate, APeriod});
    if (!teacher.isValid())
        throw EMethodError(
            403, QStringLiteral("Pupil %1 has no lesson at that date and period").arg(APupil));
    return teacher.toInt();
}

// EMethodError 403 for an unknown absence, 402 unless it is in the caller's lesson.
void RequireOwnAbsence(const Saving &ASaving, int AAbsence) {
    SchoolStore &store = ASaving.Context.Store;
    StoreQuery absence = store.Exec(
        QStringLiteral("SELECT pk_zak, datum, pk_hodina FROM absence WHERE pk = ?"), {AAbsence});
    if (!absence.next())
        throw EMethodError(403, QStringLiteral("Absence %1 not found").arg(AAbsence));
    RequireLessonTeacher(ASaving.Context,
                         TeacherOfLesson(store, absence.value(0).toInt(), absence.value(1),
                                         absence.value(2).toInt()));
}

int RequiredKind(SchoolStore &AStore, const TDataHolder &ARow) {
    const int kind = RequiredInt(ARow, QStringLiteral("PK_DRUH"));
    RequireKey(AStore, "druh_absence", kind, QStringLiteral("Kind of absence"));
    return kind;
}

void Add(const Saving &ASaving, const TDataHolder &ARow) {
    SchoolStore &store = ASaving.Context.Store;
    const int pupil = RequiredInt(ARow, QStringLiteral("PK_ZAK"));
    RequireKey(store, "zak", pupil, QStringLiteral("Pupil"));
    const std::optional<QDate> date = ReadOptionalDate(ARow, QStringLiteral("DATUM"));
    if (!date)
        throw EMethodError(403, QStringLiteral("Parameter 'DATUM' is required"));
    const int period = RequiredInt(ARow, QStringLiteral("PK_HODINA"));
    RequireKey(store, "vyuc_hodina", period, QStringLiteral("Lesson period"));
    if (const std::optional<int> group = ReadOptionalInt(ARow, QStringLiteral("PK_SKUPINA")))
        RequireRow(store,
                   QStringLiteral("SELECT count(*) FROM skupina_zak WHERE pk_skupina = ? AND "
                                  "pk_zak = ?"),
                   {*group, pupil},
                   QStringLiteral("Pupil %1 is not in pupil group %2").arg(pupil).arg(*group));
    const int kind = RequiredKind(store, ARow);
    RequireLessonTeacher(ASaving.Context, TeacherOfLesson(store, pupil, StoreDate(*date), period));
    // The absence keeps the group of the lesson itself, which may be part of the class.
    store.Exec(
        QStringLiteral(
            "INSERT INTO absence (pk_zak, datum, pk_hodina, pk_skupina, pk_druh, duvod, "
            "pk_uziv_inet, ulozeno) SELECT ?, t.datum, t.pk_hodina, t.pk_skupina, ?, ?, ?, ? "
            "FROM tridni_kniha t JOIN skupina_zak sz ON sz.pk_skupina = t.pk_skupina AND "
            "sz.pk_zak = ? WHERE t.datum = ? AND t.pk_hodina = ? ORDER BY t.pk LIMIT 1 "
            "ON CONFLICT (pk_zak, datum, pk_hodina) DO UPDATE SET pk_druh = excluded.pk_druh, "
            "duvod = excluded.duvod, pk_skupina = excluded.pk_skupina, "
            "pk_uziv_inet = excluded.pk_uziv_inet, ulozeno = excluded.ulozeno"),
        {pupil, kind, StoredText(ARow, QStringLiteral("DUVOD")), ASaving.User, ASaving.Stamp, pupil,
         StoreDate(*date), period});
}

void Change(const Saving &ASaving, const TDataHolder &ARow) {
    SchoolStore &store = ASaving.Context.Store;
    const int absence = RequiredInt(ARow, QStringLiteral("PK_ZAZNAM"));
    RequireOwnAbsence(ASaving, absence);
    const int kind = RequiredKind(store, ARow);
    store.Exec(
        QStringLiteral("UPDATE absence SET pk_druh = ?, duvod = ?, pk_uziv_inet = ?, "
                       "ulozeno = ? WHERE pk = ?"),
        {kind, StoredText(ARow, QStringLiteral("DUVOD")), ASaving.User, ASaving.Stamp, absence});
}

void Remove(const Saving &ASaving, const TDataHolder &ARow) {
    const int absence = RequiredInt(ARow, QStringLiteral("PK_ZAZNAM"));
    RequireOwnAbsence(ASaving, absence);
    ASaving.Context.Store.Exec(QStringLiteral("DELETE FROM absence WHERE pk = ?"), {absence});
}

// Applies AWrite to every row of ADataSet; the count of rows.
int ForEachRow(const Saving &ASaving, const TRequest &ARequest, const char *ADataSet,
               void (*AWrite)(const Saving &, const TDataHolder &)) {
    const TExList<TDataHolder> &rows =
        ARequest.GetDataSet(QString::fromLatin1(ADataSet)).GetRowList();
    int row = 0;
    for (const auto &holder : rows) {
        ++row;
        try {
            AWrite(ASaving, *holder);
        } catch (const EMethodError &e) {
            RowFails(e, ADataSet, row);
        }
    }
    return row;
}

} // namespace

void TkAbsenceZaciListHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                      TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const std::optional<QDate> date = ReadOptionalDate(ARequest, QStringLiteral("DATUM"));
    if (!date)
        throw EMethodError(403, QStringLiteral("Parameter 'DATUM' is required"));
    const int period = RequiredInt(ARequest, QStringLiteral("PK_HODINA"));
    RequireKey(store, "vyuc_hodina", period, QStringLiteral("Lesson period"));
    const PupilScope scope =
        ClassBookScope(store, ReadOptionalInt(ARequest, QStringLiteral("PK_KLAS_SKUPINA")),
                       ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")),
                       ReadOptionalInt(ARequest, QStringLiteral("PK_SKUPINA")));
    StoreQuery pupils = store.Exec(
        QStringLiteral(
            "SELECT a.pk AS PK_ZAZNAM, z.pk AS PK_ZAK, z.katalogove_cislo AS KATALOGOVE_CISLO, "
            "z.prijmeni || ' ' || z.jmeno AS CELE_JMENO, z.prijmeni AS PRIJMENI, "
            "z.jmeno AS JMENO, a.duvod AS DUVOD, a.pk_druh AS PK_DRUH, d.zkratka AS ZKRATKA, "
            "d.nazev AS NAZEV, d.typ AS TYP, d.absence_ov AS ABSENCE_Z_OV "
            "FROM zak z JOIN trida tr ON tr.pk = z.pk_trida "
            "LEFT JOIN absence a ON a.pk_zak = z.pk AND a.datum = ? AND a.pk_hodina = ? "
            "LEFT JOIN druh_absence d ON d.pk = a.pk_druh WHERE z.pk IN (") +
            scope.Pupils + QStringLiteral(") ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
        QVariantList{StoreDate(*date), period} + scope.PupilValues);
    FillDataSet(AResponse.GetDataSet(QStringLiteral("ABSENCE")), pupils);
}

void TkAbsenceUpravitLoadHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                         TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    TMethodParam &kind = AResponse.GetParam(QStringLiteral("PK_DRUH"));
    TMethodParam &reason = AResponse.GetParam(QStringLiteral("DUVOD"));
    kind.SetNull();
    reason.SetNull();
    if (const std::optional<int> key = ReadOptionalInt(ARequest, QStringLiteral("PK_ZAZNAM"))) {
        StoreQuery absence =
            store.Exec(QStringLiteral("SELECT pk_druh, duvod FROM absence WHERE pk = ?"), {*key});
        if (!absence.next())
            throw EMethodError(403, QStringLiteral("Absence %1 not found").arg(*key));
        SetValue(kind, absence.value(0));
        SetValue(reason, absence.value(1));
    }
    StoreQuery kinds = store.Exec(
        QStringLiteral("SELECT pk AS PK_DRUH, zkratka AS ZKRATKA, nazev AS NAZEV, typ AS TYP, "
                       "absence_ov AS ABSENCE_Z_OV FROM druh_absence ORDER BY pk"));
    FillDataSet(AResponse.GetDataSet(QStringLiteral("DRUHY_ABSENCE")), kinds);
}

void TkAbsenceUpravitSaveHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                         TResponse &AResponse) const {
    const Saving saving{AContext, SavingUser(AContext, ARequest), StoreStamp(AContext.Now)};
    int written = 0;
    AContext.Store.Transaction([&] {
        written = ForEachRow(saving, ARequest, "ABSENCE_PRIDAT", Add) +
                  ForEachRow(saving, ARequest, "ABSENCE_UPRAVIT", Change) +
                  ForEachRow(saving, ARequest, "ABSENCE_SMAZAT", Remove);
    });
    AResponse.GetParam(QStringLiteral("ZMENENO")).SetInt(written > 0 ? 1 : 0);
}
