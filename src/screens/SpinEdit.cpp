/*
 * A QAbstractSpinBox that keeps its number as the line edit's text rather than as a stored value,
 * parsing and bounding it on each read and bounding it on each write. validate restricts typing,
 * while stepBy and stepEnabled work through value, where an empty box counts as 0.
 */
#include "screens/SpinEdit.h"

#include <QLineEdit>

SpinEdit::SpinEdit(int minValue, int maxValue, QWidget *parent)
    : QAbstractSpinBox(parent), m_minValue(minValue), m_maxValue(maxValue) {
    // Limits typing to the number of digits in the upper bound; for example, 999 allows 3.
    lineEdit()->setMaxLength(static_cast<int>(QString::number(m_maxValue).length()));
    // When the box is left holding an Intermediate text, one below the minimum, the last
    // acceptable text comes back.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QString SpinEdit::text() const {
    return lineEdit()->text();
}

int SpinEdit::value() const {
    bool ok = false;
    const int value = text().trimmed().toInt(&ok);
    return ok ? qBound(m_minValue, value, m_maxValue) : 0;
}

void SpinEdit::setValue(int value) {
    lineEdit()->setText(QString::number(qBound(m_minValue, value, m_maxValue)));
}

void SpinEdit::clear() {
    lineEdit()->clear();
}

QValidator::State SpinEdit::validate(QString &input, int &) const {
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QValidator::Acceptable;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > u'9')
            return QValidator::Invalid;
    bool ok = false;
    const int value = text.toInt(&ok);
    // A value over the maximum, or too large to parse, is Invalid, so the keystroke is refused.
    if (!ok || value > m_maxValue)
        return QValidator::Invalid;
    // A value below the minimum is only Intermediate, so that a prefix such as "1" toward a
    // minimum of 10 can still be typed.
    return value < m_minValue ? QValidator::Intermediate : QValidator::Acceptable;
}

void SpinEdit::fixup(QString &) const {}

void SpinEdit::stepBy(int steps) {
    // From an empty box, value is 0, so a step of +1 with a minimum of 5 gives qBound(5, 1, max) =
    // 5.
    setValue(value() + steps);
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    StepEnabled result = StepNone;
    // Stepping up is allowed from an empty box even though its value reads as 0.
    if (text().trimmed().isEmpty() || value() < m_maxValue)
        result |= StepUpEnabled;
    if (value() > m_minValue)
        result |= StepDownEnabled;
    return result;
}

void SpinEdit::focusInEvent(QFocusEvent *event) {
    QAbstractSpinBox::focusInEvent(event);
    lineEdit()->deselect();
    lineEdit()->end(false);
}
