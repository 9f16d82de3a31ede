#include "screens/SpinEdit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(int AMinValue, int AMaxValue, QWidget *AParent)
    : QAbstractSpinBox(AParent), FMinValue(AMinValue), FMaxValue(AMaxValue) {
    lineEdit()->setMaxLength(static_cast<int>(QString::number(FMaxValue).length()));
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QString TSpinEdit::Text() const {
    return lineEdit()->text();
}

int TSpinEdit::Value() const {
    bool ok = false;
    const int value = Text().trimmed().toInt(&ok);
    return ok ? qBound(FMinValue, value, FMaxValue) : 0;
}

void TSpinEdit::SetValue(int AValue) {
    lineEdit()->setText(QString::number(qBound(FMinValue, AValue, FMaxValue)));
}

void TSpinEdit::Clear() {
    lineEdit()->clear();
}

QValidator::State TSpinEdit::validate(QString &AInput, int &) const {
    const QString text = AInput.trimmed();
    if (text.isEmpty())
        return QValidator::Acceptable;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > u'9')
            return QValidator::Invalid;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value > FMaxValue)
        return QValidator::Invalid;
    return value < FMinValue ? QValidator::Intermediate : QValidator::Acceptable;
}

void TSpinEdit::fixup(QString &) const {}

void TSpinEdit::stepBy(int ASteps) {
    SetValue(Value() + ASteps);
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    StepEnabled result = StepNone;
    if (Text().trimmed().isEmpty() || Value() < FMaxValue)
        result |= StepUpEnabled;
    if (Value() > FMinValue)
        result |= StepDownEnabled;
    return result;
}
