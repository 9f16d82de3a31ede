#include "ui/OwnerDrawnList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// The owner-drawn list of the list screens: the screen's measure and draw routines, records in
// the items, selection by mouse and keys, and the key-up guard.
class TestOwnerDrawnList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemsCarryTextAndRecord();
    void measureAndDrawFollowTheScreen();
    void mouseSelectsOnlyEnabledItems_data();
    void mouseSelectsOnlyEnabledItems();
    void keysMoveTheSelection();
    void keyUpActsOnlyAfterItsKeyDown_data();
    void keyUpActsOnlyAfterItsKeyDown();
    void keyUpGuardForgetsKeysWhenFocusLeaves();
    void tenThousandRowsPaintOnlyWhatShows();

private:
    struct Row {
        int Number;
    };

    QWidget *FWindow = nullptr;
    TOwnerDrawnList *FList = nullptr;
    QLineEdit *FOther = nullptr;
    std::vector<Row> FRows;
    QList<int> FPainted;
};

void TestOwnerDrawnList::init() {
    FWindow = new QWidget;
    auto *layout = new QVBoxLayout(FWindow);
    FOther = new QLineEdit(FWindow);
    FList = new TOwnerDrawnList(FWindow);
    layout->addWidget(FOther);
    layout->addWidget(FList);
    FWindow->resize(300, 400);
    FRows.clear();
    for (int i = 0; i < 20; ++i)
        FRows.push_back({i});
    FPainted.clear();
    FList->SetItemHeight(30);
    FList->SetDrawItem([this](QPainter &, const QRect &, int AIndex, bool) { FPainted << AIndex; });
    for (const Row &row : FRows)
        FList->AddItem(QStringLiteral("row %1").arg(row.Number), &row, row.Number % 5 != 0);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow));
}

void TestOwnerDrawnList::cleanup() {
    delete FWindow;
    FWindow = nullptr;
}

void TestOwnerDrawnList::itemsCarryTextAndRecord() {
    QCOMPARE(FList->Count(), 20);
    QCOMPARE(FList->ItemText(7), QStringLiteral("row 7"));
    QCOMPARE(FList->ItemObject<Row>(7), &FRows[7]);
    QCOMPARE(FList->ItemObject<Row>(20), nullptr);
    QCOMPARE(FList->ItemText(-1), QString());
    QVERIFY(!FList->IsItemEnabled(5));
    QVERIFY(FList->IsItemEnabled(6));
    QCOMPARE(FList->ItemIndex(), -1);
    FList->Clear();
    QCOMPARE(FList->Count(), 0);
    QCOMPARE(FList->ItemIndex(), -1);
}

void TestOwnerDrawnList::measureAndDrawFollowTheScreen() {
    FList->SetMeasureItem([](int AIndex) { return AIndex % 2 == 0 ? 20 : 45; });
    QApplication::processEvents();
    int top = 0;
    for (int i = 0; i < 6; ++i) {
        const QRect rect = FList->ItemRect(i);
        QCOMPARE(rect.top(), top);
        QCOMPARE(rect.height(), i % 2 == 0 ? 20 : 45);
        QCOMPARE(rect.width(), FList->viewport()->width());
        top += rect.height();
    }
    QCOMPARE(FList->ItemAt(QPoint(10, 20 + 45 + 5)), 2);
    QCOMPARE(FList->ItemAt(QPoint(10, 100000)), -1);

    // The selected item is painted as selected, the others not.
    QList<QPair<int, bool>> painted;
    FList->SetDrawItem([&](QPainter &, const QRect &ARect, int AIndex, bool ASelected) {
        QCOMPARE(ARect, FList->ItemRect(AIndex));
        painted << qMakePair(AIndex, ASelected);
    });
    FList->SetItemIndex(3);
    FList->viewport()->repaint();
    QVERIFY(painted.contains(qMakePair(3, true)));
    QVERIFY(painted.contains(qMakePair(2, false)));
    QVERIFY(!painted.contains(qMakePair(2, true)));
}

void TestOwnerDrawnList::mouseSelectsOnlyEnabledItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("selected");
    QTest::newRow("enabled item") << 3 << 3;
    QTest::newRow("heading") << 5 << 1;
}

void TestOwnerDrawnList::mouseSelectsOnlyEnabledItems() {
    QFETCH(int, item);
    QFETCH(int, selected);
    FList->SetItemIndex(1);
    QSignalSpy downs(FList, &TOwnerDrawnList::ItemMouseDown);
    QSignalSpy ups(FList, &TOwnerDrawnList::ItemMouseUp);
    QTest::mouseClick(FList->viewport(), Qt::LeftButton, {}, FList->ItemRect(item).center());
    QCOMPARE(FList->ItemIndex(), selected);
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs.first().at(0).toInt(), item);
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.first().at(0).toInt(), item);
    QCOMPARE(ups.first().at(1).value<Qt::MouseButton>(), Qt::LeftButton);
}

void TestOwnerDrawnList::keysMoveTheSelection() {
    FList->setFocus();
    FList->SetItemIndex(1);
    QTest::keyClick(FList, Qt::Key_Down);
    QCOMPARE(FList->ItemIndex(), 2);
    QTest::keyClick(FList, Qt::Key_Down);
    QTest::keyClick(FList, Qt::Key_Down);
    QCOMPARE(FList->ItemIndex(), 4);
    QTest::keyClick(FList, Qt::Key_Down);
    QCOMPARE(FList->ItemIndex(), 6);
    QTest::keyClick(FList, Qt::Key_Up);
    QCOMPARE(FList->ItemIndex(), 4);
    QTest::keyClick(FList, Qt::Key_End);
    QCOMPARE(FList->ItemIndex(), 19);
    QVERIFY(FList->ItemRect(19).bottom() < FList->viewport()->height());
    // Moves pass over the headings (every fifth item).
    QTest::keyClick(FList, Qt::Key_Home);
    QCOMPARE(FList->ItemIndex(), 1);
    QVERIFY(FList->ItemRect(1).top() >= 0);
}

void TestOwnerDrawnList::keyUpActsOnlyAfterItsKeyDown_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("downInList");
    QTest::addColumn<bool>("acts");
    QTest::newRow("Enter down and up in the list") << int(Qt::Key_Return) << true << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << true << true;
    QTest::newRow("Enter that went down elsewhere") << int(Qt::Key_Return) << false << false;
    QTest::newRow("Delete that went down elsewhere") << int(Qt::Key_Delete) << false << false;
    QTest::newRow("another key") << int(Qt::Key_A) << true << false;
}

void TestOwnerDrawnList::keyUpActsOnlyAfterItsKeyDown() {
    QFETCH(int, key);
    QFETCH(bool, downInList);
    QFETCH(bool, acts);
    QSignalSpy keyUps(FList, &TOwnerDrawnList::ItemKeyUp);
    QWidget *downTarget = downInList ? static_cast<QWidget *>(FList) : FOther;
    downTarget->setFocus();
    QTest::keyPress(downTarget, static_cast<Qt::Key>(key));
    // The key comes up in the list, as when the screen changed while it was held.
    FList->setFocus();
    QTest::keyRelease(FList, static_cast<Qt::Key>(key));
    QCOMPARE(keyUps.size(), acts ? 1 : 0);
    if (acts)
        QCOMPARE(keyUps.first().at(0).toInt(), key);
    // A second release without a press does nothing.
    QTest::keyRelease(FList, static_cast<Qt::Key>(key));
    QCOMPARE(keyUps.size(), acts ? 1 : 0);
}

void TestOwnerDrawnList::keyUpGuardForgetsKeysWhenFocusLeaves() {
    QSignalSpy keyUps(FList, &TOwnerDrawnList::ItemKeyUp);
    FList->setFocus();
    QTest::keyPress(FList, Qt::Key_Return);
    FOther->setFocus();
    FList->setFocus();
    QTest::keyRelease(FList, Qt::Key_Return);
    QCOMPARE(keyUps.size(), 0);
    // Held down, the key repeats: it acts once, when it finally comes up.
    QTest::keyPress(FList, Qt::Key_Space);
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(FList, &repeat);
    }
    QCOMPARE(keyUps.size(), 0);
    QTest::keyRelease(FList, Qt::Key_Space);
    QCOMPARE(keyUps.size(), 1);
}

void TestOwnerDrawnList::tenThousandRowsPaintOnlyWhatShows() {
    std::vector<TOwnerDrawnItem> items;
    for (int i = 0; i < 10000; ++i)
        items.push_back({QString::number(i), QVariant(), true});
    int measured = 0;
    FList->SetMeasureItem([&](int) {
        ++measured;
        return 30;
    });
    FList->SetItems(std::move(items));
    FList->ItemsMeasureChanged();
    QCOMPARE(FList->Count(), 10000);
    FList->SetItemIndex(9999);
    FList->ScrollIntoView(9999);
    FPainted.clear();
    FList->viewport()->repaint();
    // Only the rows in view are drawn, each once.
    QVERIFY(!FPainted.isEmpty());
    QVERIFY(FPainted.size() <= FList->viewport()->height() / 30 + 2);
    QVERIFY(FPainted.contains(9999));
    QVERIFY(measured >= 10000);
}

QTEST_MAIN(TestOwnerDrawnList)
#include "TestOwnerDrawnList.moc"
