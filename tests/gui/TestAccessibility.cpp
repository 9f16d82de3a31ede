#include "ScreenWalk.h"
#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "screens/AbsenceSheet.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeSheet.h"
#include "screens/LoginScreen.h"
#include "screens/OwnerDrawnBox.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowTranscript.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QtTest>

using ScreenWalk::Place;

// What a screen reader finds on every screen, read in process through the accessibility
// interfaces of the real window against tarveld's demo school: every interactive object has a
// name, every row of an owner-drawn list says what it paints, every tick says its state, pickers
// are named dialogs that keep the focus, and the window is named by the screen shown.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyScreen_data();
    void everyScreen();
    void loginScreen();
    void ticksSpeakTheirState();
    void pickersAreNamedDialogsThatKeepTheFocus_data();
    void pickersAreNamedDialogsThatKeepTheFocus();
    void addColumnHasAKeyScreenReadersLeaveAlone_data();
    void addColumnHasAKeyScreenReadersLeaveAlone();
    void transcriptReadsLinesLeftToRight();

private:
    struct Audit {
        int met = 0;
        int named = 0;
        QStringList faults;
    };
    void audit(QAccessibleInterface *object, Audit &audit, const QString &path);
    void auditLists(Audit &audit);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<TarveldProcess> m_server;
    std::unique_ptr<ClientRig> m_rig;
    // Over every screen of everyScreen: objects met and named.
    int m_totalMet = 0;
    int m_totalNamed = 0;
};

namespace {

// Rows read per list: enough to meet every kind of row without reading a long history.
constexpr int RowsRead = 60;

bool isInteractive(const QAccessibleInterface *object) {
    switch (object->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::Dialog:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return object->state().focusable;
    }
}

QString describe(const QAccessibleInterface *object, const QString &path) {
    const QObject *owner = object->object();
    return QStringLiteral("%1 (role %2, %3)")
        .arg(path)
        .arg(int(object->role()))
        .arg(owner != nullptr ? QString::fromLatin1(owner->metaObject()->className()) +
                                    QLatin1Char(' ') + owner->objectName()
                              : QStringLiteral("item"));
}

// What the list's own painting of row draws, piece by piece as drawn (shortened texts end with
// "..."), through the delegate the view paints with.
QStringList paintedPieces(OwnerDrawnList *list, int row) {
    QPicture picture;
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    option.rect = list->itemRect(row);
    RowTranscript transcript(RowTranscript::Texts::AsPainted);
    list->itemDelegate()->paint(&painter, option, list->model()->index(row, 0));
    return transcript.pieces();
}

// What box paints for its current item, piece by piece.
QStringList paintedPieces(const OwnerDrawnBox *box) {
    QPicture picture;
    QPainter painter(&picture);
    RowTranscript transcript(RowTranscript::Texts::AsPainted);
    box->drawItem(painter, QRect(0, 0, box->width(), box->itemHeight()), box->currentIndex(),
                  false);
    return transcript.pieces();
}

// Every painted piece occurs in spoken, in reading order; a shortened piece as its beginning.
QString missingPiece(const QStringList &pieces, const QString &spoken) {
    qsizetype from = 0;
    for (QString piece : pieces) {
        if (piece.endsWith(QStringLiteral("...")))
            piece.chop(3);
        const qsizetype found = spoken.indexOf(piece, from);
        if (found < 0)
            return piece;
        from = found + piece.size();
    }
    return QString();
}

QAccessibleInterface *windowOf(MainWindow *window) {
    return QAccessible::queryAccessibleInterface(window);
}

} // namespace

void TestAccessibility::initTestCase() {
    Clock::set(demoNow());
    m_server = std::make_unique<TarveldProcess>();
    QString error;
    QVERIFY2(m_server->start(error, TarveldProcess::clockArguments(demoNow())), qPrintable(error));
}

void TestAccessibility::cleanupTestCase() {
    if (m_totalMet > 0)
        qInfo("Interactive objects met over every screen: %d, with a name: %d (%.1f %%)",
              m_totalMet, m_totalNamed, 100.0 * m_totalNamed / m_totalMet);
    m_server.reset();
    Clock::set(QDateTime());
}

void TestAccessibility::init() {
    m_rig = std::make_unique<ClientRig>(demoNow());
}

void TestAccessibility::cleanup() {
    m_rig.reset();
}

void TestAccessibility::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

void TestAccessibility::audit(QAccessibleInterface *object, Audit &audit, const QString &path) {
    if (object == nullptr || !object->isValid() || object->state().invisible)
        return;
    if (isInteractive(object)) {
        ++audit.met;
        if (object->text(QAccessible::Name).trimmed().isEmpty())
            audit.faults << QStringLiteral("no name: ") + describe(object, path);
        else
            ++audit.named;
        // A drop-down says the value it shows.
        const auto *box = qobject_cast<const OwnerDrawnBox *>(object->object());
        if (box != nullptr && box->currentIndex() >= 0) {
            const QString missing =
                missingPiece(paintedPieces(box), object->text(QAccessible::Value));
            if (!missing.isEmpty())
                audit.faults << QStringLiteral("shows \"%1\" but says \"%2\": ")
                                        .arg(missing, object->text(QAccessible::Value)) +
                                    describe(object, path);
        }
    }
    const bool list = object->role() == QAccessible::List;
    const int children = list ? qMin(object->childCount(), RowsRead) : object->childCount();
    for (int i = 0; i < children; ++i)
        this->audit(object->child(i), audit, path + QLatin1Char('/') + QString::number(i));
}

// The rows of every owner-drawn list shown: the words spoken are the list's own for the row, and
// hold every text the row's painting draws; a row with a tick says whether it is set.
void TestAccessibility::auditLists(Audit &audit) {
    for (OwnerDrawnList *list : m_rig->window()->findChildren<OwnerDrawnList *>()) {
        if (!list->isVisibleTo(m_rig->window()))
            continue;
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(list);
        QVERIFY(object != nullptr && object->tableInterface() != nullptr);
        for (int row = 0; row < qMin(list->count(), RowsRead); ++row) {
            QAccessibleInterface *item = object->tableInterface()->cellAt(row, 0);
            QVERIFY(item != nullptr);
            const QString spoken = item->text(QAccessible::Name);
            const QString where = list->accessibleName() + QStringLiteral(" row ") +
                                  QString::number(row) + QStringLiteral(": ") + spoken;
            if (spoken != list->itemSpeech(row))
                audit.faults << QStringLiteral("not the list's words: ") + where;
            const QString missing = missingPiece(paintedPieces(list, row), spoken);
            if (!missing.isEmpty())
                audit.faults << QStringLiteral("painted \"%1\" not spoken: ").arg(missing) + where;
            if (const std::optional<bool> tick = list->itemTick(row)) {
                const QAccessible::State state = item->state();
                if (!state.checkable || state.checked != *tick)
                    audit.faults << QStringLiteral("tick without its state: ") + where;
            }
        }
    }
}

void TestAccessibility::everyScreen_data() {
    QTest::addColumn<Place>("place");
    for (const Place place : ScreenWalk::EveryPlace)
        QTest::newRow(ScreenWalk::placeName(place)) << place;
}

void TestAccessibility::everyScreen() {
    QFETCH(Place, place);
    ScreenWalk::reach(*m_rig, *m_server, place);
    if (QTest::currentTestFailed())
        return;
    MainWindow *window = m_rig->window();
    QAccessibleInterface *top = windowOf(window);
    QCOMPARE(top->role(), QAccessible::Window);
    const auto *title = window->findChild<QLabel *>(QStringLiteral("TitleLabel"));
    QVERIFY(title != nullptr && !title->text().isEmpty());
    QVERIFY2(top->text(QAccessible::Name).startsWith(title->text().remove(QStringLiteral("..."))),
             qPrintable(top->text(QAccessible::Name)));

    // The focus is somewhere a screen reader can say.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(focus);
    if (focused->focusChild() != nullptr)
        focused = focused->focusChild();
    QVERIFY2(!focused->text(QAccessible::Name).trimmed().isEmpty(),
             qPrintable(describe(focused, QStringLiteral("focus"))));

    Audit found;
    audit(top, found, QStringLiteral("window"));
    auditLists(found);
    m_totalMet += found.met;
    m_totalNamed += found.named;
    QVERIFY(found.met > 0);
    QVERIFY2(found.faults.isEmpty(), qPrintable(found.faults.join(QLatin1Char('\n'))));
}

// The fields say what they are for; the password's value is never given out.
void TestAccessibility::loginScreen() {
    m_rig->writeConfiguration(QStringLiteral("DEMO7077"), QStringLiteral("127.0.0.1"),
                              m_server->port());
    m_rig->start();
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->screenAs<LoginScreen>() != nullptr, ScreenWalk::WaitMs);
    processPostedEvents();
    auto *login = m_rig->screenAs<LoginScreen>();
    QTest::keyClicks(login->passwordEdit(), QStringLiteral("tajne"));
    QAccessibleInterface *password = QAccessible::queryAccessibleInterface(login->passwordEdit());
    QCOMPARE(password->text(QAccessible::Name), QStringLiteral("Heslo"));
    QVERIFY(!password->text(QAccessible::Value).contains(QStringLiteral("tajne")));
    QCOMPARE(QAccessible::queryAccessibleInterface(login->userNameEdit())->text(QAccessible::Name),
             QStringLiteral("Uživatelské jméno"));
    Audit found;
    audit(windowOf(m_rig->window()), found, QStringLiteral("window"));
    QVERIFY2(found.faults.isEmpty(), qPrintable(found.faults.join(QLatin1Char('\n'))));
}

// Space on a pupil of the absence sheet sets the tick that the row then reports, and again
// clears it.
void TestAccessibility::ticksSpeakTheirState() {
    ScreenWalk::reach(*m_rig, *m_server, Place::AbsenceSheet);
    if (QTest::currentTestFailed())
        return;
    auto *sheet = m_rig->screenAs<AbsenceSheet>();
    OwnerDrawnList *pupils = sheet->absenceListBox();
    QCOMPARE(QApplication::focusWidget(), pupils);
    key(Qt::Key_Home);
    const int row = pupils->itemIndex();
    QVERIFY(row >= 0);
    const auto state = [pupils, row] {
        return QAccessible::queryAccessibleInterface(pupils)
            ->tableInterface()
            ->cellAt(row, 0)
            ->state();
    };
    QVERIFY(state().checkable);
    const bool before = state().checked;
    key(Qt::Key_Space);
    QCOMPARE(state().checked, !before);
    key(Qt::Key_Space);
    QCOMPARE(state().checked, before);
}

void TestAccessibility::pickersAreNamedDialogsThatKeepTheFocus_data() {
    QTest::addColumn<Place>("place");
    QTest::newRow("grade picker") << Place::GradePicker;
    QTest::newRow("grade cancel") << Place::GradeCancel;
    QTest::newRow("absence kind picker") << Place::AbsenceKindPicker;
}

// The picker says whom it is for; Tab and Shift+Tab go round within it and never reach the
// screen behind it.
void TestAccessibility::pickersAreNamedDialogsThatKeepTheFocus() {
    QFETCH(Place, place);
    ScreenWalk::reach(*m_rig, *m_server, place);
    if (QTest::currentTestFailed())
        return;
    Screen *screen = m_rig->screen();
    const auto pickerOf = [screen](QWidget *focus) -> QWidget * {
        for (QWidget *widget = focus; widget != nullptr; widget = widget->parentWidget()) {
            QAccessibleInterface *object = QAccessible::queryAccessibleInterface(widget);
            if (object != nullptr && object->role() == QAccessible::Dialog && widget != screen)
                return widget;
        }
        return nullptr;
    };
    QWidget *picker = pickerOf(QApplication::focusWidget());
    QVERIFY(picker != nullptr);
    const QString name = QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Name);
    if (place == Place::AbsenceKindPicker) {
        QCOMPARE(name, QStringLiteral("Vyberte druh absence"));
    } else {
        const auto *sheet = m_rig->screenAs<GradeSheet>();
        const auto *pupil = sheet->listBox()->itemObject<PupilGrade>(sheet->listBox()->itemIndex());
        QVERIFY(pupil != nullptr);
        QVERIFY2(name.contains(pupil->m_fullName), qPrintable(name));
        QVERIFY2(name.startsWith(place == Place::GradePicker
                                     ? QStringLiteral("Známka pro ")
                                     : QStringLiteral("Zrušit hodnocení: ")),
                 qPrintable(name));
    }
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier})
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Tab, modifiers);
            QCOMPARE(pickerOf(QApplication::focusWidget()), picker);
        }
    QVERIFY(screen->isPickData());
}

void TestAccessibility::addColumnHasAKeyScreenReadersLeaveAlone_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier);
}

void TestAccessibility::addColumnHasAKeyScreenReadersLeaveAlone() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ScreenWalk::reach(*m_rig, *m_server, Place::Columns);
    if (QTest::currentTestFailed())
        return;
    this->key(key, Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->screenAs<AddColumnEditor>() != nullptr, ScreenWalk::WaitMs);
    QVERIFY(m_rig->window()
                ->action(TitleBarAction::AddColumn)
                ->toolTip()
                .contains(QStringLiteral("Ctrl+N")));
}

// Pieces drawn along one line are read from left to right whatever order they were drawn in
// (a text at the right edge is often drawn first); lines are read in the order drawn, and empty
// pieces are not read.
void TestAccessibility::transcriptReadsLinesLeftToRight() {
    RowTranscript transcript;
    transcript.record(QRect(150, 5, 40, 14), QStringLiteral("výklad"));
    transcript.record(QRect(5, 4, 80, 16), QStringLiteral("Matematika"));
    // Smaller and a pixel lower: the same line.
    transcript.record(QRect(88, 6, 20, 12), QStringLiteral("(3.)"));
    transcript.record(QRect(5, 24, 200, 14), QStringLiteral("Téma"));
    transcript.record(QRect(5, 40, 10, 14), QStringLiteral("  "));
    QCOMPARE(transcript.pieces(), QStringList({QStringLiteral("Matematika"), QStringLiteral("(3.)"),
                                               QStringLiteral("výklad"), QStringLiteral("Téma")}));
    QCOMPARE(transcript.text(), QStringLiteral("Matematika (3.) výklad, Téma"));
}

QTEST_MAIN(TestAccessibility)
#include "TestAccessibility.moc"
