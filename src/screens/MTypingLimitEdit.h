#pragma once

#include <QLineEdit>

// A one-line edit in which typing and pasting stop at a number of characters, while a longer
// text given by the program (a value stored on the server) is shown and kept whole: the user
// may shorten it, but not lengthen it, until it fits.
class TTypingLimitEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TTypingLimitEdit(QWidget *AParent = nullptr);

    int TypingLimit() const { return FTypingLimit; }
    void SetTypingLimit(int ALimit) { FTypingLimit = ALimit; }

private:
    // The user's change, cut back where it made the text longer than allowed.
    void TextEdited(const QString &AText);

    int FTypingLimit = 32767;
    QString FLastText;
};
