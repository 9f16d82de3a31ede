#include "screens/TypingLimit.h"

#include "core/Messages.h"
#include "screens/ScreenTexts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolTip>

namespace {

// Long enough to read the count, short enough not to stand in the way.
constexpr int HintMs = 2500;

// The limit and the field's length against it, below the field's right end, where the typing
// went on.
void showLimitHint(QWidget *field, int length, int limit) {
    QToolTip::showText(field->mapToGlobal(QPoint(field->width(), field->height())),
                       resStringFmt(&textTypingLimitReached, {limit, length, limit}), field,
                       QRect(), HintMs);
}

} // namespace

TypingLimit::TypingLimit(QLineEdit *edit, int length)
    : QObject(edit), m_edit(edit), m_length(length) {
    m_edit->setMaxLength(m_length);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { textChanged(); });
    m_edit->installEventFilter(this);
}

// The edit box drops a character past its limit without a sign; the key is seen here before
// the box drops it.
bool TypingLimit::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress && !m_edit->isReadOnly()) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        const auto kept = m_edit->text().length() - m_edit->selectedText().length();
        if (!typed.isEmpty() && typed.at(0).isPrint() &&
            kept + typed.length() > m_edit->maxLength())
            showLimitHint(m_edit, static_cast<int>(m_edit->text().length()), m_length);
    }
    return QObject::eventFilter(watched, event);
}

void TypingLimit::setText(QLineEdit *edit, const QString &text) {
    if (edit == nullptr)
        return;
    if (text.length() > edit->maxLength())
        edit->setMaxLength(static_cast<int>(text.length()));
    edit->setText(text);
}

// The room for typing shrinks with a long text as the user shortens it. A new limit sets the
// text again, which would move the cursor to the end: it is put back where the user was.
void TypingLimit::textChanged() {
    const int limit = qMax(m_length, static_cast<int>(m_edit->text().length()));
    if (limit == m_edit->maxLength())
        return;
    const int cursor = m_edit->cursorPosition();
    m_edit->setMaxLength(limit);
    m_edit->setCursorPosition(cursor);
}

MemoTypingLimit::MemoTypingLimit(QPlainTextEdit *memo, int length)
    : QObject(memo), m_memo(memo), m_length(length), m_allowed(length) {
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
}

void MemoTypingLimit::setText(const QString &text) {
    m_allowed = qMax(m_length, static_cast<int>(text.length()));
    m_memo->setPlainText(text);
}

// What was typed or pasted past the limit is taken away again at the cursor, where it went in.
void MemoTypingLimit::textChanged() {
    const int length = static_cast<int>(m_memo->toPlainText().length());
    if (length <= m_allowed) {
        m_allowed = qMax(m_length, length);
        return;
    }
    QTextCursor cursor = m_memo->textCursor();
    const int excess = length - m_allowed;
    cursor.setPosition(qMax(0, cursor.position() - excess), QTextCursor::KeepAnchor);
    {
        const QSignalBlocker blocker(m_memo);
        cursor.removeSelectedText();
        m_memo->setTextCursor(cursor);
    }
    showLimitHint(m_memo, m_allowed, m_length);
}
