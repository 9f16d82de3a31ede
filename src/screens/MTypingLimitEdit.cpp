#include "screens/MTypingLimitEdit.h"

#include <algorithm>

TTypingLimitEdit::TTypingLimitEdit(QWidget *AParent) : QLineEdit(AParent) {
    // Every text the program sets is accepted as it is.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &AText) {
        if (!isModified())
            FLastText = AText;
    });
    connect(this, &QLineEdit::textEdited, this, &TTypingLimitEdit::TextEdited);
}

void TTypingLimitEdit::TextEdited(const QString &AText) {
    const qsizetype allowed = std::max<qsizetype>(FTypingLimit, FLastText.size());
    if (AText.size() <= allowed) {
        FLastText = AText;
        return;
    }
    // What was typed or pasted ends at the cursor: its surplus goes, as if it had not fitted.
    const qsizetype surplus = AText.size() - allowed;
    const int cursor = cursorPosition();
    const qsizetype start = std::max<qsizetype>(0, cursor - surplus);
    QString text = AText;
    text.remove(start, cursor - start);
    FLastText = text;
    const QSignalBlocker blocker(this);
    setText(text);
    setModified(true);
    setCursorPosition(static_cast<int>(start));
}
