#include "DraftSteps.h"
#include "GradingSteps.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "data/GradeEditContext.h"
#include "data/GradingItems.h"
#include "data/RecordFormatting.h"
#include "screens/AbsenceKindBox.h"
#include "screens/AbsenceKindPicker.h"
#include "screens/AbsenceSheet.h"
#include "screens/AddColumnEditor.h"
#include "screens/EditorDraft.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradeSheet.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/PupilAbsenceEditor.h"
#include "screens/SpinEdit.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Drafts of the editors in the real window against the demo school: a save that fails (the
// server has forgotten the login, or is not there) sends the teacher to the login screen; after
// logging in again the same editor of the same record shows the typed values over the server's
// with the notice, OK saves them (read back from the server's store) and Storno drops them.
class TestDrafts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entryComesBackAfterAFailedSave_data();
    void entryComesBackAfterAFailedSave();
    void stornoDropsARestoredEntry_data();
    void stornoDropsARestoredEntry();
    void draftOutlivesTheProgram();
    void draftOfAnotherRecordOrUserIsNotShown();
    void damagedDraftsFileIsSetAside();
    void pupilAbsenceComesBack_data();
    void pupilAbsenceComesBack();
    void absenceSheetComesBack_data();
    void absenceSheetComesBack();
    void gradeComesBack_data();
    void gradeComesBack();
    void newColumnComesBack_data();
    void newColumnComesBack();

private:
    TTridniKnihaZaznamFrame *Lesson() const { return FRig->FrameAs<TTridniKnihaZaznamFrame>(); }
    TTridniKnihaZapisFrame *Entry() const { return FRig->FrameAs<TTridniKnihaZapisFrame>(); }
    TTridniKnihaZakAbsenceFrame *PupilEditor() const {
        return FRig->FrameAs<TTridniKnihaZakAbsenceFrame>();
    }
    TTridniKnihaAbsenceFrame *Sheet() const { return FRig->FrameAs<TTridniKnihaAbsenceFrame>(); }
    TSeznamSloupceFrame *Columns() const { return FRig->FrameAs<TSeznamSloupceFrame>(); }
    TPrubeznaFrame *Grades() const { return FRig->FrameAs<TPrubeznaFrame>(); }
    TPrubeznaZnamkaFrame *GradeEditor() const { return FRig->FrameAs<TPrubeznaZnamkaFrame>(); }
    TPrubeznaSloupecPridatFrame *AddColumn() const {
        return FRig->FrameAs<TPrubeznaSloupecPridatFrame>();
    }
    // From the dashboard, the grade editor of pupil APKZak in the class's column APKSloupec;
    // with 0s, the first pupil without a grade in the first column of individually set grades.
    void OpenGradeEditor(int APKSloupec = 0, int APKZak = 0);
    // From the dashboard, the add-column screen of the class's first subject.
    void OpenAddColumn();
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    QList<QVariantList> Query(const QString &ASql, const QVariantList &AValues = {}) const;

    // The first lesson of a whole class today; with APKTridniKniha, that lesson.
    void OpenLesson(int APKTridniKniha = 0);
    // The lesson's entry editor (its "Téma" row, F2).
    void OpenEntry(int APKTridniKniha = 0);
    void EditEntryFromLesson();
    // The lesson's "Absence" page.
    void OpenAbsencePage(int APKTridniKniha = 0);
    int PupilRow(int APKZak) const;
    // The pupil editor of APKZak, from the "Absence" page.
    void OpenPupil(int APKZak);
    // The kind AZkratka chosen with the keys in the focused kind list.
    void ChooseKind(const QString &AZkratka);
    int KindKey(const QString &AZkratka) const;
    // The class book key of the lesson on top of the context stack.
    int CurrentLesson() const;
    // From the lesson's "Absence" page, the absence sheet (Ctrl+M).
    void OpenSheet();
    // On the sheet, the kind picker by Enter, which comes up on the picker.
    void OpenKindPicker();
    // The pupils of the lesson without absence.
    QList<int> PresentPupils() const;

    // Types new values into the entry editor, saves them into a failure and comes back; APK
    // is the lesson's key.
    void LeaveEntryDraft(int &APK, const QString &AHow = QStringLiteral("session"));
    QString StoredEntry(int APK) const;

    std::unique_ptr<TarveldProcess> FServer;
    std::unique_ptr<ClientRig> FRig;
    std::unique_ptr<DraftSteps> FSteps;
    QStringList FServerArguments;
};

namespace {

constexpr int WaitMs = 60000;
// A Wednesday in the school year: the demo teacher has lessons of whole classes.
const QDate SchoolDay(2026, 3, 11);
const QTime SchoolTime(10, 0);
const QString Tema = QStringLiteral("  Slovní druhy  ");
const QString Poznamka = QStringLiteral("diktát");
const QString Zapisnik = QStringLiteral("řádek 1\nřádek 2");

QString ExpectedNotice() {
    return QStringLiteral("Obnoveny neuložené změny z %1 10:00").arg(ShortDateStr(SchoolDay));
}

} // namespace

void TestDrafts::initTestCase() {
    TClock::Set(QDateTime(SchoolDay, SchoolTime));
    FServerArguments = {QStringLiteral("--today"), SchoolDay.toString(Qt::ISODate),
                        QStringLiteral("--time"), SchoolTime.toString(u"HH:mm")};
}

void TestDrafts::init() {
    FServer = std::make_unique<TarveldProcess>();
    QString error;
    QVERIFY2(FServer->Start(error, FServerArguments), qPrintable(error));
    FRig = std::make_unique<ClientRig>(QDateTime(SchoolDay, SchoolTime));
    FRig->StartToDashboard(FServer->Port());
    FSteps = std::make_unique<DraftSteps>(*FServer, *FRig, FServerArguments,
                                          QDateTime(SchoolDay, SchoolTime), ExpectedNotice());
}

void TestDrafts::cleanup() {
    FSteps.reset();
    FRig.reset();
    FServer.reset();
}

// --- Helpers --------------------------------------------------------------------------------

void TestDrafts::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : FRig->Window(), static_cast<Qt::Key>(AKey),
                    AModifiers);
}

QList<QVariantList> TestDrafts::Query(const QString &ASql, const QVariantList &AValues) const {
    return QueryStore(FServer->DatabasePath(), ASql, AValues);
}

void TestDrafts::OpenLesson(int APKTridniKniha) {
    FRig->OpenTodaysLesson([APKTridniKniha](const TTridniKnihaPrehledRec &ARec) {
        return APKTridniKniha != 0 ? ARec.FPKTridniKniha == APKTridniKniha
                                   : ARec.FPKKlasSkupina == 0;
    });
}

void TestDrafts::OpenEntry(int APKTridniKniha) {
    OpenLesson(APKTridniKniha);
    if (!QTest::currentTestFailed())
        EditEntryFromLesson();
}

void TestDrafts::EditEntryFromLesson() {
    QVERIFY(Lesson() != nullptr);
    int tema = -1;
    for (int i = 0; i < Lesson()->ZapisList().Count(); ++i)
        if (Lesson()->ZapisList()[i]->FTyp == TTridniKnihaZaznamDataType::tzdTema)
            tema = i;
    QVERIFY(tema >= 0);
    Lesson()->ZapisListBox()->setFocus();
    Key(Qt::Key_Home);
    while (Lesson()->ZapisListBox()->ItemIndex() < tema)
        Key(Qt::Key_Down);
    Key(Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(Entry() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestDrafts::OpenAbsencePage(int APKTridniKniha) {
    OpenLesson(APKTridniKniha);
    if (QTest::currentTestFailed())
        return;
    Key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    QTRY_VERIFY(FRig->Window()->Action(TActionKind::MultiChoise)->isEnabled());
}

int TestDrafts::PupilRow(int APKZak) const {
    const TOwnerDrawnList *list = Lesson()->AbsenceListBox();
    for (int i = 0; i < list->Count(); ++i)
        if (list->ItemObject<TTridniKnihaZakAbsenceRec>(i)->FPKZak == APKZak)
            return i;
    return -1;
}

int TestDrafts::CurrentLesson() const {
    return dynamic_cast<const TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity())
        ->PKTridniKniha();
}

void TestDrafts::OpenSheet() {
    Key(Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestDrafts::OpenKindPicker() {
    QTest::keyPress(Sheet()->AbsenceListBox(), Qt::Key_Return);
    QTRY_VERIFY(Sheet()->IsVyberData());
    QTRY_COMPARE(QApplication::focusWidget(), Sheet()->VyberDruhAbsenceFrame()->SeznamListBox());
    QTest::keyRelease(Sheet()->VyberDruhAbsenceFrame()->SeznamListBox(), Qt::Key_Return);
}

QList<int> TestDrafts::PresentPupils() const {
    QList<int> pupils;
    const TOwnerDrawnList *list = Lesson()->AbsenceListBox();
    for (int i = 0; i < list->Count(); ++i)
        if (list->ItemObject<TTridniKnihaZakAbsenceRec>(i)->FPKAbsence == 0)
            pupils << list->ItemObject<TTridniKnihaZakAbsenceRec>(i)->FPKZak;
    return pupils;
}

void TestDrafts::OpenPupil(int APKZak) {
    const int row = PupilRow(APKZak);
    QVERIFY(row >= 0);
    Lesson()->AbsenceListBox()->setFocus();
    Key(Qt::Key_Home);
    for (int guard = 0; Lesson()->AbsenceListBox()->ItemIndex() < row && guard < 100; ++guard)
        Key(Qt::Key_Down);
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), row);
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(PupilEditor() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestDrafts::ChooseKind(const QString &AZkratka) {
    Key(Qt::Key_Home);
    for (int guard = 0; guard < 50; ++guard) {
        const TDruhAbsenceRec *kind = nullptr;
        if (PupilEditor() != nullptr) {
            const TDruhAbsenceBox *box = PupilEditor()->DruhAbsenceBox();
            kind = box->ItemKind(box->currentIndex());
        } else {
            const TOwnerDrawnList *list = Sheet()->VyberDruhAbsenceFrame()->SeznamListBox();
            kind = list->ItemObject<TDruhAbsenceRec>(list->ItemIndex());
        }
        QVERIFY(kind != nullptr);
        if (kind->FZkratka == AZkratka)
            return;
        Key(Qt::Key_Down);
    }
    QFAIL(qPrintable(QStringLiteral("no kind %1").arg(AZkratka)));
}

int TestDrafts::KindKey(const QString &AZkratka) const {
    return Query(QStringLiteral("SELECT pk FROM druh_absence WHERE zkratka = ?"), {AZkratka})
        .value(0)
        .value(0)
        .toInt();
}

void TestDrafts::LeaveEntryDraft(int &APK, const QString &AHow) {
    OpenEntry();
    if (QTest::currentTestFailed())
        return;
    const int pk = CurrentLesson();
    const QString before = StoredEntry(pk);
    TTridniKnihaZapisFrame *editor = Entry();
    QVERIFY2(!editor->DraftNotice()->isVisible(), "a draft before anything was typed");
    editor->TemaEdit()->selectAll();
    TypeText(editor->TemaEdit(), Tema);
    editor->PoradiEdit()->setFocus();
    editor->PoradiEdit()->selectAll();
    TypeText(editor->PoradiEdit(), QStringLiteral("12"));
    editor->PoznamkaEdit()->setFocus();
    editor->PoznamkaEdit()->selectAll();
    TypeText(editor->PoznamkaEdit(), Poznamka);
    editor->ZapisnikMemo()->setFocus();
    editor->ZapisnikMemo()->selectAll();
    TypeText(editor->ZapisnikMemo(), QStringLiteral("řádek 1"));
    Key(Qt::Key_Return);
    TypeText(editor->ZapisnikMemo(), QStringLiteral("řádek 2"));
    FSteps->SaveIntoFailure(editor->OKButton(), AHow);
    // Nothing reached the server.
    if (AHow == QLatin1String("session"))
        QCOMPARE(StoredEntry(pk), before);
    APK = pk;
}

QString TestDrafts::StoredEntry(int APK) const {
    return Query(QStringLiteral("SELECT quote(poradi) || '|' || quote(tema) || '|' || "
                                "quote(poznamka) || '|' || quote(zapisnik) FROM tridni_kniha "
                                "WHERE pk = ?"),
                 {APK})
        .value(0)
        .value(0)
        .toString();
}

// --- Lesson entry editor --------------------------------------------------------------------

void TestDrafts::entryComesBackAfterAFailedSave_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("session ended") << "session";
    QTest::newRow("server stopped") << "server";
}

void TestDrafts::entryComesBackAfterAFailedSave() {
    QFETCH(QString, how);
    int pk = 0;
    LeaveEntryDraft(pk, how);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(FSteps->DraftFiles().size(), 1);

    OpenEntry(pk);
    if (QTest::currentTestFailed())
        return;
    TTridniKnihaZapisFrame *editor = Entry();
    QCOMPARE(editor->TemaEdit()->text(), Tema);
    QCOMPARE(editor->PoradiEdit()->Text(), QStringLiteral("12"));
    QCOMPARE(editor->PoznamkaEdit()->text(), Poznamka);
    QCOMPARE(editor->ZapisnikMemo()->toPlainText(), Zapisnik);
    FSteps->CheckNotice(editor);
    // On the buttons' row.
    QCOMPARE(editor->DraftNotice()->y(), editor->OKButton()->y());
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
    FRig->Screenshot(QStringLiteral("drafts-entry-") + how);

    // Nothing was sent for the draft by itself; OK sends it as always.
    QCOMPARE(StoredEntry(pk).contains(QStringLiteral("Slovní druhy")), false);
    Key(Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(StoredEntry(pk), QStringLiteral("12|'Slovní druhy'|'diktát'|'řádek 1\r\nřádek 2'"));
    QCOMPARE(FSteps->DraftFiles(), QStringList());

    // Opened again, the editor shows the server's values only.
    EditEntryFromLesson();
    QVERIFY(!Entry()->DraftNotice()->isVisible());
    QCOMPARE(Entry()->TemaEdit()->text(), QStringLiteral("Slovní druhy"));
}

void TestDrafts::stornoDropsARestoredEntry_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Cancel action") << "action";
}

void TestDrafts::stornoDropsARestoredEntry() {
    QFETCH(QString, how);
    int pk = 0;
    LeaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;
    const QString stored = StoredEntry(pk);
    OpenEntry(pk);
    QVERIFY(Entry()->DraftNotice()->isVisible());
    if (how == QLatin1String("button"))
        QTest::mouseClick(Entry()->StornoButton(), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        Key(Qt::Key_Escape);
    else
        FRig->Window()->Action(TActionKind::Cancel)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(StoredEntry(pk), stored);
    QCOMPARE(FSteps->DraftFiles(), QStringList());
    EditEntryFromLesson();
    QVERIFY(!Entry()->DraftNotice()->isVisible());
    QVERIFY(Entry()->TemaEdit()->text() != Tema);
}

// Closing the program and starting it again over the same configuration folder.
void TestDrafts::draftOutlivesTheProgram() {
    int pk = 0;
    LeaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;
    const QStringList files = FSteps->DraftFiles();
    QCOMPARE(files.size(), 1);
    const QFileInfo file(QDir(FRig->Directory()).filePath(files.first()));
    QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    FRig->Finish();
    QVERIFY(Settings == nullptr);
    FRig->Start();
    FRig->LogInToDashboard();
    OpenEntry(pk);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Entry()->TemaEdit()->text(), Tema);
    QCOMPARE(Entry()->ZapisnikMemo()->toPlainText(), Zapisnik);
    QCOMPARE(Entry()->DraftNotice()->text(), ExpectedNotice());
}

void TestDrafts::draftOfAnotherRecordOrUserIsNotShown() {
    int pk = 0;
    LeaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;

    // Another lesson of the same teacher.
    FRig->OpenTodaysLesson(
        [pk](const TTridniKnihaPrehledRec &ARec) { return ARec.FPKTridniKniha != pk; });
    EditEntryFromLesson();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!Entry()->DraftNotice()->isVisible());
    QVERIFY(Entry()->TemaEdit()->text() != Tema);

    // Another teacher opening the very lesson of the draft.
    PostWindowMessage(FRig->Window(), WM_PRIHLASENI_CHYBA);
    FRig->LogInToDashboard(SecondUser, SecondPassword);
    auto context = std::make_unique<TTridniKnihaZaznamActivityRec>();
    QVERIFY(context->Assign(Settings->GetCurrentActivity()));
    context->SetMessage(WM_ZAPIS_UCITEL);
    context->SetPKTridniKniha(pk);
    QVERIFY(Settings->RegisterActivity(std::move(context)));
    PostWindowMessage(FRig->Window(), WM_ZAPIS_UCITEL);
    QTRY_VERIFY_WITH_TIMEOUT(Entry() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
    QVERIFY(!Entry()->DraftNotice()->isVisible());
    QVERIFY(Entry()->TemaEdit()->text() != Tema);
    // That teacher's Storno leaves the first teacher's draft alone.
    QTest::mouseClick(Entry()->StornoButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Entry() == nullptr, WaitMs);

    PostWindowMessage(FRig->Window(), WM_PRIHLASENI_CHYBA);
    FRig->LogInToDashboard();
    OpenEntry(pk);
    QCOMPARE(Entry()->TemaEdit()->text(), Tema);
    QVERIFY(Entry()->DraftNotice()->isVisible());
}

void TestDrafts::damagedDraftsFileIsSetAside() {
    int pk = 0;
    LeaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;
    const QString stored = StoredEntry(pk);
    QCOMPARE(FSteps->DraftFiles().size(), 1);
    const QString path = QDir(FRig->Directory()).filePath(FSteps->DraftFiles().first());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"format\": 1, \"drafts\": {\"zapis/");
    }

    OpenEntry(pk);
    if (QTest::currentTestFailed())
        return;
    // The editor as loaded from the server, and one box about the file.
    QVERIFY(!Entry()->DraftNotice()->isVisible());
    QVERIFY(Entry()->TemaEdit()->text() != Tema);
    QCOMPARE(FRig->Notifier.Messages().size(), 1);
    QVERIFY(FRig->Notifier.Messages().first().startsWith(
        QStringLiteral("error:Soubor s neuloženými změnami byl poškozen")));
    const QStringList aside =
        QDir(FRig->Directory()).entryList({QStringLiteral("vmw-drafts-*.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY(!QFileInfo::exists(path));

    // It works on as ever: OK saves, and nothing more is reported.
    Key(Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    QCOMPARE(FRig->Notifier.Messages().size(), 1);
    QCOMPARE(StoredEntry(pk).isEmpty(), stored.isEmpty());
}

// --- Pupil absence editor -------------------------------------------------------------------

void TestDrafts::pupilAbsenceComesBack_data() {
    DraftSteps::AddThenRows();
}

void TestDrafts::pupilAbsenceComesBack() {
    QFETCH(QString, then);
    OpenAbsencePage();
    if (QTest::currentTestFailed())
        return;
    const int pkTridniKniha = CurrentLesson();
    const QList<int> present = PresentPupils();
    QVERIFY(!present.isEmpty());
    const int pkZak = present.first();
    OpenPupil(pkZak);
    ChooseKind(QStringLiteral("NEO"));
    PupilEditor()->DuvodAbsenceEdit()->setFocus();
    TypeText(PupilEditor()->DuvodAbsenceEdit(), QStringLiteral(" u lékaře "));
    FSteps->SaveIntoFailure(PupilEditor()->OKButton());
    const QString absence = QStringLiteral(
        "SELECT coalesce(d.zkratka, ''), a.duvod FROM tridni_kniha t JOIN absence a ON a.datum = "
        "t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_zak = ? LEFT JOIN druh_absence d ON "
        "d.pk = a.pk_druh WHERE t.pk = ?");
    QCOMPARE(Query(absence, {pkZak, pkTridniKniha}).size(), 0);

    // Another pupil of the lesson has no draft.
    OpenAbsencePage(pkTridniKniha);
    OpenPupil(present.value(1));
    QVERIFY(!PupilEditor()->DraftNotice()->isVisible());
    QCOMPARE(PupilEditor()->DuvodAbsenceEdit()->text(), QString());
    FSteps->ClickTo<TTridniKnihaZaznamFrame>(PupilEditor()->StornoButton());

    OpenPupil(pkZak);
    TTridniKnihaZakAbsenceFrame *editor = PupilEditor();
    QCOMPARE(editor->DruhAbsenceBox()
                 ->ItemKind(editor->DruhAbsenceBox()->currentIndex())
                 ->FPKDruhAbsence,
             KindKey(QStringLiteral("NEO")));
    QCOMPARE(editor->DuvodAbsenceEdit()->text(), QStringLiteral(" u lékaře "));
    FSteps->CheckNotice(editor);
    if (then == QLatin1String("ok")) {
        FRig->Screenshot(QStringLiteral("drafts-pupil"));
        FSteps->ClickTo<TTridniKnihaZaznamFrame>(editor->OKButton());
        QCOMPARE(Query(absence, {pkZak, pkTridniKniha}),
                 (QList<QVariantList>{{QStringLiteral("NEO"), QStringLiteral("u lékaře")}}));
    } else {
        FSteps->ClickTo<TTridniKnihaZaznamFrame>(editor->StornoButton());
        QCOMPARE(Query(absence, {pkZak, pkTridniKniha}).size(), 0);
        OpenPupil(pkZak);
        QVERIFY(!PupilEditor()->DraftNotice()->isVisible());
        QCOMPARE(PupilEditor()->DuvodAbsenceEdit()->text(), QString());
    }
    FSteps->CheckNothingLeft();
}

// --- Absence sheet --------------------------------------------------------------------------

void TestDrafts::absenceSheetComesBack_data() {
    DraftSteps::AddThenRows();
}

void TestDrafts::absenceSheetComesBack() {
    QFETCH(QString, then);
    OpenAbsencePage();
    if (QTest::currentTestFailed())
        return;
    const int pkTridniKniha = CurrentLesson();
    const QList<int> present = PresentPupils();
    QVERIFY(present.size() >= 3);
    const QList<int> ticked{present.at(0), present.at(2)};
    const auto tickedRows = [&] {
        QList<int> result;
        for (const auto &zak : Sheet()->RecAZ().ZaciAbsenceList())
            if (zak->FIsVyber)
                result << zak->FPKZak;
        return result;
    };
    OpenSheet();
    for (int i = 0; i < Sheet()->RecAZ().ZaciAbsenceList().Count(); ++i)
        if (ticked.contains(Sheet()->RecAZ().ZaciAbsenceList()[i]->FPKZak)) {
            Key(Qt::Key_Home);
            for (int j = 0; j < i; ++j)
                Key(Qt::Key_Down);
            Key(Qt::Key_Space);
        }
    QCOMPARE(tickedRows(), ticked);
    OpenKindPicker();
    ChooseKind(QStringLiteral("NEO"));
    FSteps->SaveIntoFailure([this] { Key(Qt::Key_Return); });
    const QString absences = QStringLiteral(
        "SELECT a.pk_zak, coalesce(d.zkratka, '') FROM tridni_kniha t JOIN absence a ON "
        "a.datum = t.datum AND a.pk_hodina = t.pk_hodina LEFT JOIN druh_absence d ON d.pk = "
        "a.pk_druh WHERE t.pk = ? AND a.pk_zak IN (?, ?) ORDER BY a.pk_zak");
    QCOMPARE(Query(absences, {pkTridniKniha, ticked.at(0), ticked.at(1)}).size(), 0);

    OpenAbsencePage(pkTridniKniha);
    OpenSheet();
    TTridniKnihaAbsenceFrame *sheet = Sheet();
    QCOMPARE(tickedRows(), ticked);
    FSteps->CheckNotice(sheet);
    QCOMPARE(sheet->DraftNotice()->y(), sheet->OKButton()->y());
    if (then == QLatin1String("ok")) {
        FRig->Screenshot(QStringLiteral("drafts-sheet"));
        // The picker offers the kind of the draft first.
        OpenKindPicker();
        QCOMPARE(sheet->VyberDruhAbsenceFrame()->GetPKDruhAbsence(),
                 KindKey(QStringLiteral("NEO")));
        Key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
        QCOMPARE(Query(absences, {pkTridniKniha, ticked.at(0), ticked.at(1)}),
                 (QList<QVariantList>{{ticked.at(0), QStringLiteral("NEO")},
                                      {ticked.at(1), QStringLiteral("NEO")}}));
    } else {
        FSteps->ClickTo<TTridniKnihaZaznamFrame>(sheet->StornoButton());
        OpenSheet();
        QCOMPARE(tickedRows(), QList<int>());
        QVERIFY(!Sheet()->DraftNotice()->isVisible());
        QCOMPARE(Query(absences, {pkTridniKniha, ticked.at(0), ticked.at(1)}).size(), 0);
    }
    FSteps->CheckNothingLeft();
}

// --- Grading --------------------------------------------------------------------------------

void TestDrafts::OpenGradeEditor(int APKSloupec, int APKZak) {
    GradingSteps::OpenGrading(*FRig, false);
    QVERIFY(Columns() != nullptr);
    TOwnerDrawnList *columns = Columns()->SeznamListBox();
    int column = -1;
    for (int i = 0; i < columns->Count() && column < 0; ++i) {
        const auto *rec = columns->ItemObject<TSeznamSloupecRec>(i);
        if (APKSloupec != 0 ? rec->FPKSloupec == APKSloupec : rec->FIsZnamkaZmena)
            column = i;
    }
    GradingSteps::OpenRow(*FRig, columns, column);
    QTRY_VERIFY_WITH_TIMEOUT(Grades() != nullptr, WaitMs);
    ProcessPostedEvents();
    TOwnerDrawnList *pupils = Grades()->SeznamListBox();
    int row = -1;
    for (int i = 0; i < pupils->Count() && row < 0; ++i) {
        const auto *zak = pupils->ItemObject<TSeznamPrubeznaZakRec>(i);
        if (APKZak != 0 ? zak->FPKZak == APKZak : zak->FPKZnamka == 0)
            row = i;
    }
    GradingSteps::OpenRow(*FRig, pupils, row);
    QTRY_VERIFY_WITH_TIMEOUT(GradeEditor() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestDrafts::OpenAddColumn() {
    GradingSteps::OpenGrading(*FRig, false);
    QVERIFY(Columns() != nullptr);
    FRig->Window()->Action(TActionKind::AddColumn)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(AddColumn() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestDrafts::gradeComesBack_data() {
    DraftSteps::AddThenRows();
}

void TestDrafts::gradeComesBack() {
    QFETCH(QString, then);
    OpenGradeEditor();
    if (QTest::currentTestFailed())
        return;
    TPrubeznaZnamkaFrame *editor = GradeEditor();
    const int sloupec =
        dynamic_cast<const TPrubeznaZnamkaActivityRec *>(Settings->GetCurrentActivity())
            ->RecSS()
            ->FPKSloupec;
    const int zak = dynamic_cast<const TPrubeznaZnamkaActivityRec *>(Settings->GetCurrentActivity())
                        ->RecSPZ()
                        ->FPKZak;
    QVERIFY(!editor->DraftNotice()->isVisible());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    TPrubeznaZnamkaFrame::TValues typed = editor->EditedValues();
    QVERIFY(typed.PKZnamka != 0);
    typed.Datum = SchoolDay.addDays(-3);
    typed.Poznamka = QStringLiteral("opravená písemka");
    editor->DatumPicker()->setDate(typed.Datum);
    editor->PoznamkaMemo()->setFocus();
    editor->PoznamkaMemo()->selectAll();
    TypeText(editor->PoznamkaMemo(), typed.Poznamka);
    FSteps->SaveIntoFailure(editor->OKButton());
    const QString grade = QStringLiteral(
        "SELECT pk_znamka, datum, coalesce(poznamka, '') FROM klasifikace WHERE pk_sloupec = ? "
        "AND pk_zak = ?");
    QCOMPARE(Query(grade, {sloupec, zak}).size(), 0);

    OpenGradeEditor(sloupec, zak);
    if (QTest::currentTestFailed())
        return;
    editor = GradeEditor();
    const TPrubeznaZnamkaFrame::TValues shown = editor->EditedValues();
    QCOMPARE(shown.PKZnamka, typed.PKZnamka);
    QCOMPARE(shown.Datum, typed.Datum);
    QCOMPARE(shown.Poznamka, typed.Poznamka);
    FSteps->CheckNotice(editor);
    if (then == QLatin1String("ok")) {
        FRig->Screenshot(QStringLiteral("drafts-grade"));
        FSteps->ClickTo<TPrubeznaFrame>(editor->OKButton());
        const QList<QVariantList> stored = Query(grade, {sloupec, zak});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toInt(), typed.PKZnamka);
        QCOMPARE(stored[0][2].toString(), typed.Poznamka);
    } else {
        FSteps->ClickTo<TPrubeznaFrame>(editor->StornoButton());
        QCOMPARE(Query(grade, {sloupec, zak}).size(), 0);
        FRig->Window()->Action(TActionKind::Back)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Columns() != nullptr, WaitMs);
        ProcessPostedEvents();
        FRig->Window()->Action(TActionKind::Back)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(FRig->Window()->GetScreenType() == WM_ROZCESTNIK, WaitMs);
        ProcessPostedEvents();
        OpenGradeEditor(sloupec, zak);
        QVERIFY(!GradeEditor()->DraftNotice()->isVisible());
        QCOMPARE(GradeEditor()->EditedValues().PKZnamka, 0);
    }
    FSteps->CheckNothingLeft();
}

void TestDrafts::newColumnComesBack_data() {
    DraftSteps::AddThenRows();
}

void TestDrafts::newColumnComesBack() {
    QFETCH(QString, then);
    OpenAddColumn();
    if (QTest::currentTestFailed())
        return;
    const TActivityRec *context = Settings->GetCurrentActivity();
    const QVariantList group{context->PKSkupina(), context->PKPredmet()};
    const QString columns = QStringLiteral(
        "SELECT pk_zkouseni, znamka_zmena, datum, coalesce(poznamka, '') FROM sloupec WHERE "
        "pk_skupina = ? AND pk_predmet = ? ORDER BY pk");
    const QList<QVariantList> before = Query(columns, group);
    TPrubeznaSloupecPridatFrame *screen = AddColumn();
    QVERIFY(!screen->DraftNotice()->isVisible());
    Key(Qt::Key_Down);
    QTest::mouseClick(screen->ZnamkaStejneRadioButton(), Qt::LeftButton);
    screen->DatumPicker()->setDate(SchoolDay.addDays(-1));
    screen->PoznamkaMemo()->setFocus();
    TypeText(screen->PoznamkaMemo(), QStringLiteral("čtvrtletní práce"));
    const TPrubeznaSloupecPridatFrame::TValues typed = screen->EditedValues();
    QVERIFY(typed.PKZkouseni != 0);
    QVERIFY(!typed.IsZnamkaZmena);
    FSteps->SaveIntoFailure(screen->OKButton());
    QCOMPARE(Query(columns, group), before);

    OpenAddColumn();
    if (QTest::currentTestFailed())
        return;
    screen = AddColumn();
    const TPrubeznaSloupecPridatFrame::TValues shown = screen->EditedValues();
    QCOMPARE(shown.PKZkouseni, typed.PKZkouseni);
    QCOMPARE(shown.IsZnamkaZmena, false);
    QCOMPARE(shown.Datum, typed.Datum);
    QCOMPARE(shown.PKUcitel, typed.PKUcitel);
    QCOMPARE(shown.Poznamka, typed.Poznamka);
    QVERIFY(screen->DatumPicker()->isVisible());
    FSteps->CheckNotice(screen);
    if (then == QLatin1String("ok")) {
        FRig->Screenshot(QStringLiteral("drafts-column"));
        FSteps->ClickTo<TSeznamSloupceFrame>(screen->OKButton());
        const QList<QVariantList> after = Query(columns, group);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.last()[0].toInt(), typed.PKZkouseni);
        QCOMPARE(after.last()[1].toInt(), 0);
        QCOMPARE(after.last()[3].toString(), typed.Poznamka);
    } else {
        FSteps->ClickTo<TSeznamSloupceFrame>(screen->StornoButton());
        QCOMPARE(Query(columns, group), before);
        FRig->Window()->Action(TActionKind::AddColumn)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AddColumn() != nullptr, WaitMs);
        ProcessPostedEvents();
        QVERIFY(!AddColumn()->DraftNotice()->isVisible());
        QCOMPARE(AddColumn()->EditedValues().Poznamka, QString());
    }
    FSteps->CheckNothingLeft();
}

QTEST_MAIN(TestDrafts)
#include "TestDrafts.moc"
