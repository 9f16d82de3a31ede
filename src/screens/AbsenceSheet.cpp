/*
 * A screen for marking the absent pupils of one lesson. A page control shows the lesson's
 * class-book entries and its pupils, each with a tick box, and OK opens an AbsenceKindPicker over
 * the sheet. load reads the current navigation context, runs the day and pupil queries and the
 * absence load, fills the lists and restores any draft of ticks and kind. The picker's select
 * saves every pupil, giving the chosen kind to the ticked ones, and then goes back. OK and the
 * picker's answers arrive as posted messages through windowMessage.
 */
#include "screens/AbsenceSheet.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/AbsenceSheetContext.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/AbsenceKindPicker.h"
#include "screens/AbsenceTexts.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/WindowMessageEvent.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 30;
constexpr int ButtonMargin = 10;
constexpr int CheckedImageWidth = 40;
// Room at the right of a pupil's row beside the name: the tick box and its margins.
constexpr int PupilNameRoom = CheckedImageWidth + 70;

QString icon(const char *name) {
    // The resource path of a tick image among the screen icons.
    return QStringLiteral(":/vm_screens/icons/%1.svg").arg(QLatin1String(name));
}

} // namespace

// The four tick images are loaded once here; drawPick chooses one for each row.
AbsenceSheet::AbsenceSheet(QWidget *owner)
    : Screen(owner), m_pageControl(new LessonPages(this, PupilNameRoom)),
      m_okButton(new QPushButton(this)), m_cancelButton(new QPushButton(this)),
      m_checkedImage(icon("absencechecked")), m_clearImage(icon("absenceclear")),
      m_checkedSelectedImage(icon("absencecheckedselected")),
      m_clearSelectedImage(icon("absenceclearselected")),
      m_dayOverviewQuery(std::make_unique<DayOverviewQuery>()),
      m_lessonPupilsQuery(std::make_unique<LessonPupilsQuery>()),
      m_absenceLoad(std::make_unique<AbsenceLoad>()),
      m_absenceSave(std::make_unique<AbsenceSave>()), m_draft(this) {
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setText(uiText(&textAbsenceOKButton));
    // OK is the default button; Cancel becomes the default only while it has focus.
    m_okButton->setDefault(true);
    m_cancelButton->setObjectName(QStringLiteral("StornoButton"));
    m_cancelButton->setText(uiText(&textAbsenceCancelButton));
    m_cancelButton->setAutoDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { okButtonClick(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });

    // Each pupil row's tick box is drawn by drawPick on top of the row that the page control
    // paints.
    m_pageControl->setPupilMark(
        [this](QPainter &painter, const QRect &rect, const PupilAbsence &pupil, bool selected) {
            drawPick(painter, rect, pupil, selected);
        });
    // The list reads each row's tick state from the pupil's m_isPick, and gets no value for an
    // index outside the pupils.
    absenceListBox()->setItemTick([this](int index) -> std::optional<bool> {
        const auto &pupils = m_lessonPupilsQuery->pupilsAbsenceList();
        if (index < 0 || index >= pupils.count())
            return std::nullopt;
        return pupils[index]->m_isPick;
    });
    connect(absenceListBox(), &OwnerDrawnList::itemKeyUp, this,
            [this](int key) { absenceListBoxKeyUp(key); });
    connect(absenceListBox(), &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) { absenceListBoxMouseUp(index, button); });
    // Enter pressed in the pupils is OK; its release then reaches the picker, which ignores it.
    absenceListBox()->installEventFilter(this);
    entryListBox()->installEventFilter(this);
}

// Members are destroyed before the QWidget base deletes its children, so the page control is
// deleted here, while the queries its items point at still exist.
AbsenceSheet::~AbsenceSheet() {
    // The lists go before this screen's own part does: they must no longer report to it.
    absenceListBox()->removeEventFilter(this);
    entryListBox()->removeEventFilter(this);
    // The lists' items point at the rows and pupils, which go with the records.
    delete m_pageControl;
}

void AbsenceSheet::setScreenProperty() {
    setListScreenAppearance();
    m_pageControl->setAppearance();
    setButtonSize({m_okButton, m_cancelButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    // The absence page is shown first.
    m_pageControl->setCurrentWidget(m_pageControl->absencePage());
}

// The sheet shows and hides none of its controls according to its data.
void AbsenceSheet::setControlVisible() {}

void AbsenceSheet::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void AbsenceSheet::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    // Lays out again on every resize, so the pages and the buttons follow the screen's size.
    screenResize();
}

// The pages above, the buttons at the bottom right.
void AbsenceSheet::screenResize() {
    Screen::screenResize();
    // With a height of 600 the buttons' top is at 560 and the pages are 550 high; qMax keeps the
    // pages' height from going negative on a very low screen.
    const int buttonTop = height() - ButtonMargin - ButtonHeight;
    m_pageControl->setGeometry(0, 0, width(), qMax(0, buttonTop - ButtonMargin));
    placeEditorButtons(m_okButton, m_cancelButton, m_draft.notice(), ButtonMargin,
                       width() - ButtonMargin, buttonTop, ButtonMargin);
}

// The picker counts only once it has been created and while it is shown; every handler of picker
// input checks this first.
bool AbsenceSheet::isPickData() const {
    return m_absenceKindPickerScreen != nullptr && isPickerShown();
}

AbsenceSheetContext *AbsenceSheet::currentAbsence() const {
    // Null when the current navigation context is not an AbsenceSheetContext; loadScreenData and
    // saveAbsence then fail.
    return dynamic_cast<AbsenceSheetContext *>(g_navigation->current());
}

QSize AbsenceSheet::checkedImageSize() const {
    return QSize(CheckedImageWidth, CheckedImageWidth);
}

// --- Loading ---------------------------------------------------------------------------------

bool AbsenceSheet::load() {
    bool result = Screen::load();
    if (result) {
        m_pageControl->clearLists();
        // The lists are cleared before the queries are reloaded, because their items point at the
        // old rows and pupils.
        result = loadScreenData();
    }
    if (result) {
        fillLists();
        // Not null here, since loadScreenData succeeds only with a context.
        const AbsenceSheetContext *lesson = currentAbsence();
        // The draft's record is keyed by the group, the ISO date and the lesson.
        m_draft.setRecord(QStringLiteral("absence"), {QString::number(lesson->groupKey()),
                                                      lesson->date().toString(Qt::ISODate),
                                                      QString::number(lesson->lessonKey())});
        // draftValues(0) is the state as loaded, with kind 0.
        if (const std::optional<QJsonObject> draft = m_draft.restore(draftValues(0)))
            applyDraft(*draft);
    }
    // Runs even when loading failed, to select the pupil to come back to.
    setContextItem();
    return result;
}

QJsonObject AbsenceSheet::draftValues(int kindKey) const {
    // Only the ticked pupils' keys go in, in list order, under "zaci"; the kind goes under "druh".
    QJsonArray pupils;
    for (const auto &pupil : m_lessonPupilsQuery->pupilsAbsenceList())
        if (pupil->m_isPick)
            pupils.append(pupil->m_pupilKey);
    return {{QStringLiteral("zaci"), pupils}, {QStringLiteral("druh"), kindKey}};
}

// Pupils no longer in the lesson are left out.
void AbsenceSheet::applyDraft(const QJsonObject &values) {
    const QJsonArray pupils = values.value(QStringLiteral("zaci")).toArray();
    for (const auto &pupil : m_lessonPupilsQuery->pupilsAbsenceList())
        pupil->m_isPick = pupils.contains(pupil->m_pupilKey);
    // A missing kind reads as 0.
    m_draftKindKey = values.value(QStringLiteral("druh")).toInt();
    // Only the ticks changed, so the list's view is repainted.
    absenceListBox()->viewport()->update();
}

void AbsenceSheet::goingBack() {
    m_draft.discard();
}

bool AbsenceSheet::confirmLeave() {
    // Compares against m_draftKindKey, the kind from a restored draft or from the last save
    // attempt.
    return m_draft.confirmLeave(draftValues(m_draftKindKey));
}

void AbsenceSheet::keepUnsavedWork() {
    // Keeps the current ticks together with m_draftKindKey.
    m_draft.keepChanges(draftValues(m_draftKindKey));
}

bool AbsenceSheet::loadScreenData() {
    const AbsenceSheetContext *current = currentAbsence();
    if (current == nullptr)
        return false;
    m_classKey = current->classKey();
    m_classAbbrev = current->classAbbrev();
    const ClassBookEntry *record = nullptr;
    // Both queries must take the context's records, and the day overview must hold the lesson's
    // class-book entry; otherwise the entries are emptied and loading fails.
    if (m_dayOverviewQuery->assign(current->recPD()) &&
        m_lessonPupilsQuery->assign(current->recAZ()))
        record = m_dayOverviewQuery->classBookEntry(current->classBookKey());
    if (record == nullptr) {
        m_entryList.clear();
        return false;
    }
    buildEntryList(m_entryList, *record, m_classAbbrev);
    m_absenceLoad->setAbsenceKey(0);
    // The absence load run here supplies the kinds that executeOK gives to the picker; its result
    // is loadScreenData's.
    return g_dataModule->run({m_absenceLoad.get()});
}

void AbsenceSheet::fillLists() {
    // Entries show their m_data and pupils their displayText.
    m_pageControl->fill(m_entryList, &EntryRow::m_data, m_lessonPupilsQuery->pupilsAbsenceList(),
                        &PupilAbsence::displayText);
}

// --- Coming back and focus -------------------------------------------------------------------

void AbsenceSheet::setContextItem() {
    // The pupil comes from the context only when its active item is a pupil.
    const NavigationContext *current = g_navigation->current();
    // Key 0 is no pupil's: the first pupil.
    m_pageControl->selectPupil(
        current != nullptr && current->activeKind() == ActiveKindPupil ? current->activeKey1() : 0);
}

void AbsenceSheet::setFocusControl() {
    // Does nothing while the owner is hidden; the absence page is shown first so that its list can
    // take focus.
    if (parentWidget() == nullptr || !parentWidget()->isVisible())
        return;
    m_pageControl->setCurrentWidget(m_pageControl->absencePage());
    absenceListBox()->setFocus();
}

// --- Painting and ticking --------------------------------------------------------------------

// The pupil's row is the lesson's "Absence" page's; the tick box is drawn over it at the right.
void AbsenceSheet::drawPick(QPainter &painter, const QRect &rect, const PupilAbsence &pupil,
                            bool selected) {
    const QSize image = checkedImageSize();
    QSvgRenderer &tick = pupil.m_isPick ? (selected ? m_checkedSelectedImage : m_checkedImage)
                                        : (selected ? m_clearSelectedImage : m_clearImage);
    // The item's buffer is one pixel wider and taller than the item.
    const QRect box(rect.left() + rect.width() + 1 - image.width() - 10,
                    rect.top() + (rect.height() + 1 - image.height()) / 2, image.width(),
                    image.height());
    tick.render(&painter, box);
}

void AbsenceSheet::togglePick(int index) {
    // An index outside the pupils, such as -1 for no selection, is ignored.
    if (index < 0 || index >= m_lessonPupilsQuery->pupilsAbsenceList().count())
        return;
    PupilAbsence *pupil = m_lessonPupilsQuery->pupilsAbsenceList()[index];
    pupil->m_isPick = !pupil->m_isPick;
    // Tells the list that this row changed.
    absenceListBox()->itemChanged(index);
}

void AbsenceSheet::absenceListBoxKeyUp(int key) {
    // Space toggles the selected pupil only while no picker is shown.
    if (key == Qt::Key_Space && !isPickData())
        togglePick(absenceListBox()->itemIndex());
}

void AbsenceSheet::absenceListBoxMouseUp(int index, Qt::MouseButton button) {
    // A click in the pupils while the picker is shown cancels the picker instead of toggling; only
    // the left button toggles.
    if (isPickData())
        postWindowMessage(this, WM_PICK_CANCEL);
    else if (button == Qt::LeftButton)
        togglePick(index);
}

// Enter or Return with no modifiers in either list acts as OK and is consumed, so the list never
// sees it. An auto-repeat is consumed without a second OK. Keys with modifiers pass through.
bool AbsenceSheet::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == absenceListBox() || watched == entryListBox()) &&
        event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                okButtonClick();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// --- OK, the picker and saving ---------------------------------------------------------------

void AbsenceSheet::okButtonClick() {
    // Posted to this screen; windowMessage runs executeOK when the message arrives.
    postWindowMessage(this, WM_ACTION_OK);
}

void AbsenceSheet::cancelButtonClick() {
    // The main window carries out going back.
    postToMainWindow(WM_ACTION_BACK);
}

void AbsenceSheet::executeOK() {
    // A second OK while the picker is shown is ignored.
    if (isPickData())
        return;
    if (m_absenceKindPickerScreen == nullptr) {
        // The picker is created and loaded with the sheet's kinds on the first OK, then kept for
        // later ones.
        m_absenceKindPickerScreen = createPicker<AbsenceKindPicker>();
        m_absenceKindPickerScreen->load(m_absenceLoad.get());
    }
    // Preselects the kind from the draft or from the last attempt; a key that matches no kind
    // leaves nothing selected.
    m_absenceKindPickerScreen->setAbsenceKindKey(m_draftKindKey);
    showPicker(m_absenceKindPickerScreen);
    // The buttons stay off while picking, so no click can start a second OK or leave the sheet.
    m_okButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
}

void AbsenceSheet::closePick() {
    m_okButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    // The buttons come back on before the picker is hidden.
    hidePicker(m_absenceKindPickerScreen);
}

bool AbsenceSheet::saveAbsence(int kindKey) {
    const AbsenceSheetContext *current = currentAbsence();
    if (current == nullptr)
        return false;
    m_absenceSave->setUserInetKey(g_userAccess->userKey());
    m_absenceSave->setClient(g_settings->client());
    // Cleared first, so each attempt sends only its own pupils.
    m_absenceSave->clearAbsenceLists();
    // The kind goes to a copy of each ticked pupil: should the save fail, the sheet still shows
    // the pupils as loaded, and a pupil unticked afterwards keeps the kind it has.
    PupilAbsence ticked;
    // Every pupil is sent, ticked or not; only the ticked ones carry kindKey, through the one
    // ticked object that is assigned again for each.
    for (const auto &pupil : m_lessonPupilsQuery->pupilsAbsenceList()) {
        const PupilAbsence *row = pupil.get();
        if (pupil->m_isPick) {
            ticked.assign(pupil.get());
            ticked.m_kindKey = kindKey;
            row = &ticked;
        }
        m_absenceSave->addPupilAbsence(row, current->groupKey(), current->date(),
                                       current->lessonKey());
    }
    // The kind goes into the draft, and is offered first when the sheet is tried again.
    m_draftKindKey = kindKey;
    // Kept before saving, so a failed save leaves the ticks and the kind in the draft.
    m_draft.keep(draftValues(kindKey));
    if (!g_dataModule->saveAbsence(m_absenceSave.get()))
        return false;
    // Only a successful save drops the draft.
    m_draft.discard();
    return true;
}

bool AbsenceSheet::windowMessage(const WindowMessageEvent &message) {
    switch (message.msg()) {
    case WM_ACTION_OK:
        executeOK();
        return true;
    case WM_PICK_CANCEL:
        // Picker answers are ignored once the picker is not shown, so an extra cancel or select
        // does nothing.
        if (isPickData())
            closePick();
        return true;
    case WM_PICK_SELECT:
        if (isPickData()) {
            closePick();
            // The key is read after closing, while the picker still exists. On success the sheet
            // goes back; on failure it stays with its ticks.
            if (saveAbsence(m_absenceKindPickerScreen->absenceKindKey()))
                postToMainWindow(WM_ACTION_BACK);
        }
        return true;
    default:
        // Other messages are left to the caller.
        return false;
    }
}

TitleBarContent AbsenceSheet::titleBar(const NavigationContext *context) const {
    // The lesson's title bar, with OK and Cancel actions.
    return lessonTitleBar(context, {TitleBarAction::OK, TitleBarAction::Cancel});
}
