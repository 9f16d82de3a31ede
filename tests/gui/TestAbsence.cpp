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
#include "screens/AbsenceKindBox.h"
#include "screens/AbsenceKindPicker.h"
#include "screens/AbsenceSheet.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonRecord.h"
#include "screens/LoginScreen.h"
#include "screens/PupilAbsenceEditor.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The pupil absence editor, the absence type picker and the absence sheet in the real window
// against the demo school on a fixed day: every change is read back from the server's store,
// and the server's log tells how many saves were sent.
class TestAbsence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editorWritesWhatChanged_data();
    void editorWritesWhatChanged();
    void editorCancelChangesNothing_data();
    void editorCancelChangesNothing();
    void unknownStoredKindIsKept();
    void longStoredReasonIsKeptWhole();
    void sheetSavesTheTickedPupilsOnce_data();
    void sheetSavesTheTickedPupilsOnce();
    void pickerChoosesByMouse();
    void pickerClosesWithoutAChoice_data();
    void pickerClosesWithoutAChoice();
    void pickerHeight_data();
    void pickerHeight();
    void refusedSaveKeepsTheLoadedKinds();
    void sheetStornoSendsNothing();

private:
    // One pupil of the lesson as the store has it.
    struct Stored {
        int PKAbsence = 0;
        QString Kind;
        QVariant Duvod;
        QVariant Ulozeno;
    };

    TTridniKnihaZaznamFrame *Lesson() const { return FRig->FrameAs<TTridniKnihaZaznamFrame>(); }
    TTridniKnihaZakAbsenceFrame *Editor() const {
        return FRig->FrameAs<TTridniKnihaZakAbsenceFrame>();
    }
    TTridniKnihaAbsenceFrame *Sheet() const { return FRig->FrameAs<TTridniKnihaAbsenceFrame>(); }
    TVyberDruhAbsenceFrame *Picker() const {
        return Sheet() != nullptr ? Sheet()->VyberDruhAbsenceFrame() : nullptr;
    }
    // The teacher's first lesson of a whole class today, on its "Absence" page.
    void OpenLesson();
    // The row of the lesson's first pupil for whom AWhich holds; -1 for none.
    int FindPupil(const std::function<bool(const TTridniKnihaZakAbsenceRec &)> &AWhich) const;
    // The row of the pupil the demo school reports ill today (excused, "nemoc").
    int IllPupil() const;
    // The row of the lesson's pupil number AOrdinal (0, 1, ...) of those without absence.
    int PresentPupil(int AOrdinal) const;
    int PKZakAt(int ARow) const;
    void SelectPupil(int ARow);
    void OpenEditor(int ARow);
    void OpenSheet();
    // Chooses the kind AZkratka ("-" for none) with the keys in the focused list or box.
    void ChooseKind(const QString &AZkratka);
    // Waits for the lesson shown again after an editor, and for its pupils' load in the log.
    void WaitForLesson(int AZaciLoads);
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    int LogCount(const QString &AMethod);
    QList<QVariantList> Query(const QString &ASql, const QVariantList &AValues = {}) const;
    void Exec(const QString &ASql, const QVariantList &AValues = {}) const;
    Stored StoredAbsence(int APKZak) const;
    QString StoredText(int APKZak) const;
    int KindKey(const QString &AZkratka) const;

    std::unique_ptr<TarveldProcess> FServer;
    std::unique_ptr<ClientRig> FRig;
    int FPKTridniKniha = 0;
    // The picker's messages to the main window: number, first and second parameter.
    QList<QList<qintptr>> FVyberMessages;
};

namespace {

constexpr int WaitMs = 60000;
// A Wednesday in the school year: the demo teacher has lessons of whole classes and a group.
const QDate SchoolDay(2026, 3, 11);
const QTime SchoolTime(10, 0);
const QString SaveMethod = QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE");
const QString ZaciMethod = QStringLiteral("TK_ABSENCE_ZACI_LIST");

// Notes the pickers' messages as they reach the main window.
class VyberSpy : public QObject {
public:
    VyberSpy(QObject *AParent, QList<QList<qintptr>> &AMessages)
        : QObject(AParent), FMessages(AMessages) {}

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override {
        if (const TWindowMessageEvent *message = AsWindowMessage(AEvent))
            if (message->Msg() == WM_VYBER_SELECT || message->Msg() == WM_VYBER_CANCEL)
                FMessages << QList<qintptr>{message->Msg(), message->WParam(), message->LParam()};
        return false;
    }

private:
    QList<QList<qintptr>> &FMessages;
};

} // namespace

void TestAbsence::initTestCase() {
    TClock::Set(QDateTime(SchoolDay, SchoolTime));
}

void TestAbsence::init() {
    // Every test changes absences: a fresh school each time.
    FServer = std::make_unique<TarveldProcess>();
    QString error;
    QVERIFY2(FServer->Start(error, {QStringLiteral("--today"), SchoolDay.toString(Qt::ISODate),
                                    QStringLiteral("--time"), SchoolTime.toString(u"HH:mm")}),
             qPrintable(error));
    FRig = std::make_unique<ClientRig>(QDateTime(SchoolDay, SchoolTime));
    FVyberMessages.clear();
}

void TestAbsence::cleanup() {
    FRig.reset();
    FServer.reset();
}

// --- Helpers --------------------------------------------------------------------------------

QList<QVariantList> TestAbsence::Query(const QString &ASql, const QVariantList &AValues) const {
    return QueryStore(FServer->DatabasePath(), ASql, AValues);
}

void TestAbsence::Exec(const QString &ASql, const QVariantList &AValues) const {
    QString error;
    QVERIFY2(ExecStore(FServer->DatabasePath(), ASql, AValues, error), qPrintable(error));
}

TestAbsence::Stored TestAbsence::StoredAbsence(int APKZak) const {
    const QList<QVariantList> rows =
        Query(QStringLiteral("SELECT a.pk, coalesce(d.zkratka, ''), a.duvod, a.ulozeno FROM "
                             "tridni_kniha t JOIN absence a ON a.datum = t.datum AND "
                             "a.pk_hodina = t.pk_hodina AND a.pk_zak = ? "
                             "LEFT JOIN druh_absence d ON d.pk = a.pk_druh WHERE t.pk = ?"),
              {APKZak, FPKTridniKniha});
    Stored result;
    if (!rows.isEmpty()) {
        result.PKAbsence = rows.first().at(0).toInt();
        result.Kind = rows.first().at(1).toString();
        result.Duvod = rows.first().at(2);
        result.Ulozeno = rows.first().at(3);
    }
    return result;
}

// "kind|reason", empty for no absence.
QString TestAbsence::StoredText(int APKZak) const {
    const Stored stored = StoredAbsence(APKZak);
    return stored.PKAbsence == 0 ? QString() : stored.Kind + u'|' + stored.Duvod.toString();
}

int TestAbsence::KindKey(const QString &AZkratka) const {
    return Query(QStringLiteral("SELECT pk FROM druh_absence WHERE zkratka = ?"), {AZkratka})
        .value(0)
        .value(0)
        .toInt();
}

int TestAbsence::LogCount(const QString &AMethod) {
    return static_cast<int>(FServer->Log().count(u' ' + AMethod + u' '));
}

void TestAbsence::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : FRig->Window(), static_cast<Qt::Key>(AKey),
                    AModifiers);
}

void TestAbsence::OpenLesson() {
    FRig->StartToDashboard(FServer->Port());
    FRig->Window()->installEventFilter(new VyberSpy(FRig->Window(), FVyberMessages));
    FRig->OpenTodaysLesson(
        [](const TTridniKnihaPrehledRec &ARec) { return ARec.FPKKlasSkupina == 0; });
    if (QTest::currentTestFailed())
        return;
    FPKTridniKniha =
        dynamic_cast<const TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity())
            ->PKTridniKniha();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    QTRY_VERIFY(FRig->Window()->Action(TActionKind::MultiChoise)->isEnabled());
}

int TestAbsence::FindPupil(
    const std::function<bool(const TTridniKnihaZakAbsenceRec &)> &AWhich) const {
    const TOwnerDrawnList *list = Lesson()->AbsenceListBox();
    for (int i = 0; i < list->Count(); ++i)
        if (AWhich(*list->ItemObject<TTridniKnihaZakAbsenceRec>(i)))
            return i;
    return -1;
}

int TestAbsence::IllPupil() const {
    return FindPupil([this](const TTridniKnihaZakAbsenceRec &AZak) {
        return AZak.FPKDruh == KindKey(QStringLiteral("OML")) &&
               AZak.FDuvod == QStringLiteral("nemoc");
    });
}

int TestAbsence::PresentPupil(int AOrdinal) const {
    int seen = 0;
    return FindPupil([&](const TTridniKnihaZakAbsenceRec &AZak) {
        return AZak.FPKAbsence == 0 && seen++ == AOrdinal;
    });
}

int TestAbsence::PKZakAt(int ARow) const {
    return Lesson()->AbsenceListBox()->ItemObject<TTridniKnihaZakAbsenceRec>(ARow)->FPKZak;
}

void TestAbsence::SelectPupil(int ARow) {
    QVERIFY(ARow >= 0);
    Key(Qt::Key_Home);
    for (int guard = 0; Lesson()->AbsenceListBox()->ItemIndex() < ARow && guard < 100; ++guard)
        Key(Qt::Key_Down);
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), ARow);
}

void TestAbsence::OpenEditor(int ARow) {
    SelectPupil(ARow);
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Editor() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestAbsence::OpenSheet() {
    Key(Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void TestAbsence::ChooseKind(const QString &AZkratka) {
    Key(Qt::Key_Home);
    for (int guard = 0; guard < 50; ++guard) {
        const TDruhAbsenceRec *kind = nullptr;
        if (Editor() != nullptr)
            kind = Editor()->DruhAbsenceBox()->ItemKind(Editor()->DruhAbsenceBox()->currentIndex());
        else
            kind = Picker()->SeznamListBox()->ItemObject<TDruhAbsenceRec>(
                Picker()->SeznamListBox()->ItemIndex());
        QVERIFY(kind != nullptr);
        if (kind->FZkratka == AZkratka)
            return;
        Key(Qt::Key_Down);
    }
    QFAIL(qPrintable(QStringLiteral("no kind %1").arg(AZkratka)));
}

void TestAbsence::WaitForLesson(int AZaciLoads) {
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(ZaciMethod) > AZaciLoads, WaitMs);
    ProcessPostedEvents();
}

// --- Pupil absence editor --------------------------------------------------------------------

void TestAbsence::editorWritesWhatChanged_data() {
    // pupil: "present" (no absence) or "ill" (excused, "nemoc").
    // kind: the kind chosen, "" to leave it; reason: "=text" typed over, "+text" appended,
    // "" left. how: "button", "Enter", "action". stored: the absence read back, "" for none.
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a kind and a reason for a pupil without absence")
        << "present"
        << "OML"
        << "=lékař"
        << "button" << true << "OML|lékař";
    QTest::newRow("a kind without reason") << "present"
                                           << "NEO"
                                           << ""
                                           << "action" << true << "NEO|";
    QTest::newRow("no absence left as it is") << "present"
                                              << ""
                                              << ""
                                              << "Enter" << false << "";
    QTest::newRow("a reason alone for no absence") << "present"
                                                   << ""
                                                   << "=lékař"
                                                   << "Enter" << false << "";
    QTest::newRow("only the reason changes") << "ill"
                                             << ""
                                             << "=nemoc, lékař"
                                             << "Enter" << true << "OML|nemoc, lékař";
    QTest::newRow("the reason's letter case changes") << "ill"
                                                      << ""
                                                      << "=Nemoc"
                                                      << "button" << true << "OML|Nemoc";
    QTest::newRow("only the kind changes") << "ill"
                                           << "NEO"
                                           << ""
                                           << "action" << true << "NEO|nemoc";
    QTest::newRow("žádná absence removes it") << "ill"
                                              << "-"
                                              << ""
                                              << "button" << true << "";
    QTest::newRow("spaces added to the reason") << "ill"
                                                << ""
                                                << "+   "
                                                << "Enter" << false << "OML|nemoc";
    QTest::newRow("the reason cleared") << "ill"
                                        << ""
                                        << "="
                                        << "button" << true << "OML|";
    QTest::newRow("nothing changed") << "ill"
                                     << ""
                                     << ""
                                     << "button" << false << "OML|nemoc";
}

void TestAbsence::editorWritesWhatChanged() {
    QFETCH(QString, pupil);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(QString, how);
    QFETCH(bool, sent);
    QFETCH(QString, stored);
    OpenLesson();
    const int row = pupil == QLatin1String("ill") ? IllPupil() : PresentPupil(0);
    QVERIFY(row >= 0);
    const int pkZak = PKZakAt(row);
    const Stored before = StoredAbsence(pkZak);
    const auto *zak = Lesson()->AbsenceListBox()->ItemObject<TTridniKnihaZakAbsenceRec>(row);
    const QString identifikace = zak->GetIdentifikaceStr();
    OpenEditor(row);

    // What the editor shows: the pupil, the stored kind (none: "žádná absence") and reason.
    TTridniKnihaZakAbsenceFrame *editor = Editor();
    QCOMPARE(editor->ZakLabel()->text(), identifikace);
    const TDruhAbsenceRec *shown =
        editor->DruhAbsenceBox()->ItemKind(editor->DruhAbsenceBox()->currentIndex());
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->FZkratka, before.PKAbsence == 0 ? QStringLiteral("-") : before.Kind);
    QCOMPARE(editor->DuvodAbsenceEdit()->text(), before.Duvod.toString());
    QCOMPARE(QApplication::focusWidget(), editor->DruhAbsenceBox());
    QCOMPARE(editor->DruhAbsenceBox()->ItemKind(0)->FNazev, QStringLiteral("žádná absence"));
    QCOMPARE(FRig->Window()->TitleLabel()->text().isEmpty(), false);
    QVERIFY(FRig->Window()->Action(TActionKind::OK)->isEnabled());
    QVERIFY(FRig->Window()->Action(TActionKind::Cancel)->isEnabled());
    if (pupil == QLatin1String("ill") && kind.isEmpty() && reason.isEmpty())
        FRig->Screenshot(QStringLiteral("8.6-editor"));

    if (!kind.isEmpty())
        ChooseKind(kind);
    if (!reason.isEmpty()) {
        editor->DuvodAbsenceEdit()->setFocus();
        if (reason.startsWith(u'=')) {
            editor->DuvodAbsenceEdit()->selectAll();
            QTest::keyClick(editor->DuvodAbsenceEdit(), Qt::Key_Delete);
        } else {
            editor->DuvodAbsenceEdit()->end(false);
        }
        TypeText(editor->DuvodAbsenceEdit(), reason.mid(1));
    }
    const int saves = LogCount(SaveMethod);
    const int loads = LogCount(ZaciMethod);
    if (how == QLatin1String("button"))
        QTest::mouseClick(editor->OKButton(), Qt::LeftButton);
    else if (how == QLatin1String("Enter"))
        Key(Qt::Key_Return);
    else
        FRig->Window()->Action(TActionKind::OK)->trigger();

    // Back on the lesson with the pupil selected; the pupils' load follows any save in the log.
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves + (sent ? 1 : 0));
    QCOMPARE(StoredText(pkZak), stored);
    const Stored after = StoredAbsence(pkZak);
    if (!sent)
        QCOMPARE(after.Ulozeno, before.Ulozeno);
    if (sent && before.PKAbsence != 0 && after.PKAbsence != 0)
        QCOMPARE(after.PKAbsence, before.PKAbsence);
    QVERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), row);
    const auto *shownZak = Lesson()->AbsenceListBox()->ItemObject<TTridniKnihaZakAbsenceRec>(row);
    QCOMPARE(shownZak->FPKZak, pkZak);
    QCOMPARE(shownZak->FPKAbsence, after.PKAbsence);
    QCOMPARE(shownZak->FDuvod, after.Duvod.toString());
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
}

void TestAbsence::editorCancelChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno") << "Storno";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("cancel action") << "action";
}

void TestAbsence::editorCancelChangesNothing() {
    QFETCH(QString, how);
    OpenLesson();
    const int row = IllPupil();
    const int pkZak = PKZakAt(row);
    OpenEditor(row);
    ChooseKind(QStringLiteral("-"));
    Editor()->DuvodAbsenceEdit()->setFocus();
    TypeText(Editor()->DuvodAbsenceEdit(), QStringLiteral(" a dost"));
    const int saves = LogCount(SaveMethod);
    const int loads = LogCount(ZaciMethod);
    if (how == QLatin1String("Storno"))
        QTest::mouseClick(Editor()->StornoButton(), Qt::LeftButton);
    else if (how == QLatin1String("Escape"))
        Key(Qt::Key_Escape);
    else
        FRig->Window()->Action(TActionKind::Cancel)->trigger();
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves);
    QCOMPARE(StoredText(pkZak), QStringLiteral("OML|nemoc"));
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), row);
}

// A stored kind the server no longer lists: the editor opens with no kind, and OK keeps the
// absence; "žádná absence" still removes it.
void TestAbsence::unknownStoredKindIsKept() {
    OpenLesson();
    const int row = IllPupil();
    const int pkZak = PKZakAt(row);
    const Stored before = StoredAbsence(pkZak);
    Exec(QStringLiteral("UPDATE absence SET pk_druh = 999 WHERE pk = ?"), {before.PKAbsence});
    OpenEditor(row);
    QCOMPARE(Editor()->DruhAbsenceBox()->currentIndex(), -1);
    QCOMPARE(Editor()->DuvodAbsenceEdit()->text(), QStringLiteral("nemoc"));
    int saves = LogCount(SaveMethod);
    int loads = LogCount(ZaciMethod);
    QTest::mouseClick(Editor()->OKButton(), Qt::LeftButton);
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves);
    const QVariantList kept =
        Query(QStringLiteral("SELECT pk_druh, duvod, ulozeno FROM absence WHERE pk = ?"),
              {before.PKAbsence})
            .value(0);
    QCOMPARE(kept.value(0).toInt(), 999);
    QCOMPARE(kept.value(1).toString(), QStringLiteral("nemoc"));
    QVERIFY(kept.value(2).isNull());

    OpenEditor(row);
    ChooseKind(QStringLiteral("-"));
    saves = LogCount(SaveMethod);
    loads = LogCount(ZaciMethod);
    Key(Qt::Key_Return);
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves + 1);
    QCOMPARE(StoredText(pkZak), QString());
}

// A stored reason longer than a teacher may type is shown whole and sent only when changed;
// typing stops at 80 characters.
void TestAbsence::longStoredReasonIsKeptWhole() {
    OpenLesson();
    const int row = IllPupil();
    const int pkZak = PKZakAt(row);
    const QString longDuvod = QStringLiteral("nemoc – ") + QString(92, u'x');
    QCOMPARE(longDuvod.size(), 100);
    Exec(QStringLiteral("UPDATE absence SET duvod = ? WHERE pk = ?"),
         {longDuvod, StoredAbsence(pkZak).PKAbsence});
    OpenEditor(row);
    QCOMPARE(Editor()->DuvodAbsenceEdit()->text(), longDuvod);
    int saves = LogCount(SaveMethod);
    int loads = LogCount(ZaciMethod);
    QTest::mouseClick(Editor()->OKButton(), Qt::LeftButton);
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves);
    QCOMPARE(StoredText(pkZak), QStringLiteral("OML|") + longDuvod);

    OpenEditor(row);
    QLineEdit *edit = Editor()->DuvodAbsenceEdit();
    edit->setFocus();
    edit->end(false);
    TypeText(edit, QStringLiteral("y"));
    QCOMPARE(edit->text(), longDuvod);
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QStringLiteral("abcdefghij"));
    const QString typed = longDuvod.left(75) + QStringLiteral("abcde");
    QCOMPARE(edit->text(), typed);
    saves = LogCount(SaveMethod);
    loads = LogCount(ZaciMethod);
    Key(Qt::Key_Return);
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves + 1);
    QCOMPARE(StoredText(pkZak), QStringLiteral("OML|") + typed);
}

// --- Absence sheet and picker ----------------------------------------------------------------

void TestAbsence::sheetSavesTheTickedPupilsOnce_data() {
    // ticked: "present0", "present1" (no absence), "ill" (excused, "nemoc"); kind: the kind
    // chosen in the picker, "-" for none. stored: each ticked pupil's absence read back.
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("two pupils get one kind")
        << QStringList{"present0", "present1"} << "NEO" << 1 << QStringList{"NEO|", "NEO|"};
    QTest::newRow("nothing ticked") << QStringList{} << "NEO" << 0 << QStringList{};
    QTest::newRow("the same kind and reason as stored")
        << QStringList{"ill"} << "OML" << 0 << QStringList{"OML|nemoc"};
    QTest::newRow("another kind keeps the reason")
        << QStringList{"ill", "present0"} << "NZ" << 1 << QStringList{"NZ|nemoc", "NZ|"};
    QTest::newRow("žádná absence removes the ticked absences")
        << QStringList{"ill", "present0"} << "-" << 1 << QStringList{"", ""};
}

void TestAbsence::sheetSavesTheTickedPupilsOnce() {
    QFETCH(QStringList, ticked);
    QFETCH(QString, kind);
    QFETCH(int, requests);
    QFETCH(QStringList, stored);
    OpenLesson();
    QList<int> rows;
    for (const QString &role : ticked)
        rows << (role == QLatin1String("ill") ? IllPupil() : PresentPupil(role.right(1).toInt()));
    QList<int> pupils;
    QList<Stored> before;
    for (const int row : rows) {
        QVERIFY(row >= 0);
        pupils << PKZakAt(row);
        before << StoredAbsence(pupils.last());
    }
    const int selected = Lesson()->AbsenceListBox()->Count() - 1;
    SelectPupil(selected);
    const int zapisRows = Lesson()->ZapisListBox()->Count();
    OpenSheet();

    // The pupil selected in the lesson, the "Absence" page, no ticks; "Zápis" as in the lesson.
    TTridniKnihaAbsenceFrame *sheet = Sheet();
    QVERIFY(sheet->PageControl()->currentWidget()->isAncestorOf(sheet->AbsenceListBox()));
    QCOMPARE(QApplication::focusWidget(), sheet->AbsenceListBox());
    QCOMPARE(sheet->AbsenceListBox()->ItemIndex(), selected);
    QCOMPARE(sheet->ZapisListBox()->Count(), zapisRows);
    for (const auto &zak : sheet->RecAZ().ZaciAbsenceList())
        QVERIFY(!zak->FIsVyber);

    // Ticks with Space.
    for (const int row : rows) {
        Key(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Space);
        QVERIFY(sheet->RecAZ().ZaciAbsenceList()[row]->FIsVyber);
    }
    if (kind == QLatin1String("NEO"))
        FRig->Screenshot(QStringLiteral("8.5-sheet"));

    // Enter opens the picker with "žádná absence" selected; its release chooses nothing.
    QTest::keyPress(sheet->AbsenceListBox(), Qt::Key_Return);
    QTRY_VERIFY(sheet->IsVyberData());
    QTRY_COMPARE(QApplication::focusWidget(), Picker()->SeznamListBox());
    QTest::keyRelease(Picker()->SeznamListBox(), Qt::Key_Return);
    ProcessPostedEvents();
    QVERIFY(sheet->IsVyberData());
    QCOMPARE(FVyberMessages, QList<QList<qintptr>>());
    QCOMPARE(Picker()->GetPKDruhAbsence(), 0);
    QVERIFY(!sheet->OKButton()->isEnabled());
    QVERIFY(!sheet->StornoButton()->isEnabled());
    if (kind == QLatin1String("NEO"))
        FRig->Screenshot(QStringLiteral("8.6-picker"));

    ChooseKind(kind);
    const int saves = LogCount(SaveMethod);
    const int loads = LogCount(ZaciMethod);
    Key(Qt::Key_Return);
    WaitForLesson(loads);
    QCOMPARE(FVyberMessages, (QList<QList<qintptr>>{{WM_VYBER_SELECT, 0, 1}}));
    QCOMPARE(LogCount(SaveMethod), saves + requests);
    QStringList after;
    for (int i = 0; i < pupils.size(); ++i) {
        after << StoredText(pupils.at(i));
        const Stored now = StoredAbsence(pupils.at(i));
        if (before.at(i).PKAbsence != 0 && now.PKAbsence != 0)
            QCOMPARE(now.PKAbsence, before.at(i).PKAbsence);
        if (requests == 0)
            QCOMPARE(now.Ulozeno, before.at(i).Ulozeno);
    }
    QCOMPARE(after, stored);
    // The lesson shows the stored state, with the pupil selected when the sheet opened.
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), selected);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(Lesson()
                     ->AbsenceListBox()
                     ->ItemObject<TTridniKnihaZakAbsenceRec>(rows.at(i))
                     ->FPKAbsence,
                 StoredAbsence(pupils.at(i)).PKAbsence);
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
}

void TestAbsence::pickerChoosesByMouse() {
    OpenLesson();
    const int row = PresentPupil(0);
    const int pkZak = PKZakAt(row);
    OpenSheet();
    TTridniKnihaAbsenceFrame *sheet = Sheet();
    TOwnerDrawnList *pupils = sheet->AbsenceListBox();
    QTest::mouseClick(pupils->viewport(), Qt::LeftButton, {}, pupils->ItemRect(row).center());
    QVERIFY(sheet->RecAZ().ZaciAbsenceList()[row]->FIsVyber);
    // The right button does not tick.
    QTest::mouseClick(pupils->viewport(), Qt::RightButton, {}, pupils->ItemRect(row).center());
    QVERIFY(sheet->RecAZ().ZaciAbsenceList()[row]->FIsVyber);
    QTest::mouseClick(sheet->OKButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->IsVyberData());
    TOwnerDrawnList *kinds = Picker()->SeznamListBox();
    int oml = -1;
    for (int i = 0; i < kinds->Count(); ++i)
        if (kinds->ItemObject<TDruhAbsenceRec>(i)->FZkratka == QStringLiteral("OML"))
            oml = i;
    QVERIFY(oml > 0);
    const int saves = LogCount(SaveMethod);
    const int loads = LogCount(ZaciMethod);
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, kinds->ItemRect(oml).center());
    WaitForLesson(loads);
    QCOMPARE(FVyberMessages, (QList<QList<qintptr>>{{WM_VYBER_SELECT, 0, 0}}));
    QCOMPARE(LogCount(SaveMethod), saves + 1);
    QCOMPARE(StoredText(pkZak), QStringLiteral("OML|"));
}

void TestAbsence::pickerClosesWithoutAChoice_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("a click below the kinds") << "below";
    QTest::newRow("a click on the pupils") << "pupils";
    QTest::newRow("a click on the title bar") << "title";
    QTest::newRow("the cancel action") << "cancel";
}

void TestAbsence::pickerClosesWithoutAChoice() {
    QFETCH(QString, how);
    OpenLesson();
    const int row = PresentPupil(0);
    const int pkZak = PKZakAt(row);
    OpenSheet();
    TTridniKnihaAbsenceFrame *sheet = Sheet();
    Key(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    FRig->Window()->Action(TActionKind::OK)->trigger();
    QTRY_VERIFY(sheet->IsVyberData());
    Key(Qt::Key_Down);
    const int saves = LogCount(SaveMethod);
    if (how == QLatin1String("Escape")) {
        Key(Qt::Key_Escape);
    } else if (how == QLatin1String("below")) {
        TOwnerDrawnList *kinds = Picker()->SeznamListBox();
        const QRect last = kinds->ItemRect(kinds->Count() - 1);
        QVERIFY(last.bottom() + 2 < kinds->viewport()->height());
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 2));
    } else if (how == QLatin1String("pupils")) {
        TOwnerDrawnList *pupils = sheet->AbsenceListBox();
        QTest::mouseClick(pupils->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how == QLatin1String("title")) {
        QTest::mouseClick(FRig->Window()->TitleLabel(), Qt::LeftButton);
    } else {
        FRig->Window()->Action(TActionKind::Cancel)->trigger();
    }
    QTRY_VERIFY(!sheet->IsVyberData());
    ProcessPostedEvents();
    QCOMPARE(Sheet(), sheet);
    QVERIFY(sheet->RecAZ().ZaciAbsenceList()[row]->FIsVyber);
    QVERIFY(sheet->OKButton()->isEnabled());
    QVERIFY(sheet->StornoButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), sheet->AbsenceListBox());
    QCOMPARE(LogCount(SaveMethod), saves);
    QCOMPARE(StoredText(pkZak), QString());
    QVERIFY(!FVyberMessages.contains(QList<qintptr>{WM_VYBER_SELECT, 0, 0}));

    // The picker opens again, with "žádná absence" selected, and chooses.
    FRig->Window()->Action(TActionKind::OK)->trigger();
    QTRY_VERIFY(sheet->IsVyberData());
    QCOMPARE(Picker()->GetPKDruhAbsence(), 0);
    ChooseKind(QStringLiteral("NEO"));
    const int loads = LogCount(ZaciMethod);
    Key(Qt::Key_Space);
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves + 1);
    QCOMPARE(StoredText(pkZak), QStringLiteral("NEO|"));
}

void TestAbsence::pickerHeight_data() {
    QTest::addColumn<int>("extraKinds");
    QTest::newRow("the school's kinds") << 0;
    QTest::newRow("more kinds than fit") << 20;
}

void TestAbsence::pickerHeight() {
    QFETCH(int, extraKinds);
    for (int i = 0; i < extraKinds; ++i)
        Exec(QStringLiteral("INSERT INTO druh_absence (zkratka, nazev, typ, absence_ov) VALUES "
                            "(?, ?, 7, 2)"),
             {QStringLiteral("X%1").arg(i), QStringLiteral("druh číslo %1").arg(i)});
    OpenLesson();
    OpenSheet();
    FRig->Window()->Action(TActionKind::OK)->trigger();
    QTRY_VERIFY(Sheet()->IsVyberData());
    TVyberDruhAbsenceFrame *picker = Picker();
    const QSize client = FRig->Window()->size();
    const int kinds = picker->SeznamListBox()->Count();
    QCOMPARE(kinds,
             Query(QStringLiteral("SELECT count(*) FROM druh_absence")).value(0).value(0).toInt() +
                 1);
    const int natural = kinds * picker->SeznamListBox()->ItemHeight() + 4 + 40;
    QCOMPARE(picker->height(), natural < client.height() ? natural : client.height() - 50);
    QCOMPARE(picker->width(), 300);
    QCOMPARE(picker->x(), (client.width() - 300) / 2);
    QCOMPARE(picker->y(), (client.height() - picker->height()) / 2);
    QCOMPARE(picker->InfoPanel()->geometry(), QRect(0, 0, 300, 40));
    // A kind of an unknown type has no type text.
    if (extraKinds > 0)
        QCOMPARE(picker->SeznamListBox()->ItemObject<TDruhAbsenceRec>(kinds - 1)->GetTypStr(),
                 QString());
}

// A save the server refuses: while its error is shown the sheet still has the teacher's ticks
// and every pupil's kind as loaded; nothing was written.
void TestAbsence::refusedSaveKeepsTheLoadedKinds() {
    OpenLesson();
    const int ill = IllPupil();
    const int present = PresentPupil(0);
    const int pkIll = PKZakAt(ill);
    const int pkPresent = PKZakAt(present);
    OpenSheet();
    TTridniKnihaAbsenceFrame *sheet = Sheet();
    for (const int row : {ill, present}) {
        Key(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Space);
    }
    QTest::mouseClick(sheet->OKButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->IsVyberData());
    ChooseKind(QStringLiteral("NEO"));
    // The lesson passes to another teacher meanwhile.
    Exec(QStringLiteral("UPDATE tridni_kniha SET pk_ucitel = (SELECT min(pk) FROM ucitel WHERE "
                        "pk <> tridni_kniha.pk_ucitel) WHERE pk = ?"),
         {FPKTridniKniha});
    bool checked = false;
    FRig->Notifier.DuringBox = [&] {
        if (checked)
            return;
        checked = true;
        QCOMPARE(FRig->Frame(), sheet);
        QVERIFY(!sheet->IsVyberData());
        for (const auto &zak : sheet->RecAZ().ZaciAbsenceList()) {
            QCOMPARE(zak->FIsVyber, zak->FPKZak == pkIll || zak->FPKZak == pkPresent);
            QCOMPARE(zak->FPKDruh, zak->FPKOldDruh);
            QCOMPARE(zak->FDuvod, zak->FOldDuvod);
        }
    };
    const int saves = LogCount(SaveMethod);
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(checked, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(LogCount(SaveMethod), saves + 1, WaitMs);
    QCOMPARE(FRig->Notifier.Messages().size(), 1);
    QVERIFY(FRig->Notifier.Messages().first().contains(QStringLiteral("402")));
    QCOMPARE(StoredText(pkIll), QStringLiteral("OML|nemoc"));
    QCOMPARE(StoredText(pkPresent), QString());
    // As after every failed call, the login follows.
    QTRY_VERIFY_WITH_TIMEOUT(FRig->FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
}

void TestAbsence::sheetStornoSendsNothing() {
    OpenLesson();
    const int row = PresentPupil(0);
    const int pkZak = PKZakAt(row);
    SelectPupil(row);
    OpenSheet();
    Key(Qt::Key_Space);
    const int saves = LogCount(SaveMethod);
    const int loads = LogCount(ZaciMethod);
    QTest::mouseClick(Sheet()->StornoButton(), Qt::LeftButton);
    WaitForLesson(loads);
    QCOMPARE(LogCount(SaveMethod), saves);
    QCOMPARE(StoredText(pkZak), QString());
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), row);
}

QTEST_MAIN(TestAbsence)
#include "TestAbsence.moc"
