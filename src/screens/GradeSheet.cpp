/*
 * Shows every pupil of one grade column with that column's grade and lets the teacher set or
 * cancel it. load runs the column info, pupil and grade queries through the data module, and each
 * list row points at a PupilGrade owned by m_gradesQuery. A key or mouse release opens the grade
 * picker or the cancel overlay, or navigates to the grade editor when the column allows individual
 * changes. The overlays answer through WM_PICK_SELECT and WM_PICK_CANCEL, handled in
 * windowMessage. A picked grade is kept in QuickGradeDrafts until the server confirms it, and
 * shown offers any draft still unconfirmed when the sheet appears again.
 */
#include "screens/GradeSheet.h"

#include "core/Messages.h"
#include "core/Notifier.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeEditContext.h"
#include "data/GradeQueries.h"
#include "data/GradeSheetContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/GradeCancelOverlay.h"
#include "screens/GradePicker.h"
#include "screens/GradingTexts.h"
#include "screens/QuickGradeDrafts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"
#include "ui/WindowMessageEvent.h"

#include <QHash>
#include <QLabel>

namespace {

constexpr int ListFontPixels = 12;
// WM_VYBER_SELECT's first parameter: from the grade picker, from the cancel overlay.
constexpr qintptr PickGrade = 1;
// Sent by the cancel overlay once it has saved its own change.
constexpr qintptr PickCancel = 2;

} // namespace

GradeSheet::GradeSheet(QWidget *owner)
    : Screen(owner), m_listBox(new OwnerDrawnList(this)),
      m_gradeColumnInfoQuery(std::make_unique<GradeColumnInfoQuery>()),
      m_pupilsQuery(std::make_unique<PupilsQuery>()),
      m_gradesQuery(std::make_unique<GradesQuery>()), m_gradeSave(std::make_unique<GradeSave>()),
      m_gradeQuery(std::make_unique<GradeQuery>()) {
    m_listBox->setObjectName(QStringLiteral("SeznamListBox"));
    m_listBox->setAccessibleName(uiText(&textGradeListName));
    m_listBox->setFont(screenFont(ListFontPixels));
    m_listBox->setGeometry(rect());
    m_pupilPainter.initItemSizes(m_listBox->font());
    m_listBox->setItemHeight(m_pupilPainter.rowHeight());
    m_listBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        listBoxDrawItem(painter, rect, index, selected);
    });
    connect(m_listBox, &OwnerDrawnList::itemKeyUp, this, [this](int key) { listBoxKeyUp(key); });
    connect(m_listBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) { listBoxMouseUp(index, button); });
}

GradeSheet::~GradeSheet() {
    // The items point at the pupils, which go with the records.
    delete m_listBox;
}

void GradeSheet::setScreenProperty() {
    setListScreenAppearance();
    m_listBox->setBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
}

void GradeSheet::setControlVisible() {
    const bool hasItems = m_listBox->count() > 0;
    m_listBox->setVisible(hasItems);
    emptyLabel()->setVisible(!hasItems);
}

void GradeSheet::screenResize() {
    Screen::screenResize();
    m_listBox->viewport()->update();
}

void GradeSheet::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void GradeSheet::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    m_listBox->setGeometry(rect());
}

void GradeSheet::setFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && m_listBox->isVisible())
        m_listBox->setFocus();
}

bool GradeSheet::isPickData() const {
    return isPickerShown();
}

GradeSheetContext *GradeSheet::currentColumn() const {
    // Null when the current navigation context is not a grade sheet context.
    return dynamic_cast<GradeSheetContext *>(g_navigation->current());
}

int GradeSheet::gradingClassKey() const {
    const GradeSheetContext *current = currentColumn();
    if (current == nullptr)
        return 0;
    const bool group =
        current->message() == WM_GRADING_GROUP || current->message() == WM_GRADE_EDIT_GROUP;
    return group ? ::gradingClassKey(0, current->gradingGroupKey()) : current->classKey();
}

// --- Loading --------------------------------------------------------------------------------

bool GradeSheet::load() {
    bool result = Screen::load();
    m_listBox->clear();
    setControlVisible();
    // With no column to load, no rows are added and the empty label set above stays visible.
    if (result)
        result = loadSheet();
    if (result) {
        for (const auto &pupil : m_gradesQuery->gradingList())
            if (pupil != nullptr)
                m_listBox->addItem(pupil->displayText(),
                                   static_cast<const PupilGrade *>(pupil.get()));
        m_listBox->setItemIndex(m_listBox->count() > 0 ? 0 : -1);
        setControlVisible();
        // Reselects the row the navigation context remembers, for example the pupil just edited in
        // the grade editor.
        setContextItem();
    }
    return result;
}

bool GradeSheet::loadSheet() {
    const GradeSheetContext *current = currentColumn();
    // Only the two grading messages load a sheet; any other message makes load fail.
    if (current == nullptr || current->recSS() == nullptr ||
        (current->message() != WM_GRADING_CLASS && current->message() != WM_GRADING_GROUP))
        return false;
    const int classKey = gradingClassKey();
    m_gradeColumnInfoQuery->setColumnKey(current->recSS()->m_columnKey);
    m_pupilsQuery->setGroupKey(current->groupKey());
    m_pupilsQuery->setClassKey(classKey);
    m_pupilsQuery->setSubjectKey(current->subjectKey());
    m_gradesQuery->setGroupKey(current->groupKey());
    m_gradesQuery->setClassKey(classKey);
    m_gradesQuery->setSubjectKey(current->subjectKey());
    // The pupil and grade queries get the same group, class and subject keys, so the grading list
    // joins the same pupils; the grade query also gets the column.
    m_gradesQuery->setColumnKey(current->recSS()->m_columnKey);
    return g_dataModule->loadGradingLists(m_gradeColumnInfoQuery.get(), m_pupilsQuery.get(),
                                          m_gradesQuery.get());
}

void GradeSheet::setContextItem() {
    const NavigationContext *current = g_navigation->current();
    if (m_listBox->count() == 0)
        return;
    int found = 0;
    // The loop runs only when the context remembers a row; a pupil key that is not listed falls
    // back to the first row.
    for (int i = 0;
         current != nullptr && current->activeKind() == ActiveKindRow && i < m_listBox->count();
         ++i)
        if (m_listBox->itemObject<PupilGrade>(i)->m_pupilKey == current->activeKey1()) {
            found = i;
            break;
        }
    m_listBox->setItemIndex(found);
    m_listBox->scrollIntoView(found);
}

PupilGrade *GradeSheet::selectedPupil() const {
    // The items point into m_gradesQuery's list, which this screen owns and updates.
    return const_cast<PupilGrade *>(m_listBox->itemObject<PupilGrade>(m_listBox->itemIndex()));
}

// --- Painting -------------------------------------------------------------------------------

QStringList GradeSheet::rowTexts(int index) const {
    return PupilGradePainter::texts(m_listBox->itemObject<PupilGrade>(index));
}

void GradeSheet::listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected) {
    RowCanvas canvas(painter, m_listBox->font());
    canvas.background(rect, selected);
    m_pupilPainter.drawTexts(canvas, rect, rowTexts(index));
    canvas.bottomLine(rect);
}

// --- Input ----------------------------------------------------------------------------------

void GradeSheet::listBoxKeyUp(int key) {
    if (key == Qt::Key_Delete)
        openCancel(selectedPupil());
    else
        openGrade(selectedPupil());
}

void GradeSheet::listBoxMouseUp(int index, Qt::MouseButton button) {
    if (isPickData()) {
        // A click beside the open picker only closes it.
        postWindowMessage(this, WM_PICK_CANCEL);
        return;
    }
    if (index < 0)
        return;
    auto *pupil = const_cast<PupilGrade *>(m_listBox->itemObject<PupilGrade>(index));
    if (button == Qt::LeftButton) {
        openGrade(pupil);
    } else if (button == Qt::RightButton && pupil != nullptr && pupil->m_gradeKey != 0) {
        // The overlay is about the row it was opened on, which the reload after it reads.
        m_listBox->setItemIndex(index);
        openCancel(pupil);
    }
}

// Only for a pupil with a grade; the overlay gets a copy of the row.
void GradeSheet::openCancel(const PupilGrade *pupilGrade) {
    if (pupilGrade == nullptr || pupilGrade->m_gradeKey == 0 || parentWidget() == nullptr)
        return;
    if (m_gradeCancelScreen == nullptr) {
        // The overlay is created and loaded once, on first use, and reused for later rows.
        m_gradeCancelScreen = createPicker<GradeCancelOverlay>();
        m_gradeCancelScreen->load();
    }
    // The overlay is shown only when it accepts the row.
    if (m_gradeCancelScreen->setPupilGrade(pupilGrade))
        showPicker(m_gradeCancelScreen);
}

void GradeSheet::openGrade(PupilGrade *pupilGrade) {
    if (pupilGrade == nullptr || parentWidget() == nullptr)
        return;
    // A column of individually set grades is edited in the grade editor: the next context receives
    // a copy of the row and remembers the pupil as the active row, so the sheet reselects it on
    // return.
    if (m_gradeColumnInfoQuery->isGradeChange()) {
        const NavigationContext *current = g_navigation->current();
        if (current == nullptr)
            return;
        const quint32 message =
            current->message() == WM_GRADING_CLASS ? WM_GRADE_EDIT_CLASS : WM_GRADE_EDIT_GROUP;
        openNextScreen(
            {WM_GRADING_CLASS, WM_GRADING_GROUP}, std::make_unique<GradeEditContext>(), message,
            [pupilGrade](NavigationContext &next) {
                static_cast<GradeEditContext &>(next).recSPZ()->assign(pupilGrade);
            },
            ActiveKindRow, pupilGrade->m_pupilKey, 0);
        return;
    }
    if (m_pickGradesScreen == nullptr) {
        // Created and loaded once, on first use; each later opening only preselects the pupil's
        // current grade and renames the picker after the pupil.
        m_pickGradesScreen = createPicker<GradePicker>();
        m_pickGradesScreen->load();
    }
    m_pickGradesScreen->setGradeKey(pupilGrade->m_gradeKey);
    m_pickGradesScreen->setAccessibleName(
        resStringFmt(&textGradePickerName, {pupilGrade->m_fullName}));
    showPicker(m_pickGradesScreen);
}

bool GradeSheet::windowMessage(const WindowMessageEvent &message) {
    switch (message.msg()) {
    // Both messages are consumed even when no overlay is shown.
    case WM_PICK_CANCEL:
        if (isPickData())
            hideOverlays();
        return true;
    case WM_PICK_SELECT:
        if (isPickData() && message.wParam() == PickGrade) {
            // The picker is hidden before saving, so any error message after the save appears over
            // the sheet itself.
            hideOverlays();
            savePickedGrade();
            m_listBox->viewport()->update();
        } else if (isPickData() && message.wParam() == PickCancel) {
            // The overlay has saved; the row shows what the server holds now.
            hideOverlays();
            loadGrade(selectedPupil());
            m_listBox->viewport()->update();
        }
        return true;
    default:
        return false;
    }
}

void GradeSheet::hideOverlays() {
    for (Screen *overlay :
         {static_cast<Screen *>(m_pickGradesScreen), static_cast<Screen *>(m_gradeCancelScreen)})
        if (overlay != nullptr && overlay->isVisible())
            hidePicker(overlay);
}

// --- Saving ---------------------------------------------------------------------------------

void GradeSheet::savePickedGrade() {
    // The grade comes from the picker's selected row, which reportItem set before posting.
    if (m_pickGradesScreen != nullptr)
        saveQuickGrade(selectedPupil(), m_pickGradesScreen->gradeKey());
}

// The row then shows what the server holds.
bool GradeSheet::saveQuickGrade(PupilGrade *pupil, int gradeKey) {
    const GradeSheetContext *current = currentColumn();
    if (current == nullptr || pupil == nullptr)
        return false;
    const QuickGradeDrafts drafts(m_gradeColumnInfoQuery->columnKey());
    // The draft is written before the request, so a failed or refused save leaves it for
    // offerUnsavedGrades to offer later.
    drafts.keep(pupil->m_pupilKey, gradeKey);
    m_gradeSave->setPupilKey(pupil->m_pupilKey);
    m_gradeSave->setTeacherKey(m_gradeColumnInfoQuery->teacherKey());
    m_gradeSave->setSubjectKey(current->subjectKey());
    m_gradeSave->setClassKey(gradingClassKey());
    m_gradeSave->setColumnKey(m_gradeColumnInfoQuery->columnKey());
    m_gradeSave->setGradeKey(gradeKey);
    m_gradeSave->setExaminationKey(m_gradeColumnInfoQuery->examinationKey());
    m_gradeSave->setDate(m_gradeColumnInfoQuery->date());
    // Date, note, teacher and examination all come from the column info, so a quick grade carries
    // the column's values rather than the pupil's own.
    m_gradeSave->setNote(m_gradeColumnInfoQuery->note());
    m_gradeSave->setUserInetKey(g_userAccess->userKey());
    m_gradeSave->setClient(g_settings->client());
    if (!g_dataModule->run({m_gradeSave.get()}))
        return false;
    loadGrade(pupil);
    // The picker is gone: the teacher sees the row as the server holds it and is told.
    if (m_gradeSave->changed() < 1) {
        showError(&textQuickGradeNotSaved);
        return false;
    }
    drafts.remove(pupil->m_pupilKey);
    return true;
}

void GradeSheet::shown(unsigned) {
    offerUnsavedGrades();
}

// A draft the server holds already goes; the others are named, saved by Enter (or Escape) or
// thrown away on the teacher's word.
void GradeSheet::offerUnsavedGrades() {
    if (parentWidget() == nullptr || currentColumn() == nullptr)
        return;
    const QuickGradeDrafts drafts(m_gradeColumnInfoQuery->columnKey());
    QHash<int, PupilGrade *> pupils;
    QList<int> pupilKeys;
    for (int i = 0; i < m_listBox->count(); ++i)
        if (auto *pupil = const_cast<PupilGrade *>(m_listBox->itemObject<PupilGrade>(i))) {
            // Maps each listed pupil key to its row, so drafts can be matched to rows and only
            // listed pupils are asked about.
            pupils.insert(pupil->m_pupilKey, pupil);
            pupilKeys << pupil->m_pupilKey;
        }
    QList<QuickGradeDrafts::Entry> unsaved;
    QStringList lines;
    for (const QuickGradeDrafts::Entry &entry : drafts.find(pupilKeys)) {
        // A draft whose grade the reloaded row already shows was saved after all, so it is removed
        // without asking.
        if (pupils.value(entry.pupilKey)->m_gradeKey == entry.gradeKey) {
            drafts.remove(entry.pupilKey);
            continue;
        }
        unsaved << entry;
        lines << resStringFmt(&textQuickGradeUnsaved,
                              {g_dataModule->codeLists().gradeAbbrev(entry.gradeKey),
                               pupils.value(entry.pupilKey)->m_fullName});
    }
    if (unsaved.isEmpty())
        return;
    lines << uiText(unsaved.size() == 1 ? &textSaveItNow : &textSaveThemNow);
    // When askQuestion returns true the listed drafts are removed unsaved; otherwise each is saved
    // in turn.
    if (askQuestion(lines.join(u'\n'), uiText(&textDropUnsavedGrades),
                    uiText(&textSaveUnsavedGrades))) {
        for (const QuickGradeDrafts::Entry &entry : std::as_const(unsaved))
            drafts.remove(entry.pupilKey);
        return;
    }
    for (const QuickGradeDrafts::Entry &entry : std::as_const(unsaved))
        if (!saveQuickGrade(pupils.value(entry.pupilKey), entry.gradeKey))
            break;
    m_listBox->viewport()->update();
}

void GradeSheet::loadGrade(PupilGrade *pupilGrade) {
    const GradeSheetContext *current = currentColumn();
    if (current == nullptr || pupilGrade == nullptr)
        return;
    m_gradeQuery->setPupilKey(pupilGrade->m_pupilKey);
    m_gradeQuery->setSubjectKey(current->subjectKey());
    m_gradeQuery->setColumnKey(m_gradeColumnInfoQuery->columnKey());
    m_gradeQuery->setClassKey(gradingClassKey());
    // On a failed request the row keeps its previous grade, date and note.
    if (!g_dataModule->run({m_gradeQuery.get()}))
        return;
    pupilGrade->m_gradeKey = m_gradeQuery->gradeKey();
    pupilGrade->m_date = m_gradeQuery->date();
    pupilGrade->m_note = m_gradeQuery->note();
}

TitleBarContent GradeSheet::titleBar(const NavigationContext *context) const {
    return gradingTitleBar(context, {TitleBarAction::Back});
}
