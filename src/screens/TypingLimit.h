#pragma once

#include <QObject>

class QLineEdit;

// Limits what the user types into an edit box to a number of characters, while a text the
// program puts there stays whole: a longer stored value is shown and sent back unchanged, and
// the user may shorten it but not lengthen it. (The edit box's own limit would cut such a text
// as soon as it is set.) A key that the limit stops shows the count beside the box for a
// moment, so that the user sees why nothing appeared.
class TypingLimit : public QObject {
    Q_OBJECT

public:
    // Belongs to edit.
    TypingLimit(QLineEdit *edit, int length);

    // Puts text whole into edit, whatever its limit.
    static void setText(QLineEdit *edit, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged();

    QLineEdit *m_edit;
    int m_length;
};

class QPlainTextEdit;

// The same for a memo: typing stops at length characters, while a longer text the program
// put there stays whole and may only be shortened; what the limit takes away shows the count.
class MemoTypingLimit : public QObject {
    Q_OBJECT

public:
    // Belongs to memo.
    MemoTypingLimit(QPlainTextEdit *memo, int length);

    // Puts text whole into the memo, whatever the limit.
    void setText(const QString &text);

private:
    void textChanged();

    QPlainTextEdit *m_memo;
    int m_length;
    // The longest text allowed now: the limit, or a longer text as far as it was shortened.
    int m_allowed;
};
