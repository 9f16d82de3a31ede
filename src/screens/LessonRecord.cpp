/*
 * Shows one lesson's record and its pupils on two pages and opens the screens that follow from
 * them. load reads the day overview for the current lesson context, finds the lesson's class-book
 * entry and decides whether the lesson is the user's own. It then builds the entry rows and reads
 * the lesson's pupils. The context's active kind and key remember the page and the selected row:
 * refresh writes them before reposting the context's message, and setContextItem reads them back
 * after a load. Title-bar actions arrive through windowMessage, and byContext picks the next
 * screen's message matching the context the lesson was opened in.
 */
#include "screens/LessonRecord.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/AbsenceSheetContext.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/PupilAbsenceContext.h"
#include "data/UserAccess.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/WindowMessageEvent.h"

#include <QLabel>

namespace {

// Room at the right of a pupil's row beside the name.
constexpr int PupilNameRoom = 65;

// The contexts a lesson is shown in; byContext maps them to messages[0..2].
constexpr std::initializer_list<quint32> RecordMessages = {WM_RECORD_CLASS, WM_RECORD_NOW,
                                                           WM_RECORD_TEACHER};
// The next screens' messages, in the same order as RecordMessages.
constexpr unsigned EntryMessages[3] = {WM_ENTRY_CLASS, WM_ENTRY_NOW, WM_ENTRY_TEACHER};
constexpr unsigned HistoryMessages[3] = {WM_HISTORY_CLASS, WM_HISTORY_NOW, WM_HISTORY_TEACHER};
constexpr unsigned PupilAbsenceMessages[3] = {WM_PUPIL_ABSENCE_CLASS, WM_PUPIL_ABSENCE_NOW,
                                              WM_PUPIL_ABSENCE_TEACHER};
constexpr unsigned AbsenceMessages[3] = {WM_ABSENCE_CLASS, WM_ABSENCE_NOW, WM_ABSENCE_TEACHER};

// messages[0..2] for a lesson opened from a class's day, the lesson now or the teacher's day;
// 0 for any other context.
unsigned byContext(unsigned context, const unsigned (&messages)[3]) {
    switch (context) {
    case WM_RECORD_CLASS:
        return messages[0];
    case WM_RECORD_NOW:
        return messages[1];
    case WM_RECORD_TEACHER:
        return messages[2];
    default:
        return 0;
    }
}

void clearActive(NavigationContext *context) {
    // Resets the remembered page and row, so only what refresh sets afterwards stays.
    context->setActiveKind(0);
    context->setActiveKey1(0);
    context->setActiveKey2(0);
}

} // namespace

// --- LessonRecord ----------------------------------------------------------------

LessonRecord::LessonRecord(QWidget *owner)
    : Screen(owner), m_pageControl(new LessonPages(this, PupilNameRoom)),
      m_dayOverviewQuery(std::make_unique<DayOverviewQuery>()),
      m_lessonPupilsQuery(std::make_unique<LessonPupilsQuery>()),
      m_readOnlyLabel(new QLabel(this)) {
    m_readOnlyLabel->setObjectName(QStringLiteral("ReadOnlyLabel"));
    m_readOnlyLabel->setText(uiText(&textOtherTeachersLesson));
    m_readOnlyLabel->setAlignment(Qt::AlignCenter);
    // Hidden at first; loadScreenData shows it for another teacher's lesson of a class's day.
    m_readOnlyLabel->hide();
    m_pageControl->setGeometry(rect());
    // A key-up or a left click on a pupil opens that pupil's absence.
    connect(absenceListBox(), &OwnerDrawnList::itemKeyUp, this,
            [this](int key) { absenceListBoxKeyUp(key); });
    connect(absenceListBox(), &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) { absenceListBoxMouseUp(index, button); });
    // Every page switch updates the title, whose actions depend on the page.
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this] { pageControlChange(); });
}

LessonRecord::~LessonRecord() {
    // The lists' items point at the rows and pupils, which go with the records.
    delete m_pageControl;
}

void LessonRecord::setScreenProperty() {
    setListScreenAppearance();
    m_pageControl->setAppearance();
    // Blocked so that choosing the entry page here posts no title update.
    const QSignalBlocker blocker(m_pageControl);
    m_pageControl->setCurrentWidget(m_pageControl->entryPage());
}

void LessonRecord::setControlVisible() {}

void LessonRecord::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void LessonRecord::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    // The pages fill the screen whatever its size.
    screenResize();
}

void LessonRecord::screenResize() {
    Screen::screenResize();
    // The read-only line sits below the pages, which give it their bottom.
    const int lineHeight =
        m_readOnlyLabel->isVisibleTo(this) ? QFontMetrics(m_readOnlyLabel->font()).height() * 2 : 0;
    m_pageControl->setGeometry(0, 0, width(), height() - lineHeight);
    m_readOnlyLabel->setGeometry(0, height() - lineHeight, width(), lineHeight);
}

bool LessonRecord::isReadOnly() const {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    // Read only in the class's-day context and only for a lesson that is not the user's own.
    return current != nullptr && current->message() == WM_RECORD_CLASS && !m_ownLesson;
}

bool LessonRecord::isLessonRecordEntry() const {
    return m_pageControl->currentWidget() == m_pageControl->entryPage();
}

bool LessonRecord::isLessonRecordAbsence() const {
    return m_pageControl->currentWidget() == m_pageControl->absencePage();
}

LessonRecordContext *LessonRecord::currentLesson() const {
    return g_navigation != nullptr ? dynamic_cast<LessonRecordContext *>(g_navigation->current())
                                   : nullptr;
}

bool LessonRecord::load() {
    bool result = Screen::load();
    if (result) {
        m_pageControl->clearLists();
        result = loadScreenData();
    }
    if (result)
        fillLists();
    // The page and selection are restored and the title updated even when the load failed.
    setContextItem();
    return result;
}

bool LessonRecord::loadScreenData() {
    LessonRecordContext *current = currentLesson();
    // With no lesson context or no data module nothing is read.
    if (current == nullptr || g_dataModule == nullptr)
        return false;
    m_classKey = current->classKey();
    m_classAbbrev = current->classAbbrev();
    m_dayOverviewQuery->setGroupKey(current->groupKey());
    m_dayOverviewQuery->setClassKey(current->classKey());
    m_dayOverviewQuery->setGradingGroupKey(current->gradingGroupKey());
    m_dayOverviewQuery->setDate(current->date());
    m_dayOverviewQuery->setClassBookKey(current->classBookKey());
    if (!g_dataModule->run({m_dayOverviewQuery.get()}))
        return false;
    // The lesson's own entry among the day's entries; if it is missing the load fails.
    const ClassBookEntry *record = m_dayOverviewQuery->classBookEntry(current->classBookKey());
    if (record == nullptr)
        return false;
    // A lesson with teacher key 0 is never the user's own, even when the staff member key is also
    // 0.
    m_ownLesson = g_userAccess != nullptr && record->m_teacherKey != 0 &&
                  record->m_teacherKey == g_userAccess->staffMemberKey();
    // Showing or hiding the read-only line changes the height the pages get, so the screen is laid
    // out again.
    m_readOnlyLabel->setVisible(isReadOnly());
    screenResize();
    buildEntryList(m_entryList, *record, m_classAbbrev);
    m_lessonPupilsQuery->setGroupKey(current->groupKey());
    m_lessonPupilsQuery->setClassKey(current->classKey());
    m_lessonPupilsQuery->setGradingGroupKey(current->gradingGroupKey());
    m_lessonPupilsQuery->setDate(current->date());
    // The pupils are read for the lesson key found in the day overview.
    m_lessonPupilsQuery->setLessonKey(record->m_lessonKey);
    return g_dataModule->run({m_lessonPupilsQuery.get()});
}

void LessonRecord::fillLists() {
    // Rows are listed by their titles and pupils by their full names.
    m_pageControl->fill(m_entryList, &EntryRow::title, m_lessonPupilsQuery->pupilsAbsenceList(),
                        &PupilAbsence::m_fullName);
}

const EntryRow *LessonRecord::selectedEntry() const {
    return entryListBox()->itemObject<EntryRow>(entryListBox()->itemIndex());
}

const PupilAbsence *LessonRecord::selectedPupil() const {
    return absenceListBox()->itemObject<PupilAbsence>(absenceListBox()->itemIndex());
}

// --- Pages, focus, coming back --------------------------------------------------------------

void LessonRecord::setContextItem() {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    const int type = current != nullptr ? current->activeKind() : 0;
    // For an entry key1 is the row's kind, for a pupil it is the pupil's key; signals stay blocked
    // while the page changes, and pageControlChange posts one title update afterwards.
    if (type == ActiveKindEntry) {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setCurrentWidget(m_pageControl->entryPage());
        m_pageControl->selectEntry(current->activeKey1());
    } else if (type == ActiveKindPupil) {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setCurrentWidget(m_pageControl->absencePage());
        m_pageControl->selectPupil(current->activeKey1());
    }
    pageControlChange();
}

void LessonRecord::pageControlChange() {
    postToMainWindow(WM_UPDATE_TITLE);
}

void LessonRecord::setFocusControl() {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    const int type = current != nullptr ? current->activeKind() : 0;
    // With no remembered item the entry page is shown.
    if (type != ActiveKindEntry && type != ActiveKindPupil) {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setCurrentWidget(m_pageControl->entryPage());
    }
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        (isLessonRecordEntry() ? entryListBox() : absenceListBox())->setFocus();
}

void LessonRecord::refresh() {
    LessonRecordContext *current = currentLesson();
    // Refresh works only in the three lesson contexts that have an edit message.
    if (current == nullptr || parentWidget() == nullptr ||
        byContext(current->message(), EntryMessages) == 0)
        return;
    // Remembers the current page and its selected row in the context, then reposts the context's
    // own message for setContextItem to select them after the reload.
    clearActive(current);
    if (isLessonRecordEntry()) {
        current->setActiveKind(ActiveKindEntry);
        if (const EntryRow *row = selectedEntry())
            current->setActiveKey1(static_cast<int>(row->m_type));
    } else if (isLessonRecordAbsence()) {
        current->setActiveKind(ActiveKindPupil);
        if (const PupilAbsence *pupil = selectedPupil())
            current->setActiveKey1(pupil->m_pupilKey);
    }
    postToMainWindow(current->message());
}

// --- Opening the next screens ---------------------------------------------------------------

void LessonRecord::absenceListBoxKeyUp(int) {
    // The key's value is not checked: every key-up the list reports opens the selected pupil.
    openPupilAbsence(selectedPupil());
}

void LessonRecord::absenceListBoxMouseUp(int index, Qt::MouseButton button) {
    // Only a left click on an item opens it; index −1 means no item.
    if (button == Qt::LeftButton && index >= 0)
        openPupilAbsence(absenceListBox()->itemObject<PupilAbsence>(index));
}

void LessonRecord::openPupilAbsence(const PupilAbsence *pupilAbsence) {
    const LessonRecordContext *current = currentLesson();
    if (current == nullptr || parentWidget() == nullptr || pupilAbsence == nullptr)
        return;
    // The new pupil-absence context gets the pupil through the lambda; ActiveKindPupil and the
    // pupil's key are the pair setContextItem selects by.
    openNextScreen(
        RecordMessages, std::make_unique<PupilAbsenceContext>(),
        byContext(current->message(), PupilAbsenceMessages),
        [pupilAbsence](NavigationContext &next) {
            static_cast<PupilAbsenceContext &>(next).recZA()->assign(pupilAbsence);
        },
        ActiveKindPupil, pupilAbsence->m_pupilKey, 0);
}

void LessonRecord::openFromEntry(const unsigned (&messages)[3]) {
    const LessonRecordContext *current = currentLesson();
    const EntryRow *row = selectedEntry();
    // Edit and history open only from the entry page with a row selected.
    if (!isLessonRecordEntry() || current == nullptr || parentWidget() == nullptr || row == nullptr)
        return;
    // The selected row's kind goes as the key, the number selectEntry matches.
    openNextScreen(RecordMessages, std::make_unique<LessonRecordContext>(),
                   byContext(current->message(), messages), nullptr, ActiveKindEntry,
                   static_cast<int>(row->m_type), 0);
}

void LessonRecord::executeMultiChoice() {
    const LessonRecordContext *current = currentLesson();
    const PupilAbsence *pupil = selectedPupil();
    // Multi-choice opens only from the absence page with a pupil selected.
    if (!isLessonRecordAbsence() || current == nullptr || parentWidget() == nullptr ||
        pupil == nullptr)
        return;
    // The sheet opens on the same pupil.
    openNextScreen(
        RecordMessages, std::make_unique<AbsenceSheetContext>(),
        byContext(current->message(), AbsenceMessages),
        [this, pupil](NavigationContext &next) {
            auto &sheet = static_cast<AbsenceSheetContext &>(next);
            // The sheet gets the day overview and the lesson's pupils from this screen's queries,
            // and the selected pupil as its active item.
            sheet.recPD()->assign(m_dayOverviewQuery.get());
            sheet.recAZ()->assign(m_lessonPupilsQuery.get());
            sheet.setActiveKind(ActiveKindPupil);
            sheet.setActiveKey1(pupil->m_pupilKey);
        },
        ActiveKindPupil, pupil->m_pupilKey, 0);
}

bool LessonRecord::windowMessage(const WindowMessageEvent &message) {
    // Each handled action answers true even when the guards of the opening methods open nothing.
    switch (message.msg()) {
    case WM_ACTION_EDIT:
        openFromEntry(EntryMessages);
        return true;
    case WM_ACTION_HISTORY:
        openFromEntry(HistoryMessages);
        return true;
    case WM_ACTION_MULTI_CHOICE:
        executeMultiChoice();
        return true;
    default:
        return false;
    }
}

// Another teacher's lesson of a class's day is read only: no edit, no absence by pupils.
TitleBarContent LessonRecord::titleBar(const NavigationContext *context) const {
    // Read-only is judged from the context passed in, not the navigation's current one.
    const bool readOnly =
        context != nullptr && context->message() == WM_RECORD_CLASS && !m_ownLesson;
    TitleBarContent content =
        lessonTitleBar(context, {TitleBarAction::Back, TitleBarAction::Refresh});
    // History is offered on every entry page, Edit only when not read only, MultiChoice only on
    // the absence page when not read only.
    if (isLessonRecordEntry()) {
        content.actions |= titleBarActions({TitleBarAction::History});
        if (!readOnly)
            content.actions |= titleBarActions({TitleBarAction::Edit});
    }
    if (isLessonRecordAbsence() && !readOnly)
        content.actions |= titleBarActions({TitleBarAction::MultiChoice});
    return content;
}
