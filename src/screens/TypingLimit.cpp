#include "screens/TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

TTypingLimit::TTypingLimit(QLineEdit *AEdit, int ALength)
    : QObject(AEdit), FEdit(AEdit), FLength(ALength) {
    FEdit->setMaxLength(FLength);
    connect(FEdit, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

void TTypingLimit::SetText(QLineEdit *AEdit, const QString &AText) {
    if (AEdit == nullptr)
        return;
    if (AText.length() > AEdit->maxLength())
        AEdit->setMaxLength(static_cast<int>(AText.length()));
    AEdit->setText(AText);
}

// The room for typing shrinks with a long text as the user shortens it. A new limit sets the
// text again, which would move the cursor to the end: it is put back where the user was.
void TTypingLimit::TextChanged() {
    const int limit = qMax(FLength, static_cast<int>(FEdit->text().length()));
    if (limit == FEdit->maxLength())
        return;
    const int cursor = FEdit->cursorPosition();
    FEdit->setMaxLength(limit);
    FEdit->setCursorPosition(cursor);
}

TMemoTypingLimit::TMemoTypingLimit(QPlainTextEdit *AMemo, int ALength)
    : QObject(AMemo), FMemo(AMemo), FLength(ALength), FAllowed(ALength) {
    connect(FMemo, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

void TMemoTypingLimit::SetText(const QString &AText) {
    FAllowed = qMax(FLength, static_cast<int>(AText.length()));
    FMemo->setPlainText(AText);
}

// What was typed or pasted past the limit is taken away again at the cursor, where it went in.
void TMemoTypingLimit::TextChanged() {
    const int length = static_cast<int>(FMemo->toPlainText().length());
    if (length <= FAllowed) {
        FAllowed = qMax(FLength, length);
        return;
    }
    QTextCursor cursor = FMemo->textCursor();
    const int excess = length - FAllowed;
    cursor.setPosition(qMax(0, cursor.position() - excess), QTextCursor::KeepAnchor);
    const QSignalBlocker blocker(FMemo);
    cursor.removeSelectedText();
    FMemo->setTextCursor(cursor);
}
