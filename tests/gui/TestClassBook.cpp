#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/AbsenceSheetContext.h"
#include "data/ClassBookItems.h"
#include "data/ClassBookQueries.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/PupilAbsenceContext.h"
#include "data/UserAccess.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonRecord.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

// The class book's day overview and lesson record view in the real window against the demo
// school: the day as the server has it, the keys, opening a lesson and coming back, both pages
// of the lesson, refresh, the key-up guard and the empty state.
class TestTridniKniha : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dayShowsTheServersLessons_data();
    void dayShowsTheServersLessons();
    void keysMoveOverTheRows_data();
    void keysMoveOverTheRows();
    void pagesWalkToBothEnds();
    void openingALessonAndComingBack_data();
    void openingALessonAndComingBack();
    void refreshKeepsTheSelectedRecord();
    void lessonShowsBothPages();
    void lessonActionsOpenTheirScreens_data();
    void lessonActionsOpenTheirScreens();
    void lessonRefreshKeepsPageAndPupil();
    void enterThatOpenedAScreenDoesNotActOnIt();
    void emptyTimetableShowsTheEmptyText();
    void otherDaysOfTheClassBook();
    void dayFromTheCalendar_data();
    void dayFromTheCalendar();

private:
    TTridniKnihaPrehledFrame *Day() const { return FRig->FrameAs<TTridniKnihaPrehledFrame>(); }
    TTridniKnihaZaznamFrame *Lesson() const { return FRig->FrameAs<TTridniKnihaZaznamFrame>(); }
    TTridniKnihaZaznamActivityRec *LessonContext() const {
        return dynamic_cast<TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity());
    }
    // From the dashboard, the tile whose first line is ATile.
    void OpenDay(const QString &ATile);
    // Selects row AIndex of the day with the keys (Home, then Down).
    void SelectRow(int AIndex);
    // The first record row of the day for which AWhich holds; -1 for none.
    int FindRecord(const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich) const;
    void OpenLesson(int ARow);
    // Presses Ctrl with AKey on the day overview; returns when the day ADay is shown.
    void MoveToDay(int AKey, const QDate &ADay);
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    // The rows of the day ADay as the server has them, in its order (by start of the slot,
    // group, key), written as RowKind does; each record's key, slot, topic and group into
    // ARecords.
    QStringList ServerDay(unsigned AMessage, const QDate &ADay, int APKTrida,
                          QHash<int, QVariantList> *ARecords = nullptr) const;
    // The rows the day overview shows, written as RowKind does.
    QStringList ShownDay() const;
    // Rows of ASql on the server's store, each as a list of its columns.
    QList<QVariantList> Query(const QString &ASql, const QVariantList &AValues = {}) const;

    TarveldProcess FServer;
    std::unique_ptr<ClientRig> FRig;
    QMap<unsigned, std::shared_ptr<ProbeSetup>> FProbes;
    // The context each stand-in screen found on top of the stack when it loaded.
    QList<std::shared_ptr<TActivityRec>> FSeen;
};

namespace {

constexpr int WaitMs = 60000;
const QString TemaNezapsano = QStringLiteral("Téma dosud nebylo zapsáno");
// The screens the lesson opens, played by stand-ins.
const QList<unsigned> NextScreens{WM_ZAPIS_UCITEL,      WM_HISTORIE_UCITEL, WM_ZAK_ABSENCE_UCITEL,
                                  WM_ABSENCE_UCITEL,    WM_ZAPIS_TRIDA,     WM_HISTORIE_TRIDA,
                                  WM_ZAK_ABSENCE_TRIDA, WM_ABSENCE_TRIDA};

// A row of the day as the test compares it: "H 1." for a slot, "R <key>" for a record, "E" for
// "Žádný záznam".
QString RowKind(const TPrehledObjectRec &ARow) {
    if (const TVyucHodinaRec *slot = ARow.VyucHodina())
        return QStringLiteral("H ") + slot->Zkratka();
    if (const TTridniKnihaPrehledRec *record = ARow.TridniKniha())
        return QStringLiteral("R %1").arg(record->FPKTridniKniha);
    return QStringLiteral("E");
}

} // namespace

void TestTridniKniha::initTestCase() {
    QString error;
    QVERIFY2(FServer.Start(error), qPrintable(error));
}

void TestTridniKniha::init() {
    FRig = std::make_unique<ClientRig>();
    FSeen.clear();
    FProbes = RegisterProbes(*FRig, NextScreens, [this](TBaseFrame *) {
        const TActivityRec *top = Settings->GetCurrentActivity();
        std::shared_ptr<TActivityRec> seen;
        if (dynamic_cast<const TTridniKnihaAbsenceActivityRec *>(top) != nullptr)
            seen = std::make_shared<TTridniKnihaAbsenceActivityRec>();
        else if (dynamic_cast<const TTridniKnihaZakAbsenceActivityRec *>(top) != nullptr)
            seen = std::make_shared<TTridniKnihaZakAbsenceActivityRec>();
        else
            seen = std::make_shared<TTridniKnihaZaznamActivityRec>();
        seen->Assign(top);
        FSeen << seen;
    });
}

void TestTridniKniha::cleanup() {
    FRig.reset();
}

QList<QVariantList> TestTridniKniha::Query(const QString &ASql, const QVariantList &AValues) const {
    return QueryStore(FServer.DatabasePath(), ASql, AValues);
}

QStringList TestTridniKniha::ServerDay(unsigned AMessage, const QDate &ADay, int APKTrida,
                                       QHash<int, QVariantList> *ARecords) const {
    const QString select = QStringLiteral(
        "SELECT t.pk, t.pk_hodina, coalesce(t.tema, ''), coalesce(k.zkratka, '') "
        "FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = t.pk_hodina "
        "LEFT JOIN klas_skupina k ON k.pk_skupina = t.pk_skupina WHERE t.datum = ? AND ");
    const QString order = QStringLiteral(" ORDER BY h.zacatek_hod, h.zacatek_min, k.zkratka, t.pk");
    const QList<QVariantList> records =
        AMessage == WM_PREHLED_UCITEL
            ? Query(select + QStringLiteral("t.pk_ucitel = ?") + order,
                    {ADay.toString(Qt::ISODate), UserAccess->PKPracovnik()})
            : Query(select +
                        QStringLiteral("t.pk_skupina IN (SELECT sz.pk_skupina FROM skupina_zak sz "
                                       "JOIN zak z ON z.pk = sz.pk_zak WHERE z.pk_trida = ?)") +
                        order,
                    {ADay.toString(Qt::ISODate), APKTrida});
    QStringList expected;
    for (const auto &slot : *DataDM->VyucHodinyList()) {
        expected << QStringLiteral("H ") + slot->Zkratka();
        int inSlot = 0;
        for (const QVariantList &record : records)
            if (record.at(1).toInt() == slot->PKHodina()) {
                expected << QStringLiteral("R %1").arg(record.at(0).toInt());
                if (ARecords != nullptr)
                    ARecords->insert(record.at(0).toInt(), record);
                ++inSlot;
            }
        if (inSlot == 0)
            expected << QStringLiteral("E");
    }
    return expected;
}

QStringList TestTridniKniha::ShownDay() const {
    QStringList shown;
    for (const auto &row : Day()->ObjectList())
        shown << RowKind(*row);
    return shown;
}

void TestTridniKniha::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : FRig->Window(), static_cast<Qt::Key>(AKey),
                    AModifiers);
}

void TestTridniKniha::OpenDay(const QString &ATile) {
    FRig->StartToDashboard(FServer.Port());
    FRig->OpenDay(ATile);
}

void TestTridniKniha::SelectRow(int AIndex) {
    Key(Qt::Key_Home);
    for (int guard = 0; Day()->ItemIndex() < AIndex && guard < 100; ++guard)
        Key(Qt::Key_Down);
    QCOMPARE(Day()->ItemIndex(), AIndex);
}

int TestTridniKniha::FindRecord(
    const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich) const {
    for (int i = 0; i < Day()->ObjectList().Count(); ++i)
        if (const TTridniKnihaPrehledRec *record = Day()->ObjectList()[i]->TridniKniha())
            if (AWhich(*record))
                return i;
    return -1;
}

void TestTridniKniha::OpenLesson(int ARow) {
    QVERIFY(ARow >= 0);
    SelectRow(ARow);
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
}

// --- The day --------------------------------------------------------------------------------

void TestTridniKniha::dayShowsTheServersLessons_data() {
    QTest::addColumn<QString>("tile");
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("teacher's day")
        << "Dnes vyučuji" << unsigned(WM_PREHLED_UCITEL) << "Třídní kniha učitele";
    QTest::newRow("class book") << "Třídní kniha 1.A" << unsigned(WM_PREHLED_TRIDA)
                                << "Třídní kniha 1.A";
}

void TestTridniKniha::dayShowsTheServersLessons() {
    QFETCH(QString, tile);
    QFETCH(unsigned, message);
    QFETCH(QString, title);
    OpenDay(tile);
    const TActivityRec *context = Settings->GetCurrentActivity();
    QCOMPARE(context->Message(), quint32(message));
    const QDate day = context->Datum();
    QCOMPARE(day, DemoNow().date());
    QCOMPARE(FRig->Window()->TitleLabel()->text(), title);
    QCOMPARE(FRig->Window()->SubTitleLabel()->text(),
             message == WM_PREHLED_TRIDA ? QStringLiteral("celá třída, %1").arg(ShortDateText(day))
                                         : ShortDateText(Settings->Datum()));

    // The server's records of the day, in its order.
    QHash<int, QVariantList> byKey;
    const QStringList expected = ServerDay(message, day, context->PKTrida(), &byKey);
    QVERIFY(byKey.size() >= 2);
    const QStringList shown = ShownDay();
    QCOMPARE(shown, expected);
    QVERIFY(shown.contains(QStringLiteral("E")));

    // Slot times and the record texts.
    QCOMPARE(Day()->RowTexts(0),
             (QStringList{QStringLiteral("1."), QStringLiteral("8"), QStringLiteral("00"),
                          QStringLiteral("8"), QStringLiteral("45")}));
    bool group = false;
    for (int i = 0; i < Day()->ObjectList().Count(); ++i) {
        const TTridniKnihaPrehledRec *record = Day()->ObjectList()[i]->TridniKniha();
        if (record == nullptr)
            continue;
        const QVariantList expectedRecord = byKey.value(record->FPKTridniKniha);
        const QStringList texts = Day()->RowTexts(i);
        const QString tema = expectedRecord.at(2).toString();
        const QString skupina = expectedRecord.at(3).toString();
        QCOMPARE(texts.at(6), tema.isEmpty() ? TemaNezapsano : tema);
        QCOMPARE(texts.at(4), skupina.isEmpty() ? QStringLiteral("celá třída") : skupina);
        QCOMPARE(texts.at(0), DataDM->GetPrSkolaNazev(record->FPKPredmet));
        QCOMPARE(texts.at(5), DataDM->GetUcitelCeleJmeno(record->FPKUcitel));
        if (message == WM_PREHLED_TRIDA)
            QCOMPARE(texts.at(3), QStringLiteral("1.A"));
        else
            QVERIFY(!texts.at(3).isEmpty());
        group = group || !skupina.isEmpty();
    }
    QVERIFY(group);
    // The first record row is selected, and the rows' heights are the measured ones.
    QCOMPARE(Day()->ItemIndex(), 1);
    QCOMPARE(Day()->ScrollBox()->ItemRect(0).height(), Day()->HeaderHeight());
    FRig->Screenshot(message == WM_PREHLED_UCITEL ? QStringLiteral("8.1-teacher-day")
                                                  : QStringLiteral("8.1-class-day"));
}

void TestTridniKniha::keysMoveOverTheRows_data() {
    // from: the row selected first, "first" (Home) or "last" (End).
    // to: "same", "next" or "previous" enabled row, "first" or "last" enabled row.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::newRow("Down") << "first" << int(Qt::Key_Down) << 0 << "next";
    QTest::newRow("Right") << "first" << int(Qt::Key_Right) << 0 << "next";
    QTest::newRow("Up") << "last" << int(Qt::Key_Up) << 0 << "previous";
    QTest::newRow("Left") << "last" << int(Qt::Key_Left) << 0 << "previous";
    QTest::newRow("Up at the top") << "first" << int(Qt::Key_Up) << 0 << "same";
    QTest::newRow("Left at the top") << "first" << int(Qt::Key_Left) << 0 << "same";
    QTest::newRow("Down at the bottom") << "last" << int(Qt::Key_Down) << 0 << "same";
    QTest::newRow("Right at the bottom") << "last" << int(Qt::Key_Right) << 0 << "same";
    QTest::newRow("Home") << "last" << int(Qt::Key_Home) << 0 << "first";
    QTest::newRow("End") << "first" << int(Qt::Key_End) << 0 << "last";
    QTest::newRow("Shift+Down") << "first" << int(Qt::Key_Down) << int(Qt::ShiftModifier) << "same";
    QTest::newRow("Ctrl+End") << "first" << int(Qt::Key_End) << int(Qt::ControlModifier) << "same";
    QTest::newRow("Alt+Home") << "last" << int(Qt::Key_Home) << int(Qt::AltModifier) << "same";
}

void TestTridniKniha::keysMoveOverTheRows() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    OpenDay(QStringLiteral("Dnes vyučuji"));
    const auto &rows = Day()->ObjectList();
    const auto enabled = [&](int AStart, int AStep) {
        for (int i = AStart; i >= 0 && i < rows.Count(); i += AStep)
            if (rows[i]->IsEnabled())
                return i;
        return -1;
    };
    const int first = enabled(0, 1);
    const int last = enabled(rows.Count() - 1, -1);
    Key(from == QLatin1String("first") ? Qt::Key_Home : Qt::Key_End);
    const int start = from == QLatin1String("first") ? first : last;
    QCOMPARE(Day()->ItemIndex(), start);

    Key(key, Qt::KeyboardModifiers(modifiers));
    int expected = start;
    if (to == QLatin1String("next"))
        expected = enabled(start + 1, 1);
    else if (to == QLatin1String("previous"))
        expected = enabled(start - 1, -1);
    else if (to == QLatin1String("first"))
        expected = first;
    else if (to == QLatin1String("last"))
        expected = last;
    QCOMPARE(Day()->ItemIndex(), expected);
    QVERIFY(!rows[expected]->IsVyucHodina());
    // Moving up to a row below a slot header shows the header too.
    const TOwnerDrawnList *list = Day()->ScrollBox();
    const int shown = expected > 0 && rows[expected - 1]->IsVyucHodina() &&
                              (key == Qt::Key_Up || key == Qt::Key_Home) && modifiers == 0
                          ? expected - 1
                          : expected;
    QVERIFY(list->ItemRect(shown).top() >= 0);
    QVERIFY(list->ItemRect(expected).bottom() <= list->viewport()->height());
    // Enter on "Žádný záznam" or with a modifier opens nothing.
    const int created = FRig->CreatedScreens.size();
    if (rows[expected]->TridniKniha() == nullptr || modifiers != 0) {
        Key(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        ProcessPostedEvents();
        QCOMPARE(FRig->CreatedScreens.size(), created);
    }
}

void TestTridniKniha::pagesWalkToBothEnds() {
    OpenDay(QStringLiteral("Třídní kniha 1.A"));
    FRig->Window()->resize(620, 480);
    ProcessPostedEvents();
    const auto &rows = Day()->ObjectList();
    // A page never moves further than the screen is high, and repeated pages reach the end.
    int previous = Day()->ItemIndex();
    for (int guard = 0; guard < rows.Count(); ++guard) {
        Key(Qt::Key_PageDown);
        const int now = Day()->ItemIndex();
        QVERIFY(now >= previous);
        QVERIFY(Day()->ScrollBox()->ItemRect(now).top() -
                    Day()->ScrollBox()->ItemRect(previous).top() <=
                Day()->height() + Day()->PrehledHeight());
        if (now == previous)
            break;
        previous = now;
    }
    QVERIFY(!rows[rows.Count() - 1]->IsVyucHodina());
    QCOMPARE(Day()->ItemIndex(), rows.Count() - 1);
    for (int guard = 0; guard < rows.Count() && Day()->ItemIndex() != 1; ++guard)
        Key(Qt::Key_PageUp);
    QCOMPARE(Day()->ItemIndex(), 1);
    // The first record's slot header is in view at the top.
    QCOMPARE(Day()->ScrollBox()->verticalScrollBar()->value(), 0);
}

// --- Opening a lesson -----------------------------------------------------------------------

void TestTridniKniha::openingALessonAndComingBack_data() {
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("how");
    QTest::addColumn<unsigned>("message");
    // how: 0 mouse click, 1 Enter, 2 Space
    QTest::newRow("teacher's day, click") << "Dnes vyučuji" << 0 << unsigned(WM_ZAZNAM_UCITEL);
    QTest::newRow("teacher's day, Enter") << "Dnes vyučuji" << 1 << unsigned(WM_ZAZNAM_UCITEL);
    QTest::newRow("class book, Space") << "Třídní kniha 1.A" << 2 << unsigned(WM_ZAZNAM_TRIDA);
    QTest::newRow("class book, click") << "Třídní kniha 1.A" << 0 << unsigned(WM_ZAZNAM_TRIDA);
}

void TestTridniKniha::openingALessonAndComingBack() {
    QFETCH(QString, tile);
    QFETCH(int, how);
    QFETCH(unsigned, message);
    OpenDay(tile);
    const quint32 dayMessage = Settings->GetCurrentActivity()->Message();
    const QDate day = Settings->GetCurrentActivity()->Datum();
    // The last record of the day, a group's lesson where there is one.
    int row = -1;
    for (int i = 0; i < Day()->ObjectList().Count(); ++i)
        if (Day()->ObjectList()[i]->TridniKniha() != nullptr)
            row = i;
    const int groupRow = FindRecord([](const auto &ARec) { return ARec.FPKKlasSkupina != 0; });
    if (how == 0 && groupRow >= 0)
        row = groupRow;
    const auto copy = Day()->ObjectList()[row]->TridniKniha()->Duplicate();
    const TTridniKnihaPrehledRec &record = *copy;

    if (how == 0) {
        TOwnerDrawnList *list = Day()->ScrollBox();
        list->ScrollIntoView(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
    } else {
        SelectRow(row);
        Key(how == 1 ? Qt::Key_Return : Qt::Key_Space);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    const TTridniKnihaZaznamActivityRec *lesson = LessonContext();
    QVERIFY(lesson != nullptr);
    QCOMPARE(lesson->Message(), quint32(message));
    QCOMPARE(lesson->PKTridniKniha(), record.FPKTridniKniha);
    QCOMPARE(lesson->PKHodina(), record.FPKHodina);
    QCOMPARE(lesson->PKPredmet(), record.FPKPredmet);
    QCOMPARE(lesson->PKKlasSkupina(), record.FPKKlasSkupina);
    QCOMPARE(lesson->PredmetNazev(), DataDM->GetPrSkolaNazev(record.FPKPredmet));
    QCOMPARE(lesson->Datum(), day);
    if (record.FPKKlasSkupina != 0) {
        QCOMPARE(lesson->PKTrida(), message == WM_ZAZNAM_TRIDA ? 0 : lesson->PKTrida());
        QCOMPARE(FRig->Window()->TitleLabel()->text(),
                 QStringLiteral("Třídní kniha ") + record.FKlasSkupinaZkratka);
    }
    QVERIFY(!Lesson()->ZapisList().IsEmpty());

    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Day() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Settings->GetCurrentActivity()->Message(), dayMessage);
    QCOMPARE(Day()->ItemIndex(), row);
    const QRect shown = Day()->ScrollBox()->ItemRect(row);
    QVERIFY(shown.top() >= 0 && shown.bottom() <= Day()->ScrollBox()->viewport()->height());
}

void TestTridniKniha::refreshKeepsTheSelectedRecord() {
    OpenDay(QStringLiteral("Dnes vyučuji"));
    int row = -1;
    for (int i = 0; i < Day()->ObjectList().Count(); ++i)
        if (Day()->ObjectList()[i]->TridniKniha() != nullptr)
            row = i;
    SelectRow(row);
    const int created = FRig->CreatedScreens.size();
    Key(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(Day() != nullptr);
    ProcessPostedEvents();
    QCOMPARE(FRig->CreatedScreens.last(), unsigned(WM_PREHLED_UCITEL));
    QCOMPARE(Day()->ItemIndex(), row);
}

void TestTridniKniha::lessonShowsBothPages() {
    OpenDay(QStringLiteral("Dnes vyučuji"));
    const QDate day = Settings->GetCurrentActivity()->Datum();
    // A lesson of the whole class: no group row.
    OpenLesson(FindRecord([](const auto &ARec) { return ARec.FPKKlasSkupina == 0; }));
    TTridniKnihaZaznamFrame *lesson = Lesson();
    const TTridniKnihaZaznamActivityRec *context = LessonContext();
    const QList<QVariantList> entry = Query(
        QStringLiteral("SELECT p.nazev, coalesce(t.tema, ''), coalesce(t.poznamka, ''), "
                       "coalesce(t.zapisnik, ''), t.pk_ucitel FROM tridni_kniha t JOIN predmet p "
                       "ON p.pk = t.pk_predmet WHERE t.pk = ?"),
        {context->PKTridniKniha()});
    QCOMPARE(entry.size(), 1);
    QStringList titles;
    QStringList data;
    for (const auto &row : lesson->ZapisList()) {
        titles << row->GetTitle();
        data << row->FData;
    }
    QCOMPARE(titles, (QStringList{"Předmět", "Pořadí hodiny v předmětu", "Třída", "Téma", "Výuka",
                                  "Učitel", "Poznámka", "Doplňující informace"}));
    QCOMPARE(data.at(0), entry.first().at(0).toString());
    QCOMPARE(data.at(2), context->TridaZkratka());
    QVERIFY(!data.at(2).isEmpty());
    QCOMPARE(data.at(3), entry.first().at(1).toString());
    QCOMPARE(data.at(5), DataDM->GetUcitelCeleJmeno(entry.first().at(4).toInt()));
    QCOMPARE(data.at(6), entry.first().at(2).toString());
    QCOMPARE(data.at(7), entry.first().at(3).toString());
    QCOMPARE(lesson->ZapisListBox()->ItemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), lesson->ZapisListBox());
    // The additional information's row is three text lines high.
    const int last = lesson->ZapisListBox()->Count() - 1;
    QCOMPARE(lesson->ZapisListBox()->ItemRect(last).height() -
                 lesson->ZapisListBox()->ItemRect(0).height(),
             2 * lesson->ZapisRowPainter().ZapisDataHeight());
    QVERIFY(FRig->Window()->Action(TActionKind::Edit)->isEnabled());
    QVERIFY(FRig->Window()->Action(TActionKind::History)->isEnabled());
    QVERIFY(!FRig->Window()->Action(TActionKind::MultiChoise)->isEnabled());
    FRig->Screenshot(QStringLiteral("8.2-zapis"));

    // The pupils in the server's order with their absence today; some absent, most not.
    const QList<QVariantList> pupils = Query(
        QStringLiteral("SELECT z.pk, coalesce(d.nazev, '') FROM tridni_kniha t "
                       "JOIN skupina_zak sz ON sz.pk_skupina = t.pk_skupina "
                       "JOIN zak z ON z.pk = sz.pk_zak JOIN trida tr ON tr.pk = z.pk_trida "
                       "LEFT JOIN absence a ON a.pk_zak = z.pk AND a.datum = t.datum AND "
                       "a.pk_hodina = t.pk_hodina LEFT JOIN druh_absence d ON d.pk = a.pk_druh "
                       "WHERE t.pk = ? ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
        {context->PKTridniKniha()});
    QCOMPARE(lesson->AbsenceListBox()->Count(), pupils.size());
    int absent = 0;
    for (int i = 0; i < pupils.size(); ++i) {
        const auto *zak = lesson->AbsenceListBox()->ItemObject<TTridniKnihaZakAbsenceRec>(i);
        QCOMPARE(zak->FPKZak, pupils.at(i).at(0).toInt());
        QCOMPARE(zak->FNazev, pupils.at(i).at(1).toString());
        QCOMPARE(lesson->AbsenceListBox()->ItemText(i), zak->FCeleJmeno);
        absent += zak->FNazev.isEmpty() ? 0 : 1;
    }
    QVERIFY(absent > 0 && absent < pupils.size());
    QCOMPARE(day, context->Datum());

    // The title bar follows the page.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson->IsTridniKnihaZaznamAbsence());
    QTRY_VERIFY(FRig->Window()->Action(TActionKind::MultiChoise)->isEnabled());
    QVERIFY(!FRig->Window()->Action(TActionKind::Edit)->isEnabled());
    QVERIFY(!FRig->Window()->Action(TActionKind::History)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), lesson->AbsenceListBox());
    QCOMPARE(lesson->AbsenceListBox()->ItemIndex(), 0);
    QCOMPARE(lesson->AbsenceListBox()->ItemRect(0).height(),
             lesson->AbsenceTitleHeight() + lesson->AbsenceSubTitleHeight() + 14);
    FRig->Screenshot(QStringLiteral("8.2-absence"));
}

void TestTridniKniha::lessonActionsOpenTheirScreens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("absencePage");
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<int>("typAktivni");
    QTest::newRow("F2 edits the topic")
        << int(Qt::Key_F2) << 0 << false << unsigned(WM_ZAPIS_UCITEL) << 8;
    QTest::newRow("Ctrl+H opens the history")
        << int(Qt::Key_H) << int(Qt::ControlModifier) << false << unsigned(WM_HISTORIE_UCITEL) << 8;
    QTest::newRow("Ctrl+M opens the absence sheet")
        << int(Qt::Key_M) << int(Qt::ControlModifier) << true << unsigned(WM_ABSENCE_UCITEL) << 9;
    QTest::newRow("Enter opens a pupil's absence")
        << int(Qt::Key_Return) << 0 << true << unsigned(WM_ZAK_ABSENCE_UCITEL) << 9;
    QTest::newRow("Delete opens a pupil's absence")
        << int(Qt::Key_Delete) << 0 << true << unsigned(WM_ZAK_ABSENCE_UCITEL) << 9;
}

void TestTridniKniha::lessonActionsOpenTheirScreens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, absencePage);
    QFETCH(unsigned, message);
    QFETCH(int, typAktivni);
    OpenDay(QStringLiteral("Dnes vyučuji"));
    OpenLesson(FindRecord([](const auto &ARec) { return ARec.FPKKlasSkupina != 0; }));
    QCOMPARE(Lesson()->ZapisList()[3]->FTyp, TTridniKnihaZaznamDataType::tzdKlasSkupina);
    const int pkTridniKniha = LessonContext()->PKTridniKniha();
    if (absencePage)
        Key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(Lesson()->IsTridniKnihaZaznamAbsence(), absencePage);
    QTRY_COMPARE(FRig->Window()->Action(TActionKind::MultiChoise)->isEnabled(), absencePage);
    // The fifth row ("Téma") or the third pupil.
    for (int i = 0; i < (absencePage ? 2 : 4); ++i)
        Key(Qt::Key_Down);
    int chosen = 0;
    if (absencePage)
        chosen = Lesson()->AbsenceListBox()->ItemObject<TTridniKnihaZakAbsenceRec>(2)->FPKZak;
    else
        QCOMPARE(Lesson()->ZapisList()[4]->FTyp, TTridniKnihaZaznamDataType::tzdTema);

    Key(key, Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.last(), message, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(FSeen.size(), 1);
    const TActivityRec &seen = *FSeen.first();
    QCOMPARE(seen.Message(), quint32(message));
    QCOMPARE(static_cast<const TTridniKnihaZaznamActivityRec &>(seen).PKTridniKniha(),
             pkTridniKniha);
    if (const auto *pupil = dynamic_cast<const TTridniKnihaZakAbsenceActivityRec *>(&seen))
        QCOMPARE(pupil->RecZA()->FPKZak, chosen);
    if (const auto *sheet = dynamic_cast<const TTridniKnihaAbsenceActivityRec *>(&seen)) {
        QVERIFY(sheet->RecAZ()->ZaciAbsenceList().Count() > 2);
        QCOMPARE(sheet->RecPD()->PrehledList().Count(), 1);
        QCOMPARE(sheet->PKAktivni1(), chosen);
    }

    // Back (the editors' Storno): the same page with the same row.
    PostWindowMessage(FRig->Window(), WM_ACTION_BACK);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(LessonContext()->TypAktivni(), typAktivni);
    QCOMPARE(Lesson()->IsTridniKnihaZaznamAbsence(), absencePage);
    if (absencePage)
        QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), 2);
    else
        QCOMPARE(Lesson()->ZapisListBox()->ItemIndex(), 4);
}

void TestTridniKniha::lessonRefreshKeepsPageAndPupil() {
    OpenDay(QStringLiteral("Třídní kniha 1.A"));
    OpenLesson(FindRecord([](const auto &) { return true; }));
    QVERIFY(!FRig->Window()->Action(TActionKind::Edit)->isEnabled());
    QVERIFY(FRig->Window()->Action(TActionKind::History)->isEnabled());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    QTRY_VERIFY(!FRig->Window()->Action(TActionKind::History)->isEnabled());
    QVERIFY(!FRig->Window()->Action(TActionKind::MultiChoise)->isEnabled());
    Key(Qt::Key_End);
    const int last = Lesson()->AbsenceListBox()->Count() - 1;
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), last);
    const int created = FRig->CreatedScreens.size();
    Key(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(Lesson() != nullptr);
    ProcessPostedEvents();
    QVERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), last);
    QCOMPARE(QApplication::focusWidget(), Lesson()->AbsenceListBox());
}

// The Enter that confirms a pupil's absence goes down on the editor and comes up on the lesson
// record shown after it: that release must not open the editor again.
void TestTridniKniha::enterThatOpenedAScreenDoesNotActOnIt() {
    OpenDay(QStringLiteral("Dnes vyučuji"));
    OpenLesson(FindRecord([](const auto &ARec) { return ARec.FPKKlasSkupina == 0; }));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.last(), unsigned(WM_ZAK_ABSENCE_UCITEL), WaitMs);
    ProcessPostedEvents();
    const int created = FRig->CreatedScreens.size();

    // In the editor the key goes down and confirms; the window goes back meanwhile.
    QTest::keyPress(FRig->Window(), Qt::Key_Return);
    QCOMPARE(FProbes[WM_ZAK_ABSENCE_UCITEL]->Log.last(),
             QStringLiteral("key %1").arg(int(Qt::Key_Return)));
    FRig->Window()->Action(TActionKind::Cancel)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    ProcessPostedEvents();
    QVERIFY(Lesson()->IsTridniKnihaZaznamAbsence());
    QCOMPARE(Lesson()->AbsenceListBox()->ItemIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), Lesson()->AbsenceListBox());
    QTest::keyRelease(Lesson()->AbsenceListBox(), Qt::Key_Return);
    ProcessPostedEvents();
    QCOMPARE(FRig->CreatedScreens.size(), created + 1);
    QCOMPARE(FRig->CreatedScreens.last(), unsigned(WM_ZAZNAM_UCITEL));

    // A whole press in the list still opens it.
    Key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.last(), unsigned(WM_ZAK_ABSENCE_UCITEL), WaitMs);
}

void TestTridniKniha::emptyTimetableShowsTheEmptyText() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error), qPrintable(error));
    const quint16 port = server.Port();
    server.Stop();
    QVERIFY2(ChangeStore(server.DatabasePath(), {QStringLiteral("DELETE FROM vyuc_hodina")}, error),
             qPrintable(error));
    QVERIFY2(server.Start(error, {}, port), qPrintable(error));

    FRig->StartToDashboard(port);
    FRig->OpenDay(QStringLiteral("Dnes vyučuji"));
    QVERIFY(Day()->ObjectList().IsEmpty());
    QVERIFY(!Day()->ScrollBox()->isVisible());
    QVERIFY(Day()->PrazdnyLabel()->isVisible());
    QCOMPARE(Day()->PrazdnyLabel()->text(), QStringLiteral("Žádné položky"));
    QCOMPARE(Day()->PrazdnyLabel()->x(), (Day()->width() - Day()->PrazdnyLabel()->width()) / 2);
    QCOMPARE(Day()->ItemIndex(), -1);
    // Keys on the empty day select nothing and scroll nothing.
    for (const int key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Down, Qt::Key_End})
        Key(key);
    QCOMPARE(Day()->ItemIndex(), -1);
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
    FRig->Screenshot(QStringLiteral("8.1-empty"));
}

void TestTridniKniha::MoveToDay(int AKey, const QDate &ADay) {
    const int created = FRig->CreatedScreens.size();
    Key(AKey, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(Day() != nullptr);
    ProcessPostedEvents();
    QCOMPARE(Settings->GetCurrentActivity()->Datum(), ADay);
    QCOMPARE(ShownDay(), ServerDay(WM_PREHLED_UCITEL, ADay, 0));
}

// The teacher walks to other school days and back; a lesson opened on another day is that
// day's, and a topic saved for it (as the entry editor saves it) goes to that day only.
void TestTridniKniha::otherDaysOfTheClassBook() {
    OpenDay(QStringLiteral("Dnes vyučuji"));
    const QDate today = DemoNow().date();
    // Back to the Monday of the week, one school day at a time.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QVERIFY(monday < today);
    for (QDate day = today.addDays(-1); day >= monday; day = day.addDays(-1))
        MoveToDay(Qt::Key_Left, day);
    // From a Monday to the Friday before.
    const QDate friday = monday.addDays(-3);
    MoveToDay(Qt::Key_Left, friday);
    QCOMPARE(friday.dayOfWeek(), 5);
    QCOMPARE(FRig->Window()->SubTitleLabel()->text(),
             QStringLiteral("pátek ") + ShortDateText(friday));
    QCOMPARE(Day()->ItemIndex(), 1);
    FRig->Screenshot(QStringLiteral("24-friday"));

    // A lesson of that Friday.
    const int row = FindRecord([](const auto &) { return true; });
    OpenLesson(row);
    const int entry = LessonContext()->PKTridniKniha();
    QCOMPARE(LessonContext()->Datum(), friday);
    QCOMPARE(Query(QStringLiteral("SELECT datum FROM tridni_kniha WHERE pk = ?"), {entry})
                 .value(0)
                 .value(0)
                 .toString(),
             friday.toString(Qt::ISODate));
    QVERIFY(FRig->Window()->SubTitleLabel()->text().contains(QStringLiteral("pátek ")));
    Key(Qt::Key_F2);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.last(), unsigned(WM_ZAPIS_UCITEL), WaitMs);
    ProcessPostedEvents();
    const auto *editing = static_cast<const TTridniKnihaZaznamActivityRec *>(FSeen.last().get());
    QCOMPARE(editing->Datum(), friday);
    QCOMPARE(editing->PKTridniKniha(), entry);
    TTridniKnihaZapisSaveRec save;
    save.SetPKTridniKniha(editing->PKTridniKniha());
    save.SetPoradi(1);
    save.SetTema(QStringLiteral("Doplněno zpětně"));
    save.SetPKUzivInet(UserAccess->PKUzivatel());
    save.SetClient(Settings->GetClient());
    QVERIFY(DataDM->SaveTridniKnihaZapisRec(&save));
    QCOMPARE(Query(QStringLiteral("SELECT datum FROM tridni_kniha WHERE tema = ?"),
                   {QStringLiteral("Doplněno zpětně")}),
             (QList<QVariantList>{{friday.toString(Qt::ISODate)}}));

    // Back to the lesson and to the same Friday, the same lesson selected.
    PostWindowMessage(FRig->Window(), WM_ACTION_BACK);
    QTRY_VERIFY_WITH_TIMEOUT(Lesson() != nullptr, WaitMs);
    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Day() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Settings->GetCurrentActivity()->Datum(), friday);
    QCOMPARE(Day()->ItemIndex(), row);
    QCOMPARE(Day()->RowTexts(row).at(6), QStringLiteral("Doplněno zpětně"));

    // From the Friday to the Monday after, and home to today.
    MoveToDay(Qt::Key_Right, monday);
    MoveToDay(Qt::Key_Home, today);
    QCOMPARE(FRig->Window()->SubTitleLabel()->text(), ShortDateText(today));
    // The keys without Ctrl still move over the rows.
    const int created = FRig->CreatedScreens.size();
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ProcessPostedEvents();
    QCOMPARE(FRig->CreatedScreens.size(), created);
}

void TestTridniKniha::dayFromTheCalendar_data() {
    QTest::addColumn<bool>("choose");
    QTest::newRow("a day chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestTridniKniha::dayFromTheCalendar() {
    QFETCH(bool, choose);
    OpenDay(QStringLiteral("Třídní kniha 1.A"));
    // The Monday of the week before.
    const QDate chosen = DemoNow().date().addDays(1 - DemoNow().date().dayOfWeek() - 7);
    const int created = FRig->CreatedScreens.size();
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen = true;
        dialog->findChild<QCalendarWidget *>()->setSelectedDate(chosen);
        if (choose)
            dialog->accept();
        else
            dialog->reject();
    });
    Key(Qt::Key_D, Qt::ControlModifier);
    QVERIFY(seen);
    if (!choose) {
        ProcessPostedEvents();
        QCOMPARE(FRig->CreatedScreens.size(), created);
        QCOMPARE(Settings->GetCurrentActivity()->Datum(), DemoNow().date());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(Day() != nullptr);
    ProcessPostedEvents();
    const TActivityRec *context = Settings->GetCurrentActivity();
    QCOMPARE(context->Datum(), chosen);
    QCOMPARE(ShownDay(), ServerDay(WM_PREHLED_TRIDA, chosen, context->PKTrida()));
    QCOMPARE(FRig->Window()->SubTitleLabel()->text(),
             QStringLiteral("celá třída, pondělí ") + ShortDateText(chosen));
}

QTEST_MAIN(TestTridniKniha)
#include "TestClassBook.moc"
