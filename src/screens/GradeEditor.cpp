/*
 * Edits one pupil's grade in a grade column: a grade chosen from the code list, with a "no grade"
 * row first, a date and a note. load copies the pupil's grade from the GradeEditContext, runs
 * GradeColumnInfoQuery for the column, fills the controls and then restores any draft kept for
 * this column and pupil. save requires a grade, skips the server when grade, date and note are all
 * unchanged, and otherwise sends a GradeSave while keeping a draft until the server reports a
 * changed row. m_shownDate and m_shownNote hold what fillControls put on screen, so an untouched
 * date or note goes back as it was stored, not as the controls show it.
 */
#include "screens/GradeEditor.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeEditContext.h"
#include "data/GradeQueries.h"
#include "data/GradingItems.h"
#include "data/Navigation.h"
#include "data/UserAccess.h"
#include "screens/GradingTexts.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTitles.h"
#include "screens/TypingLimit.h"
#include "ui/AccessibleRoles.h"
#include "ui/RowCanvas.h"
#include "ui/WindowMessageEvent.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int ControlsLeft = 25;
constexpr int PupilLabelTop = 20;
constexpr int GradeBoxTop = 60;
constexpr int ControlWidth = 300;
constexpr int ControlGap = 15;
constexpr int PupilLabelPointSize = 14;
constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int NoGradePointSize = 11;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 10;
constexpr int NoteMemoHeight = 200;
// What a teacher may type into the note; a longer stored note stays whole.
constexpr int NoteLimit = 255;
constexpr QRgb SelectedColor = 0x3399FF;
constexpr QRgb RowColor = 0xFFFFFF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;
constexpr QRgb NoGradeSelectedColor = 0xFFFF00;

} // namespace

GradeEditor::GradeEditor(QWidget *owner)
    : EditorScreen(owner), m_pupilLabel(new QLabel(this)),
      m_gradeLabel(new QLabel(uiText(&textGradeTitle), this)), m_gradeBox(new OwnerDrawnBox(this)),
      m_dateLabel(new QLabel(uiText(&textGradingDateLabel), this)),
      m_datePicker(new QDateEdit(this)),
      m_noteLabel(new QLabel(uiText(&textGradingNoteLabel), this)),
      m_noteMemo(new QPlainTextEdit(this)), m_noteLimit(new MemoTypingLimit(m_noteMemo, NoteLimit)),
      m_okButton(pictureButton(textGradingOKButton, QStringLiteral("zapisok"), this)),
      m_cancelButton(pictureButton(textGradingCancelButton, QStringLiteral("zapisstorno"), this)),
      m_gradeColumnInfoQuery(std::make_unique<GradeColumnInfoQuery>()),
      m_pupilGrade(std::make_unique<PupilGrade>()), m_gradeSave(std::make_unique<GradeSave>()),
      m_draft(this) {
    m_pupilLabel->setObjectName(QStringLiteral("ZakLabel"));
    m_gradeLabel->setObjectName(QStringLiteral("ZnamkaLabel"));
    nameByLabel(m_gradeBox, m_gradeLabel);
    m_gradeBox->setObjectName(QStringLiteral("ZnamkaBox"));
    m_dateLabel->setObjectName(QStringLiteral("DatumLabel"));
    nameByLabel(m_datePicker, m_dateLabel);
    m_datePicker->setObjectName(QStringLiteral("DatumPicker"));
    m_datePicker->setCalendarPopup(true);
    // Dates are shown in the system's short date format.
    m_datePicker->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    m_noteLabel->setObjectName(QStringLiteral("PoznamkaLabel"));
    m_noteMemo->setObjectName(QStringLiteral("PoznamkaMemo"));
    nameByLabel(m_noteMemo, m_noteLabel);
    // Tab leaves the note instead of inserting a tab character.
    m_noteMemo->setTabChangesFocus(true);
    m_okButton->setDefault(true);
    m_gradeBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        gradeBoxDrawItem(painter, rect, index, selected);
    });
    // Delete in the list of grades takes the grade away.
    connect(m_gradeBox, &OwnerDrawnBox::deleteKeyUp, this, [this] {
        // Row 0 is the "no grade" row that fillControls adds first.
        m_gradeBox->setCurrentIndex(0);
        m_gradeBox->update();
    });
    connectEditorButtons(m_okButton, m_cancelButton);
    setTabOrder(m_gradeBox, m_datePicker);
    setTabOrder(m_datePicker, m_noteMemo);
    setTabOrder(m_noteMemo, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

GradeEditor::~GradeEditor() {
    // The box's items point at the grade code list and go first.
    delete m_gradeBox;
}

void GradeEditor::setScreenProperty() {
    // The "no grade" height and the grade height are both measured at NoGradePointSize.
    m_gradeHeight = RowCanvas::textHeight(m_gradeBox->font(), NoGradePointSize);
    m_noGradeHeight = m_gradeHeight;
    setPointSize(m_pupilLabel, PupilLabelPointSize);
    setLabelColumn({m_gradeLabel, m_dateLabel, m_noteLabel}, LabelPointSize, ControlsLeft);
    setPointSize({m_gradeBox, m_datePicker, m_noteMemo}, EditPointSize);
    // Rows are the text height plus 21; text 18 high gives rows of 39.
    m_gradeBox->setItemHeight(m_gradeHeight + 21);
    // Centres "no grade" vertically: (39 - 18) / 2 = 10 with those numbers.
    m_noGradeTop = (m_gradeBox->itemHeight() - m_noGradeHeight) / 2;
    setButtonSize({m_okButton, m_cancelButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    // Every control starts after the widest label.
    const int left = ControlsLeft + m_noteLabel->width() + ControlGap;
    m_pupilLabel->move(ControlsLeft, PupilLabelTop);
    // The grade box takes its size hint's height; the date picker follows 15 px below it, then the
    // memo.
    m_gradeBox->setGeometry(left, GradeBoxTop, ControlWidth, m_gradeBox->sizeHint().height());
    m_datePicker->setGeometry(left, m_gradeBox->y() + m_gradeBox->height() + ControlGap,
                              ControlWidth, m_datePicker->sizeHint().height());
    m_noteMemo->move(left, m_datePicker->y() + m_datePicker->height() + ControlGap);
    centreLabelOnEdit(m_gradeLabel, m_gradeBox);
    centreLabelOnEdit(m_dateLabel, m_datePicker);
    // The note label is aligned with the memo's top, not centred, since the memo is many lines
    // high.
    m_noteLabel->move(ControlsLeft, m_noteMemo->y());
    // The memo's size and the buttons' place depend on the screen size and are set in
    // screenResize.
    screenResize();
}

// The memo as high as designed when there is room, as wide as the screen; the buttons below
// it at its right end.
void GradeEditor::screenResize() {
    Screen::screenResize();
    // The pupil label keeps ControlsLeft free on both sides and never gets a negative width.
    m_pupilLabel->resize(qMax(0, width() - 2 * ControlsLeft), m_pupilLabel->sizeHint().height());
    const int memoTop = m_noteMemo->y();
    // At most 200 and at least 35 high: with height 600 and memo top 200, 600 - 200 - 35 - 40 =
    // 325 gives 200; with height 350 the result is 75.
    const int memoHeight =
        qMax(ButtonHeight, qMin(NoteMemoHeight, height() - memoTop - ButtonHeight - 40));
    // At least wide enough for both buttons side by side: 2 * 120 + 10 = 250.
    const int memoWidth =
        qMax(2 * ButtonWidth + ButtonGap, width() - m_noteMemo->x() - ControlsLeft);
    m_noteMemo->resize(memoWidth, memoHeight);
    // The buttons go 20 px below the memo, their right end at the memo's right edge.
    placeEditorButtons(m_okButton, m_cancelButton, m_draft.notice(), ControlsLeft,
                       m_noteMemo->x() + memoWidth, memoTop + memoHeight + 20, ButtonGap);
}

void GradeEditor::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    screenResize();
}

void GradeEditor::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
    screenResize();
}

void GradeEditor::setFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        m_gradeBox->setFocus(Qt::OtherFocusReason);
}

GradeEditContext *GradeEditor::currentGrade() const {
    return dynamic_cast<GradeEditContext *>(g_navigation->current());
}

// --- Loading --------------------------------------------------------------------------------

bool GradeEditor::load() {
    // save refuses to send anything until a whole load has succeeded and set this back to true.
    m_loaded = false;
    bool result = Screen::load();
    m_gradeBox->clear();
    // Controls are reset first, so a failed load leaves no values from an earlier pupil.
    m_datePicker->setDate(g_settings->date());
    m_noteLimit->setText(QString());
    m_shownNote.clear();
    m_shownDate = QDate();
    if (result)
        result = loadScreenData();
    if (result) {
        fillControls();
        m_loaded = true;
        // The draft is keyed by the column's key and the pupil's key.
        m_draft.setRecord(QStringLiteral("znamka"),
                          {QString::number(m_gradeColumnInfoQuery->columnKey()),
                           QString::number(m_pupilGrade->m_pupilKey)});
        if (const std::optional<QJsonObject> draft = m_draft.restore(draftValues()))
            setEditedValues(
                {draft->value(QStringLiteral("znamka")).toInt(),
                 QDate::fromString(draft->value(QStringLiteral("datum")).toString(), Qt::ISODate),
                 draft->value(QStringLiteral("poznamka")).toString()});
    }
    return result;
}

bool GradeEditor::loadScreenData() {
    const GradeEditContext *current = currentGrade();
    if (current == nullptr || current->recSS() == nullptr || current->recSPZ() == nullptr)
        return false;
    // Cleared first so nothing of the previous pupil survives a partial assign.
    m_pupilGrade->clear();
    if (!m_pupilGrade->assign(current->recSPZ()))
        return false;
    m_gradeColumnInfoQuery->setColumnKey(current->recSS()->m_columnKey);
    return g_dataModule->run({m_gradeColumnInfoQuery.get()});
}

void GradeEditor::fillControls() {
    // The "no grade" row carries no object; selectGrade and editedValues read that as grade key 0.
    m_gradeBox->addItem(uiText(&textNoGrade), nullptr);
    for (const auto &grade : g_dataModule->codeLists().gradesList())
        if (grade != nullptr)
            m_gradeBox->addItem(grade->abbrev(), grade.get());
    // No selection until selectGrade finds the pupil's grade.
    m_gradeBox->setCurrentIndex(-1);
    m_pupilLabel->setText(m_pupilGrade->displayText());
    // A pupil's grade with its own date and note; without a grade, today and the column's
    // note to start from. The picker cannot show no date: a grade without one shows today.
    const bool hasGrade = m_pupilGrade->m_gradeKey != 0;
    selectGrade(m_pupilGrade->m_gradeKey);
    m_shownDate =
        hasGrade && m_pupilGrade->m_date.isValid() ? m_pupilGrade->m_date : g_settings->date();
    m_datePicker->setDate(m_shownDate);
    m_shownNote = hasGrade ? m_pupilGrade->m_note : m_gradeColumnInfoQuery->note();
    m_noteLimit->setText(memoText(m_shownNote));
}

void GradeEditor::selectGrade(int gradeKey) {
    int found = -1;
    // The first row with the key wins; key 0 selects the "no grade" row and an unknown key leaves
    // nothing selected.
    for (int i = 0; i < m_gradeBox->count() && found < 0; ++i) {
        const auto *grade = m_gradeBox->itemObject<GradeCode>(i);
        if ((grade != nullptr ? grade->gradeKey() : 0) == gradeKey)
            found = i;
    }
    m_gradeBox->setCurrentIndex(found);
}

GradeEditor::ValueSet GradeEditor::editedValues() const {
    const auto *grade = m_gradeBox->itemObject<GradeCode>(m_gradeBox->currentIndex());
    // No selection and the "no grade" row both give key 0.
    return {grade != nullptr ? grade->gradeKey() : 0, m_datePicker->date(),
            m_noteMemo->toPlainText()};
}

void GradeEditor::setEditedValues(const ValueSet &values) {
    selectGrade(values.gradeKey);
    m_datePicker->setDate(values.date);
    m_noteLimit->setText(values.note);
}

// --- Saving ---------------------------------------------------------------------------------

bool GradeEditor::checkData() {
    if (!Screen::checkData())
        return false;
    // A grade key of 0 is never saved by this editor.
    if (editedValues().gradeKey == 0) {
        rejectInput(textNotGivenGrade, m_gradeBox);
        return false;
    }
    return true;
}

QString GradeEditor::noteToSave() const {
    const QString memo = m_noteMemo->toPlainText();
    // While the memo shows the loaded note, apart from leading or trailing whitespace, the stored
    // note goes back exactly; only an edited memo is converted by storedMemoText.
    if (memo.trimmed() == memoText(m_shownNote).trimmed())
        return m_shownNote;
    return storedMemoText(memo);
}

QDate GradeEditor::dateToSave(const QDate &picked) const {
    const bool dateless = m_pupilGrade->m_gradeKey != 0 && !m_pupilGrade->m_date.isValid();
    // A grade stored without a date shows today; if the picker still holds that shown date, the
    // grade goes back with no date again.
    return dateless && picked == m_shownDate ? QDate() : picked;
}

bool GradeEditor::save() {
    if (!Screen::save() || !m_loaded || !checkData())
        return false;
    const ValueSet values = editedValues();
    const QDate date = dateToSave(values.date);
    const QString note = noteToSave();
    // Nothing changed: no server call, the draft is dropped and the save counts as done.
    if (values.gradeKey == m_pupilGrade->m_gradeKey && date == m_pupilGrade->m_date &&
        note == m_pupilGrade->m_note) {
        m_draft.discard();
        return true;
    }
    const GradeEditContext *current = currentGrade();
    if (current == nullptr)
        return false;
    m_gradeSave->setPupilKey(m_pupilGrade->m_pupilKey);
    // The logged-in staff member is sent as the grade's teacher.
    m_gradeSave->setTeacherKey(g_userAccess->staffMemberKey());
    m_gradeSave->setSubjectKey(current->subjectKey());
    m_gradeSave->setColumnKey(m_gradeColumnInfoQuery->columnKey());
    m_gradeSave->setGradeKey(values.gradeKey);
    m_gradeSave->setExaminationKey(m_gradeColumnInfoQuery->examinationKey());
    m_gradeSave->setDate(date);
    m_gradeSave->setNote(note);
    m_gradeSave->setUserInetKey(g_userAccess->userKey());
    m_gradeSave->setClient(g_settings->client());
    // A group edit sends the class key that gradingClassKey builds from the grading group's key.
    m_gradeSave->setClassKey(current->message() == WM_GRADE_EDIT_GROUP
                                 ? gradingClassKey(0, current->gradingGroupKey())
                                 : current->classKey());
    // The draft is kept before the run, so a failed save leaves the entries recoverable.
    m_draft.keep(draftValues());
    if (!g_dataModule->run({m_gradeSave.get()}))
        return false;
    if (m_gradeSave->changed() < 1) {
        showError(&textGradeNotSaved);
        return false;
    }
    // The draft goes only after the server reported at least one changed row.
    m_draft.discard();
    return true;
}

void GradeEditor::goingBack() {
    // Going back drops the kept entries.
    m_draft.discard();
}

bool GradeEditor::confirmLeave() {
    return m_draft.confirmLeave(draftValues());
}

void GradeEditor::keepUnsavedWork() {
    m_draft.keepChanges(draftValues());
}

QJsonObject GradeEditor::draftValues() const {
    const ValueSet values = editedValues();
    return {{QStringLiteral("znamka"), values.gradeKey},
            {QStringLiteral("datum"), values.date.toString(Qt::ISODate)},
            {QStringLiteral("poznamka"), values.note}};
}

// --- OK, Storno and keys --------------------------------------------------------------------

// Enter is OK (the memo makes a new line, a focused button presses itself); Escape is Storno.
void GradeEditor::keyPressEvent(QKeyEvent *event) {
    if (!handleEditorKey(event, true))
        EditorScreen::keyPressEvent(event);
}

// --- Rows of the list of grades -------------------------------------------------------------

// A grade large; "žádná známka" smaller, grey (yellow when selected).
void GradeEditor::gradeBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected) {
    RowCanvas canvas(painter, m_gradeBox->font());
    // The whole row is filled first, so the selected row shows its own background.
    canvas.fill(rect, selected ? SelectedColor : RowColor);
    // Text starts 20 px in and keeps 20 px free at the right.
    const int room = rect.width() - 40;
    if (const auto *grade = m_gradeBox->itemObject<GradeCode>(index)) {
        canvas.setFont(EditPointSize, false, selected ? SelectedTextColor : MainTextColor);
        canvas.textOut(rect.left() + 20, rect.top() + 10, canvas.fit(grade->abbrev(), room));
    } else {
        canvas.setFont(NoGradePointSize, false,
                       selected ? NoGradeSelectedColor : SecondaryTextColor);
        canvas.textOut(rect.left() + 20, rect.top() + m_noGradeTop,
                       canvas.fit(uiText(&textNoGrade), room));
    }
    painter.setPen(QColor::fromRgb(SeparatorColor));
    // The separator is drawn one pixel above the row's bottom edge.
    painter.drawLine(rect.left(), rect.bottom() - 1, rect.right(), rect.bottom() - 1);
}

TitleBarContent GradeEditor::titleBar(const NavigationContext *context) const {
    // The grading title bar with no extra actions.
    return gradingTitleBar(context, {});
}
