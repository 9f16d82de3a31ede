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
#include "data/ClassBookItems.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/SpinEdit.h"
#include "screens/SubjectHistory.h"
#include "screens/SuggestionEdit.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The lesson's entry editor with its topic suggestions, and the subject's history, in the real
// window against the demo school on a fixed school day: what the editor loads, what it sends
// (checked on the server's store), Storno, a save the server does not take, and the history's
// rows and empty text.
class TestTridniKnihaZapis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editorShowsTheStoredEntry_data();
    void editorShowsTheStoredEntry();
    void typingOffersTheTaughtTopics();
    void savingTrimsAndTheLessonAndDayShowIt_data();
    void savingTrimsAndTheLessonAndDayShowIt();
    void stornoSendsNothing_data();
    void stornoSendsNothing();
    void refusedSaveKeepsTheEditorOpen();
    void longStoredTopicSurvivesASave();
    void historyListsTheSubjectsLessons();
    void historyOfASubjectWithoutLessons();
    void historyOfTenThousandLessons();

private:
    TTridniKnihaPrehledFrame *Day() const { return FRig->FrameAs<TTridniKnihaPrehledFrame>(); }
    TTridniKnihaZaznamFrame *Lesson() const { return FRig->FrameAs<TTridniKnihaZaznamFrame>(); }
    TTridniKnihaZapisFrame *Editor() const { return FRig->FrameAs<TTridniKnihaZapisFrame>(); }
    TTridniKnihaHistoriePredmetFrame *History() const {
        return FRig->FrameAs<TTridniKnihaHistoriePredmetFrame>();
    }
    const TTridniKnihaZaznamActivityRec *LessonContext() const {
        return dynamic_cast<const TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity());
    }
    // The teacher's day, then its first record row for which AWhich holds (all: the first).
    void OpenLesson(const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich = {});
    // The lesson's "Téma" row, then the editor (F2).
    void OpenEditor(const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich = {});
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    int SaveCount();
    QList<QVariantList> Query(const QString &ASql, const QVariantList &AValues = {}) const;
    void Exec(const QString &ASql, const QVariantList &AValues = {}) const;
    // The stored columns of entry APK that a save writes, quoted.
    QString StoredRow(int APK) const;

    TarveldProcess FServer;
    std::unique_ptr<ClientRig> FRig;
};

namespace {

constexpr int WaitMs = 60000;
const QDate SchoolDay(2026, 11, 18);
const QString TemaNezadano = QStringLiteral("Téma dosud nebylo zadáno");

bool IsGroupLesson(const TTridniKnihaPrehledRec &ARec) {
    return ARec.FPKKlasSkupina != 0;
}

} // namespace

void TestTridniKnihaZapis::initTestCase() {
    TClock::Set(QDateTime(SchoolDay, QTime(10, 0)));
    QString error;
    QVERIFY2(FServer.Start(error, {QStringLiteral("--today"), SchoolDay.toString(Qt::ISODate),
                                   QStringLiteral("--time"), QStringLiteral("10:00")}),
             qPrintable(error));
}

void TestTridniKnihaZapis::init() {
    FRig = std::make_unique<ClientRig>(QDateTime(SchoolDay, QTime(10, 0)));
}

void TestTridniKnihaZapis::cleanup() {
    FRig.reset();
    Exec(QStringLiteral("DROP TRIGGER IF EXISTS zamceno"));
}

QList<QVariantList> TestTridniKnihaZapis::Query(const QString &ASql,
                                                const QVariantList &AValues) const {
    return QueryStore(FServer.DatabasePath(), ASql, AValues);
}

void TestTridniKnihaZapis::Exec(const QString &ASql, const QVariantList &AValues) const {
    QString error;
    QVERIFY2(ExecStore(FServer.DatabasePath(), ASql, AValues, error), qPrintable(error));
}

QString TestTridniKnihaZapis::StoredRow(int APK) const {
    return Query(QStringLiteral("SELECT quote(poradi) || '|' || quote(tema) || '|' || "
                                "quote(poznamka) || '|' || quote(zapisnik) || '|' || "
                                "quote(ulozeno) FROM tridni_kniha WHERE pk = ?"),
                 {APK})
        .value(0)
        .value(0)
        .toString();
}

int TestTridniKnihaZapis::SaveCount() {
    return static_cast<int>(FServer.Log().count(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE")));
}

void TestTridniKnihaZapis::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : FRig->Window(), static_cast<Qt::Key>(AKey),
                    AModifiers);
}

void TestTridniKnihaZapis::OpenLesson(
    const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich) {
    FRig->StartToDashboard(FServer.Port());
    FRig->OpenTodaysLesson(AWhich, true);
}

void TestTridniKnihaZapis::OpenEditor(
    const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich) {
    OpenLesson(AWhich);
    if (QTest::currentTestFailed())
        return;
    int tema = -1;
    for (int i = 0; i < Lesson()->ZapisList().Count(); ++i)
        if (Lesson()->ZapisList()[i]->FTyp == TTridniKnihaZaznamDataType::tzdTema)
            tema = i;
    while (Lesson()->ZapisListBox()->ItemIndex() < tema)
        Key(Qt::Key_Down);
    Key(Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(Editor() != nullptr, WaitMs);
    ProcessPostedEvents();
    QVERIFY2(LessonContext() != nullptr, qPrintable(FRig->Notifier.Messages().join(u'\n')));
}

// --- Loading --------------------------------------------------------------------------------

void TestTridniKnihaZapis::editorShowsTheStoredEntry_data() {
    QTest::addColumn<QString>("order");
    QTest::newRow("stored order") << "stored";
    QTest::newRow("proposed order only") << "proposed";
    QTest::newRow("neither") << "neither";
}

void TestTridniKnihaZapis::editorShowsTheStoredEntry() {
    QFETCH(QString, order);
    FRig->StartToDashboard(FServer.Port());
    // The teacher's first lesson of the day, set up on the server before it is opened.
    const QList<QVariantList> first =
        Query(QStringLiteral("SELECT t.pk, t.pk_skupina, t.pk_predmet, h.zacatek_hod * 60 + "
                             "h.zacatek_min FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = "
                             "t.pk_hodina JOIN ucitel u ON u.pk = t.pk_ucitel JOIN uzivatel z ON "
                             "z.pk_ucitel = u.pk WHERE t.datum = ? AND z.znacka = ? ORDER BY "
                             "h.zacatek_hod, h.zacatek_min, t.pk LIMIT 1"),
              {SchoolDay.toString(Qt::ISODate), DemoUser});
    QCOMPARE(first.size(), 1);
    const int pk = first[0][0].toInt();
    Exec(QStringLiteral("UPDATE tridni_kniha SET poradi = ?, tema = ?, poznamka = ?, zapisnik = "
                        "?, vyuka = ? WHERE pk = ?"),
         {order == QLatin1String("stored") ? QVariant(17) : QVariant(),
          QStringLiteral("Přídavná jména"), QStringLiteral("Pomůcky"),
          QStringLiteral("První řádek\r\nDruhý řádek"), order == QLatin1String("neither") ? 3 : 0,
          pk});
    const int proposed =
        Query(QStringLiteral("SELECT coalesce(max(t.poradi), 0) + 1 FROM tridni_kniha t JOIN "
                             "vyuc_hodina h ON h.pk = t.pk_hodina WHERE t.pk_skupina = ? AND "
                             "t.pk_predmet = ? AND t.pk <> ? AND (t.datum < ? OR (t.datum = ? "
                             "AND h.zacatek_hod * 60 + h.zacatek_min < ?))"),
              {first[0][1], first[0][2], pk, SchoolDay.toString(Qt::ISODate),
               SchoolDay.toString(Qt::ISODate), first[0][3]})
            .value(0)
            .value(0)
            .toInt();
    QVERIFY(proposed > 1);
    // A new client, which reads the entry as it is now.
    FRig.reset();
    FRig = std::make_unique<ClientRig>(QDateTime(SchoolDay, QTime(10, 0)));
    OpenEditor();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(LessonContext()->PKTridniKniha(), pk);

    TTridniKnihaZapisFrame *editor = Editor();
    QCOMPARE(editor->TemaEdit()->text(), QStringLiteral("Přídavná jména"));
    const QString expectedOrder = order == QLatin1String("stored")     ? QStringLiteral("17")
                                  : order == QLatin1String("proposed") ? QString::number(proposed)
                                                                       : QString();
    QCOMPARE(editor->PoradiEdit()->Text(), expectedOrder);
    QCOMPARE(editor->PoznamkaEdit()->text(), QStringLiteral("Pomůcky"));
    QCOMPARE(editor->ZapisnikMemo()->toPlainText(), QStringLiteral("První řádek\nDruhý řádek"));
    QCOMPARE(QApplication::focusWidget(), editor->TemaEdit());
    QVERIFY(!editor->TemaListBox()->isVisible());
    QVERIFY(FRig->Window()->Action(TActionKind::OK)->isEnabled());
    QVERIFY(FRig->Window()->Action(TActionKind::Cancel)->isEnabled());
    QVERIFY(!FRig->Window()->Action(TActionKind::Back)->isEnabled());
    // Labels above their editors, the buttons below the memo ending at its right edge.
    QCOMPARE(editor->TemaEdit()->y(), editor->TemaLabel()->y() + editor->TemaLabel()->height() + 2);
    QCOMPARE(editor->PoradiLabel()->y(), editor->TemaEdit()->geometry().bottom() + 1 + 21);
    QCOMPARE(editor->StornoButton()->geometry().right(),
             editor->ZapisnikMemo()->geometry().right());
    QCOMPARE(editor->OKButton()->geometry().right() + 1 + 10, editor->StornoButton()->x());
    QCOMPARE(editor->OKButton()->size(), QSize(120, 35));
    QCOMPARE(editor->ZapisnikMemo()->height(), 150);

    // Saved unchanged: the order shown goes back (none stays none), the lines with CR LF.
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    const QList<QVariantList> stored =
        Query(QStringLiteral("SELECT poradi, tema, zapisnik FROM tridni_kniha WHERE pk = ?"), {pk});
    QCOMPARE(stored[0][0].isNull(), order == QLatin1String("neither"));
    if (order != QLatin1String("neither"))
        QCOMPARE(stored[0][0].toString(), expectedOrder);
    QCOMPARE(stored[0][2].toString(), QStringLiteral("První řádek\r\nDruhý řádek"));
    Exec(QStringLiteral("UPDATE tridni_kniha SET poradi = NULL, tema = NULL, poznamka = NULL, "
                        "zapisnik = NULL, vyuka = 0 WHERE pk = ?"),
         {pk});
}

// --- Suggestions ----------------------------------------------------------------------------

void TestTridniKnihaZapis::typingOffersTheTaughtTopics() {
    // A lesson of Czech, whose topics share words and have Czech letters.
    OpenEditor([](const TTridniKnihaPrehledRec &ARec) {
        return DataDM->GetPrSkolaNazev(ARec.FPKPredmet) == QStringLiteral("Český jazyk");
    });
    if (QTest::currentTestFailed())
        return;
    TTridniKnihaZapisFrame *editor = Editor();
    const int pk = LessonContext()->PKTridniKniha();
    // The topics taught to the lesson's group in its subject up to today, in the server's order.
    QStringList taught;
    for (const QVariantList &row :
         Query(QStringLiteral("SELECT t.tema FROM tridni_kniha t JOIN tridni_kniha l ON l.pk = ? "
                              "JOIN vyuc_hodina h ON h.pk = t.pk_hodina WHERE t.pk_skupina = "
                              "l.pk_skupina AND t.pk_predmet = l.pk_predmet AND t.pk <> l.pk AND "
                              "t.datum <= ? AND coalesce(t.tema, '') <> '' ORDER BY t.datum, "
                              "h.zacatek_hod, h.zacatek_min"),
               {pk, SchoolDay.toString(Qt::ISODate)}))
        taught << row[0].toString();
    QVERIFY(taught.size() > 8);
    QCOMPARE(editor->TemaOfferEdit()->OfferList().Count(), taught.size());

    // A word that several taught topics share; the list shows exactly those containing it.
    QString word;
    for (const QString &topic : taught)
        for (const QString &candidate : topic.split(u' '))
            if (word.isEmpty() && candidate.size() > 3 && taught.filter(candidate).size() > 1 &&
                taught.filter(candidate).size() < taught.size())
                word = candidate;
    QVERIFY(!word.isEmpty());
    TypeText(editor->TemaEdit(), word);
    QTRY_VERIFY(editor->TemaListBox()->isVisible());
    QStringList shown;
    for (int i = 0; i < editor->TemaListBox()->Count(); ++i)
        shown << editor->TemaListBox()->ItemText(i);
    QCOMPARE(shown, taught.filter(word));
    QVERIFY(!editor->IsVyberData());
    // The rows: topic above the date it was taught.
    const auto *topic = editor->TemaListBox()->ItemObject<TTridniKnihaTemaRec>(0);
    QVERIFY(topic != nullptr && topic->Datum().isValid() && topic->Datum() <= SchoolDay);
    QCOMPARE(editor->TemaListBox()->ItemHeight(),
             editor->TemaHeight() + editor->DatumHeight() + 13);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    FRig->Screenshot(QStringLiteral("8.3-editor-suggestions"));

    // Enter takes the selected one.
    Key(Qt::Key_Return);
    QCOMPARE(editor->TemaEdit()->text(), shown.value(1));
    QVERIFY(!editor->TemaListBox()->isVisible());
    QCOMPARE(QApplication::focusWidget(), editor->TemaEdit());
    QCOMPARE(Editor(), editor);

    // Escape closes the list first, then leaves the editor without saving.
    editor->TemaEdit()->clear();
    TypeText(editor->TemaEdit(), word);
    QTRY_VERIFY(editor->TemaListBox()->isVisible());
    Key(Qt::Key_Escape);
    QVERIFY(!editor->TemaListBox()->isVisible());
    ProcessPostedEvents();
    QCOMPARE(Editor(), editor);
    QCOMPARE(QApplication::focusWidget(), editor->TemaEdit());

    // A click on the screen's background hides it too; a double click takes an offer.
    QTest::keyClick(editor->TemaEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(editor->TemaListBox()->isVisible());
    QTest::mouseClick(editor->ScrollBox()->widget(), Qt::LeftButton, {},
                      QPoint(editor->width() - 5, editor->OKButton()->y() - 5));
    QVERIFY(!editor->TemaListBox()->isVisible());
    TypeText(editor->TemaEdit(), word.right(1));
    QTRY_VERIFY(editor->TemaListBox()->isVisible());
    TOwnerDrawnList *list = editor->TemaListBox();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->ItemRect(0).center());
    QCOMPARE(editor->TemaEdit()->text(), shown.value(0));
    // Another control taking the focus hides it.
    QTest::keyClick(editor->TemaEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(list->isVisible());
    editor->PoznamkaEdit()->setFocus();
    QTRY_VERIFY(!list->isVisible());
}

// --- Saving ---------------------------------------------------------------------------------

void TestTridniKnihaZapis::savingTrimsAndTheLessonAndDayShowIt_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("OK button") << "button";
    QTest::newRow("OK action (Ctrl+Enter)") << "action";
}

void TestTridniKnihaZapis::savingTrimsAndTheLessonAndDayShowIt() {
    QFETCH(QString, how);
    OpenEditor();
    if (QTest::currentTestFailed())
        return;
    const int pk = LessonContext()->PKTridniKniha();
    TTridniKnihaZapisFrame *editor = Editor();
    const QString tema = QStringLiteral("Vyjmenovaná slova po %1").arg(how);
    editor->TemaEdit()->selectAll();
    TypeText(editor->TemaEdit(), QStringLiteral("  ") + tema + QStringLiteral("  "));
    // Clearing the order sends none.
    editor->PoradiEdit()->setFocus();
    editor->PoradiEdit()->selectAll();
    Key(Qt::Key_Delete);
    QCOMPARE(editor->PoradiEdit()->Text(), QString());
    editor->PoznamkaEdit()->setFocus();
    editor->PoznamkaEdit()->selectAll();
    TypeText(editor->PoznamkaEdit(), QStringLiteral("  diktát "));
    editor->ZapisnikMemo()->setFocus();
    editor->ZapisnikMemo()->selectAll();
    TypeText(editor->ZapisnikMemo(), QStringLiteral("  řádek 1"));
    Key(Qt::Key_Return);
    TypeText(editor->ZapisnikMemo(), QStringLiteral("řádek 2  "));
    QCOMPARE(Editor(), editor);
    if (how == QLatin1String("enter")) {
        editor->TemaEdit()->setFocus();
        Key(Qt::Key_Return);
    } else if (how == QLatin1String("button")) {
        QTest::mouseClick(editor->OKButton(), Qt::LeftButton);
    } else {
        Key(Qt::Key_Return, Qt::ControlModifier);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    const QList<QVariantList> stored = Query(
        QStringLiteral("SELECT poradi, tema, poznamka, zapisnik FROM tridni_kniha WHERE pk = ?"),
        {pk});
    QVERIFY(stored[0][0].isNull());
    QCOMPARE(stored[0][1].toString(), tema);
    QCOMPARE(stored[0][2].toString(), QStringLiteral("diktát"));
    QCOMPARE(stored[0][3].toString(), QStringLiteral("řádek 1\r\nřádek 2"));
    QVERIFY(FRig->Notifier.Messages().isEmpty());

    // The lesson shows the new topic with its row selected again.
    const int selected = Lesson()->ZapisListBox()->ItemIndex();
    QCOMPARE(Lesson()->ZapisList()[selected]->FTyp, TTridniKnihaZaznamDataType::tzdTema);
    QCOMPARE(Lesson()->ZapisList()[selected]->FData, tema);
    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Day() != nullptr, WaitMs);
    ProcessPostedEvents();
    bool found = false;
    for (int i = 0; i < Day()->ObjectList().Count(); ++i)
        if (const TTridniKnihaPrehledRec *record = Day()->ObjectList()[i]->TridniKniha())
            if (record->FPKTridniKniha == pk) {
                QCOMPARE(Day()->RowTexts(i).at(6), tema);
                found = true;
            }
    QVERIFY(found);
}

void TestTridniKnihaZapis::stornoSendsNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Cancel action") << "action";
}

void TestTridniKnihaZapis::stornoSendsNothing() {
    QFETCH(QString, how);
    OpenEditor();
    if (QTest::currentTestFailed())
        return;
    const int pk = LessonContext()->PKTridniKniha();
    const QString before = StoredRow(pk);
    const int saves = SaveCount();
    TTridniKnihaZapisFrame *editor = Editor();
    editor->PoznamkaEdit()->setFocus();
    TypeText(editor->PoznamkaEdit(), QStringLiteral("ani tohle"));
    // The topic last: its suggestions are open (all of them, none contains the text).
    editor->TemaEdit()->setFocus();
    TypeText(editor->TemaEdit(), QStringLiteral("Nikdy neuloženo"));
    QVERIFY(editor->TemaListBox()->isVisible());
    if (how == QLatin1String("button")) {
        QTest::mouseClick(editor->StornoButton(), Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        // The first Escape closes the suggestions.
        Key(Qt::Key_Escape);
        QVERIFY(!editor->TemaListBox()->isVisible());
        ProcessPostedEvents();
        QCOMPARE(Editor(), editor);
        Key(Qt::Key_Escape);
    } else {
        FRig->Window()->Action(TActionKind::Cancel)->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(StoredRow(pk), before);
    QCOMPARE(SaveCount(), saves);
    QCOMPARE(Lesson()->ZapisList()[Lesson()->ZapisListBox()->ItemIndex()]->FTyp,
             TTridniKnihaZaznamDataType::tzdTema);
}

void TestTridniKnihaZapis::refusedSaveKeepsTheEditorOpen() {
    OpenEditor();
    if (QTest::currentTestFailed())
        return;
    const int pk = LessonContext()->PKTridniKniha();
    const QString before = StoredRow(pk);
    // The school locked the entry: the server leaves it as it is and says so.
    Exec(QStringLiteral("CREATE TRIGGER zamceno BEFORE UPDATE ON tridni_kniha WHEN old.pk = %1 "
                        "BEGIN SELECT RAISE(IGNORE); END")
             .arg(pk));
    TTridniKnihaZapisFrame *editor = Editor();
    editor->TemaEdit()->selectAll();
    TypeText(editor->TemaEdit(), QStringLiteral("Zamčené téma"));
    const int saves = SaveCount();
    Key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(SaveCount(), saves + 1, WaitMs);
    QTRY_COMPARE(FRig->Notifier.Messages().size(), 1);
    ProcessPostedEvents();
    QCOMPARE(FRig->Notifier.Messages().first(),
             QStringLiteral("error:Zápis hodiny nebyl uložen.\r\n"
                            "Server změnu nepřijal, zadané údaje zůstávají."));
    QCOMPARE(Editor(), editor);
    QCOMPARE(editor->TemaEdit()->text(), QStringLiteral("Zamčené téma"));
    QCOMPARE(StoredRow(pk), before);

    // Unlocked, the same OK saves and goes back.
    Exec(QStringLiteral("DROP TRIGGER zamceno"));
    QTest::mouseClick(editor->OKButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    QCOMPARE(Query(QStringLiteral("SELECT tema FROM tridni_kniha WHERE pk = ?"), {pk})[0][0],
             QVariant(QStringLiteral("Zamčené téma")));
}

void TestTridniKnihaZapis::longStoredTopicSurvivesASave() {
    FRig->StartToDashboard(FServer.Port());
    QString tema;
    for (int i = 0; tema.size() < 120; ++i)
        tema += QStringLiteral("Přímá úměrnost %1, ").arg(i);
    tema = tema.left(119) + QStringLiteral("ž");
    QCOMPARE(tema.size(), 120);
    const int pk =
        Query(QStringLiteral("SELECT t.pk FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = "
                             "t.pk_hodina JOIN uzivatel z ON z.pk_ucitel = t.pk_ucitel WHERE "
                             "t.datum = ? AND z.znacka = ? ORDER BY h.zacatek_hod, h.zacatek_min, "
                             "t.pk LIMIT 1"),
              {SchoolDay.toString(Qt::ISODate), DemoUser})[0][0]
            .toInt();
    Exec(QStringLiteral("UPDATE tridni_kniha SET tema = ? WHERE pk = ?"), {tema, pk});
    // A new client, which reads the entry as it is now.
    FRig.reset();
    FRig = std::make_unique<ClientRig>(QDateTime(SchoolDay, QTime(10, 0)));
    OpenEditor();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(LessonContext()->PKTridniKniha(), pk);
    TTridniKnihaZapisFrame *editor = Editor();
    QCOMPARE(editor->TemaEdit()->text(), tema);
    // Typing does not lengthen it.
    editor->TemaEdit()->end(false);
    TypeText(editor->TemaEdit(), QStringLiteral("xyz"));
    QCOMPARE(editor->TemaEdit()->text(), tema);
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    QCOMPARE(Query(QStringLiteral("SELECT tema FROM tridni_kniha WHERE pk = ?"), {pk})[0][0],
             QVariant(tema));
    Exec(QStringLiteral("UPDATE tridni_kniha SET tema = NULL WHERE pk = ?"), {pk});
}

// --- History --------------------------------------------------------------------------------

void TestTridniKnihaZapis::historyListsTheSubjectsLessons() {
    OpenLesson(IsGroupLesson);
    if (QTest::currentTestFailed())
        return;
    const TTridniKnihaZaznamActivityRec *lesson = LessonContext();
    const int pkKlasSkupina = lesson->PKKlasSkupina();
    QVERIFY(pkKlasSkupina != 0);
    const int pkPredmet = lesson->PKPredmet();
    // Today's lesson, the latest, not written yet.
    Exec(QStringLiteral("UPDATE tridni_kniha SET tema = NULL WHERE pk = ?"),
         {lesson->PKTridniKniha()});
    Key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(History() != nullptr, WaitMs);
    ProcessPostedEvents();
    TTridniKnihaHistoriePredmetFrame *history = History();
    QCOMPARE(FRig->Window()->TitleLabel()->text(), QStringLiteral("Historie předmětu"));
    QVERIFY(FRig->Window()->Action(TActionKind::Back)->isEnabled());

    // The server's lessons of the subject for the group, latest first.
    const QList<QVariantList> expected =
        Query(QStringLiteral("SELECT t.pk, coalesce(t.tema, ''), t.poradi FROM tridni_kniha t "
                             "JOIN vyuc_hodina h ON h.pk = t.pk_hodina JOIN klas_skupina k ON "
                             "k.pk_skupina = t.pk_skupina WHERE k.pk = ? AND t.pk_predmet = ? AND "
                             "t.datum <= ? ORDER BY t.datum DESC, h.zacatek_hod DESC, "
                             "h.zacatek_min DESC, t.pk DESC"),
              {pkKlasSkupina, pkPredmet, SchoolDay.toString(Qt::ISODate)});
    QVERIFY(expected.size() > 5);
    TOwnerDrawnList *list = history->SeznamListBox();
    QCOMPARE(list->Count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const auto *record = list->ItemObject<TTridniKnihaZaznamRec>(i);
        QCOMPARE(record->PKTridniKniha(), expected[i][0].toInt());
        const QStringList texts = history->RowTexts(i);
        QCOMPARE(texts.at(0), DataDM->GetPrSkolaNazev(pkPredmet));
        QCOMPARE(texts.at(1), expected[i][2].isNull()
                                  ? QString()
                                  : QStringLiteral("(%1.)").arg(expected[i][2].toInt()));
        QCOMPARE(texts.at(3), DataDM->GetKlasSkupinaZkratka(pkKlasSkupina));
        QCOMPARE(texts.at(4), QStringLiteral("klas. skupina"));
        QCOMPARE(texts.at(5), record->DatumStr());
        QVERIFY(!texts.at(5).isEmpty());
        QCOMPARE(texts.at(6), DataDM->GetUcitelCeleJmeno(record->PKUcitel()));
        const QString tema = expected[i][1].toString();
        QCOMPARE(texts.at(7), tema.isEmpty() ? TemaNezadano : tema);
    }
    QCOMPARE(history->RowTexts(0).at(7), TemaNezadano);
    QCOMPARE(list->ItemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->ItemRect(0).height(),
             history->TitleHeight() + 2 * history->SubTitleHeight() + 17);
    Key(Qt::Key_Down);
    QCOMPARE(list->ItemIndex(), 1);
    QVERIFY(!history->PrazdnyLabel()->isVisible());
    FRig->Screenshot(QStringLiteral("8.7-history"));

    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
}

void TestTridniKnihaZapis::historyOfASubjectWithoutLessons() {
    OpenLesson();
    if (QTest::currentTestFailed())
        return;
    const TTridniKnihaZaznamActivityRec *lesson = LessonContext();
    const int pkPredmet = lesson->PKPredmet();
    const int pk = lesson->PKTridniKniha();
    // The lesson's subject loses its class book meanwhile (kept aside and put back after).
    Exec(QStringLiteral("CREATE TABLE odlozeno AS SELECT * FROM tridni_kniha WHERE pk_predmet = ? "
                        "AND pk_skupina = (SELECT pk_skupina FROM tridni_kniha WHERE pk = ?)"),
         {pkPredmet, pk});
    Exec(QStringLiteral("DELETE FROM tridni_kniha WHERE pk IN (SELECT pk FROM odlozeno)"));
    Key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(History() != nullptr, WaitMs);
    ProcessPostedEvents();
    TTridniKnihaHistoriePredmetFrame *history = History();
    QCOMPARE(history->SeznamListBox()->Count(), 0);
    QVERIFY(!history->SeznamListBox()->isVisible());
    QVERIFY(history->PrazdnyLabel()->isVisible());
    QCOMPARE(history->PrazdnyLabel()->text(), QStringLiteral("Žádné záznamy v historii předmětu"));
    QCOMPARE(history->PrazdnyLabel()->x(),
             (history->width() - history->PrazdnyLabel()->width()) / 2);
    QCOMPARE(history->PrazdnyLabel()->y(),
             (history->height() - history->PrazdnyLabel()->height()) / 2);
    QVERIFY(FRig->Notifier.Messages().isEmpty());
    FRig->Screenshot(QStringLiteral("8.7-history-empty"));
    Exec(QStringLiteral("INSERT INTO tridni_kniha SELECT * FROM odlozeno"));
    Exec(QStringLiteral("DROP TABLE odlozeno"));
}

void TestTridniKnihaZapis::historyOfTenThousandLessons() {
    OpenLesson();
    if (QTest::currentTestFailed())
        return;
    const int pk = LessonContext()->PKTridniKniha();
    // Ten thousand earlier lessons of the subject, one a day in a period of the group's own.
    Exec(QStringLiteral(
             "INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, pk_predmet, pk_ucitel, "
             "poradi, tema) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < 10000) SELECT date('2000-01-01', '-' || i || ' days'), l.pk_hodina, "
             "l.pk_skupina, l.pk_predmet, l.pk_ucitel, i, 'Starší téma č. ' || i FROM n, "
             "tridni_kniha l WHERE l.pk = ?"),
         {pk});
    const int expected =
        Query(QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE pk_predmet = (SELECT "
                             "pk_predmet FROM tridni_kniha WHERE pk = ?) AND pk_skupina = (SELECT "
                             "pk_skupina FROM tridni_kniha WHERE pk = ?) AND datum <= ?"),
              {pk, pk, SchoolDay.toString(Qt::ISODate)})[0][0]
            .toInt();
    QVERIFY(expected > 10000);
    Key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(History() != nullptr, WaitMs);
    ProcessPostedEvents();
    TOwnerDrawnList *list = History()->SeznamListBox();
    QCOMPARE(list->Count(), expected);
    Key(Qt::Key_End);
    QCOMPARE(list->ItemIndex(), expected - 1);
    QCOMPARE(History()->RowTexts(expected - 1).at(7), QStringLiteral("Starší téma č. 10000"));
    const QRect last = list->ItemRect(expected - 1);
    QVERIFY(last.top() >= 0 && last.bottom() <= list->viewport()->height());
    Exec(QStringLiteral("DELETE FROM tridni_kniha WHERE datum < '2000-01-01'"));
}

QTEST_MAIN(TestTridniKnihaZapis)
#include "TestLessonEntry.moc"
