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

// The room for typing shrinks with a long text as the user shortens it.
void TTypingLimit::TextChanged() {
    FEdit->setMaxLength(qMax(FLength, static_cast<int>(FEdit->text().length())));
}
