#pragma once

#include <QAbstractSpinBox>

// A box for a whole number between two bounds, with arrows to step it, that may also be left
// empty (a number box that cannot be empty would put a number where the user cleared it).
// Only digits are typed, at most as many as the upper bound has.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    SpinEdit(int minValue, int maxValue, QWidget *parent = nullptr);

    // The number shown; 0 for an empty box or a text that is no number, and never outside
    // the bounds.
    int value() const;
    // Shows value (kept within the bounds).
    void setValue(int value);
    // Empties the box.
    void clear();
    QString text() const;

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    // Entered by Tab, the cursor goes to the end: a whole value selected would be replaced
    // by the next key meant for another field.
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_minValue;
    int m_maxValue;
};
