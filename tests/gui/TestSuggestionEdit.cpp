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
class TestOfferEdit : public QObject {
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
    void tabKeepsTheListAndSpaceTakesTheOffer();
    void takingWithoutSelectionKeepsTheText();
    void downGoesIntoTheListAndEnterTakes();
    void doubleClickTakesTheOfferUnderThePointer();
    void textSetByTheProgramShowsNothing();
    void typingLimitKeepsLongerTextsWhole();

private:
    void Type(const QString &AText);
    QStringList Shown() const;

    QWidget *FWindow = nullptr;
    QLineEdit *FEdit = nullptr;
    QLineEdit *FOther = nullptr;
    TOwnerDrawnList *FList = nullptr;
    std::unique_ptr<TOfferEdit> FOffer;
    std::unique_ptr<TRecordingNotifier> FNotifier;
};

namespace {

const QStringList Topics{
    QStringLiteral("Podstatná jména – pády"),
    QStringLiteral("Přídavná jména"),
    QStringLiteral("Literatura – pověsti"),
    QStringLiteral("Literatura – bajky"),
    QStringLiteral("Souvětí"),
    QStringLiteral("Interpunkce v souvětí"),
};

} // namespace

void TestOfferEdit::init() {
    FNotifier = std::make_unique<TRecordingNotifier>();
    FWindow = new QWidget;
    FWindow->resize(400, 400);
    FEdit = new QLineEdit(FWindow);
    FEdit->setGeometry(20, 20, 300, 25);
    FList = new TOwnerDrawnList(FWindow);
    FList->SetItemHeight(20);
    FList->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FList->setLineWidth(2);
    FList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FOther = new QLineEdit(FWindow);
    FOther->setGeometry(20, 300, 300, 25);
    QWidget::setTabOrder(FEdit, FList);
    QWidget::setTabOrder(FList, FOther);
    FOffer = std::make_unique<TOfferEdit>();
    FOffer->SetEditListBox(FEdit, FList);
    for (const QString &topic : Topics)
        FOffer->Add(topic);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow));
    FEdit->setFocus();
    QTRY_VERIFY(FEdit->hasFocus());
}

void TestOfferEdit::cleanup() {
    FOffer.reset();
    delete FWindow;
    FWindow = nullptr;
    FNotifier.reset();
}

void TestOfferEdit::Type(const QString &AText) {
    TypeText(FEdit, AText);
}

QStringList TestOfferEdit::Shown() const {
    QStringList shown;
    if (!FList->isVisible())
        return shown;
    for (int i = 0; i < FList->Count(); ++i)
        shown << FList->ItemText(i);
    return shown;
}

void TestOfferEdit::typingShowsTheOffersThatContainTheText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a word in two offers") << "jména" << QStringList{Topics[0], Topics[1]};
    QTest::newRow("inside a word") << "ověst" << QStringList{Topics[2]};
    QTest::newRow("same letters, other case") << "Souvětí" << QStringList{Topics[4]};
    QTest::newRow("lower case does not match a capital") << "souvětí" << QStringList{Topics[5]};
    QTest::newRow("no offer contains it: all of them") << "Zlomky" << Topics;
}

void TestOfferEdit::typingShowsTheOffersThatContainTheText() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    Type(typed);
    QCOMPARE(Shown(), shown);
    QCOMPARE(FList->ItemIndex(), -1);
    // Under the edit box, as wide as it; painted through the notifier's pending messages.
    QCOMPARE(FList->geometry().topLeft(), QPoint(20, 46));
    QCOMPARE(FList->width(), FEdit->width());
    QVERIFY(FNotifier->Calls.contains(QStringLiteral("process")));
    QCOMPARE(FEdit->text(), typed);
}

void TestOfferEdit::listIsAtMostEightItemsHigh_data() {
    QTest::addColumn<int>("offers");
    QTest::addColumn<int>("rows");
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("twelve") << 12 << 8;
}

void TestOfferEdit::listIsAtMostEightItemsHigh() {
    QFETCH(int, offers);
    QFETCH(int, rows);
    FOffer->Clear();
    for (int i = 0; i < offers; ++i)
        FOffer->Add(QStringLiteral("Téma %1").arg(i + 1));
    Type(QStringLiteral("Téma"));
    QCOMPARE(FList->Count(), offers);
    QCOMPARE(FList->height(), rows * 20 + 4);
    QCOMPARE(FList->verticalScrollBar()->isVisible(), offers > rows);
}

void TestOfferEdit::listHides_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("edit box emptied") << "empty";
    QTest::newRow("click into the edit box") << "click";
    QTest::newRow("hidden by the owner") << "owner";
    QTest::newRow("Escape in the edit box") << "escape";
    QTest::newRow("Escape in the list") << "escape in list";
}

void TestOfferEdit::listHides() {
    QFETCH(QString, how);
    Type(QStringLiteral("jm"));
    QVERIFY(FList->isVisible());
    if (how == QLatin1String("empty")) {
        QTest::keyClick(FEdit, Qt::Key_Backspace);
        QVERIFY(FList->isVisible());
        QTest::keyClick(FEdit, Qt::Key_Backspace);
    } else if (how == QLatin1String("click")) {
        QTest::mouseClick(FEdit, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how.startsWith(QLatin1String("escape"))) {
        if (how == QLatin1String("escape in list"))
            QTest::keyClick(FEdit, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(FEdit->hasFocus());
        QCOMPARE(FEdit->text(), QStringLiteral("jm"));
    } else {
        FOffer->HideOffer();
    }
    QVERIFY(!FList->isVisible());
    QVERIFY(!FOffer->IsOfferShown());
}

void TestOfferEdit::tabKeepsTheListAndSpaceTakesTheOffer() {
    Type(QStringLiteral("Lit"));
    QTest::keyClick(FEdit, Qt::Key_Tab);
    QTRY_VERIFY(FList->hasFocus());
    QVERIFY(!FOffer->IsActive());
    QVERIFY(FList->isVisible());
    FList->SetItemIndex(1);
    QTest::keyClick(FList, Qt::Key_Space);
    QCOMPARE(FEdit->text(), Topics[3]);
    QVERIFY(!FList->isVisible());
    QTRY_VERIFY(FEdit->hasFocus());
    QVERIFY(FOffer->IsActive());
}

void TestOfferEdit::takingWithoutSelectionKeepsTheText() {
    Type(QStringLiteral("Lit"));
    FList->setFocus();
    FList->SetItemIndex(-1);
    QTest::keyClick(FList, Qt::Key_Space);
    QCOMPARE(FEdit->text(), QStringLiteral("Lit"));
    QVERIFY(!FList->isVisible());
    QTRY_VERIFY(FEdit->hasFocus());
}

void TestOfferEdit::downGoesIntoTheListAndEnterTakes() {
    // Down does nothing while no list shows.
    QTest::keyClick(FEdit, Qt::Key_Down);
    QVERIFY(FEdit->hasFocus());
    Type(QStringLiteral("jména"));
    QTest::keyClick(FEdit, Qt::Key_Down);
    QTRY_VERIFY(FList->hasFocus());
    QCOMPARE(FList->ItemIndex(), 0);
    QTest::keyClick(FList, Qt::Key_Down);
    QCOMPARE(FList->ItemIndex(), 1);
    QTest::keyClick(FList, Qt::Key_Return);
    QCOMPARE(FEdit->text(), Topics[1]);
    QVERIFY(!FList->isVisible());
    QTRY_VERIFY(FEdit->hasFocus());
}

void TestOfferEdit::doubleClickTakesTheOfferUnderThePointer() {
    Type(QStringLiteral("–"));
    QCOMPARE(FList->Count(), 3);
    const QPoint point = FList->ItemRect(2).center();
    // A single click only selects.
    QTest::mouseClick(FList->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(FList->ItemIndex(), 2);
    QVERIFY(FList->isVisible());
    QTest::mouseDClick(FList->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(FEdit->text(), Topics[3]);
    QVERIFY(!FList->isVisible());
}

void TestOfferEdit::textSetByTheProgramShowsNothing() {
    // Only typing into the focused edit box offers.
    FOther->setFocus();
    QTRY_VERIFY(FOther->hasFocus());
    FEdit->setText(QStringLiteral("jména"));
    QVERIFY(!FList->isVisible());
}

void TestOfferEdit::typingLimitKeepsLongerTextsWhole() {
    auto *edit = new QLineEdit(FWindow);
    new TTypingLimit(edit, 10);
    edit->show();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    TypeText(edit, QStringLiteral("abcdefghijklmn"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));

    const QString stored = QStringLiteral("Dlouhé téma, které někdo uložil jinde");
    TTypingLimit::SetText(edit, stored);
    QCOMPARE(edit->text(), stored);
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(edit->text(), stored);
    // Typing never lengthens it past the limit: shortened, it stays shorter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QStringLiteral("yz"));
    QCOMPARE(edit->text(), stored.chopped(1));
    // Selected and typed over, it is back within the limit.
    edit->selectAll();
    TypeText(edit, QStringLiteral("krátké téma"));
    QCOMPARE(edit->text(), QStringLiteral("krátké tém"));
}

QTEST_MAIN(TestOfferEdit)
#include "TestSuggestionEdit.moc"
