#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// The words of painted rows, for a screen reader. While a transcript is open on a thread, every
// RowCanvas on it records the texts it draws with their places, and the transcript reads them in
// the order drawn, pieces drawn one after another on one line from left to right, so that the
// spoken row and the painted row come from the same routine and cannot drift apart. A
// transcript for speech keeps texts whole where the painting shortens them with "..."; one of
// what is painted keeps them as drawn.
class RowTranscript {
public:
    enum class Texts { Whole, AsPainted };

    explicit RowTranscript(Texts texts = Texts::Whole);
    ~RowTranscript();
    RowTranscript(const RowTranscript &) = delete;
    RowTranscript &operator=(const RowTranscript &) = delete;

    // The innermost open transcript of this thread; null when none is open.
    static RowTranscript *active();

    bool keepsWholeTexts() const { return m_texts == Texts::Whole; }
    void record(const QRect &place, const QString &text);

    // The pieces of each line joined by a space (pieces that touch, such as the parts of a time,
    // without one), the lines by a comma.
    QString text() const;
    // Every piece in reading order.
    QStringList pieces() const;

private:
    struct Piece {
        QRect place;
        QString text;
    };
    std::vector<std::vector<Piece>> lines() const;

    Texts m_texts;
    std::vector<Piece> m_pieces;
    RowTranscript *m_outer;
};
