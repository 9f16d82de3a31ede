#include "GradingSteps.h"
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
#include "screens/UnwrittenLessonList.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

// One keyboard rule on every screen, walked on the real screens against tarveld: Escape leaves
// an editor without saving, closes a picker, and goes back from a screen with Back; Ctrl+Enter
// saves on every editor, also from a note; Enter in a note of several lines starts a new line.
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
    enum class Place {
        Dashboard,
        TeacherDay,
        ClassDay,
        Lesson,
        History,
        EntryEditor,
        PupilAbsenceEditor,
        AbsenceSheet,
        AbsenceKindPicker,
        Columns,
        GradeSheet,
        GradePicker,
        GradeEditor,
        AddColumn,
        UnwrittenLessons,
    };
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
    void reach(Place place);
    // The editor's note, or nullptr on a screen without one.
    QWidget *note() const;
    QString noteText() const;
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The saves the server has answered so far.
    int saves();

    std::unique_ptr<TarveldProcess> m_server;
    std::unique_ptr<ClientRig> m_rig;
};

Q_DECLARE_METATYPE(TestKeyboardRule::Place)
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
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : m_rig->window(), static_cast<Qt::Key>(key),
                    modifiers);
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

void TestKeyboardRule::reach(Place place) {
    const auto waitFor = [this](const std::function<bool()> &shown) {
        QTRY_VERIFY_WITH_TIMEOUT(shown(), WaitMs);
        processPostedEvents();
    };
    m_rig->startToDashboard(m_server->port());
    switch (place) {
    case Place::Dashboard:
        return;
    case Place::TeacherDay:
        m_rig->openDay(QStringLiteral("Dnes vyučuji"));
        return;
    case Place::ClassDay:
        m_rig->openDay(QStringLiteral("Třídní kniha 1.A"));
        return;
    case Place::Lesson:
    case Place::History:
    case Place::EntryEditor:
        m_rig->openTodaysLesson();
        if (place == Place::History) {
            key(Qt::Key_H, Qt::ControlModifier);
            waitFor([this] { return m_rig->screenAs<SubjectHistory>() != nullptr; });
        } else if (place == Place::EntryEditor) {
            key(Qt::Key_F2);
            waitFor([this] { return m_rig->screenAs<LessonEntryEditor>() != nullptr; });
        }
        return;
    case Place::PupilAbsenceEditor:
    case Place::AbsenceSheet:
    case Place::AbsenceKindPicker: {
        // A lesson of a whole class, on its pupils' page.
        m_rig->openTodaysLesson(
            [](const ClassBookEntry &entry) { return entry.m_gradingGroupKey == 0; });
        key(Qt::Key_Tab, Qt::ControlModifier);
        auto *lesson = m_rig->screenAs<LessonRecord>();
        QTRY_VERIFY(lesson->isLessonRecordAbsence());
        if (place == Place::PupilAbsenceEditor) {
            // A pupil with an absence, so that a changed reason is saved.
            OwnerDrawnList *pupils = lesson->absenceListBox();
            int row = 0;
            while (row < pupils->count() &&
                   pupils->itemObject<PupilAbsence>(row)->m_absenceKey == 0)
                ++row;
            QVERIFY(row < pupils->count());
            key(Qt::Key_Home);
            while (pupils->itemIndex() < row)
                key(Qt::Key_Down);
            key(Qt::Key_Return);
            waitFor([this] { return m_rig->screenAs<PupilAbsenceEditor>() != nullptr; });
            return;
        }
        QTRY_VERIFY(m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled());
        key(Qt::Key_M, Qt::ControlModifier);
        waitFor([this] { return m_rig->screenAs<AbsenceSheet>() != nullptr; });
        if (place == Place::AbsenceKindPicker) {
            key(Qt::Key_Home);
            key(Qt::Key_Space);
            key(Qt::Key_Return, Qt::ControlModifier);
            waitFor([this] { return m_rig->screenAs<AbsenceSheet>()->isPickData(); });
        }
        return;
    }
    case Place::Columns:
        GradingSteps::openGrading(*m_rig, false);
        return;
    case Place::GradeSheet:
    case Place::GradePicker:
    case Place::GradeEditor: {
        GradingSteps::openGrading(*m_rig, false);
        auto *columns = m_rig->screenAs<GradeColumnList>();
        QVERIFY(columns != nullptr);
        const bool individual = place != Place::GradePicker;
        const int column = GradingSteps::findColumn(
            columns, m_server->databasePath(), individual,
            [](int pupils, int graded) { return pupils > 0 && graded > 0; });
        GradingSteps::openRow(*m_rig, columns->listBox(), column);
        waitFor([this] { return m_rig->screenAs<GradeSheet>() != nullptr; });
        if (place == Place::GradeSheet)
            return;
        auto *sheet = m_rig->screenAs<GradeSheet>();
        GradingSteps::openRow(*m_rig, sheet->listBox(), GradingSteps::findPupil(sheet, true));
        if (place == Place::GradePicker)
            waitFor([this] { return m_rig->screenAs<GradeSheet>()->isPickData(); });
        else
            waitFor([this] { return m_rig->screenAs<GradeEditor>() != nullptr; });
        return;
    }
    case Place::AddColumn:
        GradingSteps::openGrading(*m_rig, false);
        key(Qt::Key_Insert);
        waitFor([this] { return m_rig->screenAs<AddColumnEditor>() != nullptr; });
        return;
    case Place::UnwrittenLessons:
        // The reminder's tile is the last one.
        key(Qt::Key_End);
        key(Qt::Key_Return);
        waitFor([this] { return m_rig->screenAs<UnwrittenLessonList>() != nullptr; });
        return;
    }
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
    const struct {
        const char *name;
        Place place;
    } lists[] = {
        {"teacher's day", Place::TeacherDay},
        {"class's day", Place::ClassDay},
        {"lesson", Place::Lesson},
        {"history", Place::History},
        {"columns", Place::Columns},
        {"grade sheet", Place::GradeSheet},
        {"absence sheet", Place::AbsenceSheet},
        {"unwritten lessons", Place::UnwrittenLessons},
    };
    for (const auto &list : lists)
        QTest::addRow("%s: Escape goes back", list.name)
            << list.place << false << escape << 0 << Effect::Back;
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
    reach(place);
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
