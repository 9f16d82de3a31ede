#pragma once

#include <QObject>

class QLineEdit;

// Limits what the user types into an edit box to a number of characters, while a text the
// program puts there stays whole: a longer stored value is shown and sent back unchanged, and
// the user may shorten it but not lengthen it. (The edit box's own limit would cut such a text
// as soon as it is set.)
class TTypingLimit : public QObject {
    Q_OBJECT

public:
    // Belongs to AEdit.
    TTypingLimit(QLineEdit *AEdit, int ALength);

    // Puts AText whole into AEdit, whatever its limit.
    static void SetText(QLineEdit *AEdit, const QString &AText);

private:
    void TextChanged();

    QLineEdit *FEdit;
    int FLength;
};

class QPlainTextEdit;

// The same for a memo: typing stops at ALength characters, while a longer text the program
// put there stays whole and may only be shortened.
class TMemoTypingLimit : public QObject {
    Q_OBJECT

public:
    // Belongs to AMemo.
    TMemoTypingLimit(QPlainTextEdit *AMemo, int ALength);

    // Puts AText whole into the memo, whatever the limit.
    void SetText(const QString &AText);

private:
    void TextChanged();

    QPlainTextEdit *FMemo;
    int FLength;
    // The longest text allowed now: the limit, or a longer text as far as it was shortened.
    int FAllowed;
};
