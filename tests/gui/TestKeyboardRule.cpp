#include "GradingSteps.h"
#include "ScreenWalk.h"
#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "screens/AbsenceSheet.h"
#include "screens/AddColumnEditor.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradeSheet.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/PupilAbsenceEditor.h"
#include "screens/SubjectHistory.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

// One keyboard rule on every screen, walked on the real screens against tarveld: Escape leaves
// an editor without saving, closes a picker, and goes back from a screen with Back; Ctrl+Enter
// saves on every editor, also from a note; Enter in a note of several lines starts a new line.
using ScreenWalk::Place;

class TestKeyboardRule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void keys_data();
    void keys();

public:
    enum class Effect {
        // The screen stays as it was.
        Stays,
        // The screen before it shows again, nothing saved.
        Back,
        // One save reached the server, and the screen before it shows again.
        Saved,
        // The note gained a new line; the editor stays.
        NewLine,
        // The picker closed over the screen, which stays.
        PickerClosed,
        // The teacher is asked whether to throw the changes away; answered no, the editor
        // stays.
        Asks,
    };

private:
    // The editor's note, or nullptr on a screen without one.
    QWidget *note() const;
    QString noteText() const;
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The saves the server has answered so far.
    int saves();

    std::unique_ptr<TarveldProcess> m_server;
    std::unique_ptr<ClientRig> m_rig;
};

Q_DECLARE_METATYPE(TestKeyboardRule::Effect)

namespace {

constexpr int WaitMs = 60000;

} // namespace

void TestKeyboardRule::initTestCase() {
    Clock::set(demoNow());
}

void TestKeyboardRule::cleanupTestCase() {
    Clock::set(QDateTime());
}

void TestKeyboardRule::init() {
    // Saves change the school: a fresh one for every row.
    m_server = std::make_unique<TarveldProcess>();
    QString error;
    QVERIFY2(m_server->start(error, TarveldProcess::clockArguments(demoNow())), qPrintable(error));
    m_rig = std::make_unique<ClientRig>(demoNow());
}

void TestKeyboardRule::cleanup() {
    m_rig.reset();
    m_server.reset();
}

void TestKeyboardRule::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

int TestKeyboardRule::saves() {
    static const QRegularExpression save(QStringLiteral(
        " (TK_ZAZNAM_UPRAVIT_SAVE|TK_ABSENCE_UPRAVIT_SAVE|KLASIFIKACE_UPRAVA|KLAS_SLOUPEC_PRIDAT_"
        "SAVE) "));
    return static_cast<int>(m_server->log().count(save));
}

QWidget *TestKeyboardRule::note() const {
    if (auto *editor = m_rig->screenAs<LessonEntryEditor>())
        return editor->notebookMemo();
    if (auto *editor = m_rig->screenAs<PupilAbsenceEditor>())
        return editor->absenceReasonEdit();
    if (auto *editor = m_rig->screenAs<GradeEditor>())
        return editor->noteMemo();
    if (auto *editor = m_rig->screenAs<AddColumnEditor>())
        return editor->noteMemo();
    return nullptr;
}

QString TestKeyboardRule::noteText() const {
    if (auto *memo = qobject_cast<QPlainTextEdit *>(note()))
        return memo->toPlainText();
    if (auto *edit = qobject_cast<QLineEdit *>(note()))
        return edit->text();
    return QString();
}

void TestKeyboardRule::keys_data() {
    QTest::addColumn<Place>("place");
    // Whether the key is pressed in the editor's note, after typing into it.
    QTest::addColumn<bool>("inNote");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Effect>("effect");

    const int escape = Qt::Key_Escape;
    const int enter = Qt::Key_Return;
    const int ctrl = Qt::ControlModifier;
    for (const Place list :
         {Place::TeacherDay, Place::ClassDay, Place::Lesson, Place::History, Place::Columns,
          Place::GradeSheet, Place::AbsenceSheet, Place::UnwrittenLessons})
        QTest::addRow("%s: Escape goes back", ScreenWalk::placeName(list))
            << list << false << escape << 0 << Effect::Back;
    QTest::newRow("dashboard: Escape stays")
        << Place::Dashboard << false << escape << 0 << Effect::Stays;
    QTest::newRow("absence kind picker: Escape closes it")
        << Place::AbsenceKindPicker << false << escape << 0 << Effect::PickerClosed;
    QTest::newRow("grade picker: Escape closes it")
        << Place::GradePicker << false << escape << 0 << Effect::PickerClosed;

    const struct {
        const char *name;
        Place place;
        bool notes;
    } editors[] = {
        {"entry editor", Place::EntryEditor, true},
        {"pupil's absence", Place::PupilAbsenceEditor, false},
        {"grade editor", Place::GradeEditor, true},
        {"add column", Place::AddColumn, true},
    };
    for (const auto &editor : editors) {
        QTest::addRow("%s: Escape is Storno", editor.name)
            << editor.place << false << escape << 0 << Effect::Back;
        QTest::addRow("%s: Escape after typing asks", editor.name)
            << editor.place << true << escape << 0 << Effect::Asks;
        QTest::addRow("%s: Ctrl+Enter saves", editor.name)
            << editor.place << true << enter << ctrl << Effect::Saved;
        QTest::addRow("%s: Ctrl+keypad Enter saves", editor.name)
            << editor.place << true << int(Qt::Key_Enter) << int(ctrl | Qt::KeypadModifier)
            << Effect::Saved;
        if (editor.notes)
            QTest::addRow("%s: Enter in the note is a new line", editor.name)
                << editor.place << true << enter << 0 << Effect::NewLine;
    }
}

void TestKeyboardRule::keys() {
    QFETCH(Place, place);
    QFETCH(bool, inNote);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Effect, effect);
    ScreenWalk::reach(*m_rig, *m_server, place);
    if (QTest::currentTestFailed())
        return;
    Screen *screen = m_rig->screen();
    if (inNote) {
        QVERIFY(note() != nullptr);
        note()->setFocus();
        // The end of a memo, then of its line (a line box knows End alone).
        QTest::keyClick(note(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(note(), Qt::Key_End);
        typeText(note(), QStringLiteral(" ř"));
        QVERIFY2(noteText().endsWith(QStringLiteral(" ř")), qPrintable(noteText()));
    }
    const int created = m_rig->createdScreens.size();
    const unsigned before = created >= 2 ? m_rig->createdScreens.at(created - 2) : 0;
    const int savesBefore = saves();
    const QString noteBefore = noteText();

    this->key(key, Qt::KeyboardModifiers(modifiers));
    processPostedEvents();

    switch (effect) {
    case Effect::Stays:
    case Effect::NewLine:
    case Effect::PickerClosed:
    case Effect::Asks:
        QCOMPARE(m_rig->createdScreens.size(), created);
        QCOMPARE(m_rig->screen(), screen);
        QVERIFY(!screen->isPickData());
        QCOMPARE(saves(), savesBefore);
        if (effect == Effect::NewLine)
            QCOMPARE(noteText(), noteBefore + u'\n');
        QCOMPARE(m_rig->notifier.questions().size(), effect == Effect::Asks ? 1 : 0);
        if (effect == Effect::Asks)
            QCOMPARE(noteText(), noteBefore);
        break;
    case Effect::Back:
    case Effect::Saved:
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->createdScreens.size() > created, WaitMs);
        QCOMPARE(m_rig->createdScreens.at(created), before);
        QTRY_COMPARE_WITH_TIMEOUT(saves(), savesBefore + (effect == Effect::Saved ? 1 : 0), WaitMs);
        QCOMPARE(m_rig->notifier.questions(), QStringList());
        break;
    }
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

QTEST_MAIN(TestKeyboardRule)
#include "TestKeyboardRule.moc"
