/*
 * Exercises OwnerDrawnList, a list whose items are measured and painted by callbacks that the
 * screen supplies. init builds a fresh window for each test with a line edit above the list, and
 * twenty 30 px items whose records point into m_rows; items 0, 5, 10 and 15 are disabled as
 * headings. Its draw callback logs painted indices into m_painted, and cleanup deletes the window
 * together with the list. Each test then drives the list by mouse, keys or direct calls and checks
 * its selected index, its signals and the item geometry.
 */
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
    void mouseUpOnlyOverThePressedItem_data();
    void mouseUpOnlyOverThePressedItem();
    void keysMoveTheSelection();
    void movesByItemHeights_data();
    void movesByItemHeights();
    void keyUpActsOnlyAfterItsKeyDown_data();
    void keyUpActsOnlyAfterItsKeyDown();
    void keyUpGuardForgetsKeysWhenFocusLeaves();
    void tenThousandRowsPaintOnlyWhatShows();

private:
    // The record each item carries; tests compare its address with the one returned by itemObject.
    struct Row {
        int number;
    };

    QWidget *m_window = nullptr;
    OwnerDrawnList *m_list = nullptr;
    QLineEdit *m_other = nullptr;
    // Items hold pointers into this vector, so it is filled completely before any item is added
    // and is not resized while the window lives.
    std::vector<Row> m_rows;
    // Indices passed to the default draw callback, in paint order.
    QList<int> m_painted;
};

void TestOwnerDrawnList::init() {
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_other = new QLineEdit(m_window);
    m_list = new OwnerDrawnList(m_window);
    layout->addWidget(m_other);
    layout->addWidget(m_list);
    m_window->resize(300, 400);
    m_rows.clear();
    for (int i = 0; i < 20; ++i)
        m_rows.push_back({i});
    m_painted.clear();
    m_list->setItemHeight(30);
    // Records only the index, so repaint tests can count which rows were drawn.
    m_list->setDrawItem([this](QPainter &, const QRect &, int index, bool) { m_painted << index; });
    for (const Row &row : m_rows)
        m_list->addItem(QStringLiteral("row %1").arg(row.number), &row, row.number % 5 != 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The window must be active for the key events sent to the list to reach it with focus.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestOwnerDrawnList::cleanup() {
    delete m_window;
    m_window = nullptr;
}

void TestOwnerDrawnList::itemsCarryTextAndRecord() {
    QCOMPARE(m_list->count(), 20);
    QCOMPARE(m_list->itemText(7), QStringLiteral("row 7"));
    QCOMPARE(m_list->itemObject<Row>(7), &m_rows[7]);
    // Index 20 is one past the last item, so no record is returned.
    QCOMPARE(m_list->itemObject<Row>(20), nullptr);
    QCOMPARE(m_list->itemText(-1), QString());
    QVERIFY(!m_list->isItemEnabled(5));
    QVERIFY(m_list->isItemEnabled(6));
    // Adding items selects nothing.
    QCOMPARE(m_list->itemIndex(), -1);
    m_list->clear();
    QCOMPARE(m_list->count(), 0);
    // Clearing also drops the selection back to -1.
    QCOMPARE(m_list->itemIndex(), -1);
}

void TestOwnerDrawnList::measureAndDrawFollowTheScreen() {
    // Heights alternate 20, 45, 20, 45, so the tops run 0, 20, 65, 85, 130, 150.
    m_list->setMeasureItem([](int index) { return index % 2 == 0 ? 20 : 45; });
    // Lets the list apply the new measures before the rects are read.
    QApplication::processEvents();
    int top = 0;
    for (int i = 0; i < 6; ++i) {
        const QRect rect = m_list->itemRect(i);
        QCOMPARE(rect.top(), top);
        QCOMPARE(rect.height(), i % 2 == 0 ? 20 : 45);
        QCOMPARE(rect.width(), m_list->viewport()->width());
        top += rect.height();
    }
    // y = 70 is past item 1 (20 to 64) and inside item 2, which starts at 65.
    QCOMPARE(m_list->itemAt(QPoint(10, 20 + 45 + 5)), 2);
    // A point below every item hits no item.
    QCOMPARE(m_list->itemAt(QPoint(10, 100000)), -1);

    // The selected item is painted as selected, the others not.
    QList<QPair<int, bool>> painted;
    m_list->setDrawItem([&](QPainter &, const QRect &rect, int index, bool selected) {
        QCOMPARE(rect, m_list->itemRect(index));
        painted << qMakePair(index, selected);
    });
    m_list->setItemIndex(3);
    // repaint paints synchronously, so the callback has run before the checks.
    m_list->viewport()->repaint();
    QVERIFY(painted.contains(qMakePair(3, true)));
    QVERIFY(painted.contains(qMakePair(2, false)));
    QVERIFY(!painted.contains(qMakePair(2, true)));
}

void TestOwnerDrawnList::mouseSelectsOnlyEnabledItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("selected");
    QTest::newRow("enabled item") << 3 << 3;
    // Pressing heading 5 leaves the earlier selection 1, yet the down and up signals are still
    // emitted with index 5.
    QTest::newRow("heading") << 5 << 1;
}

void TestOwnerDrawnList::mouseSelectsOnlyEnabledItems() {
    QFETCH(int, item);
    QFETCH(int, selected);
    m_list->setItemIndex(1);
    QSignalSpy downs(m_list, &OwnerDrawnList::itemMouseDown);
    QSignalSpy ups(m_list, &OwnerDrawnList::itemMouseUp);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, m_list->itemRect(item).center());
    QCOMPARE(m_list->itemIndex(), selected);
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs.first().at(0).toInt(), item);
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.first().at(0).toInt(), item);
    QCOMPARE(ups.first().at(1).value<Qt::MouseButton>(), Qt::LeftButton);
}

// pressed, released: an item, or -1 for below the last item; reported: the index the release
// reports, or -2 for none.
void TestOwnerDrawnList::mouseUpOnlyOverThePressedItem_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("released");
    QTest::addColumn<int>("reported");
    QTest::newRow("same item") << 3 << 3 << 3;
    QTest::newRow("next item") << 3 << 4 << -2;
    QTest::newRow("item above") << 4 << 1 << -2;
    // Item 1 is enabled and item 0, the only heading in this test, is not.
    QTest::newRow("item onto a heading") << 1 << 0 << -2;
    QTest::newRow("same heading") << 0 << 0 << 0;
    QTest::newRow("item, released below the items") << 2 << -1 << -2;
    QTest::newRow("below the items, released on an item") << -1 << 2 << -2;
    QTest::newRow("below the items, released there") << -1 << -1 << -1;
}

// The press selects its item, which the screens act on: a release over another item (or
// beside the items) must not be reported for the item under it.
void TestOwnerDrawnList::mouseUpOnlyOverThePressedItem() {
    QFETCH(int, pressed);
    QFETCH(int, released);
    QFETCH(int, reported);
    // Five items, with room below them.
    std::vector<OwnerDrawnItem> items;
    for (int i = 0; i < 5; ++i)
        items.push_back({QStringLiteral("row %1").arg(i), QVariant::fromValue(&m_rows[i]), i != 0});
    m_list->setItems(std::move(items));
    m_list->setItemIndex(1);
    const auto point = [this](int index) {
        // Index -1 stands for a point 20 px below item 4, which the next two lines check is still
        // inside the viewport and on no item.
        return index >= 0 ? m_list->itemRect(index).center()
                          : QPoint(10, m_list->itemRect(4).bottom() + 20);
    };
    QVERIFY(point(-1).y() < m_list->viewport()->height());
    QCOMPARE(m_list->itemAt(point(-1)), -1);
    QSignalSpy ups(m_list, &OwnerDrawnList::itemMouseUp);
    // Both buttons must behave alike, and the reported button must match the one pressed.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        ups.clear();
        QTest::mousePress(m_list->viewport(), button, {}, point(pressed));
        QTest::mouseMove(m_list->viewport(), point(released));
        QTest::mouseRelease(m_list->viewport(), button, {}, point(released));
        // A press selects only an enabled item: a press on heading 0 or below the items keeps the
        // earlier selection 1.
        QCOMPARE(m_list->itemIndex(), pressed > 0 ? pressed : 1);
        if (reported == -2) {
            QCOMPARE(ups.size(), 0);
        } else {
            QCOMPARE(ups.size(), 1);
            QCOMPARE(ups.first().at(0).toInt(), reported);
            QCOMPARE(ups.first().at(1).value<Qt::MouseButton>(), button);
        }
    }
}

void TestOwnerDrawnList::keysMoveTheSelection() {
    m_list->setFocus();
    m_list->setItemIndex(1);
    QTest::keyClick(m_list, Qt::Key_Down);
    QCOMPARE(m_list->itemIndex(), 2);
    QTest::keyClick(m_list, Qt::Key_Down);
    QTest::keyClick(m_list, Qt::Key_Down);
    QCOMPARE(m_list->itemIndex(), 4);
    QTest::keyClick(m_list, Qt::Key_Down);
    // Down from 4 passes over heading 5 and lands on 6.
    QCOMPARE(m_list->itemIndex(), 6);
    QTest::keyClick(m_list, Qt::Key_Up);
    QCOMPARE(m_list->itemIndex(), 4);
    QTest::keyClick(m_list, Qt::Key_End);
    // End also scrolls, so the last item is fully in view.
    QCOMPARE(m_list->itemIndex(), 19);
    QVERIFY(m_list->itemRect(19).bottom() < m_list->viewport()->height());
    // Moves pass over the headings (every fifth item).
    QTest::keyClick(m_list, Qt::Key_Home);
    // Item 0 is a heading, so Home lands on 1 and scrolls it back into view.
    QCOMPARE(m_list->itemIndex(), 1);
    QVERIFY(m_list->itemRect(1).top() >= 0);
}

void TestOwnerDrawnList::movesByItemHeights_data() {
    // from: the item selected first (-1 none); tall: an item 200 px high (-1 none).
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("tall");
    QTest::addColumn<int>("reached");
    using Move = OwnerDrawnList::Move;
    // The move is stored as an int because it is fetched as one and also used to index the key
    // table.
    const auto row = [](const char *name, int from, Move move, int tall, int reached) {
        QTest::newRow(name) << from << int(move) << tall << reached;
    };
    // A page is 90 px: the 30 px items that start within it after (before) the selected one,
    // the fourth right at its end.
    row("page down to an item starting within the page", 2, Move::PageDown, -1, 6);
    // From 1 the page covers 2, 3 and 4; item 5 is a heading, so the move stops at 4.
    row("page down stops before a heading", 1, Move::PageDown, -1, 4);
    row("page up stops after a heading", 19, Move::PageUp, -1, 16);
    row("page down near the end", 17, Move::PageDown, -1, 19);
    row("page down at the end", 19, Move::PageDown, -1, 19);
    row("page up at the top", 1, Move::PageUp, -1, 1);
    // Item 10, 200 px high, is more than a page, so paging reaches the end, 19.
    row("page down onto a tall heading goes to the end", 9, Move::PageDown, 10, 19);
    row("page up onto a tall heading goes to the start", 11, Move::PageUp, 10, 1);
    // With nothing selected, a page move starts from the first selectable item, 1.
    row("page down from nothing", -1, Move::PageDown, -1, 1);
    row("up from nothing", -1, Move::Up, -1, 1);
    row("down over a heading", 4, Move::Down, -1, 6);
    row("up over a heading", 6, Move::Up, -1, 4);
    row("last", 1, Move::Last, -1, 19);
    row("first", 19, Move::First, -1, 1);
}

// Pages by the items' heights, and the same moves by the screen (moveItemIndex) as by the keys.
void TestOwnerDrawnList::movesByItemHeights() {
    QFETCH(int, from);
    QFETCH(int, move);
    QFETCH(int, tall);
    QFETCH(int, reached);
    // Only the item at index tall measures 200 px; with tall = -1 every item is 30 px.
    m_list->setMeasureItem([tall](int index) { return index == tall ? 200 : 30; });
    m_list->setPageByItems(true);
    m_list->setFixedHeight(90);
    // The height is applied through layout, so the test waits until the viewport really is 90 px.
    QTRY_COMPARE(m_list->viewport()->height(), 90);
    m_list->setFocus();

    m_list->setItemIndex(from);
    // moveItemIndex returns the index it selected, which must equal the new itemIndex.
    QCOMPARE(m_list->moveItemIndex(OwnerDrawnList::Move(move)), reached);
    QCOMPARE(m_list->itemIndex(), reached);

    // Indexed by int(move), so this order must match the values of OwnerDrawnList::Move: Up, Down,
    // PageUp, PageDown, First, Last.
    static const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    // Restores the starting item, which moveItemIndex has just changed, before the same move is
    // made by key.
    m_list->setItemIndex(from);
    QTest::keyClick(m_list, keys[move]);
    QCOMPARE(m_list->itemIndex(), reached);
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
    QSignalSpy keyUps(m_list, &OwnerDrawnList::itemKeyUp);
    // The key goes down either in the list or in the line edit beside it.
    QWidget *downTarget = downInList ? static_cast<QWidget *>(m_list) : m_other;
    downTarget->setFocus();
    QTest::keyPress(downTarget, static_cast<Qt::Key>(key));
    // The key comes up in the list, as when the screen changed while it was held.
    m_list->setFocus();
    // itemKeyUp is emitted only for the keys marked as acting, and only when the press was seen by
    // the list.
    QTest::keyRelease(m_list, static_cast<Qt::Key>(key));
    QCOMPARE(keyUps.size(), acts ? 1 : 0);
    if (acts)
        QCOMPARE(keyUps.first().at(0).toInt(), key);
    // A second release without a press does nothing.
    QTest::keyRelease(m_list, static_cast<Qt::Key>(key));
    // The first release cleared the remembered press, so the count stays the same.
    QCOMPARE(keyUps.size(), acts ? 1 : 0);
}

void TestOwnerDrawnList::keyUpGuardForgetsKeysWhenFocusLeaves() {
    QSignalSpy keyUps(m_list, &OwnerDrawnList::itemKeyUp);
    m_list->setFocus();
    // The press is remembered, then forgotten when focus moves to the line edit and comes back.
    QTest::keyPress(m_list, Qt::Key_Return);
    m_other->setFocus();
    m_list->setFocus();
    QTest::keyRelease(m_list, Qt::Key_Return);
    // Because of that, the release after the focus round trip emits nothing.
    QCOMPARE(keyUps.size(), 0);
    // Held down, the key repeats: it acts once, when it finally comes up.
    QTest::keyPress(m_list, Qt::Key_Space);
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        // The last argument marks the events as auto-repeats, the release-and-press pairs a held
        // key produces; they must not emit.
        QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(m_list, &repeat);
    }
    QCOMPARE(keyUps.size(), 0);
    QTest::keyRelease(m_list, Qt::Key_Space);
    // The real release, not marked as a repeat, emits once.
    QCOMPARE(keyUps.size(), 1);
}

void TestOwnerDrawnList::tenThousandRowsPaintOnlyWhatShows() {
    std::vector<OwnerDrawnItem> items;
    for (int i = 0; i < 10000; ++i)
        items.push_back({QString::number(i), QVariant(), true});
    int measured = 0;
    m_list->setMeasureItem([&](int) {
        ++measured;
        return 30;
    });
    m_list->setItems(std::move(items));
    // Makes the list measure again; measured >= 10000 below shows that every item was measured.
    m_list->itemsMeasureChanged();
    QCOMPARE(m_list->count(), 10000);
    m_list->setItemIndex(9999);
    // Scrolls to the bottom so that the last row is among those painted.
    m_list->scrollIntoView(9999);
    m_painted.clear();
    m_list->viewport()->repaint();
    // Only the rows in view are drawn, each once.
    QVERIFY(!m_painted.isEmpty());
    // Rows in view plus up to two partly shown at the top and bottom; 10000 rows must not all be
    // drawn.
    QVERIFY(m_painted.size() <= m_list->viewport()->height() / 30 + 2);
    QVERIFY(m_painted.contains(9999));
    QVERIFY(measured >= 10000);
}

QTEST_MAIN(TestOwnerDrawnList)
#include "TestOwnerDrawnList.moc"
