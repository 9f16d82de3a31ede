#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// The rows of a dataset as a document delivered them: one value per column and row, in the
// dataset's column order. The texts of all values are kept one after another in one string,
// so that a large answer costs no object per value.
class TReceivedRows {
public:
    explicit TReceivedRows(int AColumnCount) : FColumnCount(AColumnCount) {}

    int ColumnCount() const { return FColumnCount; }
    int RowCount() const { return FRowCount; }

    // Room for texts of ATextUnits code units at once, so that a large answer's texts are not
    // moved as they arrive. Room never written to takes no memory.
    void ReserveTexts(qsizetype ATextUnits);
    // Gives back the texts' room beyond what they hold, once every row is in.
    void Squeeze();
    // Starts a row; its values follow, one per column in order.
    void AddRow() { ++FRowCount; }
    void AddNull() { FValues.push_back({FUsed, -1}); }
    // Starts a text value, empty until pieces are appended to it.
    void AddText() { FValues.push_back({FUsed, 0}); }
    // Appends a piece of UTF-8 (whole characters) to the text value added last.
    void AppendToText(QByteArrayView AUtf8);
    // The same for a piece ending with a zero byte.
    void AppendToText(const char *AUtf8);

    bool IsNull(int ARow, int AColumn) const { return Span(ARow, AColumn).Length < 0; }
    // The native form of a value; empty for null.
    QStringView Native(int ARow, int AColumn) const {
        const TSpan &span = Span(ARow, AColumn);
        return span.Length < 0 ? QStringView() : QStringView(FTexts).mid(span.Start, span.Length);
    }

private:
    // Room in FTexts for AUnits more code units after FUsed.
    void MakeRoom(qsizetype AUnits);

    struct TSpan {
        qsizetype Start;
        // -1 for null.
        qsizetype Length;
    };

    const TSpan &Span(int ARow, int AColumn) const {
        return FValues[static_cast<std::size_t>(ARow) * FColumnCount + AColumn];
    }

    int FColumnCount;
    int FRowCount = 0;
    // The texts fill FTexts up to FUsed; it is larger ahead of them, so that appending a value
    // is not a call to resize each time.
    QString FTexts;
    qsizetype FUsed = 0;
    std::vector<TSpan> FValues;
};
