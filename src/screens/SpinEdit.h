#pragma once

#include <QAbstractSpinBox>

// A box for a whole number between two bounds, with arrows to step it, that may also be left
// empty (a number box that cannot be empty would put a number where the user cleared it).
// Only digits are typed, at most as many as the upper bound has.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    TSpinEdit(int AMinValue, int AMaxValue, QWidget *AParent = nullptr);

    // The number shown; 0 for an empty box or a text that is no number, and never outside
    // the bounds.
    int Value() const;
    // Shows AValue (kept within the bounds).
    void SetValue(int AValue);
    // Empties the box.
    void Clear();
    QString Text() const;

    QValidator::State validate(QString &AInput, int &APos) const override;
    void fixup(QString &AInput) const override;
    void stepBy(int ASteps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int FMinValue;
    int FMaxValue;
};
