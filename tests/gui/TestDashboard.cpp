#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DashboardQueries.h"
#include "data/UserAccess.h"
#include "screens/Dashboard.h"
#include "screens/LoginScreen.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The dashboard against the demo school: layout in columns, keyboard moves, opening each kind
// of tile into the next screen's context, reselection on the way back, and the empty state.
class TestRozcestnik : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tilesFillColumns();
    void keyboardMoves();
    void modifiedKeysDoNothing();
    void openingATileAndComingBack_data();
    void openingATileAndComingBack();
    void wheelScrollsTheTiles();
    void teacherWithoutAssignmentsSeesOnlyTheEmptyText();

private:
    void StartToDashboard(quint16 APort, const QString &AUser = DemoUser);
    TRozcestnikFrame *Dashboard() const { return FRig->FrameAs<TRozcestnikFrame>(); }
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    // The index of the tile (the ANth, counting from 0) whose first line is AFirstLine or, when
    // AFirstLine ends in a blank, starts with it; -1 when there is none.
    int IndexOfTile(const QString &AFirstLine, int ANth = 0) const;

    TarveldProcess FServer;
    std::unique_ptr<ClientRig> FRig;
    // The context each stand-in screen found on top of the stack when it loaded.
    std::shared_ptr<TTridniKnihaZaznamActivityRec> FSeen;
    bool FSeenLesson = false;
};

namespace {

const QList<unsigned> NextScreens{WM_ZAZNAM_PRAVE, WM_PREHLED_UCITEL, WM_PREHLED_TRIDA,
                                  WM_SLOUPCE_TRIDA, WM_SLOUPCE_SKUPINA};

} // namespace

void TestRozcestnik::initTestCase() {
    QString error;
    QVERIFY2(FServer.Start(error), qPrintable(error));
}

void TestRozcestnik::init() {
    FRig = std::make_unique<ClientRig>();
    FSeen = std::make_shared<TTridniKnihaZaznamActivityRec>();
    FSeenLesson = false;
    RegisterProbes(*FRig, NextScreens, [this](TBaseFrame *) {
        const TActivityRec *top = Settings->GetCurrentActivity();
        FSeen->Clear();
        FSeen->Assign(top);
        FSeenLesson = dynamic_cast<const TTridniKnihaZaznamActivityRec *>(top) != nullptr;
    });
}

void TestRozcestnik::cleanup() {
    FRig.reset();
}

void TestRozcestnik::StartToDashboard(quint16 APort, const QString &AUser) {
    FRig->StartToDashboard(APort, AUser);
    ProcessPostedEvents();
}

void TestRozcestnik::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
    QTest::keyClick(FRig->Window(), static_cast<Qt::Key>(AKey), AModifiers);
}

int TestRozcestnik::IndexOfTile(const QString &AFirstLine, int ANth) const {
    for (int i = 0; i < Dashboard()->ObjectList().Count(); ++i) {
        const QString line = Dashboard()->TileLines(i).value(0);
        const bool match =
            AFirstLine.endsWith(u' ') ? line.startsWith(AFirstLine) : line == AFirstLine;
        if (match && ANth-- == 0)
            return i;
    }
    return -1;
}

void TestRozcestnik::tilesFillColumns() {
    StartToDashboard(FServer.Port());
    // 615 px and more give two tiles a row, each (W - 5) div 2 - 5 wide. (Coming from a wider
    // window, two columns need no scroll bar, so the scroll box keeps the whole width.)
    FRig->Window()->resize(700, 611);
    ProcessPostedEvents();
    FRig->Window()->resize(615, 611);
    ProcessPostedEvents();
    const QWidget *viewport = Dashboard()->ScrollBox()->viewport();
    QCOMPARE(viewport->width(), 615);
    QCOMPARE(Dashboard()->Column(), 2);
    const auto &tiles = Dashboard()->ObjectList();
    const int step = Dashboard()->FlagHeight() + 5;
    for (int i = 0; i < tiles.Count(); ++i)
        QCOMPARE(tiles[i]->FPanel->geometry(),
                 QRect(5 + (i % 2) * 305, 5 + (i / 2) * step, 300, Dashboard()->FlagHeight()));

    // Less gives one a row, W - 10 wide; the scroll bar takes its room from W.
    FRig->Window()->resize(614, 611);
    ProcessPostedEvents();
    QCOMPARE(Dashboard()->Column(), 1);
    const int width = viewport->width();
    QVERIFY(width < 614);
    for (int i = 0; i < tiles.Count(); ++i)
        QCOMPARE(tiles[i]->FPanel->geometry(),
                 QRect(5, 5 + i * step, width - 10, Dashboard()->FlagHeight()));
    QCOMPARE(Dashboard()->ScrollBox()->widget()->height(), 5 + tiles.Count() * step);

    // Wide enough for three.
    FRig->Window()->resize(1000, 611);
    ProcessPostedEvents();
    QCOMPARE(Dashboard()->Column(), 3);
    QCOMPARE(tiles[0]->FPanel->width(), (1000 - 5) / 3 - 5);
    FRig->Screenshot(QStringLiteral("7-dashboard-wide"));
}

void TestRozcestnik::keyboardMoves() {
    StartToDashboard(FServer.Port());
    FRig->Window()->resize(700, 611);
    ProcessPostedEvents();
    QCOMPARE(Dashboard()->Column(), 2);
    const int last = Dashboard()->ObjectList().Count() - 1;
    QVERIFY(last >= 6);
    QCOMPARE(Dashboard()->ItemIndex(), 0);
    Key(Qt::Key_Up);
    QCOMPARE(Dashboard()->ItemIndex(), 0);
    Key(Qt::Key_Left);
    QCOMPARE(Dashboard()->ItemIndex(), 0);
    Key(Qt::Key_Right);
    QCOMPARE(Dashboard()->ItemIndex(), 1);
    Key(Qt::Key_Down);
    QCOMPARE(Dashboard()->ItemIndex(), 3);
    Key(Qt::Key_End);
    QCOMPARE(Dashboard()->ItemIndex(), last);
    Key(Qt::Key_Right);
    QCOMPARE(Dashboard()->ItemIndex(), last);
    Key(Qt::Key_Up);
    QCOMPARE(Dashboard()->ItemIndex(), last - 2);
    // A shorter last row cannot be entered from a column beyond its end.
    if (last % 2 == 0) {
        Key(Qt::Key_Right);
        QCOMPARE(Dashboard()->ItemIndex(), last - 1);
        Key(Qt::Key_Down);
        QCOMPARE(Dashboard()->ItemIndex(), last - 1);
    }
    Key(Qt::Key_Home);
    QCOMPARE(Dashboard()->ItemIndex(), 0);
    // A page is as many rows as the screen's height holds.
    const int rows = Dashboard()->height() / (Dashboard()->FlagHeight() + 5);
    Key(Qt::Key_PageDown);
    QCOMPARE(Dashboard()->ItemIndex(), qMin(rows, last / 2) * 2);
    Key(Qt::Key_PageUp);
    QCOMPARE(Dashboard()->ItemIndex(), 0);
}

void TestRozcestnik::modifiedKeysDoNothing() {
    StartToDashboard(FServer.Port());
    const int created = FRig->CreatedScreens.size();
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Return, Qt::ControlModifier);
    Key(Qt::Key_Space, Qt::AltModifier);
    ProcessPostedEvents();
    QCOMPARE(Dashboard()->ItemIndex(), 0);
    QCOMPARE(FRig->CreatedScreens.size(), created);
    QCOMPARE(Settings->GetCurrentActivity()->Message(), quint32(WM_ROZCESTNIK));
    QCOMPARE(Settings->GetCurrentActivity()->TypAktivni(), 0);
}

void TestRozcestnik::openingATileAndComingBack_data() {
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("how");
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<int>("typAktivni");
    // how: 0 mouse click, 1 Enter, 2 Space
    // nth: which of the tiles with that first line
    QTest::newRow("lesson now") << "Právě vyučuji " << 0 << 0 << unsigned(WM_ZAZNAM_PRAVE) << 1;
    QTest::newRow("today") << "Dnes vyučuji" << 0 << 1 << unsigned(WM_PREHLED_UCITEL) << 2;
    QTest::newRow("class book") << "Třídní kniha 2.A" << 0 << 2 << unsigned(WM_PREHLED_TRIDA) << 5;
    QTest::newRow("class grading") << "2.A" << 0 << 0 << unsigned(WM_SLOUPCE_TRIDA) << 6;
    // The demo teacher grades two subjects in 3.A: coming back selects the second, not the
    // first tile of the class.
    QTest::newRow("class grading, second subject of the class")
        << "3.A" << 1 << 2 << unsigned(WM_SLOUPCE_TRIDA) << 6;
    QTest::newRow("group grading") << "AJ1" << 0 << 1 << unsigned(WM_SLOUPCE_SKUPINA) << 7;
}

void TestRozcestnik::openingATileAndComingBack() {
    QFETCH(QString, firstLine);
    QFETCH(int, nth);
    QFETCH(int, how);
    QFETCH(unsigned, message);
    QFETCH(int, typAktivni);

    StartToDashboard(FServer.Port());
    const int index = IndexOfTile(firstLine, nth);
    QVERIFY2(index >= 0, qPrintable(firstLine));
    const TRozcestnikObjectRec &tile = *Dashboard()->ObjectList()[index];

    // What the next screen should receive, from the tile's own record.
    auto expected = std::make_unique<TTridniKnihaZaznamActivityRec>();
    int pk1 = 0;
    int pk2 = 0;
    if (const auto *rec = std::get_if<const TTridniKnihaPraveVyucujiRec *>(&tile.FRecD)) {
        (*rec)->AssignToActivity(expected.get());
        pk1 = (*rec)->FPKTridniKniha;
        QVERIFY(pk1 != 0);
    } else if (const auto *rec = std::get_if<const TTridniKnihaRec *>(&tile.FRecD)) {
        (*rec)->AssignToActivity(expected.get());
        expected->SetDatum(DemoNow().date());
        pk1 = (*rec)->FPKTrida;
    } else if (const auto *rec = std::get_if<const TKlasifikaceTridaRec *>(&tile.FRecD)) {
        (*rec)->AssignToActivity(expected.get());
        pk1 = (*rec)->FPKTrida;
        pk2 = (*rec)->FPKPredmet;
    } else if (const auto *rec = std::get_if<const TKlasifikaceKlasSkupinaRec *>(&tile.FRecD)) {
        (*rec)->AssignToActivity(expected.get());
        pk1 = (*rec)->FPKKlasSkupina;
        pk2 = (*rec)->FPKPredmet;
    } else {
        expected->SetPKUcitel(UserAccess->PKPracovnik());
        expected->SetDatum(DemoNow().date());
    }

    if (how == 0) {
        QTest::mouseClick(tile.FPanel, Qt::LeftButton);
    } else {
        Key(Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            Key(Qt::Key_Right);
        QCOMPARE(Dashboard()->ItemIndex(), index);
        Key(how == 1 ? Qt::Key_Return : Qt::Key_Space);
    }
    QTRY_COMPARE(FRig->CreatedScreens.last(), message);
    ProcessPostedEvents();

    QCOMPARE(FSeen->Message(), quint32(message));
    QCOMPARE(FSeenLesson, message == WM_ZAZNAM_PRAVE);
    QCOMPARE(FSeen->PKSkupina(), expected->PKSkupina());
    QCOMPARE(FSeen->PKTrida(), expected->PKTrida());
    QCOMPARE(FSeen->TridaZkratka(), expected->TridaZkratka());
    QCOMPARE(FSeen->PKKlasSkupina(), expected->PKKlasSkupina());
    QCOMPARE(FSeen->KlasSkupinaZkratka(), expected->KlasSkupinaZkratka());
    QCOMPARE(FSeen->PKPredmet(), expected->PKPredmet());
    QCOMPARE(FSeen->PredmetNazev(), expected->PredmetNazev());
    QCOMPARE(FSeen->PKUcitel(), expected->PKUcitel());
    QCOMPARE(FSeen->PKHodina(), expected->PKHodina());
    QCOMPARE(FSeen->PKTridniKniha(), expected->PKTridniKniha());
    QCOMPARE(FSeen->Datum(), expected->Datum());

    // Back on the dashboard the same tile is selected again.
    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY(Dashboard() != nullptr);
    ProcessPostedEvents();
    const TActivityRec *own = Settings->GetCurrentActivity();
    QCOMPARE(own->Message(), quint32(WM_ROZCESTNIK));
    QCOMPARE(own->TypAktivni(), typAktivni);
    QCOMPARE(own->PKAktivni1(), pk1);
    QCOMPARE(own->PKAktivni2(), pk2);
    QCOMPARE(Dashboard()->ItemIndex(), index);
}

void TestRozcestnik::wheelScrollsTheTiles() {
    StartToDashboard(FServer.Port());
    QScrollBar *bar = Dashboard()->ScrollBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QWidget *viewport = Dashboard()->ScrollBox()->viewport();
    const QPointF local(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(local, viewport->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Dashboard()->ObjectList()[2]->FPanel, &event);
    QCOMPARE(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
}

void TestRozcestnik::teacherWithoutAssignmentsSeesOnlyTheEmptyText() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error), qPrintable(error));
    const quint16 port = server.Port();
    server.Stop();
    // A new teacher with the demo password and nothing to teach.
    QVERIFY2(ChangeStore(server.DatabasePath(),
                         {QStringLiteral("INSERT INTO ucitel (pk, zkratka, titul, jmeno, prijmeni) "
                                         "VALUES (900, 'NEW', '', 'Nový', 'Učitel')"),
                          QStringLiteral("INSERT INTO uzivatel (znacka, heslo, typ, pk_ucitel) "
                                         "SELECT 'novy', heslo, 'P', 900 FROM uzivatel WHERE "
                                         "znacka = 'novakova'")},
                         error),
             qPrintable(error));
    QVERIFY2(server.Start(error, {}, port), qPrintable(error));

    StartToDashboard(port, QStringLiteral("novy"));
    TRozcestnikFrame *dashboard = Dashboard();
    QVERIFY(!dashboard->ObjectList().IsEmpty());
    QVERIFY(!dashboard->ScrollBox()->isVisible());
    QVERIFY(dashboard->PrazdnyLabel()->isVisible());
    QCOMPARE(dashboard->PrazdnyLabel()->text(), QStringLiteral("Žádné položky"));
    QCOMPARE(dashboard->PrazdnyLabel()->x(),
             (dashboard->width() - dashboard->PrazdnyLabel()->width()) / 2);
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
    FRig->Screenshot(QStringLiteral("8-dashboard-empty"));
}

QTEST_MAIN(TestRozcestnik)
#include "TestDashboard.moc"
