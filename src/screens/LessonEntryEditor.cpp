/*
 * Edits one lesson's class-book entry in a scrolling form of four labelled boxes, with OK and
 * Storno below them. load reads the entry for the class-book key of the current lesson context and
 * fills the boxes and the topic suggestions. Any kept draft for that key is then laid over them.
 * save sends the boxes back and counts as done only when exactly one row changed. A draft is kept
 * from just before a save until the save succeeds or the user goes back, so typed values outlive a
 * failed save. The suggestions close when the background is pressed or another control of the form
 * takes the focus.
 */
#include "screens/LessonEntryEditor.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/UserAccess.h"
#include "screens/LessonEntryTexts.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTitles.h"
#include "screens/SpinEdit.h"
#include "screens/SuggestionEdit.h"
#include "screens/TypingLimit.h"
#include "ui/AccessibleRoles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

constexpr int ControlsLeft = 25;
constexpr int ControlsTop = 25;
// The form's gaps: between a label and its editor, and between an editor and the next label.
constexpr int LabelGap = 2;
constexpr int EditorGap = 21;
constexpr int EditPointSize = 13;
constexpr int LabelPointSize = 10;
constexpr int ButtonPointSize = 10;
// Two buttons and the gap between them, with the left margin on both sides, give the form's
// minimum width: 25 + 2 × 120 + 10 + 25 = 300.
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 10;
constexpr int OrderEditWidth = 121;
// The memo has a fixed height; the one-line boxes and the order box take their own size hints
// instead.
constexpr int MemoHeight = 150;
constexpr int TextLimit = 80;
constexpr int OrderMax = 9999;
constexpr int TopicPointSize = 9;
constexpr int DatePointSize = 8;
// Background and text colours of the suggestion rows, selected and not.
constexpr QRgb OfferSelectedColor = 0x3399FF;
constexpr QRgb OfferColor = 0xFFFFFF;
constexpr QRgb OfferSelectedTextColor = 0xFFFFFF;

} // namespace

// Every control lives on m_content, the scroll box's widget, so the whole form scrolls as one; the
// draft is given the same widget.
LessonEntryEditor::LessonEntryEditor(QWidget *owner)
    : EditorScreen(owner), m_scrollBox(new QScrollArea(this)), m_content(new QWidget),
      m_topicLabel(new QLabel(uiText(&textEntryTopicLabel), m_content)),
      m_topicEdit(new QLineEdit(m_content)),
      m_orderLabel(new QLabel(uiText(&textEntryOrderLabel), m_content)),
      m_orderEdit(new SpinEdit(0, OrderMax, m_content)),
      m_noteLabel(new QLabel(uiText(&textEntryNoteLabel), m_content)),
      m_noteEdit(new QLineEdit(m_content)),
      m_notebookLabel(new QLabel(uiText(&textEntryNotebookLabel), m_content)),
      m_notebookMemo(new QPlainTextEdit(m_content)),
      m_okButton(pictureButton(textEntryOKButton, QStringLiteral("zapisok"), m_content)),
      m_cancelButton(
          pictureButton(textEntryCancelButton, QStringLiteral("zapisstorno"), m_content)),
      m_topicListBox(new OwnerDrawnList(m_content)),
      m_lessonEntryLoad(std::make_unique<LessonEntryLoad>()),
      m_lessonEntrySave(std::make_unique<LessonEntrySave>()),
      m_topicSuggestionEdit(std::make_unique<SuggestionEdit>()), m_draft(m_content) {
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_topicLabel->setObjectName(QStringLiteral("TemaLabel"));
    m_topicEdit->setObjectName(QStringLiteral("TemaEdit"));
    m_orderLabel->setObjectName(QStringLiteral("PoradiLabel"));
    m_orderEdit->setObjectName(QStringLiteral("PoradiEdit"));
    m_noteLabel->setObjectName(QStringLiteral("PoznamkaLabel"));
    m_noteEdit->setObjectName(QStringLiteral("PoznamkaEdit"));
    m_notebookLabel->setObjectName(QStringLiteral("ZapisnikLabel"));
    m_notebookMemo->setObjectName(QStringLiteral("ZapisnikMemo"));
    m_topicListBox->setObjectName(QStringLiteral("TemaListBox"));
    m_topicListBox->setAccessibleName(uiText(&textTopicListName));
    // Each editor takes its accessible name from the label above it.
    nameByLabel(m_topicEdit, m_topicLabel);
    nameByLabel(m_orderEdit, m_orderLabel);
    nameByLabel(m_noteEdit, m_noteLabel);
    nameByLabel(m_notebookMemo, m_notebookLabel);

    // The screen scrolls when it is smaller than its content.
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    // A click on the background leaves the focus where it is.
    m_scrollBox->setFocusPolicy(Qt::NoFocus);
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setWidget(m_content);
    // Presses and resizes of the content reach eventFilter.
    m_content->installEventFilter(this);

    new TypingLimit(m_topicEdit, TextLimit);
    new TypingLimit(m_noteEdit, TextLimit);
    // Tab leaves the memo instead of typing a tab character, so the tab order below reaches the
    // buttons.
    m_notebookMemo->setTabChangesFocus(true);
    m_topicListBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_topicListBox->setLineWidth(2);
    m_topicListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_topicListBox->setBackgroundColor(QColor::fromRgb(OfferColor));
    // Rows are painted by topicListBoxDrawItem, two lines each.
    m_topicListBox->setDrawItem(
        [this](QPainter &painter, const QRect &rect, int index, bool selected) {
            topicListBoxDrawItem(painter, rect, index, selected);
        });
    // The suggestion list is reached by Down from the topic, not by Tab.
    setTabOrder(m_topicEdit, m_orderEdit);
    setTabOrder(m_orderEdit, m_noteEdit);
    setTabOrder(m_noteEdit, m_notebookMemo);
    setTabOrder(m_notebookMemo, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    connectEditorButtons(m_okButton, m_cancelButton);
    // Watches the focus of the whole application; focusChanged hides the suggestions when another
    // control of this form gets it. The destructor undoes this connection.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusChanged(now); });
    // Binds the suggestions to the topic box and to the list that shows them.
    m_topicSuggestionEdit->setEditListBox(m_topicEdit, m_topicListBox);
}

LessonEntryEditor::~LessonEntryEditor() {
    // The suggestions stop watching the controls before they go.
    disconnect(qApp, nullptr, this, nullptr);
    m_topicSuggestionEdit.reset();
}

void LessonEntryEditor::setScreenProperty() {
    m_topicHeight = RowCanvas::textHeight(m_topicListBox->font(), TopicPointSize);
    m_dateHeight = RowCanvas::textHeight(m_topicListBox->font(), DatePointSize);
    // A row is 5 px, the topic, 3 px, the date and 5 px, as topicListBoxDrawItem draws it: a 15 px
    // topic and a 12 px date make 15 + 12 + 13 = 40 px.
    m_topicListBox->setItemHeight(m_topicHeight + m_dateHeight + 13);
    setPointSize({m_topicEdit, m_orderEdit, m_noteEdit, m_notebookMemo}, EditPointSize);
    setLabelColumn({m_topicLabel, m_orderLabel, m_noteLabel, m_notebookLabel}, LabelPointSize,
                   ControlsLeft);
    setButtonSize({m_okButton, m_cancelButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    // Layout comes last, after the fonts and sizes it reads back from the controls.
    layoutControls();
}

// Each label above its editor, all at the left; the one-line boxes and the memo as wide as the
// screen allows; the buttons below the memo, ending at its right edge.
void LessonEntryEditor::layoutControls() {
    // A 250 px content still lays out at 300 px, so the edits get 250 px and the scroll box
    // scrolls sideways; a 500 px content gives 450 px edits.
    const int minimumWidth = ControlsLeft + 2 * ButtonWidth + ButtonGap + ControlsLeft;
    const int width = qMax(m_content->width(), minimumWidth);
    const int editWidth = width - 2 * ControlsLeft;
    int top = ControlsTop;
    // Places a label and its editor at top and moves top below the editor: top 25 and a 16 px
    // label put the editor at 43, and a 30 px editor puts the next label at 94.
    const auto place = [&](QLabel *label, QWidget *editor, int width, int height) {
        label->move(ControlsLeft, top);
        top = label->y() + label->height() + LabelGap;
        editor->setGeometry(ControlsLeft, top, width, height);
        top = editor->y() + editor->height() + EditorGap;
    };
    place(m_topicLabel, m_topicEdit, editWidth, m_topicEdit->sizeHint().height());
    place(m_orderLabel, m_orderEdit, OrderEditWidth, m_orderEdit->sizeHint().height());
    place(m_noteLabel, m_noteEdit, editWidth, m_noteEdit->sizeHint().height());
    place(m_notebookLabel, m_notebookMemo, editWidth, MemoHeight);
    // placeEditorButtons gets the draft notice and the memo's right edge, 25 + editWidth, as the
    // end of the button row.
    placeEditorButtons(m_okButton, m_cancelButton, m_draft.notice(), ControlsLeft,
                       m_notebookMemo->x() + m_notebookMemo->width(), top, ButtonGap);
    // The minimum size makes the scroll box scroll once the screen is shorter than the buttons'
    // bottom plus the top margin, or narrower than 300 px.
    m_content->setMinimumSize(minimumWidth, top + ButtonHeight + ControlsTop);
}

void LessonEntryEditor::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
    // The scroll box is sized to the screen as placed.
    screenResize();
}

void LessonEntryEditor::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    screenResize();
}

void LessonEntryEditor::screenResize() {
    Screen::screenResize();
    // The scroll box fills the screen; the content then follows through the resize branch of
    // eventFilter.
    m_scrollBox->setGeometry(rect());
}

void LessonEntryEditor::setFocusControl() {
    // The focus is set only while the screen's parent is shown.
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        m_topicEdit->setFocus(Qt::OtherFocusReason);
}

// --- Loading --------------------------------------------------------------------------------

bool LessonEntryEditor::load() {
    // Cleared first, so after a failed load save refuses to overwrite the entry.
    m_loaded = false;
    bool result = Screen::load();
    if (result) {
        // The boxes are emptied before loading, so a failed load leaves them empty and an entry
        // with neither order nor proposal leaves the order box blank.
        m_topicEdit->clear();
        m_orderEdit->clear();
        m_noteEdit->clear();
        m_notebookMemo->clear();
        result = loadScreenData();
    }
    if (result) {
        fillControls();
        m_loaded = true;
        // The draft is keyed by the entry's class-book key; a kept draft then replaces all four
        // loaded values.
        m_draft.setRecord(QStringLiteral("zapis"),
                          {QString::number(m_lessonEntryLoad->classBookKey())});
        if (const std::optional<QJsonObject> draft = m_draft.restore(draftValues()))
            applyDraft(*draft);
    }
    return result;
}

bool LessonEntryEditor::loadScreenData() {
    // Only a lesson record context supplies the class-book key; any other current context fails
    // the load.
    const auto *current = dynamic_cast<const LessonRecordContext *>(g_navigation->current());
    if (current == nullptr)
        return false;
    m_lessonEntryLoad->initData();
    m_lessonEntryLoad->setClassBookKey(current->classBookKey());
    // True only when the data module ran the query.
    return g_dataModule->run({m_lessonEntryLoad.get()});
}

void LessonEntryEditor::fillControls() {
    TypingLimit::setText(m_topicEdit, m_lessonEntryLoad->topic());
    // The saved order wins, then the proposal, else the box stays as load cleared it: order 0 with
    // proposal 7 shows 7.
    if (m_lessonEntryLoad->order() != 0)
        m_orderEdit->setValue(m_lessonEntryLoad->order());
    else if (m_lessonEntryLoad->orderProposal() != 0)
        m_orderEdit->setValue(m_lessonEntryLoad->orderProposal());
    TypingLimit::setText(m_noteEdit, m_lessonEntryLoad->note());
    m_notebookMemo->setPlainText(memoText(m_lessonEntryLoad->notebook()));
    // The suggestions are rebuilt: each taught topic's text with its Topic object, which
    // topicListBoxDrawItem reads for the date line.
    m_topicSuggestionEdit->clear();
    for (const auto &topic : m_lessonEntryLoad->taughtTopicsList())
        m_topicSuggestionEdit->addData(topic->topic(), topic.get());
}

// --- Saving ---------------------------------------------------------------------------------

bool LessonEntryEditor::save() {
    // A save needs the base check, a loaded entry and filled parameters, in that order.
    if (!Screen::save() || !m_loaded || !fillSave())
        return false;
    // The typed values are kept before the server is asked, so a failed run or a rejected change
    // leaves them stored as a draft.
    m_draft.keep(draftValues());
    if (!g_dataModule->run({m_lessonEntrySave.get()}))
        return false;
    // Exactly one changed row counts as saved; 0 or more than 1 shows the error and leaves the
    // boxes as typed.
    if (m_lessonEntrySave->changed() != 1) {
        showError(&textEntryNotSaved);
        return false;
    }
    // Only a confirmed save drops the draft.
    m_draft.discard();
    return true;
}

void LessonEntryEditor::goingBack() {
    // Going back without saving drops the draft as well.
    m_draft.discard();
}

bool LessonEntryEditor::confirmLeave() {
    return m_draft.confirmLeave(draftValues());
}

void LessonEntryEditor::keepUnsavedWork() {
    m_draft.keepChanges(draftValues());
}

QJsonObject LessonEntryEditor::draftValues() const {
    // The order is kept as its text, so an empty box comes back empty rather than as 0.
    return {{QStringLiteral("tema"), m_topicEdit->text()},
            {QStringLiteral("poradi"), m_orderEdit->text()},
            {QStringLiteral("poznamka"), m_noteEdit->text()},
            {QStringLiteral("zapisnik"), m_notebookMemo->toPlainText()}};
}

void LessonEntryEditor::applyDraft(const QJsonObject &values) {
    TypingLimit::setText(m_topicEdit, values.value(QStringLiteral("tema")).toString());
    const QString poradi = values.value(QStringLiteral("poradi")).toString();
    // An empty order clears the box; other text goes through toInt, which gives 0 for text that is
    // not a number.
    if (poradi.isEmpty())
        m_orderEdit->clear();
    else
        m_orderEdit->setValue(poradi.toInt());
    TypingLimit::setText(m_noteEdit, values.value(QStringLiteral("poznamka")).toString());
    m_notebookMemo->setPlainText(values.value(QStringLiteral("zapisnik")).toString());
}

bool LessonEntryEditor::fillSave() {
    m_lessonEntrySave->setClassBookKey(m_lessonEntryLoad->classBookKey());
    // Topic and note are sent without surrounding white space, and the memo's text is converted by
    // storedMemoText.
    m_lessonEntrySave->setTopic(m_topicEdit->text().trimmed());
    m_lessonEntrySave->setOrder(m_orderEdit->value());
    m_lessonEntrySave->setNote(m_noteEdit->text().trimmed());
    m_lessonEntrySave->setNotebook(storedMemoText(m_notebookMemo->toPlainText()));
    // The user's key and the client setting go with every save.
    m_lessonEntrySave->setUserInetKey(g_userAccess->userKey());
    m_lessonEntrySave->setClient(g_settings->client());
    // Always true.
    return true;
}

// --- OK, Storno, keys and clicks ------------------------------------------------------------

// Enter in a one-line box is OK; a button takes it itself and the memo makes a new line.
void LessonEntryEditor::keyPressEvent(QKeyEvent *event) {
    // Keys that handleEditorKey does not take go on to the base screen.
    if (!handleEditorKey(event, false))
        EditorScreen::keyPressEvent(event);
}

bool LessonEntryEditor::eventFilter(QObject *watched, QEvent *event) {
    // A press on the content widget itself closes the suggestions.
    if (watched == m_content && event->type() == QEvent::MouseButtonPress)
        screenClick();
    // The scroll box sizes the content to its own width.
    if (watched == m_content && event->type() == QEvent::Resize)
        layoutControls();
    // Every event goes on to the base filter, whatever happened here.
    return Screen::eventFilter(watched, event);
}

void LessonEntryEditor::screenClick() {
    m_topicSuggestionEdit->hideOffer();
}

// Another control of the screen taking the focus hides the suggestions.
void LessonEntryEditor::focusChanged(QWidget *now) {
    // Null when the focus leaves the application; the offer stays.
    if (now == nullptr)
        return;
    // The topic box and the suggestion list are not in this list, so moving between them keeps the
    // offer open; isAncestorOf also catches a focused child inside one of these controls.
    for (const QWidget *control :
         {static_cast<QWidget *>(m_orderEdit), static_cast<QWidget *>(m_noteEdit),
          static_cast<QWidget *>(m_notebookMemo), static_cast<QWidget *>(m_okButton),
          static_cast<QWidget *>(m_cancelButton)})
        if (now == control || control->isAncestorOf(now)) {
            m_topicSuggestionEdit->hideOffer();
            return;
        }
}

// --- Suggestion rows ------------------------------------------------------------------------

// The topic above the day it was taught; white on blue when selected, no separator.
void LessonEntryEditor::topicListBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                             bool selected) {
    RowCanvas canvas(painter, m_topicListBox->font());
    canvas.fill(rect, selected ? OfferSelectedColor : OfferColor);
    // The text room is the row width less 5 px at each side, plus one: a 200 px row leaves 191 px
    // for the fitted topic and date.
    const int room = rect.width() + 1 - 10;
    // A row without a Topic object falls back to its plain item text and gets no date line.
    const auto *topic = m_topicListBox->itemObject<Topic>(index);
    const QString tema = topic != nullptr ? topic->topic() : m_topicListBox->itemText(index);
    canvas.setFont(TopicPointSize, false, selected ? OfferSelectedTextColor : MainTextColor);
    canvas.textOut(rect.left() + 5, rect.top() + 5, canvas.fit(tema, room));
    if (topic != nullptr) {
        canvas.setFont(DatePointSize, false,
                       selected ? OfferSelectedTextColor : SecondaryTextColor);
        // The date line starts 3 px below the topic's line height.
        canvas.textOut(rect.left() + 5, rect.top() + 5 + m_topicHeight + 3,
                       canvas.fit(topic->dateStr(), room));
    }
}

TitleBarContent LessonEntryEditor::titleBar(const NavigationContext *context) const {
    // The title bar offers OK and Cancel.
    return lessonTitleBar(context, {TitleBarAction::OK, TitleBarAction::Cancel});
}
