/*
 * Editor that adds a grade column for a class or a grading group in one subject. The teacher picks
 * an examination kind, chooses whether grades are set one by one or share a date and a teacher,
 * and writes a note; AddColumnSave sends the result. load resets the controls, runs AddColumnLoad
 * through the data module, fills the two owner-drawn lists and then restores any draft kept for
 * the same group, class, grading group and subject. editedValues and setEditedValues translate
 * between the controls and a ValueSet, which the draft, the checks and the save all use.
 * m_isLoadData stops relayout while the lists are being filled, and m_loaded stops a save after a
 * failed load.
 */
#include "screens/AddColumnEditor.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradingItems.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/GradingTexts.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTitles.h"
#include "screens/SpinEdit.h"
#include "screens/TypingLimit.h"
#include "ui/AccessibleRoles.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"
#include "ui/UiTexts.h"
#include "ui/WindowMessageEvent.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int ControlsLeft = 25;
constexpr int OrdinalNumberTop = 20;
constexpr int ControlWidth = 300;
constexpr int OrdinalNumberWidth = 80;
constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int ExaminationPointSize = 9;
constexpr int TeacherPointSize = 11;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 15;
constexpr int NoteMemoHeight = 200;
constexpr int MinMemoHeight = 60;
// The order spinner's range. checkData rejects anything outside it, including the 0 that load sets
// before data arrives.
constexpr int OrderMin = 1;
constexpr int OrderMax = 999;
// What a teacher may type into the note.
constexpr int NoteLimit = 255;
// Plain RGB values, turned into colours by RowCanvas when rows are painted.
constexpr QRgb SelectedColor = 0x3399FF;
constexpr QRgb RowColor = 0xFFFFFF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;

} // namespace

AddColumnEditor::AddColumnEditor(QWidget *owner)
    : EditorScreen(owner), m_ordinalNumberLabel(new QLabel(uiText(&textOrdinalNumberLabel), this)),
      m_ordinalNumberEdit(new SpinEdit(OrderMin, OrderMax, this)),
      m_examinationLabel(new QLabel(uiText(&textExaminationLabel), this)),
      m_examinationBox(new OwnerDrawnBox(this)),
      m_gradePropertiesLabel(new QLabel(uiText(&textGradePropertiesLabel), this)),
      m_gradeIndividualRadioButton(new QRadioButton(uiText(&textGradeIndividual), this)),
      m_gradeSameRadioButton(new QRadioButton(uiText(&textGradeSame), this)),
      m_dateLabel(new QLabel(uiText(&textGradingDateLabel), this)),
      m_datePicker(new QDateEdit(this)),
      m_teacherLabel(new QLabel(uiText(&textTeacherLabel), this)),
      m_teacherBox(new OwnerDrawnBox(this)),
      m_noteLabel(new QLabel(uiText(&textGradingNoteLabel), this)),
      m_noteMemo(new QPlainTextEdit(this)), m_noteLimit(new MemoTypingLimit(m_noteMemo, NoteLimit)),
      m_okButton(pictureButton(textGradingOKButton, QStringLiteral("zapisok"), this)),
      m_cancelButton(pictureButton(textGradingCancelButton, QStringLiteral("zapisstorno"), this)),
      m_addColumnLoad(std::make_unique<AddColumnLoad>()),
      m_addColumnSave(std::make_unique<AddColumnSave>()), m_draft(this) {
    m_ordinalNumberLabel->setObjectName(QStringLiteral("PoradoveCisloLabel"));
    nameByLabel(m_ordinalNumberEdit, m_ordinalNumberLabel);
    m_ordinalNumberEdit->setObjectName(QStringLiteral("PoradoveCisloEdit"));
    // Only a start value: load first sets 0 and then the order the load returns.
    m_ordinalNumberEdit->setValue(OrderMin);
    m_examinationLabel->setObjectName(QStringLiteral("ZkouseniLabel"));
    nameByLabel(m_examinationBox, m_examinationLabel);
    m_examinationBox->setObjectName(QStringLiteral("ZkouseniBox"));
    m_gradePropertiesLabel->setObjectName(QStringLiteral("ZnamkaVlastnostiLabel"));
    // The radio buttons get no nameByLabel; the label's buddy is the first radio button.
    m_gradePropertiesLabel->setBuddy(m_gradeIndividualRadioButton);
    m_gradeIndividualRadioButton->setObjectName(QStringLiteral("ZnamkaIndividualniRadioButton"));
    m_gradeSameRadioButton->setObjectName(QStringLiteral("ZnamkaStejneRadioButton"));
    m_gradeIndividualRadioButton->setChecked(true);
    m_dateLabel->setObjectName(QStringLiteral("DatumLabel"));
    nameByLabel(m_datePicker, m_dateLabel);
    m_datePicker->setObjectName(QStringLiteral("DatumPicker"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    m_teacherLabel->setObjectName(QStringLiteral("UcitelLabel"));
    nameByLabel(m_teacherBox, m_teacherLabel);
    m_teacherBox->setObjectName(QStringLiteral("UcitelBox"));
    m_noteLabel->setObjectName(QStringLiteral("PoznamkaLabel"));
    m_noteMemo->setObjectName(QStringLiteral("PoznamkaMemo"));
    nameByLabel(m_noteMemo, m_noteLabel);
    // Tab leaves the note instead of inserting a tab character, so the tab order set below also
    // holds inside it.
    m_noteMemo->setTabChangesFocus(true);
    m_okButton->setDefault(true);
    m_examinationBox->setDrawItem(
        [this](QPainter &painter, const QRect &rect, int index, bool selected) {
            examinationBoxDrawItem(painter, rect, index, selected);
        });
    m_teacherBox->setDrawItem(
        [this](QPainter &painter, const QRect &rect, int index, bool selected) {
            teacherBoxDrawItem(painter, rect, index, selected);
        });
    // Delete in either list takes its choice away.
    for (OwnerDrawnBox *box : {m_examinationBox, m_teacherBox})
        connect(box, &OwnerDrawnBox::deleteKeyUp, this, [box] {
            // Index -1 clears the choice, and editedValues turns an empty choice into key 0.
            box->setCurrentIndex(-1);
            box->update();
        });
    for (QRadioButton *radio : {m_gradeIndividualRadioButton, m_gradeSameRadioButton})
        connect(radio, &QRadioButton::clicked, this, [this] { modeLayout(); });
    connectEditorButtons(m_okButton, m_cancelButton);
    setTabOrder(m_ordinalNumberEdit, m_examinationBox);
    setTabOrder(m_examinationBox, m_gradeIndividualRadioButton);
    setTabOrder(m_gradeIndividualRadioButton, m_gradeSameRadioButton);
    setTabOrder(m_gradeSameRadioButton, m_datePicker);
    setTabOrder(m_datePicker, m_teacherBox);
    setTabOrder(m_teacherBox, m_noteMemo);
    setTabOrder(m_noteMemo, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

AddColumnEditor::~AddColumnEditor() {
    // The boxes' items point at the kinds of m_addColumnLoad and the teachers' code list.
    delete m_examinationBox;
    delete m_teacherBox;
}

void AddColumnEditor::setScreenProperty() {
    // Row metrics come from the box font at the two row point sizes. The weight column is wide
    // enough for "999" and the teacher abbreviation column for ten digits.
    const QFont &font = m_examinationBox->font();
    m_examinationHeight = RowCanvas::textHeight(font, ExaminationPointSize);
    m_weightWidth = QFontMetrics(sizedFont(font, ExaminationPointSize))
                        .horizontalAdvance(QStringLiteral("999"));
    m_teacherHeight = RowCanvas::textHeight(font, TeacherPointSize);
    m_teacherAbbrevWidth = QFontMetrics(sizedFont(font, TeacherPointSize))
                               .horizontalAdvance(QStringLiteral("0123456789"));
    setLabelColumn({m_ordinalNumberLabel, m_examinationLabel, m_gradePropertiesLabel, m_dateLabel,
                    m_teacherLabel, m_noteLabel},
                   LabelPointSize, ControlsLeft);
    setPointSize({m_ordinalNumberEdit, m_examinationBox, m_gradeIndividualRadioButton,
                  m_gradeSameRadioButton, m_datePicker, m_teacherBox, m_noteMemo},
                 EditPointSize);
    // An examination row holds two text lines plus 14 pixels of padding; a teacher row holds one
    // line plus 21.
    m_examinationBox->setItemHeight(2 * m_examinationHeight + 14);
    m_teacherBox->setItemHeight(m_teacherHeight + 21);
    setButtonSize({m_okButton, m_cancelButton}, ButtonPointSize, ButtonWidth, ButtonHeight);

    // Every control starts 15 pixels to the right of the grade-properties label.
    const int left = ControlsLeft + m_gradePropertiesLabel->width() + 15;
    const auto below = [](const QWidget *control, int gap) {
        return control->y() + control->height() + gap;
    };
    m_ordinalNumberEdit->setGeometry(left, OrdinalNumberTop, OrdinalNumberWidth,
                                     m_ordinalNumberEdit->sizeHint().height());
    m_examinationBox->setGeometry(left, below(m_ordinalNumberEdit, 15), ControlWidth,
                                  m_examinationBox->sizeHint().height());
    m_gradeIndividualRadioButton->setGeometry(left, below(m_examinationBox, 22), ControlWidth,
                                              m_gradeIndividualRadioButton->sizeHint().height());
    m_gradeSameRadioButton->setGeometry(left, below(m_gradeIndividualRadioButton, 15), ControlWidth,
                                        m_gradeSameRadioButton->sizeHint().height());
    m_datePicker->setGeometry(left, below(m_gradeSameRadioButton, 22), ControlWidth,
                              m_datePicker->sizeHint().height());
    m_teacherBox->setGeometry(left, below(m_datePicker, 15), ControlWidth,
                              m_teacherBox->sizeHint().height());
    // Remembers where the note sits in the shared mode; modeLayout puts it back there when that
    // mode is chosen again.
    m_noteMemoTop = below(m_teacherBox, 15);
    m_noteMemo->setGeometry(left, m_noteMemoTop, ControlWidth, NoteMemoHeight);
    centreLabelOnEdit(m_ordinalNumberLabel, m_ordinalNumberEdit);
    centreLabelOnEdit(m_examinationLabel, m_examinationBox);
    centreLabelOnEdit(m_dateLabel, m_datePicker);
    centreLabelOnEdit(m_teacherLabel, m_teacherBox);
    const int radioTop = m_gradeIndividualRadioButton->y();
    // Centres the label on the span of both radio buttons. For example, a top of 200, a lower
    // button ending at 260 and a label 20 high give y = 200 + (60 − 20) / 2 = 220.
    m_gradePropertiesLabel->move(
        ControlsLeft,
        radioTop +
            (below(m_gradeSameRadioButton, 0) - radioTop - m_gradePropertiesLabel->height()) / 2);
    m_noteLabel->move(ControlsLeft, m_noteMemoTop);
    // Fits the note and the buttons to the current window height.
    screenResize();
}

// Nothing to do: the controls stay whatever was loaded.
void AddColumnEditor::setControlVisible() {}

void AddColumnEditor::screenResize() {
    Screen::screenResize();
    placeMemo(m_noteMemo->y());
}

// The note as wide as the screen allows and as high as designed; in a low window it gives up
// height, so that OK and Storno stay in view.
void AddColumnEditor::placeMemo(int top) {
    // Example: with a window 500 high and a top of 300, 500 − 300 − 35 − 40 = 125 gives a
    // 125-pixel note; at 400 high the result, 25, is raised to 60. The width runs to a right
    // margin equal to the label's left edge, but never below room for two buttons and their gap
    // (255).
    const int memoHeight =
        qMax(MinMemoHeight, qMin(NoteMemoHeight, height() - top - ButtonHeight - 40));
    m_noteMemo->setGeometry(
        m_noteMemo->x(), top,
        qMax(2 * ButtonWidth + ButtonGap, width() - m_noteMemo->x() - m_noteLabel->x()),
        memoHeight);
    m_noteLabel->move(m_noteLabel->x(), top);
    // The buttons go 20 pixels below the note's bottom edge.
    placeEditorButtons(m_okButton, m_cancelButton, m_draft.notice(), ControlsLeft,
                       m_noteMemo->x() + m_noteMemo->width(), top + memoHeight + 20, ButtonGap);
}

void AddColumnEditor::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    screenResize();
}

void AddColumnEditor::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void AddColumnEditor::setFocusControl() {
    // Focus is set only while the parent is shown. load and fillControls both disable the order
    // edit, so as the code stands the examination list takes the focus.
    if (parentWidget() == nullptr || !parentWidget()->isVisible())
        return;
    if (m_ordinalNumberEdit->isEnabled())
        m_ordinalNumberEdit->setFocus(Qt::OtherFocusReason);
    else
        m_examinationBox->setFocus(Qt::OtherFocusReason);
}

// In the individual mode each grade has its own date and nobody is the column's teacher: the
// date and the teacher go, and the note moves up in their place.
void AddColumnEditor::modeLayout() {
    // While the controls are being filled, the radio buttons change from code; fillControls ends
    // with one modeLayout of its own.
    if (m_isLoadData)
        return;
    const bool same = m_gradeSameRadioButton->isChecked();
    for (QWidget *control :
         {static_cast<QWidget *>(m_dateLabel), static_cast<QWidget *>(m_datePicker),
          static_cast<QWidget *>(m_teacherLabel), static_cast<QWidget *>(m_teacherBox)})
        control->setVisible(same);
    // In the individual mode the note takes the date picker's top, since the date and teacher rows
    // are hidden.
    placeMemo(same ? m_noteMemoTop : m_datePicker->y());
}

// --- Loading --------------------------------------------------------------------------------

bool AddColumnEditor::load() {
    // Stays false until the controls are filled, so a save after a failed load returns false.
    m_loaded = false;
    if (!Screen::load())
        return false;
    m_examinationBox->clear();
    m_teacherBox->clear();
    // The controls are emptied before the load runs, so a failed load leaves an empty form and
    // never the previous column's values.
    m_ordinalNumberEdit->setValue(0);
    m_gradeIndividualRadioButton->setChecked(true);
    m_datePicker->setDate(g_settings->date());
    m_noteLimit->setText(QString());
    m_ordinalNumberEdit->setEnabled(false);
    modeLayout();
    if (!loadScreenData())
        return false;
    fillControls();
    m_loaded = true;
    const NavigationContext *current = g_navigation->current();
    // The draft is keyed by the four navigation keys, so each class or group and subject has its
    // own draft. restore receives the freshly loaded values.
    m_draft.setRecord(QStringLiteral("sloupec"),
                      {QString::number(current->groupKey()), QString::number(current->classKey()),
                       QString::number(current->gradingGroupKey()),
                       QString::number(current->subjectKey())});
    if (const std::optional<QJsonObject> draft = m_draft.restore(draftValues())) {
        // Starts from the loaded values, so the order stays as the server proposed it, because the
        // draft holds no order.
        ValueSet values = editedValues();
        // A missing key reads as 0 or false. Key 0 leaves the list without a choice, and a missing
        // date string gives an invalid date, which checkData rejects in the shared mode.
        values.examinationKey = draft->value(QStringLiteral("zkouseni")).toInt();
        values.isGradeChange = draft->value(QStringLiteral("individualni")).toBool();
        values.date =
            QDate::fromString(draft->value(QStringLiteral("datum")).toString(), Qt::ISODate);
        values.teacherKey = draft->value(QStringLiteral("ucitel")).toInt();
        values.note = draft->value(QStringLiteral("poznamka")).toString();
        setEditedValues(values);
    }
    return true;
}

// These five fields are what the draft keeps, and what confirmLeave and keepUnsavedWork pass to
// EditorDraft.
QJsonObject AddColumnEditor::draftValues() const {
    const ValueSet values = editedValues();
    return {{QStringLiteral("zkouseni"), values.examinationKey},
            {QStringLiteral("individualni"), values.isGradeChange},
            {QStringLiteral("datum"), values.date.toString(Qt::ISODate)},
            {QStringLiteral("ucitel"), values.teacherKey},
            {QStringLiteral("poznamka"), values.note}};
}

// Going back drops the kept draft.
void AddColumnEditor::goingBack() {
    m_draft.discard();
}

bool AddColumnEditor::confirmLeave() {
    return m_draft.confirmLeave(draftValues());
}

void AddColumnEditor::keepUnsavedWork() {
    m_draft.keepChanges(draftValues());
}

bool AddColumnEditor::loadScreenData() {
    const NavigationContext *current = g_navigation->current();
    // Without a current navigation context there is nothing to load for, and load fails.
    if (current == nullptr)
        return false;
    // The class and the group travel as two keys here.
    m_addColumnLoad->setGroupKey(current->groupKey());
    m_addColumnLoad->setClassKey(current->classKey());
    m_addColumnLoad->setGradingGroupKey(current->gradingGroupKey());
    m_addColumnLoad->setSubjectKey(current->subjectKey());
    return g_dataModule->run({m_addColumnLoad.get()});
}

void AddColumnEditor::fillControls() {
    m_isLoadData = true;
    // Null entries are skipped. Each item holds a raw pointer into the load's kind list or the
    // teachers' code list, so those lists must outlive the boxes.
    for (const auto &examination : m_addColumnLoad->examinationList())
        if (examination != nullptr)
            m_examinationBox->addItem(examination->displayText(), examination.get());
    for (const auto &teacher : g_dataModule->codeLists().teachersList())
        if (teacher != nullptr)
            m_teacherBox->addItem(teacher->displayText(), teacher.get());
    m_ordinalNumberEdit->setValue(m_addColumnLoad->order());
    // The first kind is preselected, or none if the list is empty.
    m_examinationBox->setCurrentIndex(m_examinationBox->count() > 0 ? 0 : -1);
    m_gradeIndividualRadioButton->setChecked(true);
    m_datePicker->setDate(g_settings->date());
    // Preselects the logged-in staff member; if that key is 0 or not in the list, no teacher is
    // chosen.
    selectItem(m_teacherBox, g_userAccess->staffMemberKey());
    m_noteLimit->setText(QString());
    m_isLoadData = false;
    m_ordinalNumberEdit->setEnabled(false);
    modeLayout();
}

// A linear search by key; the box decides whether rows are read as teachers or as examination
// kinds. Key 0 or no match gives -1, which clears the selection.
void AddColumnEditor::selectItem(OwnerDrawnBox *box, int givenKey) {
    int found = -1;
    for (int i = 0; i < box->count() && found < 0 && givenKey != 0; ++i) {
        const int key = box == m_teacherBox ? box->itemObject<Teacher>(i)->m_teacherKey
                                            : box->itemObject<ExaminationKind>(i)->m_examinationKey;
        if (key == givenKey)
            found = i;
    }
    box->setCurrentIndex(found);
}

// A list without a choice gives key 0, which checkData rejects for the examination kind but allows
// for the teacher. isGradeChange is true when the individual mode is chosen.
AddColumnEditor::ValueSet AddColumnEditor::editedValues() const {
    const auto *examination =
        m_examinationBox->itemObject<ExaminationKind>(m_examinationBox->currentIndex());
    const auto *teacher = m_teacherBox->itemObject<Teacher>(m_teacherBox->currentIndex());
    return {m_ordinalNumberEdit->value(),
            examination != nullptr ? examination->m_examinationKey : 0,
            m_gradeIndividualRadioButton->isChecked(),
            m_datePicker->date(),
            teacher != nullptr ? teacher->m_teacherKey : 0,
            m_noteMemo->toPlainText()};
}

void AddColumnEditor::setEditedValues(const ValueSet &values) {
    m_ordinalNumberEdit->setValue(values.order);
    selectItem(m_examinationBox, values.examinationKey);
    (values.isGradeChange ? m_gradeIndividualRadioButton : m_gradeSameRadioButton)
        ->setChecked(true);
    m_datePicker->setDate(values.date);
    selectItem(m_teacherBox, values.teacherKey);
    m_noteLimit->setText(values.note);
    // Relayouts for the mode just restored.
    modeLayout();
}

// --- Saving ---------------------------------------------------------------------------------

bool AddColumnEditor::checkData() {
    if (!Screen::checkData())
        return false;
    const ValueSet values = editedValues();
    // With the order edit disabled, rejectInput gets no control to point at. For example, an order
    // of 0 left from a failed fill is rejected here.
    if (values.order < OrderMin || values.order > OrderMax) {
        rejectInput(textNotGivenOrdinalNumber,
                    m_ordinalNumberEdit->isEnabled() ? m_ordinalNumberEdit : nullptr);
        return false;
    }
    if (values.examinationKey == 0) {
        rejectInput(textNotGivenTypeExamination, m_examinationBox);
        return false;
    }
    // A date is required only in the shared mode.
    if (!values.isGradeChange && !values.date.isValid()) {
        rejectInput(textNotGivenDate, m_datePicker);
        return false;
    }
    return true;
}

bool AddColumnEditor::save() {
    // The base save, a completed load and the checks must all pass, in that order.
    if (!Screen::save() || !m_loaded || !checkData())
        return false;
    const NavigationContext *current = g_navigation->current();
    // Saves only under the two add-column messages. The message decides whether the class key or
    // the grading-group key is sent, and the other goes as 0.
    if (current == nullptr ||
        (current->message() != WM_ADD_COLUMN_CLASS && current->message() != WM_ADD_COLUMN_GROUP))
        return false;
    const bool schoolClass = current->message() == WM_ADD_COLUMN_CLASS;
    const ValueSet values = editedValues();
    m_addColumnSave->setGroupKey(current->groupKey());
    m_addColumnSave->setClassKey(schoolClass ? current->classKey() : 0);
    m_addColumnSave->setGradingGroupKey(schoolClass ? 0 : current->gradingGroupKey());
    m_addColumnSave->setSubjectKey(current->subjectKey());
    m_addColumnSave->setOrder(values.order);
    m_addColumnSave->setExaminationKey(values.examinationKey);
    m_addColumnSave->setIsGradeChange(values.isGradeChange);
    // With individually set grades the hidden date and teacher do not count.
    m_addColumnSave->setDate(values.isGradeChange ? QDate() : values.date);
    m_addColumnSave->setTeacherKey(values.isGradeChange ? 0 : values.teacherKey);
    m_addColumnSave->setNote(storedMemoText(values.note));
    m_addColumnSave->setUserInetKey(g_userAccess->userKey());
    m_addColumnSave->setClient(g_settings->client());
    // The draft is kept before the request, so a failed or refused save still holds the teacher's
    // input; it is discarded only after at least one change is reported.
    m_draft.keep(draftValues());
    if (!g_dataModule->run({m_addColumnSave.get()}))
        return false;
    // A count below 1 means the save ran but added no column.
    if (m_addColumnSave->changed() < 1) {
        showError(&textColumnNotAdded);
        return false;
    }
    m_draft.discard();
    return true;
}

// --- OK, Storno and keys --------------------------------------------------------------------

// Enter is OK (the memo makes a new line, a focused button presses itself); Escape is Storno.
void AddColumnEditor::keyPressEvent(QKeyEvent *event) {
    if (!handleEditorKey(event, true))
        EditorScreen::keyPressEvent(event);
}

// --- Rows of the two lists ------------------------------------------------------------------

// The abbreviation with the weight at the right, the description below.
void AddColumnEditor::examinationBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                             bool selected) {
    RowCanvas canvas(painter, m_examinationBox->font());
    canvas.fill(rect, selected ? SelectedColor : RowColor);
    if (const auto *examination = m_examinationBox->itemObject<ExaminationKind>(index)) {
        // w is the text width: the row width minus the weight column and 15 pixels of margins. For
        // example, a row 300 wide and a weight column of 24 give w = 261, and the weight's right
        // edge at left + 295.
        const int w = rect.width() - m_weightWidth - 15;
        canvas.setFont(ExaminationPointSize, false, selected ? SelectedTextColor : MainTextColor);
        canvas.textOut(rect.left() + 5, rect.top() + 5, canvas.fit(examination->m_abbrev, w));
        canvas.textOutRight(rect.left() + 5 + w + 5 + m_weightWidth, rect.top() + 5,
                            examination->weightStr());
        // The description goes on the second line, 3 pixels below the abbreviation's line.
        canvas.textOut(rect.left() + 5, rect.top() + 5 + m_examinationHeight + 3,
                       canvas.fit(examination->m_description, w));
    }
    painter.setPen(QColor::fromRgb(SeparatorColor));
    // A separator one pixel above the row's bottom edge.
    painter.drawLine(rect.left(), rect.bottom() - 1, rect.right(), rect.bottom() - 1);
}

// The abbreviation in a column of its own, the full name beside it.
void AddColumnEditor::teacherBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                         bool selected) {
    RowCanvas canvas(painter, m_teacherBox->font());
    canvas.fill(rect, selected ? SelectedColor : RowColor);
    if (const auto *teacher = m_teacherBox->itemObject<Teacher>(index)) {
        canvas.setFont(TeacherPointSize, false, selected ? SelectedTextColor : MainTextColor);
        // The 10-pixel top offset together with the row height of text plus 21 leaves the line
        // roughly centred. The name gets the row width less the abbreviation column and 15 pixels.
        canvas.textOut(rect.left() + 5, rect.top() + 10,
                       canvas.fit(teacher->m_abbrev, m_teacherAbbrevWidth));
        canvas.textOut(rect.left() + 5 + m_teacherAbbrevWidth + 5, rect.top() + 10,
                       canvas.fit(teacher->m_fullName, rect.width() - m_teacherAbbrevWidth - 15));
    }
    painter.setPen(QColor::fromRgb(SeparatorColor));
    painter.drawLine(rect.left(), rect.bottom() - 1, rect.right(), rect.bottom() - 1);
}

TitleBarContent AddColumnEditor::titleBar(const NavigationContext *context) const {
    // Without a context only the main title is shown. Otherwise the second line pairs the class
    // abbreviation (for a class) or the grading group's abbreviation with the subject name.
    if (context == nullptr)
        return TitleBarContent::shown(uiText(&textTitleAddColumn), QString());
    const QString owner = context->message() == WM_ADD_COLUMN_CLASS ? context->classAbbrev()
                                                                    : context->gradingGroupAbbrev();
    return TitleBarContent::shown(uiText(&textTitleAddColumn),
                                  titleText(textTitlePair, {owner, context->subjectName()}));
}
