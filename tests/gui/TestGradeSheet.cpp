/*
 * Drives the real main window through ClientRig against a TarveldProcess server and checks what
 * the column list, the grade sheet and the grade picker show and save, reading the server's store
 * directly with SQL. Each test gets a fresh rig in init, goes to the dashboard, opens the class or
 * group grading tile and steps down by keys or mouse. Before checking, it waits for each screen
 * with QTRY timeouts and then runs processPostedEvents. The screens grading opens next are
 * registered as probes, and their callback copies the editor's context into m_seenEditor. The
 * GradingSteps helpers do the shared stepping.
 */
#include "GradingSteps.h"
#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/ListMouse.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeEditContext.h"
#include "data/GradeQueries.h"
#include "data/GradeSheetContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "screens/Dashboard.h"
#include "screens/GradeColumnList.h"
#include "screens/GradePicker.h"
#include "screens/GradeSheet.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/Screen.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

// Grading in the real window against the demo school: the column lists of a class and of a
// group, a column's grade sheet, quick grading through the picker (each grade read back from
// the server), the grade editor's context, the key-up guard and the empty states.
class TestGradeSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Each _data slot adds the rows for the test of the same name, and QtTest runs that test once
    // per row, so the class and group cases share one body.
    void columnListShowsTheServersColumns_data();
    void columnListShowsTheServersColumns();
    void sheetShowsEveryPupilWithTheGrade_data();
    void sheetShowsEveryPupilWithTheGrade();
    void pickerGivesAGrade_data();
    void pickerGivesAGrade();
    void closingThePickerSavesNothing_data();
    void closingThePickerSavesNothing();
    void deleteAndRightClickWithoutGradeOpenNothing();
    void releaseOverAnotherRowDoesNothing_data();
    void releaseOverAnotherRowDoesNothing();
    void individualColumnOpensTheEditorsContext();
    void enterOnTheTileStaysOnTheColumnList();
    void insertOpensTheAddColumnScreen();
    void emptySheetAndEmptyColumnList();

private:
    // Tests poll both with QTRY until they are non-null and treat null as the screen not being up
    // yet.
    GradeColumnList *columns() const { return m_rig->screenAs<GradeColumnList>(); }
    GradeSheet *sheet() const { return m_rig->screenAs<GradeSheet>(); }
    // From the dashboard (already shown), the class grading tile or the group grading tile.
    void openGrading(bool group, bool byKeyboard = false);
    // Selects row index of list with the keys and opens it with Enter.
    void openRow(OwnerDrawnList *list, int index);
    // The first column of the list whose kind (individual or ordinary) is individual and that
    // has pupils both with and without a grade; -1 for none.
    int findColumn(bool individual) const;
    // Returns a row index of the open sheet, or a negative value when no pupil matches; callers
    // check it against 0.
    int findPupil(bool withGrade) const { return GradingSteps::findPupil(sheet(), withGrade); }
    void key(int key);
    // Rows of sql on the server's store, each as a list of its columns.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {}) const;
    // The tests read the returned row as grade key at 0, ISO date text at 1, note at 2 and teacher
    // key at 3; value(0) on an empty row (no grade stored) gives 0.
    QVariantList storedGrade(int columnKey, int pupilKey) const {
        return GradingSteps::storedGrade(m_server.databasePath(), columnKey, pupilKey);
    }

    // Started once in initTestCase and shared by every test, so a grade saved by one test is still
    // there for the next; tests therefore choose columns and pupils by the store's current state,
    // not by fixed rows.
    TarveldProcess m_server;
    // Created anew in init and destroyed in cleanup, so each test starts with its own window and
    // screen history.
    std::unique_ptr<ClientRig> m_rig;
    // Whatever registerProbes returned for NextScreens, replaced in each init together with the
    // rig it was registered on.
    QMap<unsigned, std::shared_ptr<ProbeSetup>> m_probes;
    // The context the stand-in grade editor found on top of the stack.
    std::unique_ptr<GradeEditContext> m_seenEditor;
};

namespace {

using GradingSteps::SchoolMorning;
using GradingSteps::serverClock;
using GradingSteps::WaitMs;
// The screens these open, played by stand-ins.
const QList<unsigned> NextScreens{WM_GRADE_EDIT_CLASS, WM_GRADE_EDIT_GROUP, WM_ADD_COLUMN_CLASS,
                                  WM_ADD_COLUMN_GROUP};

// A null value, as the LEFT JOINs give for a pupil without a grade, yields an empty string;
// otherwise the ISO date text is parsed and formatted with shortDateText, so it compares with the
// text the screens draw.
QString storedDateText(const QVariant &value) {
    return value.isNull() ? QString()
                          : shortDateText(QDate::fromString(value.toString(), Qt::ISODate));
}

} // namespace

// The clock is fixed before the server starts and serverClock() is passed to it, so client and
// server agree on the date; if the start fails, QVERIFY2 stops the whole case with the server's
// error text.
void TestGradeSheet::initTestCase() {
    Clock::set(SchoolMorning);
    QString error;
    QVERIFY2(m_server.start(error, serverClock()), qPrintable(error));
}

void TestGradeSheet::cleanupTestCase() {
    // Setting a null QDateTime clears the fixed time set in initTestCase.
    Clock::set(QDateTime());
}

void TestGradeSheet::init() {
    m_rig = std::make_unique<ClientRig>(SchoolMorning);
    // Cleared before the probes are registered, so a context found later belongs to this test
    // only.
    m_seenEditor.reset();
    m_probes = registerProbes(*m_rig, NextScreens, [this](Screen *) {
        m_seenEditor = std::make_unique<GradeEditContext>();
        // If the top context cannot be assigned to a GradeEditContext, the copy is dropped and the
        // test sees null instead of a half-filled context.
        if (!m_seenEditor->assign(g_navigation->current()))
            m_seenEditor.reset();
    });
}

void TestGradeSheet::cleanup() {
    // Destroying the rig tears down the window before the next init builds a new one.
    m_rig.reset();
}

QList<QVariantList> TestGradeSheet::query(const QString &sql, const QVariantList &values) const {
    return queryStore(m_server.databasePath(), sql, values);
}

void TestGradeSheet::key(int key) {
    GradingSteps::key(*m_rig, key);
}

void TestGradeSheet::openGrading(bool group, bool byKeyboard) {
    GradingSteps::openGrading(*m_rig, group, byKeyboard);
}

void TestGradeSheet::openRow(OwnerDrawnList *list, int index) {
    GradingSteps::openRow(*m_rig, list, index);
}

// A column qualifies only when it has some graded and some ungraded pupils: 5 graded of 12 passes,
// while 0 or 12 graded fails, so findPupil(true) and findPupil(false) both find a row on its
// sheet.
int TestGradeSheet::findColumn(bool individual) const {
    return GradingSteps::findColumn(
        columns(), m_server.databasePath(), individual,
        [](int pupils, int graded) { return graded > 0 && graded < pupils; });
}

// --- Column list ----------------------------------------------------------------------------

void TestGradeSheet::columnListShowsTheServersColumns_data() {
    QTest::addColumn<bool>("group");
    QTest::newRow("class") << false;
    QTest::newRow("group") << true;
}

void TestGradeSheet::columnListShowsTheServersColumns() {
    QFETCH(bool, group);
    m_rig->startToDashboard(m_server.port());
    openGrading(group);
    const NavigationContext *context = g_navigation->current();
    // The tile opened decides the context's message: the group tile gives WM_COLUMNS_GROUP, the
    // class tile WM_COLUMNS_CLASS.
    QCOMPARE(context->message(), quint32(group ? WM_COLUMNS_GROUP : WM_COLUMNS_CLASS));
    QCOMPARE(m_rig->window()->titleLabel()->text(),
             group ? QStringLiteral("Klasifikační skupina %1").arg(context->gradingGroupAbbrev())
                   : QStringLiteral("Klasifikace třídy %1").arg(context->classAbbrev()));
    // The add-column action is visible on the column list; the sheet test checks that it is hidden
    // there.
    QVERIFY(m_rig->window()->action(TitleBarAction::AddColumn)->isVisible());

    // The server's columns of the group and subject, in its order, with kind and weight.
    const QList<QVariantList> rows =
        query(QStringLiteral("SELECT c.pk, c.poradi, z.zkratka, z.vaha, c.popis, c.znamka_zmena, "
                             "c.poznamka, c.datum, c.pk_ucitel FROM sloupec c JOIN zkouseni z ON "
                             "z.pk = c.pk_zkouseni "
                             "WHERE c.pk_skupina = ? AND c.pk_predmet = ? ORDER BY c.poradi, c.pk"),
              {context->groupKey(), context->subjectKey()});
    // At least three columns are needed for the later checks on kinds, an individual column and a
    // note to have anything to find.
    QVERIFY(rows.size() >= 3);
    QStringList expected;
    QSet<QString> kinds;
    bool individual = false;
    bool note = false;
    for (const QVariantList &row : rows) {
        // Each line is built from row positions 1 to 4, so order 2, kind "AB", weight 3 and text
        // "quiz" give "2, AB(3) quiz"; the list must show exactly these lines in the query's
        // order.
        expected << QStringLiteral("%1, %2(%3) %4")
                        .arg(row.at(1).toInt())
                        .arg(row.at(2).toString())
                        .arg(row.at(3).toInt())
                        .arg(row.at(4).toString());
        kinds << row.at(2).toString();
        // A 1 in row position 5 marks an individual column, which the info-line loop below treats
        // separately.
        individual = individual || row.at(5).toInt() == 1;
        note = note || !row.at(6).toString().isEmpty();
    }
    QStringList shown;
    OwnerDrawnList *list = columns()->listBox();
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    QCOMPARE(shown, expected);
    // An ordinary column's info line: its date and teacher, then its note.
    for (int i = 0; i < list->count(); ++i) {
        const auto *column = list->itemObject<GradeColumn>(i);
        const QVariantList &row = rows.at(i);
        // An individual column shows only a fixed info line, so its date, teacher and note are not
        // compared.
        if (column->m_isGradeChange) {
            QCOMPARE(column->info1Str(), QStringLiteral("Individuální nastavení známek"));
            continue;
        }
        // The name comes from the client's code lists by the row's teacher key; requiring it
        // non-empty keeps the comparison from passing on two empty strings.
        const QString teacher = g_dataModule->codeLists().teacherFullName(row.at(8).toInt());
        QVERIFY(!teacher.isEmpty());
        QCOMPARE(column->info1Str(), storedDateText(row.at(7)) + QStringLiteral(", ") + teacher);
        QCOMPARE(column->info2Str(), row.at(6).toString());
    }
    // The demo data must cover at least two kinds, an individual column and a note, or the format
    // checks above would skip those cases.
    QVERIFY(kinds.size() >= 2);
    QVERIFY(individual);
    QVERIFY(note);
    // Fresh from the dashboard the last column is selected, and the list has the keys.
    QCOMPARE(list->itemIndex(), list->count() - 1);
    QCOMPARE(QApplication::focusWidget(), list);
    // The row height is the title height plus two subtitle heights plus 17; with heights 20 and 16
    // that is 20 + 32 + 17 = 69.
    QCOMPARE(list->itemHeight(), columns()->titleHeight() + 2 * columns()->subTitleHeight() + 17);
    // Each data row gets its own screenshot name, so the class and group images do not overwrite
    // each other.
    m_rig->screenshot(group ? QStringLiteral("9.1-group-columns")
                            : QStringLiteral("9.1-class-columns"));
}

// --- Grade sheet ----------------------------------------------------------------------------

void TestGradeSheet::sheetShowsEveryPupilWithTheGrade_data() {
    QTest::addColumn<bool>("group");
    QTest::newRow("class") << false;
    QTest::newRow("group") << true;
}

void TestGradeSheet::sheetShowsEveryPupilWithTheGrade() {
    QFETCH(bool, group);
    m_rig->startToDashboard(m_server.port());
    openGrading(group);
    // An ordinary column with both graded and ungraded pupils, so both findPupil checks below can
    // succeed.
    const int row = findColumn(false);
    QVERIFY(row >= 0);
    // Copied by value so the column's data is still at hand once the sheet has replaced the column
    // list.
    const GradeColumn column = *columns()->listBox()->itemObject<GradeColumn>(row);
    openRow(columns()->listBox(), row);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    // Events queued while the sheet opened are run before anything is checked.
    processPostedEvents();

    // The sheet's context must be a GradeSheetContext, whose recSS carries the column that was
    // opened.
    const auto *context = dynamic_cast<GradeSheetContext *>(g_navigation->current());
    QVERIFY(context != nullptr);
    QCOMPARE(context->message(), quint32(group ? WM_GRADING_GROUP : WM_GRADING_CLASS));
    QCOMPARE(context->recSS()->m_columnKey, column.m_columnKey);
    // The title joins the class or group label, the class or group abbreviation and the subject
    // abbreviation.
    QCOMPARE(m_rig->window()->titleLabel()->text(),
             QStringLiteral("%1 %2, %3")
                 .arg(group ? QStringLiteral("Klasifikační skupina") : QStringLiteral("Třída"),
                      group ? context->gradingGroupAbbrev() : context->classAbbrev(),
                      context->subjectAbbrev()));
    QCOMPARE(m_rig->window()->subTitleLabel()->text(),
             QStringLiteral("%1, %2").arg(column.orderStr(), column.displayText()));
    QVERIFY(!m_rig->window()->action(TitleBarAction::AddColumn)->isVisible());

    // Every pupil of the group in the server's order, each with the grade in the column.
    const QList<QVariantList> pupils =
        query(QStringLiteral("SELECT z.katalogove_cislo, z.prijmeni || ' ' || z.jmeno, n.zkratka, "
                             "k.datum, coalesce(k.poznamka, '') FROM skupina_zak sz "
                             "JOIN zak z ON z.pk = sz.pk_zak JOIN trida tr ON tr.pk = z.pk_trida "
                             "LEFT JOIN klasifikace k ON k.pk_zak = z.pk AND k.pk_sloupec = ? "
                             "LEFT JOIN znamka n ON n.pk = k.pk_znamka WHERE sz.pk_skupina = ? "
                             "ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
              {column.m_columnKey, context->groupKey()});
    // At least five pupils, so the row-by-row comparison covers several rows.
    QVERIFY(pupils.size() >= 5);
    QList<QStringList> expected;
    // Columns are taken in the order rowTexts returns them: query positions 0, 1, 3, 4 and then 2;
    // coalesce and the null-to-empty date make an ungraded pupil's date, note and grade all empty.
    for (const QVariantList &pupil : pupils)
        expected << QStringList{pupil.at(0).toString(), pupil.at(1).toString(),
                                storedDateText(pupil.at(3)), pupil.at(4).toString(),
                                pupil.at(2).toString()};
    QList<QStringList> shown;
    for (int i = 0; i < sheet()->listBox()->count(); ++i)
        shown << sheet()->rowTexts(i);
    QCOMPARE(shown, expected);
    // Confirms that the column picked really has pupils both with and without a grade.
    QVERIFY(findPupil(true) >= 0);
    QVERIFY(findPupil(false) >= 0);
    // A freshly opened sheet selects the first pupil and gives the list the keyboard focus.
    QCOMPARE(sheet()->listBox()->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), sheet()->listBox());
    m_rig->screenshot(group ? QStringLiteral("9.2-group-sheet")
                            : QStringLiteral("9.2-class-sheet"));

    // Back: the column that was opened is selected again.
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    // Waits for the column list to be rebuilt before checking that the column opened earlier is
    // selected again.
    QTRY_VERIFY_WITH_TIMEOUT(columns() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(columns()->listBox()->itemIndex(), row);
}

// --- The picker -----------------------------------------------------------------------------

void TestGradeSheet::pickerGivesAGrade_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<bool>("withGrade");
    QTest::newRow("keyboard, pupil without a grade") << false << false;
    QTest::newRow("keyboard, pupil with a grade") << false << true;
    QTest::newRow("mouse, pupil without a grade") << true << false;
    QTest::newRow("mouse, pupil with a grade") << true << true;
}

void TestGradeSheet::pickerGivesAGrade() {
    QFETCH(bool, byMouse);
    QFETCH(bool, withGrade);
    m_rig->startToDashboard(m_server.port());
    openGrading(false);
    // The ordinary column is chosen by state, because earlier tests may have changed the grades in
    // it.
    const int column = findColumn(false);
    openRow(columns()->listBox(), column);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    const int row = findPupil(withGrade);
    QVERIFY(row >= 0);
    OwnerDrawnList *list = sheet()->listBox();
    // The pupil's row is copied before the picker saves, so the old grade and pupil key stay
    // available for comparison.
    const PupilGrade before = *list->itemObject<PupilGrade>(row);
    // The column key comes from the sheet's own record, which is also where the expected date and
    // teacher are read later.
    const int pkSloupec = sheet()->recIS().columnKey();

    // Open the picker for the pupil.
    if (byMouse) {
        // Scrolled first so the centre of the row's rectangle lies inside the viewport; otherwise
        // the click could land off the row.
        list->scrollIntoView(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
    } else {
        openRow(list, row);
    }
    GradePicker *picker = nullptr;
    // Waits both for the picker to exist and for it to be visible, then runs queued events before
    // the focus checks.
    QTRY_VERIFY_WITH_TIMEOUT(
        (picker = sheet()->pickGradesScreen()) != nullptr && picker->isVisible(), WaitMs);
    processPostedEvents();
    // isPickData is true while the picker is open and false again once it closes.
    QVERIFY(sheet()->isPickData());
    QCOMPARE(QApplication::focusWidget(), picker->listBox());
    // The pupil's grade is preselected, or the first grade for a pupil without one.
    const OwningList<GradeCode> &grades = g_dataModule->codeLists().gradesList();
    QCOMPARE(picker->listBox()->count(), grades.count());
    // For a graded pupil the picker preselects that pupil's grade; for an ungraded one it
    // preselects the first grade in the code list.
    QCOMPARE(picker->gradeKey(), withGrade ? before.m_gradeKey : grades[0]->gradeKey());
    // As high as its rows, but below the window's title bar when they do not fit; centred
    // in the window.
    const int rowsHeight =
        grades.count() * picker->listBox()->itemHeight() + 4 * picker->listBox()->frameWidth() + 40;
    const int windowHeight = m_rig->window()->height();
    QCOMPARE(picker->height(),
             rowsHeight < windowHeight ? rowsHeight : windowHeight - TitleBarHeight);
    // Centred horizontally: a 300-wide picker in an 800-wide window sits at x = 250.
    QCOMPARE(picker->x(), (m_rig->window()->width() - picker->width()) / 2);
    // Only one of the four data rows takes the screenshot.
    if (!byMouse && !withGrade)
        m_rig->screenshot(QStringLiteral("9.3-picker"));

    // A grade other than the pupil's.
    int chosen = 0;
    // Takes the first index above 0 whose grade differs from the pupil's, so the choice differs
    // from either preselection; a pupil graded at index 1 gives chosen = 2.
    for (int i = 0; i < grades.count(); ++i)
        if (grades[i]->gradeKey() != before.m_gradeKey && i != 0) {
            chosen = i;
            break;
        }
    const int pkZnamka = grades[chosen]->gradeKey();
    OwnerDrawnList *pickerList = picker->listBox();
    if (byMouse) {
        QTest::mouseClick(pickerList->viewport(), Qt::LeftButton, {},
                          pickerList->itemRect(chosen).center());
    } else {
        // Home resets the selection to index 0 whatever was preselected, so exactly chosen Down
        // presses land on the chosen grade.
        key(Qt::Key_Home);
        for (int i = 0; i < chosen; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
    }

    // Saved at once with the column's date and teacher, and the row shows the server's grade.
    QVariantList stored;
    // Polls the store until the grade key matches, keeping the last row read in stored for the
    // checks that follow.
    QTRY_VERIFY_WITH_TIMEOUT(
        (stored = storedGrade(pkSloupec, before.m_pupilKey)).value(0).toInt() == pkZnamka, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isVisible(), WaitMs);
    processPostedEvents();
    QVERIFY(!sheet()->isPickData());
    // The saved date and teacher are those of the column's record, not values typed in the picker.
    QCOMPARE(stored.at(1).toString(), sheet()->recIS().date().toString(Qt::ISODate));
    QCOMPARE(stored.at(3).toInt(), sheet()->recIS().teacherKey());
    // After saving, the same pupil stays selected and the sheet's list gets the focus back.
    QCOMPARE(list->itemIndex(), row);
    QCOMPARE(QApplication::focusWidget(), list);
    // The row is redrawn from the saved data: text 4 is the grade abbreviation, text 2 the date
    // and text 3 the note.
    const QStringList texts = sheet()->rowTexts(row);
    QCOMPARE(texts.at(4), grades[chosen]->abbrev());
    QCOMPARE(texts.at(2), storedDateText(stored.at(1)));
    QCOMPARE(texts.at(3), stored.at(2).toString());
    // A successful save leaves no message in the rig's notifier.
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

void TestGradeSheet::closingThePickerSavesNothing_data() {
    // How the picker is closed: Escape, the Back action, a click on the title bar, a click on
    // the sheet beside the picker.
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Back") << "back";
    QTest::newRow("title bar") << "title";
    QTest::newRow("sheet") << "sheet";
}

void TestGradeSheet::closingThePickerSavesNothing() {
    QFETCH(QString, how);
    m_rig->startToDashboard(m_server.port());
    openGrading(true);
    openRow(columns()->listBox(), findColumn(false));
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    // A graded pupil, so the unchanged stored row and texts are checked against real content.
    const int row = findPupil(true);
    OwnerDrawnList *list = sheet()->listBox();
    const int pupilKey = list->itemObject<PupilGrade>(row)->m_pupilKey;
    const int pkSloupec = sheet()->recIS().columnKey();
    // The stored row and row texts are taken before the picker opens, for comparison after it is
    // closed.
    const QVariantList before = storedGrade(pkSloupec, pupilKey);
    const QStringList textsBefore = sheet()->rowTexts(row);
    openRow(list, row);
    QTRY_VERIFY_WITH_TIMEOUT(sheet()->isPickData(), WaitMs);
    processPostedEvents();
    GradePicker *picker = sheet()->pickGradesScreen();
    // Moves the picker's selection to the last grade before closing; the close must not store it.
    key(Qt::Key_End);
    // Counting the created screens shows that closing the picker opens no other screen.
    const int created = m_rig->createdScreens.size();

    // The sheet case clicks at x = 5 on the height of the first row, a point in the sheet's list
    // beside the picker.
    if (how == QLatin1String("escape"))
        key(Qt::Key_Escape);
    else if (how == QLatin1String("back"))
        m_rig->window()->action(TitleBarAction::Back)->trigger();
    else if (how == QLatin1String("title"))
        QTest::mouseClick(m_rig->window()->titleLabel(), Qt::LeftButton);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(5, list->itemRect(0).center().y()));
    // Each way of closing must hide the picker; queued events are then run before the checks.
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isVisible(), WaitMs);
    processPostedEvents();

    // Still the same sheet, nothing saved, the list has the keys again.
    QCOMPARE(m_rig->createdScreens.size(), created);
    QVERIFY(sheet() != nullptr);
    QVERIFY(!sheet()->isPickData());
    QCOMPARE(storedGrade(pkSloupec, pupilKey), before);
    QCOMPARE(sheet()->rowTexts(row), textsBefore);
    QCOMPARE(QApplication::focusWidget(), list);
}

void TestGradeSheet::deleteAndRightClickWithoutGradeOpenNothing() {
    m_rig->startToDashboard(m_server.port());
    openGrading(false);
    openRow(columns()->listBox(), findColumn(false));
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    OwnerDrawnList *list = sheet()->listBox();
    // An ungraded pupil: the picker opens for such a pupil, but Delete and a right click must not.
    const int row = findPupil(false);
    const int created = m_rig->createdScreens.size();
    openRow(list, row);
    // Opening and escaping the picker first checks that the row is usable and leaves it selected
    // for the Delete key.
    QTRY_VERIFY_WITH_TIMEOUT(sheet()->isPickData(), WaitMs);
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet()->isPickData(), WaitMs);

    // The cancel overlay is only for a pupil who has a grade.
    key(Qt::Key_Delete);
    // Right click on the same ungraded row.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->itemRect(row).center());
    processPostedEvents();
    QVERIFY(!sheet()->isPickData());
    // No cancel overlay is created and no new screen is added; the context stays on the class
    // sheet.
    QVERIFY(sheet()->gradeCancelScreen() == nullptr);
    QCOMPARE(m_rig->createdScreens.size(), created);
    QCOMPARE(g_navigation->current()->message(), quint32(WM_GRADING_CLASS));
}

// --- Press on one row, release on another ---------------------------------------------------

void TestGradeSheet::releaseOverAnotherRowDoesNothing_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("column list") << "columns";
    QTest::newRow("grade sheet, left button") << "sheet";
    QTest::newRow("grade sheet, right button") << "sheet right";
    QTest::newRow("grade picker") << "picker";
}

// A mouse button pressed on one row and released on its neighbour acts on neither; a click on
// the neighbour then acts on it (and saves for it, not for the row pressed before).
void TestGradeSheet::releaseOverAnotherRowDoesNothing() {
    QFETCH(QString, list);
    m_rig->startToDashboard(m_server.port());
    openGrading(false);
    OwnerDrawnList *columnList = columns()->listBox();
    const int column = findColumn(false);
    // At least two columns are needed so the pressed column has a neighbour to release on.
    QVERIFY(column >= 0 && columnList->count() >= 2);
    if (list == QLatin1String("columns")) {
        // The neighbour is the one above unless the column is the first: column 0 gives 1, column
        // 4 gives 3.
        const int other = column > 0 ? column - 1 : column + 1;
        columnList->scrollIntoView(column);
        const int created = m_rig->createdScreens.size();
        // Press on the chosen column and release on its neighbour.
        pressAndRelease(columnList, column, other);
        processPostedEvents();
        QVERIFY(columns() != nullptr);
        QCOMPARE(m_rig->createdScreens.size(), created);
        // The selection stays on the row pressed, and no screen is created.
        QCOMPARE(columnList->itemIndex(), column);
        // The key is read before the click, since the column list gives way to the sheet
        // afterwards.
        const int otherKey = columnList->itemObject<GradeColumn>(other)->m_columnKey;
        clickItem(columnList, other);
        QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
        processPostedEvents();
        QCOMPARE(sheet()->recIS().columnKey(), otherKey);
        return;
    }

    openRow(columnList, column);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    // Two neighbours with a grade (a right click acts only on a pupil with one); the list
    // starts at the top, so the one above shows with the one scrolled to.
    OwnerDrawnList *pupils = sheet()->listBox();
    // A grade key of 0 means the pupil has no grade.
    const auto graded = [pupils](int row) {
        return pupils->itemObject<PupilGrade>(row)->m_gradeKey != 0;
    };
    // Searches upward from row 1 for the first row whose row above is also graded; grades in rows
    // 0, 2 and 3 give pressed = 3 and released = 2.
    int pressed = 1;
    while (pressed < pupils->count() && !(graded(pressed) && graded(pressed - 1)))
        ++pressed;
    QVERIFY(pressed < pupils->count());
    const int released = pressed - 1;
    pupils->scrollIntoView(pressed);
    const int columnKey = sheet()->recIS().columnKey();
    const int pressedPupil = pupils->itemObject<PupilGrade>(pressed)->m_pupilKey;
    const int releasedPupil = pupils->itemObject<PupilGrade>(released)->m_pupilKey;
    // The stored rows of both pupils are taken before any press, so later checks can tell which
    // pupil received the save.
    const QVariantList pressedBefore = storedGrade(columnKey, pressedPupil);
    const QVariantList releasedBefore = storedGrade(columnKey, releasedPupil);
    // A grade the pupil released on has not, and another one to press.
    const OwningList<GradeCode> &grades = g_dataModule->codeLists().gradesList();
    // The first grade from index 1 whose key differs from the released pupil's stored key; an
    // ungraded pupil's stored key reads as 0.
    int target = 1;
    while (target < grades.count() && grades[target]->gradeKey() == releasedBefore.value(0).toInt())
        ++target;
    QVERIFY(target < grades.count());

    // In the picker case the picker is opened for the released pupil, then a press on grade 0 and
    // a release on the target must neither save nor close it.
    if (list == QLatin1String("picker")) {
        clickItem(pupils, released);
        QTRY_VERIFY_WITH_TIMEOUT(sheet()->isPickData(), WaitMs);
        processPostedEvents();
        OwnerDrawnList *picked = sheet()->pickGradesScreen()->listBox();
        pressAndRelease(picked, 0, target);
        processPostedEvents();
        QVERIFY(sheet()->isPickData());
        QCOMPARE(storedGrade(columnKey, releasedPupil), releasedBefore);
        // The grade clicked is saved.
        clickItem(picked, target);
    } else {
        const Qt::MouseButton button =
            list == QLatin1String("sheet") ? Qt::LeftButton : Qt::RightButton;
        // Press on one pupil and release on the one above, with the button of the data row.
        pressAndRelease(pupils, pressed, released, button);
        processPostedEvents();
        QVERIFY(!sheet()->isPickData());
        // The press leaves the selection on the pupil pressed, and no picker opens.
        QCOMPARE(pupils->itemIndex(), pressed);
        // For the right button nothing else follows, since the neighbour-click part applies only
        // to the left button.
        if (button == Qt::RightButton)
            return;
        // A click on the other pupil: the picker's grade goes to that pupil.
        clickItem(pupils, released);
        // Clicking the released pupil opens the picker for that pupil, and the target grade is
        // clicked there.
        QTRY_VERIFY_WITH_TIMEOUT(sheet()->isPickData(), WaitMs);
        processPostedEvents();
        clickItem(sheet()->pickGradesScreen()->listBox(), target);
    }
    // Both branches end with the target grade stored for the released pupil, while the pressed
    // pupil's stored row is unchanged.
    QTRY_VERIFY_WITH_TIMEOUT(storedGrade(columnKey, releasedPupil).value(0).toInt() ==
                                 grades[target]->gradeKey(),
                             WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet()->isPickData(), WaitMs);
    QCOMPARE(storedGrade(columnKey, pressedPupil), pressedBefore);
}

// --- Grade editor's context -----------------------------------------------------------------

void TestGradeSheet::individualColumnOpensTheEditorsContext() {
    m_rig->startToDashboard(m_server.port());
    openGrading(true);
    // An individual column: a graded pupil's row there opens the group grade editor instead of the
    // picker.
    const int column = findColumn(true);
    QVERIFY(column >= 0);
    const int pkSloupec = columns()->listBox()->itemObject<GradeColumn>(column)->m_columnKey;
    openRow(columns()->listBox(), column);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    // The sheet's record must show the individual kind, or the next step would open the picker.
    QVERIFY(sheet()->recIS().isGradeChange());
    const int row = findPupil(true);
    const PupilGrade pupil = *sheet()->listBox()->itemObject<PupilGrade>(row);
    openRow(sheet()->listBox(), row);
    // Waits until the last screen created is the group editor probe, whose callback fills
    // m_seenEditor.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), unsigned(WM_GRADE_EDIT_GROUP), WaitMs);
    processPostedEvents();

    // No picker: the editor's context carries the column and the pupil with the grade.
    QVERIFY(m_seenEditor != nullptr);
    // The context copied on creation carries the column in recSS and the pupil's grade, date and
    // note in recSPZ.
    QCOMPARE(m_seenEditor->message(), quint32(WM_GRADE_EDIT_GROUP));
    QCOMPARE(m_seenEditor->recSS()->m_columnKey, pkSloupec);
    QCOMPARE(m_seenEditor->recSPZ()->m_pupilKey, pupil.m_pupilKey);
    QCOMPARE(m_seenEditor->recSPZ()->m_gradeKey, pupil.m_gradeKey);
    QCOMPARE(m_seenEditor->recSPZ()->m_date, pupil.m_date);
    QCOMPARE(m_seenEditor->recSPZ()->m_note, pupil.m_note);
    QVERIFY(m_seenEditor->gradingGroupKey() != 0);

    // The editor goes back by itself; the sheet is rebuilt and selects the pupil again.
    postWindowMessage(m_rig->window(), WM_ACTION_BACK);
    // Posting WM_ACTION_BACK takes the window back from the editor; the sheet is rebuilt and must
    // select the same pupil.
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(sheet()->listBox()->itemIndex(), row);
    // The subtitle is rebuilt from the column in the editor's context.
    QCOMPARE(m_rig->window()->subTitleLabel()->text(),
             QStringLiteral("%1, %2").arg(m_seenEditor->recSS()->orderStr(),
                                          m_seenEditor->recSS()->displayText()));
}

// --- Guard, add column, empty states --------------------------------------------------------

void TestGradeSheet::enterOnTheTileStaysOnTheColumnList() {
    m_rig->startToDashboard(m_server.port());
    // Counts the screens before the tile is opened with the keyboard.
    const int before = m_rig->createdScreens.size();
    openGrading(false, true);
    processPostedEvents();
    // Exactly one new screen, the class column list, so the Enter on the tile did not also act on
    // the list that opened.
    QCOMPARE(m_rig->createdScreens.size(), before + 1);
    QCOMPARE(m_rig->createdScreens.last(), unsigned(WM_COLUMNS_CLASS));
    QVERIFY(columns() != nullptr);

    // A whole press in the list opens the selected column.
    key(Qt::Key_Return);
    // A complete Enter press made in the list does open the selected column.
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    // The Enter that opened the sheet does not open the picker there either.
    QVERIFY(!sheet()->isPickData());
}

void TestGradeSheet::insertOpensTheAddColumnScreen() {
    m_rig->startToDashboard(m_server.port());
    openGrading(true);
    // Another column selected than the last.
    key(Qt::Key_Home);
    // Insert while a column other than the last is selected.
    key(Qt::Key_Insert);
    // The group list's Insert opens the group add-column probe.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), unsigned(WM_ADD_COLUMN_GROUP), WaitMs);
    processPostedEvents();
    // Back from the add-column screen: the column list with its last column selected.
    postWindowMessage(m_rig->window(), WM_ACTION_BACK);
    QTRY_VERIFY_WITH_TIMEOUT(columns() != nullptr, WaitMs);
    processPostedEvents();
    // Coming back selects the last column, not the one that was selected before Insert.
    QCOMPARE(columns()->listBox()->itemIndex(), columns()->listBox()->count() - 1);
}

void TestGradeSheet::emptySheetAndEmptyColumnList() {
    // The demo teacher's group loses its pupils and the class subject its columns.
    TarveldProcess server;
    // A separate server with its own store, so the deletions do not touch the m_server that other
    // tests use.
    QString error;
    QVERIFY2(server.start(error, serverClock()), qPrintable(error));
    // The port is kept so the server can be started again on it after the store has changed.
    const quint16 port = server.port();
    // Stopped before the store is changed, and started again afterwards.
    server.stop();
    // Empties the membership of groups listed in klas_skupina, then deletes the grades of the
    // columns whose group has cela_trida = 1 before those columns themselves, so no grade still
    // refers to a deleted column.
    QVERIFY2(
        changeStore(server.databasePath(),
                    {QStringLiteral("DELETE FROM skupina_zak WHERE pk_skupina IN "
                                    "(SELECT pk_skupina FROM klas_skupina)"),
                     QStringLiteral("DELETE FROM klasifikace WHERE pk_sloupec IN (SELECT s.pk FROM "
                                    "sloupec s JOIN skupina g ON g.pk = s.pk_skupina WHERE "
                                    "g.cela_trida = 1)"),
                     QStringLiteral("DELETE FROM sloupec WHERE pk_skupina IN "
                                    "(SELECT pk FROM skupina WHERE cela_trida = 1)")},
                    error),
        qPrintable(error));
    // Restarted on the same port, and the rig connects to that port instead of m_server's.
    QVERIFY2(server.start(error, serverClock(), port), qPrintable(error));
    m_rig->startToDashboard(port);

    openGrading(false);
    // With no columns, the list is hidden and the empty label shows instead.
    QCOMPARE(columns()->listBox()->count(), 0);
    QVERIFY(!columns()->listBox()->isVisible());
    QVERIFY(columns()->emptyLabel()->isVisible());
    QCOMPARE(columns()->emptyLabel()->text(), QStringLiteral("Žádné položky"));
    const int created = m_rig->createdScreens.size();
    // Enter on an empty list creates no screen.
    key(Qt::Key_Return);
    processPostedEvents();
    QCOMPARE(m_rig->createdScreens.size(), created);

    m_rig->window()->action(TitleBarAction::Back)->trigger();
    // Waits for the dashboard before opening the group tile.
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->screenAs<Dashboard>() != nullptr, WaitMs);
    processPostedEvents();
    openGrading(true);
    // The group still has columns, so one opens; its sheet is empty because the group has lost its
    // pupils.
    openRow(columns()->listBox(), columns()->listBox()->count() - 1);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(sheet()->listBox()->count(), 0);
    QVERIFY(!sheet()->listBox()->isVisible());
    QVERIFY(sheet()->emptyLabel()->isVisible());
    QCOMPARE(sheet()->emptyLabel()->text(), QStringLiteral("Žádné položky"));
    // The empty label is centred in the sheet: a 200-wide label in an 800-wide sheet sits at x =
    // 300.
    QCOMPARE(sheet()->emptyLabel()->x(), (sheet()->width() - sheet()->emptyLabel()->width()) / 2);
    // The empty states leave no message in the notifier.
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    m_rig->screenshot(QStringLiteral("9.2-empty"));
}

// Generates main, which creates the application object and runs the test slots.
QTEST_MAIN(TestGradeSheet)
#include "TestGradeSheet.moc"
