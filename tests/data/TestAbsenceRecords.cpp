/*
 * Tests the absence records (the lesson's pupil list, the single absence loader, the save, and the
 * kinds) against the catalogue the server serves. Requests go through sentValues and responses
 * through receivedResponse, so each passes through a real document. initTestCase must load that
 * catalogue before any test, since every test dereferences it. The describe helpers flatten a
 * record into one "|"-joined string, so a copy or a read can be compared field by field.
 * pupilAbsence builds a pupil whose loaded values differ from its edited ones, which drives the
 * add, change and remove decisions tested below.
 */
#include "DataTestSupport.h"
#include "data/AbsenceQueries.h"
#include "data/DataModule.h"
#include "support/RecordDocuments.h"

#include <QtTest>

namespace {

// The pupil's fields in declaration order, joined by "|".
QString describe(const PupilAbsence &item) {
    // Numbers are written as decimals and m_isPick as "1" or "0", so a pupil with every field at
    // its default reads "0|0|0|||||0|||0|0||0|||0|0|0", as a null row and a cleared pupil are
    // expected to.
    return QStringList{QString::number(item.m_absenceKey),
                       QString::number(item.m_pupilKey),
                       QString::number(item.m_catalogueNumber),
                       item.m_fullName,
                       item.m_surname,
                       item.m_firstName,
                       item.m_reason,
                       QString::number(item.m_kindKey),
                       item.m_abbrev,
                       item.m_name,
                       QString::number(item.m_type),
                       QString::number(item.m_absenceOV),
                       item.m_oldReason,
                       QString::number(item.m_oldKindKey),
                       item.m_oldAbbrev,
                       item.m_oldName,
                       QString::number(item.m_oldType),
                       QString::number(item.m_oldAbsenceOV),
                       item.m_isPick ? "1" : "0"}
        .join(QLatin1Char('|'));
}

// Key, abbreviation, name, type and absenceOV in that order; for example kind 5 "O" "omluvená"
// with type 0 and absenceOV 0 gives "5|O|omluvená|0|0".
QString describe(const AbsenceKind &item) {
    return QStringList{QString::number(item.m_absenceKindKey), item.m_abbrev, item.m_name,
                       QString::number(item.m_type), QString::number(item.m_absenceOV)}
        .join(QLatin1Char('|'));
}

// A pupil as loaded with kind oldKind and reason oldReason, then edited to kind and reason.
std::unique_ptr<PupilAbsence> pupilAbsence(int absenceKey, int pupilKey, int oldKind,
                                           const QString &oldReason, int kind,
                                           const QString &reason) {
    // Only the keys, the kind and the reason are set; every other field keeps its default, which
    // the expected save rows rely on.
    auto pupil = std::make_unique<PupilAbsence>();
    pupil->m_absenceKey = absenceKey;
    pupil->m_pupilKey = pupilKey;
    pupil->m_kindKey = oldKind;
    pupil->m_reason = oldReason;
    // The kind and reason set so far become the loaded ones here; the fields set after this call
    // are the edit that the insert, update and delete checks compare against them.
    pupil->assignOldData();
    pupil->m_kindKey = kind;
    pupil->m_reason = reason;
    return pupil;
}

// The lesson day shared by the requests; it is sent in ISO form under DATUM.
const QDate Day(2016, 9, 1);

} // namespace

// m_catalogue is filled once in initTestCase and is read by every test through sentValues and
// receivedResponse.
class TestAbsenceRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<MethodCatalogue> m_catalogue;

    // An absence of kind kind with reason reason, loaded from the server, with its kinds.
    std::unique_ptr<AbsenceLoad> loadedAbsence(const QString &kind, const QString &reason) {
        // The response carries the kind and reason of the absence and a DRUHY_ABSENCE dataset of
        // two real kinds followed by one all-null row.
        const auto response =
            receivedResponse(*m_catalogue, "TK_ABSENCE_UPRAVIT_LOAD", [&](Response &response) {
                fillHolder(response, {{"PK_DRUH", kind}, {"DUVOD", reason}});
                DataSet &kinds = response.dataSet("DRUHY_ABSENCE");
                fillHolder(kinds.addRow(), {{"PK_DRUH", "5"},
                                            {"ZKRATKA", "O"},
                                            {"NAZEV", "omluvená"},
                                            {"TYP", "0"},
                                            {"ABSENCE_Z_OV", "0"}});
                fillHolder(kinds.addRow(), {{"PK_DRUH", "6"},
                                            {"ZKRATKA", "N"},
                                            {"NAZEV", "neomluvená"},
                                            {"TYP", "1"},
                                            {"ABSENCE_Z_OV", "1"}});
                // The null row checks how a row without values reads: it comes out later as
                // "0|||0|0".
                fillNulls(kinds.addRow());
            });
        auto rec = std::make_unique<AbsenceLoad>();
        // Key 40 is what the change and remove rows of addChangeRemove expect as PK_ZAZNAM.
        rec->setAbsenceKey(40);
        // A failed read gives null, and every caller checks for that before using the record.
        if (!rec->responseToData(response.get()))
            return nullptr;
        return rec;
    }

private slots:
    void initTestCase() {
        // Without the catalogue, later tests would dereference null, so the run stops here
        // instead.
        m_catalogue = serverCatalogue();
        QVERIFY(m_catalogue != nullptr);
    }

    void requestsOfPupilsAndOneAbsence() {
        LessonPupilsQuery pupils;
        // A fresh query sends every parameter, each one null.
        QCOMPARE(sentValues(*m_catalogue, pupils),
                 QStringList{"PK_SKUPINA=null; PK_TRIDA=null; PK_KLAS_SKUPINA=null; DATUM=null; "
                             "PK_HODINA=null"});
        pupils.setGroupKey(3);
        pupils.setGradingGroupKey(7);
        pupils.setDate(Day);
        pupils.setLessonKey(2);
        QCOMPARE(sentValues(*m_catalogue, pupils),
                 QStringList{"PK_SKUPINA=3; PK_TRIDA=null; PK_KLAS_SKUPINA=7; DATUM=2016-09-01; "
                             "PK_HODINA=2"});
        // PK_TRIDA stays null until set, and setting the grading group key back to 0 sends it as
        // null again, so a zero key means no value.
        pupils.setClassKey(5);
        pupils.setGradingGroupKey(0);
        QCOMPARE(sentValues(*m_catalogue, pupils),
                 QStringList{"PK_SKUPINA=3; PK_TRIDA=5; PK_KLAS_SKUPINA=null; DATUM=2016-09-01; "
                             "PK_HODINA=2"});

        AbsenceLoad absence;
        QCOMPARE(sentValues(*m_catalogue, absence), QStringList{"PK_ZAZNAM=null"});
        absence.setAbsenceKey(40);
        QCOMPARE(sentValues(*m_catalogue, absence), QStringList{"PK_ZAZNAM=40"});

        AbsenceSave save;
        QCOMPARE(sentValues(*m_catalogue, save), QStringList{"PK_UZIV_INET=null; CLIENT=null"});
        // Each record answers false when given no request.
        QVERIFY(!pupils.dataToRequest(nullptr));
        QVERIFY(!absence.dataToRequest(nullptr));
        QVERIFY(!save.dataToRequest(nullptr));
    }

    void pupilsReadEveryColumnWithOldValuesEqualToCurrent() {
        const ValueSet row{
            {"PK_ZAZNAM", "40"},          {"PK_ZAK", "101"},      {"KATALOGOVE_CISLO", "7"},
            {"CELE_JMENO", "Dvořák Jan"}, {"PRIJMENI", "Dvořák"}, {"JMENO", "Jan"},
            {"DUVOD", "nemoc"},           {"PK_DRUH", "5"},       {"ZKRATKA", "O"},
            {"NAZEV", "omluvená"},        {"TYP", "0"},           {"ABSENCE_Z_OV", "1"}};
        const auto response =
            receivedResponse(*m_catalogue, "TK_ABSENCE_ZACI_LIST", [&](Response &response) {
                DataSet &rows = response.dataSet("ABSENCE");
                // An empty list of missing names proves the row covers every ABSENCE column, so a
                // column added to the catalogue fails here first.
                QCOMPARE(fillHolder(rows.addRow(), row), QStringList());
                fillNulls(rows.addRow());
            });
        LessonPupilsQuery rec;
        rec.setLessonKey(2);
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.pupilsAbsenceList().count(), 2);
        // Just after reading, the old values equal the current ones, so none of the three actions
        // is flagged.
        const PupilAbsence &pupil = *rec.pupilsAbsenceList()[0];
        QCOMPARE(describe(pupil), QString("40|101|7|Dvořák Jan|Dvořák|Jan|nemoc|5|O|omluvená|0|1|"
                                          "nemoc|5|O|omluvená|0|1|0"));
        QVERIFY(!pupil.isInsertAbsence() && !pupil.isUpDateAbsence() && !pupil.isDeleteAbsence());
        // The all-null row becomes a pupil with every field at its default.
        QCOMPARE(describe(*rec.pupilsAbsenceList()[1]), QString("0|0|0|||||0|||0|0||0|||0|0|0"));

        // initData empties the pupil list but keeps the lesson key 2.
        QVERIFY(rec.initData());
        QCOMPARE(rec.pupilsAbsenceList().count(), 0);
        QCOMPARE(rec.lessonKey(), 2);
    }

    void absenceLoadPutsNoAbsenceFirst() {
        const auto rec = loadedAbsence("5", "nemoc");
        QVERIFY(rec != nullptr);
        QCOMPARE(rec->absenceKindKey(), 5);
        QCOMPARE(rec->reason(), QString("nemoc"));
        QCOMPARE(rec->absenceKindList().count(), 4);
        // Three server rows give four kinds: a "no absence" entry with key 0 and type 3 goes ahead
        // of them.
        QCOMPARE(describe(*rec->absenceKindList()[0]), QString("0|-|žádná absence|3|0"));
        QCOMPARE(describe(*rec->absenceKindList()[1]), QString("5|O|omluvená|0|0"));
        QCOMPARE(describe(*rec->absenceKindList()[2]), QString("6|N|neomluvená|1|1"));
        QCOMPARE(describe(*rec->absenceKindList()[3]), QString("0|||0|0"));
        // As loaded, nothing is to be written.
        QVERIFY(!rec->isInsertAbsence() && !rec->isUpDateAbsence() && !rec->isDeleteAbsence());
        // Choosing the first kind removes the absence.
        rec->setAbsenceKindKey(rec->absenceKindList()[0]->m_absenceKindKey);
        QVERIFY(rec->isDeleteAbsence());

        // initData keeps the absence key 40 but resets the kind, the reason and the list, after
        // which removal is no longer flagged.
        QVERIFY(rec->initData());
        QCOMPARE(rec->absenceKey(), 40);
        QCOMPARE(rec->absenceKindKey(), 0);
        QCOMPARE(rec->reason(), QString());
        QCOMPARE(rec->absenceKindList().count(), 0);
        QVERIFY(!rec->isDeleteAbsence());
    }

    void absenceLoadWithoutAbsenceReadsNulls() {
        // A null kind and reason read as 0 and empty, so choosing kind 6 afterwards counts as
        // adding an absence.
        const auto rec = loadedAbsence(QString(), QString());
        QVERIFY(rec != nullptr);
        QCOMPARE(rec->absenceKindKey(), 0);
        QCOMPARE(rec->reason(), QString());
        rec->setAbsenceKindKey(6);
        QVERIFY(rec->isInsertAbsence());
    }

    void absenceLoadAssignCopiesValuesAndKinds() {
        const auto source = loadedAbsence("5", "nemoc");
        QVERIFY(source != nullptr);
        source->setReason("Nemoc");
        AbsenceLoad copy;
        // assign copies the loaded values as well as the current ones, and each kind is copied
        // into a new object with the same fields.
        QVERIFY(copy.assign(source.get()));
        QCOMPARE(copy.absenceKey(), 40);
        QCOMPARE(copy.absenceKindKey(), 5);
        QCOMPARE(copy.reason(), QString("Nemoc"));
        // The values as loaded came along: the reason's change is still seen.
        QVERIFY(copy.isUpDateAbsence());
        QCOMPARE(copy.absenceKindList().count(), 4);
        QVERIFY(copy.absenceKindList()[1] != source->absenceKindList()[1]);
        QCOMPARE(describe(*copy.absenceKindList()[1]), describe(*source->absenceKindList()[1]));
        // Assigning null answers false and leaves the four copied kinds in place.
        QVERIFY(!copy.assign(nullptr));
        QCOMPARE(copy.absenceKindList().count(), 4);
    }

    // Whether an edited absence is added, changed or removed, for the sheet's pupils and for
    // the pupil editor alike, and which dataset its row goes to.
    void addChangeRemove_data() {
        // Columns: the kind and reason as loaded, the kind and reason after editing, and which
        // action is expected.
        QTest::addColumn<int>("oldKind");
        QTest::addColumn<QString>("oldReason");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("duvod");
        QTest::addColumn<QString>("expected");
        // In the rows below: add when the old kind is 0 and the new one is not, remove when the
        // new kind is 0 and the old one is not, and change when both are set and the kind or the
        // reason differs, case included. A reason alone without a kind does nothing.
        QTest::newRow("absent from now on") << 0 << "" << 5 << ""
                                            << "add";
        QTest::newRow("absent with a reason") << 0 << "" << 5 << "nemoc"
                                              << "add";
        QTest::newRow("reason given later") << 5 << "" << 5 << "nemoc"
                                            << "change";
        QTest::newRow("reason changes case only") << 5 << "nemoc" << 5 << "Nemoc"
                                                  << "change";
        QTest::newRow("reason cleared") << 5 << "nemoc" << 5 << ""
                                        << "change";
        QTest::newRow("other kind") << 5 << "nemoc" << 6 << "nemoc"
                                    << "change";
        QTest::newRow("no absence chosen") << 5 << "nemoc" << 0 << "nemoc"
                                           << "remove";
        QTest::newRow("unchanged absence") << 5 << "nemoc" << 5 << "nemoc"
                                           << "none";
        QTest::newRow("never absent") << 0 << "" << 0 << ""
                                      << "none";
        QTest::newRow("reason without a kind") << 0 << "" << 0 << "nemoc"
                                               << "none";
    }
    void addChangeRemove() {
        QFETCH(int, oldKind);
        QFETCH(QString, oldReason);
        QFETCH(int, kind);
        QFETCH(QString, duvod);
        QFETCH(QString, expected);

        // A pupil who was never absent has no stored record, so its absence key is 0; otherwise it
        // is 40, like the loaded editor.
        const auto pupil =
            pupilAbsence(oldKind == 0 ? 0 : 40, 101, oldKind, oldReason, kind, duvod);
        QCOMPARE(pupil->isInsertAbsence(), expected == "add");
        QCOMPARE(pupil->isUpDateAbsence(), expected == "change");
        QCOMPARE(pupil->isDeleteAbsence(), expected == "remove");

        // An empty old reason is passed as a null QString so that the loader reads a null DUVOD,
        // as it would for no absence.
        const auto editor = loadedAbsence(oldKind == 0 ? QString() : QString::number(oldKind),
                                          oldReason.isEmpty() ? QString() : oldReason);
        QVERIFY(editor != nullptr);
        editor->setAbsenceKindKey(kind);
        editor->setReason(duvod);
        QCOMPARE(editor->isInsertAbsence(), expected == "add");
        QCOMPARE(editor->isUpDateAbsence(), expected == "change");
        QCOMPARE(editor->isDeleteAbsence(), expected == "remove");

        // An empty reason is sent as null.
        const QString reason = duvod.isEmpty() ? "null" : duvod;
        QStringList rows;
        // Add rows carry the lesson context and pupil key 101; change and remove rows carry only
        // the record key 40.
        if (expected == "add")
            rows << QString("ABSENCE_PRIDAT: PK_SKUPINA=3; DATUM=2016-09-01; PK_HODINA=2; "
                            "PK_ZAK=101; PK_DRUH=%1; DUVOD=%2")
                        .arg(kind)
                        .arg(reason);
        else if (expected == "change")
            rows << QString("ABSENCE_UPRAVIT: PK_ZAZNAM=40; PK_DRUH=%1; DUVOD=%2")
                        .arg(kind)
                        .arg(reason);
        else if (expected == "remove")
            rows << "ABSENCE_SMAZAT: PK_ZAZNAM=40";

        AbsenceSave fromSheet;
        // Adding answers true even when the pupil needs no row, as in the "none" cases.
        QVERIFY(fromSheet.addPupilAbsence(pupil.get(), 3, Day, 2));
        AbsenceSave fromEditor;
        QVERIFY(fromEditor.addRecordAbsence(editor.get(), 101, 3, Day, 2));
        for (AbsenceSave *save : {&fromSheet, &fromEditor}) {
            // isSaveAbsence holds only when some row was added.
            QCOMPARE(save->isSaveAbsence(), expected != "none");
            save->setUserInetKey(31);
            save->setClient(2);
            QCOMPARE(sentValues(*m_catalogue, *save),
                     QStringList{"PK_UZIV_INET=31; CLIENT=2"} + rows);
        }
    }

    void sheetSavesEveryChangedPupilInOneRequest() {
        OwningList<PupilAbsence> pupils;
        // Pupils 101 and 105 are added, 102 changed, 103 removed and 104 left unchanged.
        pupils.add(pupilAbsence(0, 101, 0, "", 5, "nemoc"));
        pupils.add(pupilAbsence(41, 102, 5, "", 5, "lékař"));
        pupils.add(pupilAbsence(42, 103, 6, "x", 0, "x"));
        pupils.add(pupilAbsence(43, 104, 5, "beze změny", 5, "beze změny"));
        pupils.add(pupilAbsence(0, 105, 0, "", 6, ""));

        AbsenceSave save;
        save.setUserInetKey(31);
        save.setClient(2);
        // Rows left from an earlier save go first.
        QVERIFY(save.addAbsenceDelete(std::make_unique<PupilAbsenceChange>()));
        QVERIFY(save.clearAbsenceLists());
        QVERIFY(!save.isSaveAbsence());
        for (const auto &pupil : pupils)
            QVERIFY(save.addPupilAbsence(pupil.get(), 3, Day, 2));
        // Null arguments answer false and add no row.
        QVERIFY(!save.addPupilAbsence(nullptr, 3, Day, 2));
        QVERIFY(!save.addRecordAbsence(nullptr, 101, 3, Day, 2));
        QVERIFY(!save.addAbsenceAdd(nullptr));
        QVERIFY(!save.addAbsenceEdit(nullptr));
        QVERIFY(!save.addAbsenceDelete(nullptr));

        // Rows are grouped by dataset (adds, then changes, then removals) and keep pupil order
        // within each group; the unchanged pupil 104 adds nothing.
        QCOMPARE(sentValues(*m_catalogue, save),
                 (QStringList{"PK_UZIV_INET=31; CLIENT=2",
                              "ABSENCE_PRIDAT: PK_SKUPINA=3; DATUM=2016-09-01; PK_HODINA=2; "
                              "PK_ZAK=101; PK_DRUH=5; DUVOD=nemoc",
                              "ABSENCE_PRIDAT: PK_SKUPINA=3; DATUM=2016-09-01; PK_HODINA=2; "
                              "PK_ZAK=105; PK_DRUH=6; DUVOD=null",
                              "ABSENCE_UPRAVIT: PK_ZAZNAM=41; PK_DRUH=5; DUVOD=lékař",
                              "ABSENCE_SMAZAT: PK_ZAZNAM=42"}));
        // The stored rows keep the fields they were given: the add row has absence key 0, the
        // change row pupil 102, and the removal row no pupil key.
        QCOMPARE(save.absenceAddList()[0]->m_absenceKey, 0);
        QCOMPARE(save.absenceEditList()[0]->m_pupilKey, 102);
        QCOMPARE(save.absenceDeleteList()[0]->m_pupilKey, 0);
    }

    void saveRowsWithoutLessonGoAsNulls() {
        AbsenceSave save;
        // A zero group and lesson key and an invalid date are sent as nulls, as are the user and
        // client that were never set.
        QVERIFY(save.addPupilAbsence(pupilAbsence(0, 101, 0, "", 5, "").get(), 0, QDate(), 0));
        QCOMPARE(sentValues(*m_catalogue, save),
                 (QStringList{"PK_UZIV_INET=null; CLIENT=null",
                              "ABSENCE_PRIDAT: PK_SKUPINA=null; DATUM=null; "
                              "PK_HODINA=null; PK_ZAK=101; PK_DRUH=5; DUVOD=null"}));
    }

    void saveReadsChangedCountAndKeepsItsRows() {
        AbsenceSave save;
        QVERIFY(save.addPupilAbsence(pupilAbsence(41, 102, 5, "", 6, "").get(), 3, Day, 2));
        // A ZMENENO of "3" reads as 3 and a null one as 0; the read succeeds either way.
        for (const QString &zmeneno : {QString("3"), QString()}) {
            const auto response =
                receivedResponse(*m_catalogue, "TK_ABSENCE_UPRAVIT_SAVE", [&](Response &response) {
                    fillHolder(response, {{"ZMENENO", zmeneno}});
                });
            QVERIFY(save.responseToData(response.get()));
            QCOMPARE(save.changed(), zmeneno.isNull() ? 0 : 3);
        }
        // A null response answers false.
        QVERIFY(!save.responseToData(nullptr));
        // initData resets the changed count but keeps the rows, so the save is still pending.
        QVERIFY(save.initData());
        QCOMPARE(save.changed(), 0);
        QVERIFY(save.isSaveAbsence());
    }

    // With nothing to write the data module sends nothing and reports success; with rows it
    // runs the save (which, before any connection check, cannot succeed).
    void unchangedSheetSendsNothing() {
        RecordingOutcomes outcomes;
        DataModule dataModule;
        AbsenceSave save;
        // Kind and reason are unchanged, so no row is added and saveAbsence answers true without
        // running anything.
        QVERIFY(save.addPupilAbsence(pupilAbsence(43, 104, 5, "x", 5, "x").get(), 3, Day, 2));
        QVERIFY(!save.isSaveAbsence());
        QVERIFY(dataModule.saveAbsence(&save));
        QVERIFY(!dataModule.saveAbsence(nullptr));

        // This pupil drops the kind, which adds a removal row, so the save now runs and answers
        // false; no outcome is recorded in either case.
        QVERIFY(save.addPupilAbsence(pupilAbsence(43, 104, 5, "x", 0, "x").get(), 3, Day, 2));
        QVERIFY(!dataModule.saveAbsence(&save));
        QCOMPARE(outcomes.outcomes, QList<CallOutcome>());
    }

    void displayTexts() {
        struct TypeCase {
            int type;
            const char *text;
        };
        // Types 0 to 3 have texts; any other value, negative ones included, gives an empty string.
        for (const TypeCase &item :
             {TypeCase{0, "omluvená"}, TypeCase{1, "neomluvená"},
              TypeCase{2, "nezapočítává se do absence"}, TypeCase{3, "zrušit absenci"},
              TypeCase{7, ""}, TypeCase{-1, ""}}) {
            AbsenceKind kind;
            kind.m_type = item.type;
            QCOMPARE(kind.typeStr(), QString::fromUtf8(item.text));
        }
        // absenceOV 0 and 1 have texts; 2 gives an empty string.
        for (const TypeCase &item :
             {TypeCase{0, "absence z výuky"}, TypeCase{1, "absence y odoborného výciviku"},
              TypeCase{2, ""}}) {
            AbsenceKind kind;
            kind.m_absenceOV = item.type;
            QCOMPARE(kind.absenceOVStr(), QString::fromUtf8(item.text));
        }
        AbsenceKind kind;
        kind.m_abbrev = "O";
        kind.m_name = "omluvená";
        // displayText joins the abbreviation and the name with ", ".
        QCOMPARE(kind.displayText(), QString("O, omluvená"));
        // duplicate copies every field that describe shows.
        QCOMPARE(describe(*kind.duplicate()), describe(kind));

        PupilAbsence pupil;
        // A catalogue number of 0 shows as empty, so the display starts with ", ", and the
        // trailing space of the full name is dropped.
        pupil.m_fullName = "Dvořák Jan ";
        QCOMPARE(pupil.catalogueNumberStr(), QString());
        QCOMPARE(pupil.displayText(), QString(", Dvořák Jan"));
        pupil.m_catalogueNumber = 7;
        QCOMPARE(pupil.catalogueNumberStr(), QString("7"));
        QCOMPARE(pupil.displayText(), QString("7, Dvořák Jan"));
    }

    void pupilsAssignCopiesEveryPupil() {
        // The source carries every key, the date, and two pupils, one of them picked.
        LessonPupilsQuery source;
        source.setGroupKey(3);
        source.setClassKey(5);
        source.setGradingGroupKey(7);
        source.setDate(Day);
        source.setLessonKey(2);
        source.pupilsAbsenceList().add(pupilAbsence(41, 102, 5, "", 6, "x"));
        source.pupilsAbsenceList()[0]->m_isPick = true;
        source.pupilsAbsenceList().add(pupilAbsence(0, 103, 0, "", 0, ""));

        LessonPupilsQuery copy;
        QVERIFY(copy.assign(&source));
        QCOMPARE(copy.groupKey(), 3);
        QCOMPARE(copy.classKey(), 5);
        QCOMPARE(copy.gradingGroupKey(), 7);
        QCOMPARE(copy.date(), Day);
        QCOMPARE(copy.lessonKey(), 2);
        QCOMPARE(copy.pupilsAbsenceList().count(), 2);
        for (int i = 0; i < 2; ++i) {
            // Each pupil is copied into a new object with equal fields, m_isPick included.
            QVERIFY(copy.pupilsAbsenceList()[i] != source.pupilsAbsenceList()[i]);
            QCOMPARE(describe(*copy.pupilsAbsenceList()[i]),
                     describe(*source.pupilsAbsenceList()[i]));
        }
        // The old values came along with the copy, so the edit of pupil 102 is still seen as a
        // change.
        QVERIFY(copy.pupilsAbsenceList()[0]->isUpDateAbsence());
        // Assigning null answers false and keeps the two pupils already copied.
        QVERIFY(!copy.assign(nullptr));
        QCOMPARE(copy.pupilsAbsenceList().count(), 2);

        PupilAbsence pupil;
        QVERIFY(!pupil.assign(nullptr));
        QVERIFY(pupil.assign(source.pupilsAbsenceList()[0]));
        QCOMPARE(describe(pupil), describe(*source.pupilsAbsenceList()[0]));
        // clear puts every field of the pupil back to its default.
        pupil.clear();
        QCOMPARE(describe(pupil), QString("0|0|0|||||0|||0|0||0|||0|0|0"));

        // clear on the query resets the lesson key, invalidates the date and empties the pupil
        // list.
        copy.clear();
        QCOMPARE(copy.lessonKey(), 0);
        QVERIFY(!copy.date().isValid());
        QCOMPARE(copy.pupilsAbsenceList().count(), 0);
    }
};

// Runs the tests without a GUI application; the moc include that follows is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAbsenceRecords)
#include "TestAbsenceRecords.moc"
