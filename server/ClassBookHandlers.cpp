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

const QString LessonOrder =
    QStringLiteral(" ORDER BY h.zacatek_hod, h.zacatek_min, k.zkratka, t.pk");

const QString LessonStart = QStringLiteral("h.zacatek_hod * 60 + h.zacatek_min");

// The kind of teaching of a lesson that did not take place ("výuka odpadla").
constexpr int CancelledLesson = 3;

TDataSet &Zaznamy(TResponse &AResponse) {
    return AResponse.GetDataSet(QStringLiteral("ZAZNAMY"));
}

} // namespace

void TridniKnihaPrehledDenHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                          TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    if (const std::optional<int> entry = ReadOptionalInt(ARequest, QStringLiteral("PK_ZAZNAM"))) {
        StoreQuery query = store.Exec(EntrySelect + QStringLiteral("WHERE t.pk = ?"), {*entry});
        if (!query.next())
            throw EMethodError(403, QStringLiteral("Class book entry %1 not found").arg(*entry));
        FillFromRow(Zaznamy(AResponse).AddRow(), query);
        return;
    }
    const QDate date =
        ReadOptionalDate(ARequest, QStringLiteral("DATUM")).value_or(AContext.Now.date());
    const PupilScope scope =
        ClassBookScope(store, ReadOptionalInt(ARequest, QStringLiteral("PK_KLAS_SKUPINA")),
                       ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")),
                       ReadOptionalInt(ARequest, QStringLiteral("PK_SKUPINA")));
    StoreQuery query =
        store.Exec(EntrySelect + QStringLiteral("WHERE t.datum = ? AND t.pk_skupina IN (") +
                       scope.Groups + QStringLiteral(")") + LessonOrder,
                   QVariantList{StoreDate(date)} + scope.GroupValues);
    FillDataSet(Zaznamy(AResponse), query);
}

void DnesVyucujiHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const std::optional<int> named = ReadOptionalInt(ARequest, QStringLiteral("PK_UCITEL"));
    if (named)
        RequireKey(store, "ucitel", *named, QStringLiteral("Teacher"));
    const int teacher = named.value_or(RequireCaller(AContext).Pracovnik);
    const QDate date =
        ReadOptionalDate(ARequest, QStringLiteral("DATUM")).value_or(AContext.Now.date());
    StoreQuery query = store.Exec(
        EntrySelect + QStringLiteral("WHERE t.datum = ? AND t.pk_ucitel = ?") + LessonOrder,
        {StoreDate(date), teacher});
    FillDataSet(Zaznamy(AResponse), query);
}

void TkZaznamUpravitLoadHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                        TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int entry = RequiredInt(ARequest, QStringLiteral("PK_ZAZNAM"));
    StoreQuery row = store.Exec(
        QStringLiteral("SELECT t.datum, ") + LessonStart +
            QStringLiteral(", t.pk_skupina, t.pk_predmet, t.vyuka, t.poradi AS PORADI, "
                           "t.tema AS TEMA, t.poznamka AS POZNAMKA, t.zapisnik AS ZAPISNIK "
                           "FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = t.pk_hodina "
                           "WHERE t.pk = ?"),
        {entry});
    if (!row.next())
        throw EMethodError(403, QStringLiteral("Class book entry %1 not found").arg(entry));
    for (const char *name : {"PORADI", "TEMA", "POZNAMKA", "ZAPISNIK"})
        SetValue(AResponse.GetParam(QLatin1String(name)), row.value(QLatin1String(name)));
    const QVariant date = row.value(0);
    const QVariant start = row.value(1);
    const QVariant group = row.value(2);
    const QVariant subject = row.value(3);
    const bool cancelled = row.value(4).toInt() == CancelledLesson;

    // A lesson that did not take place has no order number to suggest.
    TMethodParam &proposal = AResponse.GetParam(QStringLiteral("PORADI_NAVRH"));
    if (cancelled)
        proposal.SetNull();
    else
        proposal.SetInt(
            store
                .Value(QStringLiteral("SELECT coalesce(max(t.poradi), 0) + 1 FROM tridni_kniha t "
                                      "JOIN vyuc_hodina h ON h.pk = t.pk_hodina WHERE "
                                      "t.pk_skupina = ? AND t.pk_predmet = ? AND t.pk <> ? AND "
                                      "(t.datum < ? OR (t.datum = ? AND ") +
                           LessonStart + QStringLiteral(" < ?))"),
                       {group, subject, entry, date, date, start})
                .toInt());

    StoreQuery taught = store.Exec(
        QStringLiteral("SELECT t.datum AS DATUM, t.tema AS TEMA FROM tridni_kniha t "
                       "JOIN vyuc_hodina h ON h.pk = t.pk_hodina WHERE t.pk_skupina = ? AND "
                       "t.pk_predmet = ? AND t.pk <> ? AND t.datum <= ? AND "
                       "coalesce(t.tema, '') <> '' ORDER BY t.datum, h.zacatek_hod, "
                       "h.zacatek_min"),
        {group, subject, entry, StoreDate(AContext.Now.date())});
    FillDataSet(AResponse.GetDataSet(QStringLiteral("TEMATA_ODUCENA")), taught);
    StoreQuery syllabus = store.Exec(
        QStringLiteral("SELECT tema AS TEMA FROM osnova WHERE pk_predmet = ? ORDER BY poradi, pk"),
        {subject});
    FillDataSet(AResponse.GetDataSet(QStringLiteral("TEMATA_OSNOVA")), syllabus);
}

void TkZaznamUpravitSaveHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                        TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int user = SavingUser(AContext, ARequest);
    const int entry = RequiredInt(ARequest, QStringLiteral("PK_ZAZNAM"));
    const std::optional<int> poradi = ReadOptionalInt(ARequest, QStringLiteral("PORADI"));
    if (poradi && *poradi <= 0)
        throw EMethodError(403, QStringLiteral("An order number is a positive number"));
    const QVariantList values{StoredKey(poradi),
                              StoredText(ARequest, QStringLiteral("TEMA")),
                              StoredText(ARequest, QStringLiteral("POZNAMKA")),
                              StoredText(ARequest, QStringLiteral("ZAPISNIK"), MaxLongTextLength),
                              user,
                              StoreStamp(AContext.Now),
                              entry};
    int changed = 0;
    store.Transaction([&] {
        const QVariant teacher =
            store.Value(QStringLiteral("SELECT pk_ucitel FROM tridni_kniha WHERE pk = ?"), {entry});
        if (!teacher.isValid())
            throw EMethodError(403, QStringLiteral("Class book entry %1 not found").arg(entry));
        RequireLessonTeacher(AContext, teacher.toInt());
        // A rule of the store (an entry locked by the school) may leave the row unchanged.
        changed = store.Exec(QStringLiteral("UPDATE tridni_kniha SET poradi = ?, tema = ?, "
                                            "poznamka = ?, zapisnik = ?, pk_uziv_inet = ?, "
                                            "ulozeno = ? WHERE pk = ?"),
                             values)
                              .numRowsAffected() > 0
                      ? 1
                      : 0;
    });
    AResponse.GetParam(QStringLiteral("ZMENENO")).SetInt(changed);
}

void TkHistoriePredmetHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                      TResponse &AResponse) const {
    SchoolStore &store = AContext.Store;
    const int subject = RequiredInt(ARequest, QStringLiteral("PK_PREDMET"));
    RequireKey(store, "predmet", subject, QStringLiteral("Subject"));
    const PupilScope scope =
        ClassBookScope(store, ReadOptionalInt(ARequest, QStringLiteral("PK_KLAS_SKUPINA")),
                       ReadOptionalInt(ARequest, QStringLiteral("PK_TRIDA")), std::nullopt);
    StoreQuery query = store.Exec(
        EntrySelect +
            QStringLiteral("WHERE t.pk_predmet = ? AND t.datum <= ? AND t.pk_skupina IN (") +
            scope.Groups +
            QStringLiteral(") ORDER BY t.datum DESC, h.zacatek_hod DESC, h.zacatek_min DESC, "
                           "t.pk DESC"),
        QVariantList{subject, StoreDate(AContext.Now.date())} + scope.GroupValues);
    FillDataSet(Zaznamy(AResponse), query);
}
