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
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int TabHeight = 30;
constexpr int PageControlPointSize = 9;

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
    context->setActiveKind(0);
    context->setActiveKey1(0);
    context->setActiveKey2(0);
}

// Tabs of a fixed width, 30 px high.
class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QWidget *parent) : QTabBar(parent) {}
    void setTabWidth(int width) {
        m_tabWidth = width;
        updateGeometry();
        adjustSize();
    }

protected:
    QSize tabSizeHint(int) const override { return QSize(qMax(0, m_tabWidth), TabHeight); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    int m_tabWidth = 100;
};

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
    setDocumentMode(true);
}

void PageControl::setTabWidth(int width) {
    static_cast<PageTabBar *>(tabBar())->setTabWidth(width);
}

QWidget *PageControl::addListPage(OwnerDrawnList *list, const UiText &text, const QString &name) {
    auto *sheet = new QWidget;
    sheet->setObjectName(name);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    addTab(sheet, uiText(&text));
    return sheet;
}

void PageControl::setTabFont() {
    setPointSize(this, PageControlPointSize);
    setTextColor(tabBar(), SecondaryTextColor);
}

// --- LessonRecord ----------------------------------------------------------------

LessonRecord::LessonRecord(QWidget *owner)
    : Screen(owner), m_pageControl(new PageControl(this)), m_entryListBox(new OwnerDrawnList),
      m_absenceListBox(new OwnerDrawnList),
      m_dayOverviewQuery(std::make_unique<DayOverviewQuery>()),
      m_lessonPupilsQuery(std::make_unique<LessonPupilsQuery>()) {
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    m_entryListBox->setObjectName(QStringLiteral("ZapisListBox"));
    m_absenceListBox->setObjectName(QStringLiteral("AbsenceListBox"));
    m_entryTabSheet =
        m_pageControl->addListPage(m_entryListBox, textEntryTab, QStringLiteral("ZapisTabSheet"));
    m_absenceTabSheet = m_pageControl->addListPage(m_absenceListBox, textAbsenceTab,
                                                   QStringLiteral("AbsenceTabSheet"));
    m_pageControl->setGeometry(rect());

    m_entryRowPainter.serveList(m_entryListBox);
    m_absenceListBox->setDrawItem(
        [this](QPainter &painter, const QRect &rect, int index, bool selected) {
            absenceListBoxDrawItem(painter, rect, index, selected);
        });
    connect(m_absenceListBox, &OwnerDrawnList::itemKeyUp, this,
            [this](int key) { absenceListBoxKeyUp(key); });
    connect(m_absenceListBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) { absenceListBoxMouseUp(index, button); });
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this] {
        // A page chosen by the user: its list takes the keys.
        OwnerDrawnList *list = isLessonRecordEntry() ? m_entryListBox : m_absenceListBox;
        if (m_pageControl->isAncestorOf(QApplication::focusWidget()))
            list->setFocus(Qt::OtherFocusReason);
        pageControlChange();
    });
}

LessonRecord::~LessonRecord() {
    // The lists' items point at the rows and pupils, which go with the records.
    delete m_pageControl;
}

void LessonRecord::setScreenProperty() {
    setListScreenAppearance();
    m_pageControl->setTabFont();
    m_entryRowPainter.initItemSizes(m_entryListBox->font());
    m_absenceRowPainter.initItemSizes(m_absenceListBox->font());
    m_absenceListBox->setItemHeight(m_absenceRowPainter.itemHeight());
    const QSignalBlocker blocker(m_pageControl);
    m_pageControl->setCurrentWidget(m_entryTabSheet);
}

void LessonRecord::setControlVisible() {}

void LessonRecord::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void LessonRecord::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    // The pages fill the screen whatever its size, each tab half as wide.
    screenResize();
}

void LessonRecord::screenResize() {
    Screen::screenResize();
    m_pageControl->setGeometry(rect());
    m_pageControl->setTabWidth(m_pageControl->width() / 2 - 2);
}

bool LessonRecord::isLessonRecordEntry() const {
    return m_pageControl->currentWidget() == m_entryTabSheet;
}

bool LessonRecord::isLessonRecordAbsence() const {
    return m_pageControl->currentWidget() == m_absenceTabSheet;
}

LessonRecordContext *LessonRecord::currentLesson() const {
    return g_navigation != nullptr ? dynamic_cast<LessonRecordContext *>(g_navigation->current())
                                   : nullptr;
}

bool LessonRecord::load() {
    bool result = Screen::load();
    if (result) {
        m_entryListBox->clear();
        m_absenceListBox->clear();
        result = loadScreenData();
    }
    if (result)
        fillLists();
    setContextItem();
    return result;
}

bool LessonRecord::loadScreenData() {
    LessonRecordContext *current = currentLesson();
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
    const ClassBookEntry *record = m_dayOverviewQuery->classBookEntry(current->classBookKey());
    if (record == nullptr)
        return false;
    buildEntryList(m_entryList, *record, m_classAbbrev);
    m_lessonPupilsQuery->setGroupKey(current->groupKey());
    m_lessonPupilsQuery->setClassKey(current->classKey());
    m_lessonPupilsQuery->setGradingGroupKey(current->gradingGroupKey());
    m_lessonPupilsQuery->setDate(current->date());
    m_lessonPupilsQuery->setLessonKey(record->m_lessonKey);
    return g_dataModule->run({m_lessonPupilsQuery.get()});
}

void LessonRecord::fillLists() {
    std::vector<OwnerDrawnItem> entry;
    for (const auto &row : m_entryList)
        entry.push_back({row->title(), QVariant::fromValue<const EntryRow *>(row.get())});
    m_entryListBox->setItems(std::move(entry));
    m_entryListBox->setItemIndex(m_entryListBox->count() > 0 ? 0 : -1);

    std::vector<OwnerDrawnItem> pupils;
    for (const auto &pupil : m_lessonPupilsQuery->pupilsAbsenceList())
        pupils.push_back(
            {pupil->m_fullName, QVariant::fromValue<const PupilAbsence *>(pupil.get())});
    m_absenceListBox->setItems(std::move(pupils));
    m_absenceListBox->setItemIndex(m_absenceListBox->count() > 0 ? 0 : -1);

    m_entryListBox->itemsMeasureChanged();
}

const EntryRow *LessonRecord::selectedEntry() const {
    return m_entryListBox->itemObject<EntryRow>(m_entryListBox->itemIndex());
}

const PupilAbsence *LessonRecord::selectedPupil() const {
    return m_absenceListBox->itemObject<PupilAbsence>(m_absenceListBox->itemIndex());
}

// --- Pages, focus, coming back --------------------------------------------------------------

void LessonRecord::setContextItem() {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    const int type = current != nullptr ? current->activeKind() : 0;
    if (type == ActiveKindEntry) {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setCurrentWidget(m_entryTabSheet);
        int found = m_entryListBox->count() > 0 ? 0 : -1;
        for (int i = 0; i < m_entryListBox->count(); ++i)
            if (static_cast<int>(m_entryListBox->itemObject<EntryRow>(i)->m_type) ==
                current->activeKey1()) {
                found = i;
                break;
            }
        m_entryListBox->setItemIndex(found);
        m_entryListBox->scrollIntoView(found);
    } else if (type == ActiveKindPupil) {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setCurrentWidget(m_absenceTabSheet);
        int found = m_absenceListBox->count() > 0 ? 0 : -1;
        for (int i = 0; i < m_absenceListBox->count(); ++i)
            if (m_absenceListBox->itemObject<PupilAbsence>(i)->m_pupilKey ==
                current->activeKey1()) {
                found = i;
                break;
            }
        m_absenceListBox->setItemIndex(found);
        m_absenceListBox->scrollIntoView(found);
    }
    pageControlChange();
}

void LessonRecord::pageControlChange() {
    postToMainWindow(WM_UPDATE_TITLE);
}

void LessonRecord::setFocusControl() {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    const int type = current != nullptr ? current->activeKind() : 0;
    if (type != ActiveKindEntry && type != ActiveKindPupil) {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setCurrentWidget(m_entryTabSheet);
    }
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        (isLessonRecordEntry() ? m_entryListBox : m_absenceListBox)->setFocus();
}

void LessonRecord::refresh() {
    LessonRecordContext *current = currentLesson();
    if (current == nullptr || parentWidget() == nullptr ||
        byContext(current->message(), EntryMessages) == 0)
        return;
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

// --- Painting the pupils --------------------------------------------------------------------

void LessonRecord::absenceListBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                          bool selected) {
    m_absenceRowPainter.drawItem(painter, m_absenceListBox->font(), rect,
                                 m_absenceListBox->itemObject<PupilAbsence>(index), selected,
                                 rect.width() - 65);
}

// --- Opening the next screens ---------------------------------------------------------------

void LessonRecord::absenceListBoxKeyUp(int) {
    openPupilAbsence(selectedPupil());
}

void LessonRecord::absenceListBoxMouseUp(int index, Qt::MouseButton button) {
    if (button == Qt::LeftButton && index >= 0)
        openPupilAbsence(m_absenceListBox->itemObject<PupilAbsence>(index));
}

void LessonRecord::openPupilAbsence(const PupilAbsence *pupilAbsence) {
    LessonRecordContext *current = currentLesson();
    if (current == nullptr || parentWidget() == nullptr || pupilAbsence == nullptr)
        return;
    clearActive(current);
    auto next = std::make_unique<PupilAbsenceContext>();
    next->assign(current);
    next->recZA()->assign(pupilAbsence);
    const unsigned message = byContext(current->message(), PupilAbsenceMessages);
    next->setMessage(message);
    current->setActiveKind(ActiveKindPupil);
    current->setActiveKey1(pupilAbsence->m_pupilKey);
    if (message != 0 && g_navigation->push(std::move(next)))
        postToMainWindow(message);
}

void LessonRecord::openFromEntry(const unsigned (&messages)[3]) {
    LessonRecordContext *current = currentLesson();
    const EntryRow *row = selectedEntry();
    if (!isLessonRecordEntry() || current == nullptr || parentWidget() == nullptr || row == nullptr)
        return;
    clearActive(current);
    auto next = std::make_unique<LessonRecordContext>();
    next->assign(current);
    const unsigned message = byContext(current->message(), messages);
    next->setMessage(message);
    current->setActiveKind(ActiveKindEntry);
    current->setActiveKey1(static_cast<int>(row->m_type));
    if (message != 0 && g_navigation->push(std::move(next)))
        postToMainWindow(message);
}

void LessonRecord::executeMultiChoice() {
    LessonRecordContext *current = currentLesson();
    const PupilAbsence *pupil = selectedPupil();
    if (!isLessonRecordAbsence() || current == nullptr || parentWidget() == nullptr ||
        pupil == nullptr)
        return;
    clearActive(current);
    auto next = std::make_unique<AbsenceSheetContext>();
    next->assign(current);
    next->recPD()->assign(m_dayOverviewQuery.get());
    next->recAZ()->assign(m_lessonPupilsQuery.get());
    const unsigned message = byContext(current->message(), AbsenceMessages);
    next->setMessage(message);
    for (NavigationContext *context : {static_cast<NavigationContext *>(current),
                                       static_cast<NavigationContext *>(next.get())}) {
        context->setActiveKind(ActiveKindPupil);
        context->setActiveKey1(pupil->m_pupilKey);
    }
    if (message != 0 && g_navigation->push(std::move(next)))
        postToMainWindow(message);
}

bool LessonRecord::windowMessage(const WindowMessageEvent &message) {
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

// The lesson of a class's day is read only: no edit, no absence by pupils.
TitleBarContent LessonRecord::titleBar(const NavigationContext *context) const {
    const bool readOnly = context != nullptr && context->message() == WM_RECORD_CLASS;
    TitleBarContent content =
        lessonTitleBar(context, {TitleBarAction::Back, TitleBarAction::Refresh});
    if (isLessonRecordEntry()) {
        content.actions |= titleBarActions({TitleBarAction::History});
        if (!readOnly)
            content.actions |= titleBarActions({TitleBarAction::Edit});
    }
    if (isLessonRecordAbsence() && !readOnly)
        content.actions |= titleBarActions({TitleBarAction::MultiChoice});
    return content;
}
