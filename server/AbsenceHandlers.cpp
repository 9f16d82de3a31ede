/*
 * Serves the absence methods: a list of pupils in scope with their absence at one date and period,
 * the load of one absence with every kind of absence, and a save that adds, changes and removes
 * absences row by row. Every write goes through a Saving that carries the call context, the saving
 * user and one timestamp taken per save, so all rows of a save share that stamp. Before touching
 * the absence table, each write checks the keys it names and passes the teacher of the matching
 * class book lesson to requireLessonTeacher. Any MethodError from a row is thrown again, named by
 * its dataset and row.
 */
#include "AbsenceHandlers.h"

#include "GroupScope.h"
#include "SchoolStore.h"
#include "WriteRules.h"

namespace {

// What an absence is written with beside its own values.
struct Saving {
    CallContext &context;
    int user;
    // Formatted once by storeStamp from context.now and written into ulozeno of each row the save
    // touches.
    QString stamp;
};

// A failure of one request row, named by dataset and row (counted from 1).
[[noreturn]] void rowFails(const MethodError &error, const char *dataSet, int row) {
    // Keeps the code and prefixes the message; a 403 in the third row of ABSENCE_PRIDAT becomes a
    // 403 whose message starts with "ABSENCE_PRIDAT row 3: ".
    throw MethodError(
        error.code(),
        QStringLiteral("%1 row %2: %3").arg(QLatin1String(dataSet)).arg(row).arg(error.message()));
}

// The teacher of the class book lesson that pupil attends at date and period; 403 when
// the class book has no such lesson.
int teacherOfLesson(SchoolStore &store, int pupil, const QVariant &date, int period) {
    // The lesson is found through the pupil's membership in the lesson's group; when several
    // lessons match, the one with the lowest t.pk wins. The INSERT in add uses the same join and
    // order, so the teacher checked is the teacher of the lesson stored.
    const QVariant teacher =
        store.value(QStringLiteral("SELECT t.pk_ucitel FROM tridni_kniha t JOIN skupina_zak sz ON "
                                   "sz.pk_skupina = t.pk_skupina AND sz.pk_zak = ? "
                                   "WHERE t.datum = ? AND t.pk_hodina = ? ORDER BY t.pk LIMIT 1"),
                    {pupil, date, period});
    // An invalid value is taken as no matching lesson.
    if (!teacher.isValid())
        throw MethodError(
            403, QStringLiteral("Pupil %1 has no lesson at that date and period").arg(pupil));
    return teacher.toInt();
}

// MethodError 403 for an unknown absence, 402 unless it is in the caller's lesson.
void requireOwnAbsence(const Saving &saving, int givenAbsence) {
    SchoolStore &store = saving.context.store;
    StoreQuery absence =
        store.exec(QStringLiteral("SELECT pk_zak, datum, pk_hodina FROM absence WHERE pk = ?"),
                   {givenAbsence});
    if (!absence.next())
        throw MethodError(403, QStringLiteral("Absence %1 not found").arg(givenAbsence));
    // The teacher is taken from the pupil, date and period stored with the absence, not from the
    // request.
    requireLessonTeacher(saving.context,
                         teacherOfLesson(store, absence.value(0).toInt(), absence.value(1),
                                         absence.value(2).toInt()));
}

int requiredKind(SchoolStore &store, const DataHolder &row) {
    const int kind = requiredInt(row, QStringLiteral("PK_DRUH"));
    requireKey(store, "druh_absence", kind, QStringLiteral("Kind of absence"));
    return kind;
}

void add(const Saving &saving, const DataHolder &row) {
    SchoolStore &store = saving.context.store;
    const int pupil = requiredInt(row, QStringLiteral("PK_ZAK"));
    requireKey(store, "zak", pupil, QStringLiteral("Pupil"));
    // The date is read as optional so that its absence gives this 403 and message.
    const std::optional<QDate> date = readOptionalDate(row, QStringLiteral("DATUM"));
    if (!date)
        throw MethodError(403, QStringLiteral("Parameter 'DATUM' is required"));
    const int period = requiredInt(row, QStringLiteral("PK_HODINA"));
    requireKey(store, "vyuc_hodina", period, QStringLiteral("Lesson period"));
    // The group is only checked for membership; the absence stores the group of the lesson found.
    if (const std::optional<int> group = readOptionalInt(row, QStringLiteral("PK_SKUPINA")))
        requireRow(store,
                   QStringLiteral("SELECT count(*) FROM skupina_zak WHERE pk_skupina = ? AND "
                                  "pk_zak = ?"),
                   {*group, pupil},
                   QStringLiteral("Pupil %1 is not in pupil group %2").arg(pupil).arg(*group));
    const int kind = requiredKind(store, row);
    // Checked before the insert. The insert overwrites an existing absence of the same pupil, date
    // and period, so adding twice acts as a change.
    requireLessonTeacher(saving.context, teacherOfLesson(store, pupil, storeDate(*date), period));
    // The absence keeps the group of the lesson itself, which may be part of the class.
    store.exec(
        QStringLiteral(
            "INSERT INTO absence (pk_zak, datum, pk_hodina, pk_skupina, pk_druh, duvod, "
            "pk_uziv_inet, ulozeno) SELECT ?, t.datum, t.pk_hodina, t.pk_skupina, ?, ?, ?, ? "
            "FROM tridni_kniha t JOIN skupina_zak sz ON sz.pk_skupina = t.pk_skupina AND "
            "sz.pk_zak = ? WHERE t.datum = ? AND t.pk_hodina = ? ORDER BY t.pk LIMIT 1 "
            "ON CONFLICT (pk_zak, datum, pk_hodina) DO UPDATE SET pk_druh = excluded.pk_druh, "
            "duvod = excluded.duvod, pk_skupina = excluded.pk_skupina, "
            "pk_uziv_inet = excluded.pk_uziv_inet, ulozeno = excluded.ulozeno"),
        {pupil, kind, storedText(row, QStringLiteral("DUVOD")), saving.user, saving.stamp, pupil,
         storeDate(*date), period});
}

void change(const Saving &saving, const DataHolder &row) {
    SchoolStore &store = saving.context.store;
    const int absence = requiredInt(row, QStringLiteral("PK_ZAZNAM"));
    // Ownership is checked before the kind, so an unknown absence reports its 403 first.
    requireOwnAbsence(saving, absence);
    const int kind = requiredKind(store, row);
    store.exec(
        QStringLiteral("UPDATE absence SET pk_druh = ?, duvod = ?, pk_uziv_inet = ?, "
                       "ulozeno = ? WHERE pk = ?"),
        {kind, storedText(row, QStringLiteral("DUVOD")), saving.user, saving.stamp, absence});
}

void remove(const Saving &saving, const DataHolder &row) {
    const int absence = requiredInt(row, QStringLiteral("PK_ZAZNAM"));
    requireOwnAbsence(saving, absence);
    saving.context.store.exec(QStringLiteral("DELETE FROM absence WHERE pk = ?"), {absence});
}

// Applies write to every row of dataSet; the count of rows.
int forEachRow(const Saving &saving, const Request &request, const char *dataSet,
               void (*write)(const Saving &, const DataHolder &)) {
    // Any failing row throws, so the count returned is always the full row count of the dataset.
    const OwningList<DataHolder> &rows = request.dataSet(QString::fromLatin1(dataSet)).rowList();
    int row = 0;
    for (const auto &holder : rows) {
        // Counted before the write so that row numbers in messages start at 1.
        ++row;
        try {
            write(saving, *holder);
        } catch (const MethodError &e) {
            rowFails(e, dataSet, row);
        }
    }
    return row;
}

} // namespace

void TkAbsenceZaciListHandler::handle(CallContext &context, const Request &request,
                                      Response &response) const {
    SchoolStore &store = context.store;
    const std::optional<QDate> date = readOptionalDate(request, QStringLiteral("DATUM"));
    if (!date)
        throw MethodError(403, QStringLiteral("Parameter 'DATUM' is required"));
    // Period is required while class, group and class book group stay optional and go to
    // classBookScope.
    const int period = requiredInt(request, QStringLiteral("PK_HODINA"));
    requireKey(store, "vyuc_hodina", period, QStringLiteral("Lesson period"));
    const PupilScope scope =
        classBookScope(store, readOptionalInt(request, QStringLiteral("PK_KLAS_SKUPINA")),
                       readOptionalInt(request, QStringLiteral("PK_TRIDA")),
                       readOptionalInt(request, QStringLiteral("PK_SKUPINA")));
    // The date and period bind the two placeholders of the LEFT JOIN, and the scope's values bind
    // those in IN, in that order. Through the LEFT JOIN, pupils without an absence still appear,
    // with null absence columns.
    StoreQuery pupils = store.exec(
        QStringLiteral(
            "SELECT a.pk AS PK_ZAZNAM, z.pk AS PK_ZAK, z.katalogove_cislo AS KATALOGOVE_CISLO, "
            "z.prijmeni || ' ' || z.jmeno AS CELE_JMENO, z.prijmeni AS PRIJMENI, "
            "z.jmeno AS JMENO, a.duvod AS DUVOD, a.pk_druh AS PK_DRUH, d.zkratka AS ZKRATKA, "
            "d.nazev AS NAZEV, d.typ AS TYP, d.absence_ov AS ABSENCE_Z_OV "
            "FROM zak z JOIN trida tr ON tr.pk = z.pk_trida "
            "LEFT JOIN absence a ON a.pk_zak = z.pk AND a.datum = ? AND a.pk_hodina = ? "
            "LEFT JOIN druh_absence d ON d.pk = a.pk_druh WHERE z.pk IN (") +
            scope.pupils + QStringLiteral(") ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
        QVariantList{storeDate(*date), period} + scope.pupilValues);
    fillDataSet(response.dataSet(QStringLiteral("ABSENCE")), pupils);
}

void TkAbsenceUpravitLoadHandler::handle(CallContext &context, const Request &request,
                                         Response &response) const {
    SchoolStore &store = context.store;
    MethodParam &kind = response.param(QStringLiteral("PK_DRUH"));
    MethodParam &reason = response.param(QStringLiteral("DUVOD"));
    // Nulled first, so a call without PK_ZAZNAM answers null kind and reason but still gets the
    // list of kinds.
    kind.setNull();
    reason.setNull();
    if (const std::optional<int> key = readOptionalInt(request, QStringLiteral("PK_ZAZNAM"))) {
        StoreQuery absence =
            store.exec(QStringLiteral("SELECT pk_druh, duvod FROM absence WHERE pk = ?"), {*key});
        if (!absence.next())
            throw MethodError(403, QStringLiteral("Absence %1 not found").arg(*key));
        setValue(kind, absence.value(0));
        setValue(reason, absence.value(1));
    }
    StoreQuery kinds = store.exec(
        QStringLiteral("SELECT pk AS PK_DRUH, zkratka AS ZKRATKA, nazev AS NAZEV, typ AS TYP, "
                       "absence_ov AS ABSENCE_Z_OV FROM druh_absence ORDER BY pk"));
    fillDataSet(response.dataSet(QStringLiteral("DRUHY_ABSENCE")), kinds);
}

void TkAbsenceUpravitSaveHandler::handle(CallContext &context, const Request &request,
                                         Response &response) const {
    const Saving saving{context, savingUser(context, request), storeStamp(context.now)};
    int written = 0;
    // All three datasets are written inside one store transaction, and the first failing row
    // throws out of it.
    context.store.transaction([&] {
        written = forEachRow(saving, request, "ABSENCE_PRIDAT", add) +
                  forEachRow(saving, request, "ABSENCE_UPRAVIT", change) +
                  forEachRow(saving, request, "ABSENCE_SMAZAT", remove);
    });
    // 1 when any row was given in any of the three datasets, even if it wrote the same values; 0
    // only for an empty save.
    response.param(QStringLiteral("ZMENENO")).setInt(written > 0 ? 1 : 0);
}
