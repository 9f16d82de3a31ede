/*
 * Edits one pupil's absence in a lesson. load copies the navigation context's record, fetches the
 * absence through g_dataModule, fills the kind box and the reason edit, and then restores any
 * draft kept under the group, date, lesson and pupil. save writes the chosen kind and reason into
 * m_absenceLoad and sends it through m_absenceSave. Draft values are kept before the send and
 * discarded only after it succeeds or when going back. m_loaded blocks saving until the server's
 * data has arrived.
 */
#include "screens/PupilAbsenceEditor.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/DataModule.h"
#include "data/Navigation.h"
#include "data/PupilAbsenceContext.h"
#include "data/UserAccess.h"
#include "screens/AbsenceKindBox.h"
#include "screens/AbsenceTexts.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTitles.h"
#include "screens/TypingLimit.h"
#include "ui/AccessibleRoles.h"
#include "ui/WindowMessageEvent.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ControlLeft = 25;
constexpr int PupilLabelTop = 20;
constexpr int PupilLabelPointSize = 14;
constexpr int LabelPointSize = 10;
constexpr int ReasonPointSize = 13;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 10;
// Typing limit of the reason edit, attached in the constructor.
constexpr int ReasonMaxLength = 80;
// Between a label and its control, and between the groups of controls.
constexpr int LabelGap = 2;
constexpr int GroupGap = 21;
constexpr int PupilGap = 15;

} // namespace

PupilAbsenceEditor::PupilAbsenceEditor(QWidget *owner)
    : EditorScreen(owner), m_pupilLabel(new QLabel(this)), m_absenceKindLabel(new QLabel(this)),
      m_absenceKindBox(new AbsenceKindBox(this)), m_absenceReasonLabel(new QLabel(this)),
      m_absenceReasonEdit(new QLineEdit(this)), m_okButton(new QPushButton(this)),
      m_cancelButton(new QPushButton(this)), m_pupilAbsence(std::make_unique<PupilAbsence>()),
      m_absenceLoad(std::make_unique<AbsenceLoad>()),
      m_absenceSave(std::make_unique<AbsenceSave>()), m_draft(this) {
    m_pupilLabel->setObjectName(QStringLiteral("ZakLabel"));
    m_absenceKindLabel->setObjectName(QStringLiteral("DruhAbsenceLabel"));
    m_absenceKindLabel->setText(uiText(&textAbsenceKindLabel));
    nameByLabel(m_absenceKindBox, m_absenceKindLabel);
    m_absenceKindBox->setObjectName(QStringLiteral("DruhAbsenceBox"));
    m_absenceReasonLabel->setObjectName(QStringLiteral("DuvodAbsenceLabel"));
    m_absenceReasonLabel->setText(uiText(&textAbsenceReasonLabel));
    nameByLabel(m_absenceReasonEdit, m_absenceReasonLabel);
    m_absenceReasonEdit->setObjectName(QStringLiteral("DuvodAbsenceEdit"));
    new TypingLimit(m_absenceReasonEdit, ReasonMaxLength);
    m_okButton->setText(uiText(&textAbsenceOKButton));
    // As the default button, OK is pressed by Enter wherever no other button takes it.
    m_okButton->setDefault(true);
    m_cancelButton->setText(uiText(&textAbsenceCancelButton));
    // Enter on a focused Storno is Storno; anywhere else it is OK.
    m_cancelButton->setAutoDefault(true);
    connectEditorButtons(m_okButton, m_cancelButton);
    // Tab moves from the kind box to the reason, then to OK and then to Storno.
    setTabOrder(m_absenceKindBox, m_absenceReasonEdit);
    setTabOrder(m_absenceReasonEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

// Members are destroyed before the QWidget base deletes its children, so this delete keeps the box
// from outliving the kinds its items point at.
PupilAbsenceEditor::~PupilAbsenceEditor() {
    // The box's items point at the kinds of m_absenceLoad.
    delete m_absenceKindBox;
}

void PupilAbsenceEditor::setScreenProperty() {
    setPointSize(m_pupilLabel, PupilLabelPointSize);
    setLabelColumn({m_absenceKindLabel, m_absenceReasonLabel}, LabelPointSize, ControlLeft);
    setPointSize(m_absenceReasonEdit, ReasonPointSize);
    setButtonSize({m_okButton, m_cancelButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    // Item sizes are set before the layout, which uses the box's sizeHint.
    m_absenceKindBox->initItemSizes();
    layoutControls();
}

// From the top: the pupil, the kind with its label, the reason with its label, the buttons at
// the right end below it. Every row is as wide as the screen allows.
void PupilAbsenceEditor::layoutControls() {
    // Rows are at least as wide as the two buttons and their gap: 2 × 120 + 10 = 250. A 400-pixel
    // screen gives 350, and a 200-pixel screen still gives 250.
    const int controlWidth = qMax(ButtonWidth * 2 + ButtonGap, width() - 2 * ControlLeft);
    m_pupilLabel->setGeometry(ControlLeft, PupilLabelTop, controlWidth,
                              m_pupilLabel->sizeHint().height());
    autoSizeLabel(m_absenceKindLabel);
    // bottom() + 1 is the first pixel below the label, so the gap is exactly PupilGap.
    m_absenceKindLabel->move(ControlLeft, m_pupilLabel->geometry().bottom() + 1 + PupilGap);
    m_absenceKindBox->setGeometry(ControlLeft,
                                  m_absenceKindLabel->geometry().bottom() + 1 + LabelGap,
                                  controlWidth, m_absenceKindBox->sizeHint().height());
    autoSizeLabel(m_absenceReasonLabel);
    m_absenceReasonLabel->move(ControlLeft, m_absenceKindBox->geometry().bottom() + 1 + GroupGap);
    m_absenceReasonEdit->setGeometry(ControlLeft,
                                     m_absenceReasonLabel->geometry().bottom() + 1 + LabelGap,
                                     controlWidth, m_absenceReasonEdit->sizeHint().height());
    placeEditorButtons(m_okButton, m_cancelButton, m_draft.notice(), ControlLeft,
                       ControlLeft + controlWidth,
                       m_absenceReasonEdit->geometry().bottom() + 1 + GroupGap, ButtonGap);
}

void PupilAbsenceEditor::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    layoutControls();
}

void PupilAbsenceEditor::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void PupilAbsenceEditor::setFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        m_absenceKindBox->setFocus();
}

PupilAbsenceContext *PupilAbsenceEditor::currentPupilAbsence() const {
    return dynamic_cast<PupilAbsenceContext *>(g_navigation->current());
}

bool PupilAbsenceEditor::load() {
    // Cleared first so that any failed load blocks saving.
    m_loaded = false;
    if (!Screen::load())
        return false;
    // The controls are emptied before any early return, so a failed load shows no values from an
    // earlier pupil.
    m_absenceKindBox->clear();
    m_absenceReasonEdit->clear();
    const PupilAbsenceContext *current = currentPupilAbsence();
    if (current == nullptr)
        return false;
    m_pupilAbsence->clear();
    if (!m_pupilAbsence->assign(current->recZA()))
        return false;
    m_absenceLoad->setAbsenceKey(m_pupilAbsence->m_absenceKey);
    if (!g_dataModule->run({m_absenceLoad.get()}))
        return false;
    m_pupilLabel->setText(m_pupilAbsence->displayText());
    m_absenceKindBox->fitAbbrevWidth(m_absenceLoad->absenceKindList());
    int selected = -1;
    for (const auto &kind : m_absenceLoad->absenceKindList()) {
        // An item's index is the count before it is added; if the third kind matches, selected is
        // 2. Only the first match counts.
        if (selected < 0 && kind->m_absenceKindKey == m_absenceLoad->absenceKindKey())
            selected = m_absenceKindBox->count();
        m_absenceKindBox->addItem(kind->displayText(), kind.get());
    }
    // With -1, no kind is selected.
    m_absenceKindBox->setCurrentIndex(selected);
    // The whole stored reason, also when it is longer than a teacher may type.
    m_loadedReason = m_absenceLoad->reason();
    TypingLimit::setText(m_absenceReasonEdit, m_loadedReason);
    // Cursor at 0 so that the beginning of a long reason is visible.
    m_absenceReasonEdit->setCursorPosition(0);
    // A stored kind the school no longer offers still leaves an absence to edit.
    m_loaded = true;
    // Such an absence gets no draft record, so nothing is restored or kept for it.
    if (selected < 0)
        return false;
    const PupilAbsenceContext *lesson = currentPupilAbsence();
    // The draft is keyed by group key, ISO date, lesson key and pupil key.
    m_draft.setRecord(QStringLiteral("zakabsence"),
                      {QString::number(lesson->groupKey()), lesson->date().toString(Qt::ISODate),
                       QString::number(lesson->lessonKey()),
                       QString::number(m_pupilAbsence->m_pupilKey)});
    if (const std::optional<QJsonObject> draft = m_draft.restore(draftValues()))
        applyDraft(*draft);
    return true;
}

QJsonObject PupilAbsenceEditor::draftValues() const {
    const AbsenceKind *kind = m_absenceKindBox->itemKind(m_absenceKindBox->currentIndex());
    // Kind 0 stands for no selection.
    return {{QStringLiteral("druh"), kind != nullptr ? kind->m_absenceKindKey : 0},
            {QStringLiteral("duvod"), m_absenceReasonEdit->text()}};
}

// A kind the school no longer has leaves the loaded one selected.
void PupilAbsenceEditor::applyDraft(const QJsonObject &values) {
    // A missing "druh" reads as 0, which matches no kind unless a kind has key 0.
    const int druh = values.value(QStringLiteral("druh")).toInt();
    for (int i = 0; i < m_absenceKindBox->count(); ++i)
        if (const AbsenceKind *kind = m_absenceKindBox->itemKind(i);
            kind != nullptr && kind->m_absenceKindKey == druh) {
            m_absenceKindBox->setCurrentIndex(i);
            break;
        }
    // The draft's reason goes through TypingLimit::setText, like the loaded one, so a longer text
    // is kept whole.
    TypingLimit::setText(m_absenceReasonEdit, values.value(QStringLiteral("duvod")).toString());
    m_absenceReasonEdit->setCursorPosition(0);
}

bool PupilAbsenceEditor::save() {
    if (!Screen::save() || !m_loaded)
        return false;
    // No kind chosen (the stored kind is not among the school's kinds): the absence stays
    // as it is stored rather than being removed.
    if (const AbsenceKind *kind = m_absenceKindBox->itemKind(m_absenceKindBox->currentIndex()))
        m_absenceLoad->setAbsenceKindKey(kind->m_absenceKindKey);
    const QString reason = m_absenceReasonEdit->text().trimmed();
    // When the trimmed texts match, the loaded text is sent unchanged. For example, loaded "flu "
    // and typed "flu" send "flu ".
    m_absenceLoad->setReason(reason == m_loadedReason.trimmed() ? m_loadedReason : reason);
    return saveAbsence();
}

bool PupilAbsenceEditor::saveAbsence() {
    const PupilAbsenceContext *current = currentPupilAbsence();
    if (current == nullptr)
        return false;
    m_absenceSave->setUserInetKey(g_userAccess->userKey());
    m_absenceSave->setClient(g_settings->client());
    // The lists are cleared so that only this one absence is sent.
    m_absenceSave->clearAbsenceLists();
    m_absenceSave->addRecordAbsence(m_absenceLoad.get(), m_pupilAbsence->m_pupilKey,
                                    current->groupKey(), current->date(), current->lessonKey());
    // Kept before the send so that a failed send still leaves the draft; it is discarded only
    // after success.
    m_draft.keep(draftValues());
    if (!g_dataModule->saveAbsence(m_absenceSave.get()))
        return false;
    m_draft.discard();
    return true;
}

void PupilAbsenceEditor::goingBack() {
    // Going back without saving drops the draft.
    m_draft.discard();
}

bool PupilAbsenceEditor::confirmLeave() {
    return m_draft.confirmLeave(draftValues());
}

void PupilAbsenceEditor::keepUnsavedWork() {
    m_draft.keepChanges(draftValues());
}

// Enter anywhere in the editor is OK (the kind's list and the reason leave it to the screen).
void PupilAbsenceEditor::keyPressEvent(QKeyEvent *event) {
    // Keys that handleEditorKey does not take go to EditorScreen.
    if (!handleEditorKey(event, false))
        EditorScreen::keyPressEvent(event);
}

TitleBarContent PupilAbsenceEditor::titleBar(const NavigationContext *context) const {
    // The lesson's title bar with OK and Cancel actions.
    return lessonTitleBar(context, {TitleBarAction::OK, TitleBarAction::Cancel});
}
