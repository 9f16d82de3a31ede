/*
 * Turns a line edit and an owner-drawn list into a type-ahead picker. Each text change in the
 * focused edit box runs filter, which marks the offers containing the text, then refill, which
 * puts the marked offers (or all of them when none match) into the list, and then showOffer. Event
 * filters on the edit box, the list and its viewport handle focus, clicks and keys, and an
 * application-wide filter catches Escape first. setEditListBox must bind both controls before any
 * of this happens; offers come from add or addData.
 */
#include "screens/SuggestionEdit.h"

#include "core/Notifier.h"
#include "screens/TypingLimit.h"
#include "ui/OwnerDrawnList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// The list grows to at most this many rows and scrolls beyond that: with 12 items of 20 px it is 8
// * 20 + 4 = 164 px high.
constexpr int MaxShownItems = 8;
// The list's border, 2 px on each side.
constexpr int ListBoxFrame = 4;

} // namespace

// Sees every key of the application before the main window, which would take Escape as Storno.
class SuggestionEscapeFilter : public QObject {
public:
    // Installed on the application object, so it sees key presses meant for any object before that
    // object's own handling.
    explicit SuggestionEscapeFilter(SuggestionEdit *offer) : m_offer(offer) {
        qApp->installEventFilter(this);
    }
    // Removed again on destruction, so the application never calls a filter that has been deleted.
    ~SuggestionEscapeFilter() override { qApp->removeEventFilter(this); }

protected:
    // Only key presses reach escapeKey, which relies on this and casts the event to QKeyEvent;
    // true swallows the key.
    bool eventFilter(QObject *watched, QEvent *event) override {
        return event->type() == QEvent::KeyPress && m_offer->escapeKey(watched, event);
    }

private:
    SuggestionEdit *m_offer;
};

// Null entries are skipped; a count of zero makes refill show every offer.
int SuggestionList::pickCount() const {
    int count = 0;
    for (const auto &offer : *this)
        if (offer != nullptr && offer->isPick())
            ++count;
    return count;
}

SuggestionEdit::SuggestionEdit() = default;

// The Escape filter goes first, so no application event reaches escapeKey while the other filters
// are being taken off; a control that is already deleted has left its QPointer null.
SuggestionEdit::~SuggestionEdit() {
    m_escapeFilter.reset();
    if (m_edit != nullptr)
        m_edit->removeEventFilter(this);
    if (m_listBox != nullptr) {
        m_listBox->removeEventFilter(this);
        m_listBox->viewport()->removeEventFilter(this);
    }
}

// Mouse presses and double-clicks on a scroll area arrive at its viewport, which is why the
// viewport is watched as well as the list.
void SuggestionEdit::setEditListBox(QLineEdit *edit, OwnerDrawnList *listBox) {
    m_edit = edit;
    m_listBox = listBox;
    if (m_edit != nullptr) {
        m_edit->installEventFilter(this);
        connect(m_edit, &QLineEdit::textChanged, this, [this] { editChange(); });
    }
    if (m_listBox != nullptr) {
        m_listBox->installEventFilter(this);
        m_listBox->viewport()->installEventFilter(this);
        // Tab goes from field to field; the list is reached by Down alone.
        m_listBox->setFocusPolicy(Qt::NoFocus);
    }
    // The Escape filter is made only when both controls exist, because escapeKey uses both.
    if (m_edit != nullptr && m_listBox != nullptr) {
        m_listBox->hide();
        placeListBox();
        m_escapeFilter = std::make_unique<SuggestionEscapeFilter>(this);
    }
}

// The list sits 1 px below the edit box's geometry and keeps its own height: an edit box at (10,
// 40) sized 200 x 24 puts the list at (10, 65), 200 px wide.
void SuggestionEdit::placeListBox() {
    if (m_edit == nullptr || m_listBox == nullptr)
        return;
    const QRect edit = m_edit->geometry();
    m_listBox->setGeometry(edit.left(), edit.top() + edit.height() + 1, edit.width(),
                           m_listBox->height());
}

// Only the offers are dropped; the list keeps its items until the next refill.
bool SuggestionEdit::clear() {
    m_offerList.clear();
    return true;
}

bool SuggestionEdit::add(const QString &text) {
    return addData(text, QVariant());
}

bool SuggestionEdit::addData(const QString &text, const QVariant &recD) {
    m_offerList.add(std::make_unique<Suggestion>(text, recD));
    return true;
}

// isVisibleTo the parent, so the list counts as shown even while the parent itself is hidden.
bool SuggestionEdit::isOfferShown() const {
    return m_listBox != nullptr && m_listBox->isVisibleTo(m_listBox->parentWidget());
}

// The height is set even when the list is already shown, so a shorter match shrinks it: 3 items of
// 20 px give 64 px. With no items the list stays as it is and the call still answers true.
bool SuggestionEdit::showOffer() {
    if (m_listBox == nullptr)
        return false;
    const int count = m_listBox->count();
    if (count > 0)
        m_listBox->resize(m_listBox->width(),
                          qMin(count, MaxShownItems) * m_listBox->itemHeight() + ListBoxFrame);
    if (isOfferShown() || count == 0)
        return true;
    m_listBox->raise();
    m_listBox->show();
    // Painted at once, also while the user goes on typing.
    processPendingMessages();
    return true;
}

// The parent repaints the area the list covered.
bool SuggestionEdit::hideOffer() {
    if (m_listBox == nullptr)
        return false;
    if (isOfferShown()) {
        m_listBox->hide();
        if (QWidget *parent = m_listBox->parentWidget())
            parent->update();
        processPendingMessages();
    }
    return true;
}

// Text set while the edit box lacks focus leaves the list alone, for example an offer taken from
// the list after Down moved focus there. Emptying the box hides the list.
void SuggestionEdit::editChange() {
    if (!m_isActive || m_edit == nullptr)
        return;
    if (m_edit->text().isEmpty()) {
        hideOffer();
        return;
    }
    filter();
    refill();
    showOffer();
}

// The match is a case-sensitive substring search.
void SuggestionEdit::filter() {
    const QString text = m_edit != nullptr ? m_edit->text() : QString();
    for (const auto &offer : m_offerList)
        offer->setIsPick(offer->text().contains(text, Qt::CaseSensitive));
}

// The selection is cleared and the list scrolled to the top, so Down starts again at the first
// item.
void SuggestionEdit::refill() {
    if (m_listBox == nullptr)
        return;
    const bool all = m_offerList.pickCount() == 0;
    std::vector<OwnerDrawnItem> items;
    for (const auto &offer : m_offerList)
        if (all || offer->isPick())
            items.push_back({offer->text(), offer->recD()});
    m_listBox->setItems(std::move(items));
    m_listBox->setItemIndex(-1);
    m_listBox->verticalScrollBar()->setValue(0);
}

// An empty item text or an out-of-range index copies nothing. TypingLimit::setText raises the edit
// box's limit, so an offer longer than the limit is not cut short.
void SuggestionEdit::takeOffer() {
    if (m_edit == nullptr || m_listBox == nullptr)
        return;
    const int index = m_listBox->itemIndex();
    if (index >= 0 && index < m_listBox->count()) {
        const QString text = m_listBox->itemText(index);
        if (!text.isEmpty())
            TypingLimit::setText(m_edit, text);
    }
    hideOffer();
    m_edit->setFocus(Qt::OtherFocusReason);
}

// Returning false lets both controls go on handling every event themselves.
bool SuggestionEdit::eventFilter(QObject *watched, QEvent *event) {
    if (m_edit != nullptr && watched == m_edit)
        return editEvent(event);
    if (m_listBox != nullptr && (watched == m_listBox || watched == m_listBox->viewport()))
        return listBoxEvent(event);
    return false;
}

// Only plain Escape is taken, only while the list is shown and only for the two controls; every
// other key passes on.
bool SuggestionEdit::escapeKey(QObject *watched, QEvent *event) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !isOfferShown())
        return false;
    if (watched != m_edit && watched != m_listBox && watched != m_listBox->viewport())
        return false;
    hideOffer();
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

// Focus lost for any other reason, such as Down moving focus into the list, leaves the list shown.
bool SuggestionEdit::editEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        m_isActive = true;
        break;
    case QEvent::FocusOut:
        m_isActive = false;
        // Tab or Shift+Tab leaves for the next field: the list goes with the topic.
        if (const auto reason = static_cast<QFocusEvent *>(event)->reason();
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            hideOffer();
        break;
    case QEvent::MouseButtonPress:
        hideOffer();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        placeListBox();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Down moves focus into the shown list and selects its first item if nothing is selected;
        // the key is swallowed, so it does not also reach the edit box.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && isOfferShown()) {
            m_listBox->setFocus(Qt::OtherFocusReason);
            if (m_listBox->itemIndex() < 0)
                m_listBox->setItemIndex(0);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool SuggestionEdit::listBoxEvent(QEvent *event) {
    switch (event->type()) {
    // A double-click on a disabled item or on empty space keeps the current selection, and
    // takeOffer then takes that.
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const int index = m_listBox->itemAt(mouse->position().toPoint());
        if (m_listBox->isItemEnabled(index))
            m_listBox->setItemIndex(index);
        takeOffer();
        return true;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is allowed, so Enter on the keypad takes the offer too.
        const bool plain =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (plain && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                      key->key() == Qt::Key_Enter)) {
            takeOffer();
            return true;
        }
        // Tab from the list goes on from the topic, as if the list had not been opened.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            hideOffer();
            m_edit->setFocus(Qt::OtherFocusReason);
            // A copy of the key is sent to the edit box, so its own Tab handling moves focus to
            // the next field.
            QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(m_edit, &tab);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
