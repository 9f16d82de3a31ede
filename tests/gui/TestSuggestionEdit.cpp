/*
 * Tests SuggestionEdit on a real QLineEdit and OwnerDrawnList inside a shown window, and
 * TypingLimit on an edit of its own. init builds a fresh window for every test: the topic edit
 * near the top, the list, and a second edit further down, tabbed in the order edit, list, other,
 * with six topics added as offers. cleanup destroys the SuggestionEdit before the window that owns
 * the widgets. Text goes in through typeText, so the suggestion logic sees key events rather than
 * program-set text. shown() reads the list only while it is visible.
 */
#include "screens/SuggestionEdit.h"
#include "screens/TypingLimit.h"
#include "support/RecordingNotifier.h"
#include "support/TypeText.h"
#include "ui/OwnerDrawnList.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

// The suggestion list on a real edit box and list: filtering as typed, the list's size, the
// keys and the mouse that take an offer, and every way the list hides.
class TestSuggestionEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typingShowsTheOffersThatContainTheText_data();
    void typingShowsTheOffersThatContainTheText();
    void listIsAtMostEightItemsHigh_data();
    void listIsAtMostEightItemsHigh();
    void listHides_data();
    void listHides();
    void tabGoesToTheNextFieldAndClosesTheList_data();
    void tabGoesToTheNextFieldAndClosesTheList();
    void spaceInTheListTakesTheOffer();
    void takingWithoutSelectionKeepsTheText();
    void downGoesIntoTheListAndEnterTakes();
    void doubleClickTakesTheOfferUnderThePointer();
    void textSetByTheProgramShowsNothing();
    void typingLimitKeepsLongerTextsWhole();

private:
    void type(const QString &text);
    QStringList shown() const;

    QWidget *m_window = nullptr;
    QLineEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    OwnerDrawnList *m_list = nullptr;
    std::unique_ptr<SuggestionEdit> m_offer;
    std::unique_ptr<RecordingNotifier> m_notifier;
};

namespace {

// Topics 0 and 1 contain "jména", 2 and 3 start with "Literatura", 4 starts with a capital
// "Souvětí", 5 contains it in lower case, and 0, 2 and 3 contain an en dash; the test rows rely on
// these overlaps.
const QStringList Topics{
    QStringLiteral("Podstatná jména – pády"),
    QStringLiteral("Přídavná jména"),
    QStringLiteral("Literatura – pověsti"),
    QStringLiteral("Literatura – bajky"),
    QStringLiteral("Souvětí"),
    QStringLiteral("Interpunkce v souvětí"),
};

} // namespace

void TestSuggestionEdit::init() {
    m_notifier = std::make_unique<RecordingNotifier>();
    m_window = new QWidget;
    m_window->resize(400, 400);
    m_edit = new QLineEdit(m_window);
    m_edit->setGeometry(20, 20, 300, 25);
    m_list = new OwnerDrawnList(m_window);
    m_list->setItemHeight(20);
    m_list->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_list->setLineWidth(2);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_other = new QLineEdit(m_window);
    m_other->setGeometry(20, 300, 300, 25);
    // The list is put in the tab order on purpose, so the tab test can show that Tab still skips
    // it.
    QWidget::setTabOrder(m_edit, m_list);
    QWidget::setTabOrder(m_list, m_other);
    m_offer = std::make_unique<SuggestionEdit>();
    m_offer->setEditListBox(m_edit, m_list);
    for (const QString &topic : Topics)
        m_offer->add(topic);
    m_window->show();
    // Waiting for the window to be exposed and active makes sure focus and synthetic key events
    // reach the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestSuggestionEdit::cleanup() {
    // The SuggestionEdit is reset first, while the edit and list it was given still exist.
    m_offer.reset();
    delete m_window;
    m_window = nullptr;
    m_notifier.reset();
}

void TestSuggestionEdit::type(const QString &text) {
    typeText(m_edit, text);
}

// Returns an empty list while the list is hidden, so one comparison checks both visibility and
// content.
QStringList TestSuggestionEdit::shown() const {
    QStringList shown;
    if (!m_list->isVisible())
        return shown;
    for (int i = 0; i < m_list->count(); ++i)
        shown << m_list->itemText(i);
    return shown;
}

// Matching is a case-sensitive substring test. "Souvětí" finds only topic 4, "souvětí" finds only
// topic 5, and text found in no offer shows every offer instead of none.
void TestSuggestionEdit::typingShowsTheOffersThatContainTheText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a word in two offers") << "jména" << QStringList{Topics[0], Topics[1]};
    QTest::newRow("inside a word") << "ověst" << QStringList{Topics[2]};
    QTest::newRow("same letters, other case") << "Souvětí" << QStringList{Topics[4]};
    QTest::newRow("lower case does not match a capital") << "souvětí" << QStringList{Topics[5]};
    QTest::newRow("no offer contains it: all of them") << "Zlomky" << Topics;
}

void TestSuggestionEdit::typingShowsTheOffersThatContainTheText() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    type(typed);
    QCOMPARE(this->shown(), shown);
    // Typing shows the list with nothing selected.
    QCOMPARE(m_list->itemIndex(), -1);
    // Under the edit box, as wide as it; painted through the notifier's pending messages.
    QCOMPARE(m_list->geometry().topLeft(), QPoint(20, 46));
    QCOMPARE(m_list->width(), m_edit->width());
    QVERIFY(m_notifier->calls.contains(QStringLiteral("process")));
    QCOMPARE(m_edit->text(), typed);
}

void TestSuggestionEdit::listIsAtMostEightItemsHigh_data() {
    QTest::addColumn<int>("offers");
    QTest::addColumn<int>("rows");
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("twelve") << 12 << 8;
}

void TestSuggestionEdit::listIsAtMostEightItemsHigh() {
    QFETCH(int, offers);
    QFETCH(int, rows);
    m_offer->clear();
    for (int i = 0; i < offers; ++i)
        m_offer->add(QStringLiteral("Téma %1").arg(i + 1));
    type(QStringLiteral("Téma"));
    QCOMPARE(m_list->count(), offers);
    // Each item is 20 pixels high, plus 2 pixels of frame on each side; twelve offers are cut to
    // eight rows, 164 pixels, and only then does the scroll bar show.
    QCOMPARE(m_list->height(), rows * 20 + 4);
    QCOMPARE(m_list->verticalScrollBar()->isVisible(), offers > rows);
}

void TestSuggestionEdit::listHides_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("edit box emptied") << "empty";
    QTest::newRow("click into the edit box") << "click";
    QTest::newRow("hidden by the owner") << "owner";
    QTest::newRow("Escape in the edit box") << "escape";
    QTest::newRow("Escape in the list") << "escape in list";
}

void TestSuggestionEdit::listHides() {
    QFETCH(QString, how);
    type(QStringLiteral("jm"));
    QVERIFY(m_list->isVisible());
    if (how == QLatin1String("empty")) {
        // After "jm" one Backspace leaves "j", which still matches, so the list stays; only the
        // second Backspace empties the edit and hides it.
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QVERIFY(m_list->isVisible());
        QTest::keyClick(m_edit, Qt::Key_Backspace);
    } else if (how == QLatin1String("click")) {
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how.startsWith(QLatin1String("escape"))) {
        if (how == QLatin1String("escape in list"))
            QTest::keyClick(m_edit, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(m_edit->hasFocus());
        // Escape returns the focus to the edit and keeps the typed text.
        QCOMPARE(m_edit->text(), QStringLiteral("jm"));
    } else {
        m_offer->hideOffer();
    }
    QVERIFY(!m_list->isVisible());
    QVERIFY(!m_offer->isOfferShown());
}

// The list lies over the next fields: Tab closes it on the way, and never stops in it, even
// where the owner put it into the tab order.
void TestSuggestionEdit::tabGoesToTheNextFieldAndClosesTheList_data() {
    QTest::addColumn<bool>("fromList");
    QTest::newRow("from the topic") << false;
    QTest::newRow("from the list, reached by Down") << true;
}

void TestSuggestionEdit::tabGoesToTheNextFieldAndClosesTheList() {
    QFETCH(bool, fromList);
    type(QStringLiteral("Lit"));
    QVERIFY(m_list->isVisible());
    if (fromList) {
        QTest::keyClick(m_edit, Qt::Key_Down);
        QTRY_VERIFY(m_list->hasFocus());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(m_other->hasFocus());
    QVERIFY(!m_list->isVisible());
    QCOMPARE(m_edit->text(), QStringLiteral("Lit"));
    // Backtab from the other field lands on the edit, not the list, and the list stays hidden.
    QTest::keyClick(m_other, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(m_edit->hasFocus());
    QVERIFY(!m_list->isVisible());
}

void TestSuggestionEdit::spaceInTheListTakesTheOffer() {
    type(QStringLiteral("Lit"));
    QTest::keyClick(m_edit, Qt::Key_Down);
    QTRY_VERIFY(m_list->hasFocus());
    QVERIFY(!m_offer->isActive());
    QVERIFY(m_list->isVisible());
    // "Lit" matches topics 2 and 3, so item 1 is topic 3.
    m_list->setItemIndex(1);
    QTest::keyClick(m_list, Qt::Key_Space);
    QCOMPARE(m_edit->text(), Topics[3]);
    QVERIFY(!m_list->isVisible());
    QTRY_VERIFY(m_edit->hasFocus());
    QVERIFY(m_offer->isActive());
}

void TestSuggestionEdit::takingWithoutSelectionKeepsTheText() {
    type(QStringLiteral("Lit"));
    m_list->setFocus();
    // With no item selected, taking leaves the typed text unchanged and still closes the list.
    m_list->setItemIndex(-1);
    QTest::keyClick(m_list, Qt::Key_Space);
    QCOMPARE(m_edit->text(), QStringLiteral("Lit"));
    QVERIFY(!m_list->isVisible());
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestSuggestionEdit::downGoesIntoTheListAndEnterTakes() {
    // Down does nothing while no list shows.
    QTest::keyClick(m_edit, Qt::Key_Down);
    QVERIFY(m_edit->hasFocus());
    type(QStringLiteral("jména"));
    // "jména" shows two offers; Down into the list selects item 0, a second Down selects item 1,
    // and Return takes topic 1.
    QTest::keyClick(m_edit, Qt::Key_Down);
    QTRY_VERIFY(m_list->hasFocus());
    QCOMPARE(m_list->itemIndex(), 0);
    QTest::keyClick(m_list, Qt::Key_Down);
    QCOMPARE(m_list->itemIndex(), 1);
    QTest::keyClick(m_list, Qt::Key_Return);
    QCOMPARE(m_edit->text(), Topics[1]);
    QVERIFY(!m_list->isVisible());
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestSuggestionEdit::doubleClickTakesTheOfferUnderThePointer() {
    type(QStringLiteral("–"));
    // The en dash appears in topics 0, 2 and 3, so item 2 is topic 3.
    QCOMPARE(m_list->count(), 3);
    const QPoint point = m_list->itemRect(2).center();
    // A single click only selects.
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(m_list->itemIndex(), 2);
    QVERIFY(m_list->isVisible());
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(m_edit->text(), Topics[3]);
    QVERIFY(!m_list->isVisible());
}

void TestSuggestionEdit::textSetByTheProgramShowsNothing() {
    // Only typing into the focused edit box offers.
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    // setText while the edit lacks the focus must not open the list.
    m_edit->setText(QStringLiteral("jména"));
    QVERIFY(!m_list->isVisible());
}

void TestSuggestionEdit::typingLimitKeepsLongerTextsWhole() {
    auto *edit = new QLineEdit(m_window);
    // A limit of 10 characters: of the 14 letters typed, only the first ten are kept.
    new TypingLimit(edit, 10);
    edit->show();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    typeText(edit, QStringLiteral("abcdefghijklmn"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));

    const QString stored = QStringLiteral("Dlouhé téma, které někdo uložil jinde");
    // Text set through TypingLimit::setText may exceed the limit; it is kept whole, and typing at
    // its end is refused.
    TypingLimit::setText(edit, stored);
    QCOMPARE(edit->text(), stored);
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(edit->text(), stored);
    // Typing never lengthens it past the limit: shortened, it stays shorter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // One character shorter it is still over the limit, so both typed characters are refused.
    typeText(edit, QStringLiteral("yz"));
    QCOMPARE(edit->text(), stored.chopped(1));
    // Selected and typed over, it is back within the limit.
    edit->selectAll();
    // The 11-character replacement is cut to its first ten characters.
    typeText(edit, QStringLiteral("krátké téma"));
    QCOMPARE(edit->text(), QStringLiteral("krátké tém"));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestSuggestionEdit)
#include "TestSuggestionEdit.moc"
