#include "screens/ScreenControls.h"

#include "core/Messages.h"
#include "ui/SvgIcons.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int ButtonIconSize = 20;

} // namespace

void SetPointSize(QWidget *AControl, int APointSize) {
    QFont font = AControl->font();
    font.setPointSize(APointSize);
    AControl->setFont(font);
}

void SetPointSize(std::initializer_list<QWidget *> AControls, int APointSize) {
    for (QWidget *control : AControls)
        SetPointSize(control, APointSize);
}

void SetLabelColumn(std::initializer_list<QLabel *> ALabels, int APointSize, int ALeft) {
    for (QLabel *label : ALabels) {
        SetPointSize(label, APointSize);
        AutoSizeLabel(label);
        label->move(ALeft, label->y());
    }
}

void SetButtonSize(std::initializer_list<QPushButton *> AButtons, int APointSize, int AWidth,
                   int AHeight) {
    for (QPushButton *button : AButtons) {
        SetPointSize(button, APointSize);
        button->resize(AWidth, AHeight);
    }
}

void PlaceEditorButtons(QPushButton *AOK, QPushButton *AStorno, QWidget *ANotice, int ALeft,
                        int ARight, int ATop, int AGap) {
    AStorno->move(ARight - AStorno->width(), ATop);
    AOK->move(AStorno->x() - AGap - AOK->width(), ATop);
    ANotice->setGeometry(ALeft, ATop, qMax(0, AOK->x() - AGap - ALeft), AOK->height());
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

QPushButton *PictureButton(const TResString &AText, const QString &AIcon, QWidget *AParent) {
    auto *button = new QPushButton(GetResString(&AText), AParent);
    button->setIcon(QIcon(
        RenderSvgIcon(QStringLiteral(":/vm_screens/icons/%1.svg").arg(AIcon), ButtonIconSize)));
    button->setIconSize(QSize(ButtonIconSize, ButtonIconSize));
    button->setAutoDefault(true);
    return button;
}

QString MemoText(const QString &AStored) {
    QString text = AStored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

QString StoredMemoText(const QString &AMemo) {
    QString text = AMemo.trimmed();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}
