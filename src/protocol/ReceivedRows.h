#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// The rows of a dataset as a document delivered them: one value per column and row, in the
// dataset's column order. The texts of all values are kept one after another in one string,
// so that a large answer costs no object per value.
class ReceivedRows {
public:
    explicit ReceivedRows(int columnCount) : m_columnCount(columnCount) {}

    int columnCount() const { return m_columnCount; }
    int rowCount() const { return m_rowCount; }

    // Room for texts of textUnits code units at once, so that a large answer's texts are not
    // moved as they arrive. Room never written to takes no memory.
    void reserveTexts(qsizetype textUnits);
    // Gives back the texts' room beyond what they hold, once every row is in.
    void squeeze();
    // Starts a row; its values follow, one per column in order.
    void addRow() { ++m_rowCount; }
    void addNull() { m_values.push_back({m_used, -1}); }
    // Starts a text value, empty until pieces are appended to it.
    void addText() { m_values.push_back({m_used, 0}); }
    // Appends a piece of UTF-8 (whole characters) to the text value added last.
    void appendToText(QByteArrayView utf8);
    // The same for a piece ending with a zero byte.
    void appendToText(const char *utf8);

    bool isNull(int row, int column) const { return span(row, column).length < 0; }
    // The native form of a value; empty for null.
    QStringView native(int row, int column) const {
        const Span &value = span(row, column);
        return value.length < 0 ? QStringView()
                                : QStringView(m_texts).mid(value.start, value.length);
    }

private:
    // Room in m_texts for units more code units after m_used.
    void makeRoom(qsizetype units);

    struct Span {
        qsizetype start;
        // -1 for null.
        qsizetype length;
    };

    const Span &span(int row, int column) const {
        return m_values[static_cast<std::size_t>(row) * m_columnCount + column];
    }

    int m_columnCount;
    int m_rowCount = 0;
    // The texts fill m_texts up to m_used; it is larger ahead of them, so that appending a value
    // is not a call to resize each time.
    QString m_texts;
    qsizetype m_used = 0;
    std::vector<Span> m_values;
};
