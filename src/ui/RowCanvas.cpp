#include "ui/RowCanvas.h"

#include "ui/DrawRoutines.h"
#include "ui/Screen.h"
#include "ui/ScreenFonts.h"

#include <QFontMetrics>
#include <QPainter>

TRowCanvas::TRowCanvas(QPainter &APainter, const QFont &AFont)
    : FPainter(APainter), FBaseFont(AFont) {}

void TRowCanvas::Background(const QRect &ARect, bool ASelected) {
    if (ASelected)
        DrawGradientRect(&FPainter, ARect, QColor::fromRgb(SelectedRowLeftColor),
                         QColor::fromRgb(SelectedRowRightColor));
    else
        Fill(ARect, ScreenBackgroundColor);
}

void TRowCanvas::Fill(const QRect &ARect, QRgb AColor) {
    FPainter.fillRect(ARect, QColor::fromRgb(AColor));
}

void TRowCanvas::BottomLine(const QRect &ARect) {
    FPainter.setPen(QColor::fromRgb(SeparatorColor));
    FPainter.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
}

void TRowCanvas::SetFont(int APointSize, bool ABold, QRgb AColor) {
    FPainter.setFont(SizedFont(FBaseFont, APointSize, ABold));
    FPainter.setPen(QColor::fromRgb(AColor));
}

int TRowCanvas::TextWidth(const QString &AText) const {
    return FPainter.fontMetrics().horizontalAdvance(AText);
}

QString TRowCanvas::Fit(const QString &AText, int AWidth) const {
    return FitTextToWidth(FPainter.fontMetrics(), AText, AWidth);
}

void TRowCanvas::TextOut(int AX, int AY, const QString &AText) {
    if (!AText.isEmpty())
        FPainter.drawText(QPoint(AX, AY + FPainter.fontMetrics().ascent()), AText);
}

int TRowCanvas::TextOutRight(int ARight, int AY, const QString &AText) {
    const int left = ARight - TextWidth(AText);
    TextOut(left, AY, AText);
    return left;
}

int TRowCanvas::TextHeight(const QFont &AFont, int APointSize, bool ABold) {
    return QFontMetrics(SizedFont(AFont, APointSize, ABold)).height();
}
