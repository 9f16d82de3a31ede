/*
 * Helpers that set a control's font size and text colour, position controls, size labels to their
 * text and build icon buttons. Two of them convert memo text between its stored form, with CR LF
 * line ends, and the edit's form, with LF.
 */
#include "screens/MScreenControls.h"

#include "core/MMessages.h"
#include "ui/MSvgIcons.h"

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

void SetTextColor(QWidget *AControl, unsigned ARgb) {
    QPalette palette = AControl->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(ARgb));
    // WindowText colours labels; Text colours the text in edits.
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
    // The icon is rendered at 20 pixels from the SVG resource named by AIcon and shown at that
    // size; autoDefault lets Enter press the focused button.
    button->setIcon(QIcon(
        RenderSvgIcon(QStringLiteral(":/vm_screens/icons/%1.svg").arg(AIcon), ButtonIconSize)));
    button->setIconSize(QSize(ButtonIconSize, ButtonIconSize));
    button->setAutoDefault(true);
    return button;
}

QString MemoText(const QString &AStored) {
    QString text = AStored;
    // CR LF pairs are replaced first so each becomes one LF, then any lone CR becomes LF:
    // "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

QString StoredMemoText(const QString &AMemo) {
    QString text = AMemo.trimmed();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}
