#include "screens/MScreenControls.h"

#include <QLabel>
#include <QWidget>

void SetPointSize(QWidget *AControl, int APointSize) {
    QFont font = AControl->font();
    font.setPointSize(APointSize);
    AControl->setFont(font);
}

void SetTextColor(QWidget *AControl, unsigned ARgb) {
    QPalette palette = AControl->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(ARgb));
    palette.setColor(QPalette::Text, QColor::fromRgb(ARgb));
    AControl->setPalette(palette);
}

void CentreHorizontally(QWidget *AControl, int AWidth) {
    AControl->move((AWidth - AControl->width()) / 2, AControl->y());
}

void CentreLabelOnEdit(QWidget *ALabel, const QWidget *AEdit) {
    ALabel->move(ALabel->x(), AEdit->y() + (AEdit->height() - ALabel->height()) / 2);
}

void AutoSizeLabel(QLabel *ALabel) {
    const QSize hint = ALabel->sizeHint();
    ALabel->resize(ALabel->text().isEmpty() ? 0 : hint.width(),
                   qMax(hint.height(), ALabel->fontMetrics().height()));
}
