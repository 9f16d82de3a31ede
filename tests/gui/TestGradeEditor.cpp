#include "GradingSteps.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradingItems.h"
#include "data/GradingQueries.h"
#include "data/UserAccess.h"
#include "screens/AddColumnEditor.h"
#include "screens/GradeCancelOverlay.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradeSheet.h"
#include "screens/GradingTexts.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/PupilGradePainter.h"
#include "screens/SpinEdit.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using GradingSteps::SchoolMorning;
using GradingSteps::ServerClock;
using GradingSteps::WaitMs;

// The rest of grading in the real window against the demo school, each change read back from
// tarveld's store: the grade editor of individually set grades, the grade cancel overlay over
// the grade sheet, and the add-column screen; and what each does when the server saves nothing.
class TestPrubeznaZnamka : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void editorGivesAGrade_data();
    void editorGivesAGrade();
    void editorAsksForAGrade_data();
    void editorAsksForAGrade();
    void editorKeepsALongNoteWhole();
    void cancelOverlayCancelsTheGrade_data();
    void cancelOverlayCancelsTheGrade();
    void addColumn_data();
    void addColumn();
    void addColumnAsksForAKind();
    void nothingSavedKeepsTheInput_data();
    void nothingSavedKeepsTheInput();

private:
    TSeznamSloupceFrame *Columns() const { return FRig->FrameAs<TSeznamSloupceFrame>(); }
    TPrubeznaFrame *Sheet() const { return FRig->FrameAs<TPrubeznaFrame>(); }
    TPrubeznaZnamkaFrame *Editor() const { return FRig->FrameAs<TPrubeznaZnamkaFrame>(); }
    TPrubeznaSloupecPridatFrame *AddScreen() const {
        return FRig->FrameAs<TPrubeznaSloupecPridatFrame>();
    }
    void Key(int AKey) { GradingSteps::Key(*FRig, AKey); }
    // In the editor's focused grade box, the next mark by the keys (the one before at the last).
    void ChooseAnotherGrade(const TPrubeznaZnamkaFrame *AEditor) {
        Key(AEditor->ZnamkaBox()->currentIndex() + 1 < AEditor->ZnamkaBox()->count() ? Qt::Key_Down
                                                                                     : Qt::Key_Up);
    }
    // A pupil's row of the grade sheet, as it was when the sheet opened, and the sheet's column.
    struct TSheetPupil {
        int Row = -1;
        TSeznamPrubeznaZakRec Rec;
        int PKSloupec = 0;
    };
    // Logs in and opens the grade sheet of a column of the kind AIndividual, of a class or
    // (AGroup) a group, in which a pupil has (AWithGrade) or has no grade; APupil is the first
    // such pupil.
    void OpenSheet(bool AGroup, bool AIndividual, bool AWithGrade, TSheetPupil &APupil);
    // From the sheet, the editor of row ARow.
    void OpenEditor(int ARow);
    // Logs in and opens the add-column screen from the column list of a class or a group, by
    // Insert or by the title bar's action.
    void OpenAddScreen(bool AGroup, bool AByInsert);
    QVariantList StoredGrade(int APKSloupec, int APKZak) const {
        return GradingSteps::StoredGrade(FServer->DatabasePath(), APKSloupec, APKZak);
    }
    // The columns of the current context's group and subject: key, order number, kind, whether
    // individual, date, teacher, note.
    QList<QVariantList> StoredColumns() const;
    QList<QVariantList> Query(const QString &ASql, const QVariantList &AValues = {}) const;
    void Exec(const QString &ASql, const QVariantList &AValues = {});

    // A fresh school for every test: each one changes grades and columns.
    std::unique_ptr<TarveldProcess> FServer;
    std::unique_ptr<ClientRig> FRig;
};

namespace {

QString Error(const TResString &AText) {
    return QStringLiteral("error:") + GetResString(&AText);
}

} // namespace

void TestPrubeznaZnamka::initTestCase() {
    TClock::Set(SchoolMorning);
}

void TestPrubeznaZnamka::cleanupTestCase() {
    TClock::Set(QDateTime());
}

void TestPrubeznaZnamka::init() {
    FServer = std::make_unique<TarveldProcess>();
    QString error;
    QVERIFY2(FServer->Start(error, ServerClock()), qPrintable(error));
    FRig = std::make_unique<ClientRig>(SchoolMorning);
}

void TestPrubeznaZnamka::cleanup() {
    FRig.reset();
    FServer.reset();
}

QList<QVariantList> TestPrubeznaZnamka::Query(const QString &ASql,
                                              const QVariantList &AValues) const {
    return QueryStore(FServer->DatabasePath(), ASql, AValues);
}

void TestPrubeznaZnamka::Exec(const QString &ASql, const QVariantList &AValues) {
    QString error;
    QVERIFY2(ExecStore(FServer->DatabasePath(), ASql, AValues, error), qPrintable(error));
}

QList<QVariantList> TestPrubeznaZnamka::StoredColumns() const {
    const TActivityRec *context = Settings->GetCurrentActivity();
    return Query(QStringLiteral("SELECT pk, poradi, pk_zkouseni, znamka_zmena, datum, pk_ucitel, "
                                "poznamka FROM sloupec WHERE pk_skupina = ? AND pk_predmet = ? "
                                "ORDER BY pk"),
                 {context->PKSkupina(), context->PKPredmet()});
}

void TestPrubeznaZnamka::OpenSheet(bool AGroup, bool AIndividual, bool AWithGrade,
                                   TSheetPupil &APupil) {
    FRig->StartToDashboard(FServer->Port());
    GradingSteps::OpenGrading(*FRig, AGroup);
    QVERIFY(Columns() != nullptr);
    const int found = GradingSteps::FindColumn(
        Columns(), FServer->DatabasePath(), AIndividual, [AWithGrade](int APupils, int AGraded) {
            return AWithGrade ? AGraded > 0 : AGraded < APupils;
        });
    GradingSteps::OpenRow(*FRig, Columns()->SeznamListBox(), found);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Sheet()->RecIS().IsZnamkaZmena(), AIndividual);
    APupil.Row = GradingSteps::FindPupil(Sheet(), AWithGrade);
    QVERIFY(APupil.Row >= 0);
    APupil.Rec = *Sheet()->SeznamListBox()->ItemObject<TSeznamPrubeznaZakRec>(APupil.Row);
    APupil.PKSloupec = Sheet()->RecIS().PKSloupec();
}

void TestPrubeznaZnamka::OpenEditor(int ARow) {
    GradingSteps::OpenRow(*FRig, Sheet()->SeznamListBox(), ARow);
    QTRY_VERIFY_WITH_TIMEOUT(Editor() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestPrubeznaZnamka::OpenAddScreen(bool AGroup, bool AByInsert) {
    FRig->StartToDashboard(FServer->Port());
    GradingSteps::OpenGrading(*FRig, AGroup);
    QVERIFY(Columns() != nullptr);
    if (AByInsert)
        Key(Qt::Key_Insert);
    else
        FRig->Window()->Action(TActionKind::AddColumn)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(AddScreen() != nullptr, WaitMs);
    ProcessPostedEvents();
}

// --- Grade editor ---------------------------------------------------------------------------

void TestPrubeznaZnamka::editorGivesAGrade_data() {
    QTest::addColumn<bool>("withGrade");
    QTest::newRow("pupil without a grade") << false;
    QTest::newRow("pupil with a grade") << true;
}

void TestPrubeznaZnamka::editorGivesAGrade() {
    QFETCH(bool, withGrade);
    TSheetPupil pupil;
    OpenSheet(true, true, withGrade, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, pkSloupec] = pupil;
    const QString columnNote = Sheet()->RecIS().Poznamka();
    OpenEditor(row);
    QVERIFY(Editor() != nullptr);
    TPrubeznaZnamkaFrame *editor = Editor();

    // The pupil's grade, date and note, or "žádná známka", today and the column's note.
    QCOMPARE(editor->ZakLabel()->text(), before.GetIdentifikaceStr());
    QCOMPARE(QApplication::focusWidget(), editor->ZnamkaBox());
    const TPrubeznaZnamkaFrame::TValues loaded = editor->EditedValues();
    QCOMPARE(loaded.PKZnamka, before.FPKZnamka);
    QCOMPARE(loaded.Datum,
             withGrade && before.FDatum.isValid() ? before.FDatum : SchoolMorning.date());
    QCOMPARE(loaded.Poznamka, withGrade ? before.FPoznamka : columnNote);
    QCOMPARE(editor->ZnamkaBox()->count(), DataDM->PrubeznaZnamkyList()->Count() + 1);
    if (!withGrade) {
        QCOMPARE(editor->ZnamkaBox()->currentIndex(), 0);
        FRig->Screenshot(QStringLiteral("9.3-editor"));
    }

    // Another grade by the keys, a date and a note.
    ChooseAnotherGrade(editor);
    const int pkZnamka = editor->EditedValues().PKZnamka;
    QVERIFY(pkZnamka != 0 && pkZnamka != before.FPKZnamka);
    const QDate datum = SchoolMorning.date().addDays(-2);
    editor->DatumPicker()->setDate(datum);
    editor->PoznamkaMemo()->setFocus();
    editor->PoznamkaMemo()->selectAll();
    TypeText(editor->PoznamkaMemo(), QStringLiteral("Ústní zkoušení – zlomky"));
    QTest::mouseClick(editor->OKButton(), Qt::LeftButton);

    // Back on the sheet with the pupil selected, showing what the server holds.
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    const QVariantList stored = StoredGrade(pkSloupec, before.FPKZak);
    QCOMPARE(stored.value(0).toInt(), pkZnamka);
    QCOMPARE(stored.value(1).toString(), datum.toString(Qt::ISODate));
    QCOMPARE(stored.value(2).toString(), QStringLiteral("Ústní zkoušení – zlomky"));
    QCOMPARE(stored.value(3).toInt(), UserAccess->PKPracovnik());
    const int selected = Sheet()->SeznamListBox()->ItemIndex();
    QCOMPARE(Sheet()->SeznamListBox()->ItemObject<TSeznamPrubeznaZakRec>(selected)->FPKZak,
             before.FPKZak);
    QCOMPARE(Sheet()->RowTexts(selected).at(3), QStringLiteral("Ústní zkoušení – zlomky"));
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
}

void TestPrubeznaZnamka::editorAsksForAGrade_data() {
    QTest::addColumn<bool>("withGrade");
    QTest::newRow("no grade chosen") << false;
    QTest::newRow("grade taken away by Delete") << true;
}

void TestPrubeznaZnamka::editorAsksForAGrade() {
    QFETCH(bool, withGrade);
    TSheetPupil pupil;
    OpenSheet(true, true, withGrade, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, pkSloupec] = pupil;
    const QVariantList stored = StoredGrade(pkSloupec, before.FPKZak);
    OpenEditor(row);
    QVERIFY(Editor() != nullptr);
    TPrubeznaZnamkaFrame *editor = Editor();
    if (withGrade) {
        QVERIFY(editor->ZnamkaBox()->currentIndex() > 0);
        Key(Qt::Key_Delete);
        QCOMPARE(editor->ZnamkaBox()->currentIndex(), 0);
    }
    QTest::mouseClick(editor->OKButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->Notifier.Messages(), QStringList{Error(rsNeniZadanaZnamka)},
                              WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Editor(), editor);
    QCOMPARE(QApplication::focusWidget(), editor->ZnamkaBox());
    QCOMPARE(StoredGrade(pkSloupec, before.FPKZak), stored);

    // Escape leaves without saving.
    Key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    QCOMPARE(StoredGrade(pkSloupec, before.FPKZak), stored);
}

void TestPrubeznaZnamka::editorKeepsALongNoteWhole() {
    TSheetPupil pupil;
    OpenSheet(true, true, true, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, pkSloupec] = pupil;
    // A note longer than a teacher may type, written by another program.
    const QString note = QStringLiteral("Dlouhá poznámka. ").repeated(20);
    QVERIFY(note.size() > 255);
    Exec(QStringLiteral("UPDATE klasifikace SET poznamka = ? WHERE pk_sloupec = ? AND pk_zak = ?"),
         {note, pkSloupec, before.FPKZak});
    // The sheet reads it again on the way back from the editor: open it once to load it.
    OpenEditor(row);
    QVERIFY(Editor() != nullptr);
    Key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    OpenEditor(Sheet()->SeznamListBox()->ItemIndex());
    QVERIFY(Editor() != nullptr);
    TPrubeznaZnamkaFrame *editor = Editor();
    QCOMPARE(editor->PoznamkaMemo()->toPlainText(), note);

    // Typing at its end adds nothing; the grade changes and the note goes back whole.
    editor->PoznamkaMemo()->setFocus();
    editor->PoznamkaMemo()->moveCursor(QTextCursor::End);
    TypeText(editor->PoznamkaMemo(), QStringLiteral("x"));
    QCOMPARE(editor->PoznamkaMemo()->toPlainText(), note);
    editor->ZnamkaBox()->setFocus();
    ChooseAnotherGrade(editor);
    const int pkZnamka = editor->EditedValues().PKZnamka;
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    const QVariantList stored = StoredGrade(pkSloupec, before.FPKZak);
    QCOMPARE(stored.value(0).toInt(), pkZnamka);
    QCOMPARE(stored.value(2).toString(), note);
}

// --- Grade cancel ---------------------------------------------------------------------------

void TestPrubeznaZnamka::cancelOverlayCancelsTheGrade_data() {
    QTest::addColumn<bool>("byRightClick");
    QTest::newRow("Delete") << false;
    QTest::newRow("right click") << true;
}

void TestPrubeznaZnamka::cancelOverlayCancelsTheGrade() {
    QFETCH(bool, byRightClick);
    TSheetPupil pupil;
    OpenSheet(false, false, true, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, pkSloupec] = pupil;
    TOwnerDrawnList *list = Sheet()->SeznamListBox();
    const auto open = [&] {
        if (byRightClick) {
            list->ScrollIntoView(row);
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->ItemRect(row).center());
        } else {
            Key(Qt::Key_Home);
            for (int guard = 0; list->ItemIndex() < row && guard < 100; ++guard)
                Key(Qt::Key_Down);
            Key(Qt::Key_Delete);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Sheet()->ZnamkaZruseniFrame() != nullptr &&
                                     Sheet()->ZnamkaZruseniFrame()->isVisible(),
                                 WaitMs);
        ProcessPostedEvents();
    };

    // The overlay repeats the pupil's row; Escape closes it and nothing changes.
    open();
    TPrubeznaZnamkaZruseniFrame *overlay = Sheet()->ZnamkaZruseniFrame();
    QVERIFY(Sheet()->IsVyberData());
    QCOMPARE(QApplication::focusWidget(), overlay->ZrusitButton());
    QCOMPARE(TPrubeznaZakPainter::Texts(overlay->RecSPZ()), Sheet()->RowTexts(row));
    QCOMPARE(overlay->ZrusitButton()->text(), QStringLiteral("Zrušit hodnocení"));
    QCOMPARE(overlay->StornoButton()->text(), QStringLiteral("Stornn"));
    QCOMPARE(overlay->x(), (FRig->Window()->width() - overlay->width()) / 2);
    if (!byRightClick)
        FRig->Screenshot(QStringLiteral("9.4-cancel"));
    Key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), WaitMs);
    QCOMPARE(StoredGrade(pkSloupec, before.FPKZak).value(0).toInt(), before.FPKZnamka);

    // Confirmed: the grade is gone on the server and from the row.
    open();
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(StoredGrade(pkSloupec, before.FPKZak).isEmpty(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), WaitMs);
    ProcessPostedEvents();
    QVERIFY(!Sheet()->IsVyberData());
    QCOMPARE(list->ItemIndex(), row);
    QCOMPARE(QApplication::focusWidget(), list);
    const QStringList texts = Sheet()->RowTexts(row);
    QCOMPARE(texts.at(4), QString());
    QCOMPARE(texts.at(2), QString());
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
}

// --- Add column -----------------------------------------------------------------------------

void TestPrubeznaZnamka::addColumn_data() {
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("byInsert");
    QTest::addColumn<bool>("stejne");
    QTest::newRow("class, Insert, individual grades") << false << true << false;
    QTest::newRow("class, action, one date and teacher") << false << false << true;
    QTest::newRow("group, Insert, one date and teacher") << true << true << true;
    QTest::newRow("group, action, individual grades") << true << false << false;
}

void TestPrubeznaZnamka::addColumn() {
    QFETCH(bool, group);
    QFETCH(bool, byInsert);
    QFETCH(bool, stejne);
    OpenAddScreen(group, byInsert);
    QVERIFY(AddScreen() != nullptr);
    TPrubeznaSloupecPridatFrame *screen = AddScreen();
    const QList<QVariantList> before = StoredColumns();
    int highest = 0;
    for (const QVariantList &column : before)
        highest = qMax(highest, column.at(1).toInt());

    // The server's number, which cannot be changed; the first kind; individual grades.
    QVERIFY(!screen->PoradoveCisloEdit()->isEnabled());
    QCOMPARE(screen->PoradoveCisloEdit()->Value(), highest + 1);
    QCOMPARE(QApplication::focusWidget(), screen->ZkouseniBox());
    QCOMPARE(screen->ZkouseniBox()->currentIndex(), 0);
    QVERIFY(screen->ZnamkaIndividualniRadioButton()->isChecked());
    QVERIFY(!screen->DatumPicker()->isVisible());
    QVERIFY(!screen->UcitelBox()->isVisible());
    QCOMPARE(screen->PoznamkaMemo()->y(), screen->DatumPicker()->y());
    if (!group && byInsert)
        FRig->Screenshot(QStringLiteral("9.5-add-column"));

    Key(Qt::Key_Down);
    const auto *kind = screen->ZkouseniBox()->ItemObject<TZkouseniRec>(1);
    QVERIFY(kind != nullptr);
    const int pkZkouseni = kind->FPKZkouseni;
    if (stejne) {
        QTest::mouseClick(screen->ZnamkaStejneRadioButton(), Qt::LeftButton);
        QVERIFY(screen->DatumPicker()->isVisible());
        QVERIFY(screen->UcitelBox()->isVisible());
        QVERIFY(screen->PoznamkaMemo()->y() > screen->UcitelBox()->y());
        QCOMPARE(screen->DatumPicker()->date(), SchoolMorning.date());
        QCOMPARE(screen->EditedValues().PKUcitel, UserAccess->PKPracovnik());
        if (!group)
            FRig->Screenshot(QStringLiteral("9.5-add-column-shared"));
    } else {
        // What the hidden controls hold does not count in the individual mode.
        screen->DatumPicker()->setDate(SchoolMorning.date().addDays(3));
    }
    screen->PoznamkaMemo()->setFocus();
    TypeText(screen->PoznamkaMemo(), QStringLiteral("Čtvrtletní práce"));
    QTest::mouseClick(screen->OKButton(), Qt::LeftButton);

    // Back on the column list with the new column selected.
    QTRY_VERIFY_WITH_TIMEOUT(Columns() != nullptr, WaitMs);
    ProcessPostedEvents();
    const QList<QVariantList> after = StoredColumns();
    QCOMPARE(after.size(), before.size() + 1);
    const QVariantList added = after.last();
    QCOMPARE(added.at(1).toInt(), highest + 1);
    QCOMPARE(added.at(2).toInt(), pkZkouseni);
    QCOMPARE(added.at(3).toInt(), stejne ? 0 : 1);
    QCOMPARE(added.at(4).toString(),
             stejne ? SchoolMorning.date().toString(Qt::ISODate) : QString());
    QCOMPARE(added.at(5).isNull(), !stejne);
    if (stejne)
        QCOMPARE(added.at(5).toInt(), UserAccess->PKPracovnik());
    QCOMPARE(added.at(6).toString(), QStringLiteral("Čtvrtletní práce"));
    TOwnerDrawnList *list = Columns()->SeznamListBox();
    QCOMPARE(list->ItemIndex(), list->Count() - 1);
    QCOMPARE(list->ItemObject<TSeznamSloupecRec>(list->ItemIndex())->FPKSloupec,
             added.at(0).toInt());
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
}

void TestPrubeznaZnamka::addColumnAsksForAKind() {
    OpenAddScreen(false, true);
    QVERIFY(AddScreen() != nullptr);
    TPrubeznaSloupecPridatFrame *screen = AddScreen();
    const int columns = StoredColumns().size();
    Key(Qt::Key_Delete);
    QCOMPARE(screen->ZkouseniBox()->currentIndex(), -1);
    screen->PoznamkaMemo()->setFocus();
    QTest::mouseClick(screen->OKButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->Notifier.Messages(), QStringList{Error(rsNeniZadanTypZkouseni)},
                              WaitMs);
    ProcessPostedEvents();
    QCOMPARE(AddScreen(), screen);
    QCOMPARE(QApplication::focusWidget(), screen->ZkouseniBox());
    QCOMPARE(StoredColumns().size(), columns);
}

// --- Nothing saved --------------------------------------------------------------------------

void TestPrubeznaZnamka::nothingSavedKeepsTheInput_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("grade editor") << "editor";
    QTest::newRow("grade cancel") << "cancel";
    QTest::newRow("add column") << "add";
}

// The school closed the grading (a rule of the store), or the grade was already gone: the
// server answers that it changed nothing. One box says so, and the screen stays with what the
// teacher entered.
void TestPrubeznaZnamka::nothingSavedKeepsTheInput() {
    QFETCH(QString, screen);
    if (screen == QLatin1String("editor")) {
        TSheetPupil pupil;
        OpenSheet(true, true, true, pupil);
        if (QTest::currentTestFailed())
            return;
        const auto &[row, before, pkSloupec] = pupil;
        const QVariantList stored = StoredGrade(pkSloupec, before.FPKZak);
        OpenEditor(row);
        QVERIFY(Editor() != nullptr);
        TPrubeznaZnamkaFrame *editor = Editor();
        Exec(QStringLiteral("CREATE TRIGGER uzavreno_zmena BEFORE UPDATE ON klasifikace "
                            "BEGIN SELECT RAISE(IGNORE); END"));
        ChooseAnotherGrade(editor);
        editor->PoznamkaMemo()->setFocus();
        editor->PoznamkaMemo()->selectAll();
        TypeText(editor->PoznamkaMemo(), QStringLiteral("Opraveno"));
        const TPrubeznaZnamkaFrame::TValues typed = editor->EditedValues();
        QTest::mouseClick(editor->OKButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(FRig->Notifier.Messages(), QStringList{Error(rsZnamkaNeulozena)},
                                  WaitMs);
        ProcessPostedEvents();
        QCOMPARE(Editor(), editor);
        QCOMPARE(editor->EditedValues().PKZnamka, typed.PKZnamka);
        QCOMPARE(editor->EditedValues().Poznamka, QStringLiteral("Opraveno"));
        QCOMPARE(StoredGrade(pkSloupec, before.FPKZak), stored);
    } else if (screen == QLatin1String("cancel")) {
        TSheetPupil pupil;
        OpenSheet(false, false, true, pupil);
        if (QTest::currentTestFailed())
            return;
        const auto &[row, before, pkSloupec] = pupil;
        TOwnerDrawnList *list = Sheet()->SeznamListBox();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->ItemRect(row).center());
        QTRY_VERIFY_WITH_TIMEOUT(Sheet()->ZnamkaZruseniFrame() != nullptr &&
                                     Sheet()->ZnamkaZruseniFrame()->isVisible(),
                                 WaitMs);
        // Someone else cancelled it meanwhile.
        Exec(QStringLiteral("DELETE FROM klasifikace WHERE pk_sloupec = ? AND pk_zak = ?"),
             {pkSloupec, before.FPKZak});
        QTest::mouseClick(Sheet()->ZnamkaZruseniFrame()->ZrusitButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(FRig->Notifier.Messages(), QStringList{Error(rsZnamkaNezrusena)},
                                  WaitMs);
        ProcessPostedEvents();
        QVERIFY(Sheet()->ZnamkaZruseniFrame()->isVisible());
        QCOMPARE(Sheet()->ZnamkaZruseniFrame()->RecSPZ()->FPKZak, before.FPKZak);
    } else {
        OpenAddScreen(true, true);
        QVERIFY(AddScreen() != nullptr);
        TPrubeznaSloupecPridatFrame *add = AddScreen();
        const int columns = StoredColumns().size();
        Exec(QStringLiteral("CREATE TRIGGER uzavreno_sloupec BEFORE INSERT ON sloupec "
                            "BEGIN SELECT RAISE(IGNORE); END"));
        Key(Qt::Key_Down);
        QTest::mouseClick(add->ZnamkaStejneRadioButton(), Qt::LeftButton);
        add->PoznamkaMemo()->setFocus();
        TypeText(add->PoznamkaMemo(), QStringLiteral("Test"));
        const TPrubeznaSloupecPridatFrame::TValues typed = add->EditedValues();
        QTest::mouseClick(add->OKButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(FRig->Notifier.Messages(), QStringList{Error(rsSloupecNepridan)},
                                  WaitMs);
        ProcessPostedEvents();
        QCOMPARE(AddScreen(), add);
        const TPrubeznaSloupecPridatFrame::TValues kept = add->EditedValues();
        QCOMPARE(kept.PKZkouseni, typed.PKZkouseni);
        QCOMPARE(kept.IsZnamkaZmena, false);
        QCOMPARE(kept.PKUcitel, typed.PKUcitel);
        QCOMPARE(kept.Poznamka, QStringLiteral("Test"));
        QVERIFY(add->DatumPicker()->isVisible());
        QCOMPARE(StoredColumns().size(), columns);
    }
}

QTEST_MAIN(TestPrubeznaZnamka)
#include "TestGradeEditor.moc"
