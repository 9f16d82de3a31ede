#include "screens/MTypingLimit.h"

#include <QLineEdit>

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
