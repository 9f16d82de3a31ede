#include "ui/RowTranscript.h"

#include <QStringList>

#include <algorithm>

namespace {

thread_local RowTranscript *t_active = nullptr;

// Pieces at most this far apart read as one word (a time drawn in pieces).
constexpr int TouchingGap = 1;

} // namespace

RowTranscript::RowTranscript(Texts texts) : m_texts(texts), m_outer(t_active) {
    t_active = this;
}

RowTranscript::~RowTranscript() {
    t_active = m_outer;
}

RowTranscript *RowTranscript::active() {
    return t_active;
}

void RowTranscript::record(const QRect &place, const QString &text) {
    if (!text.trimmed().isEmpty())
        m_pieces.push_back({place, text.trimmed()});
}

// Rows are painted in reading order except along a line, where a time or a text at the right
// edge may be drawn from right to left: pieces drawn one after another on one line (a piece's
// middle within the run's height) are read from left to right.
std::vector<std::vector<RowTranscript::Piece>> RowTranscript::lines() const {
    std::vector<std::vector<Piece>> runs;
    int runTop = 0;
    int runBottom = -1;
    for (const Piece &piece : m_pieces) {
        const int middle = piece.place.center().y();
        if (runs.empty() || middle < runTop || middle > runBottom) {
            runs.emplace_back();
            runTop = piece.place.top();
            runBottom = piece.place.bottom();
        } else {
            runTop = std::min(runTop, piece.place.top());
            runBottom = std::max(runBottom, piece.place.bottom());
        }
        runs.back().push_back(piece);
    }
    for (std::vector<Piece> &run : runs)
        std::stable_sort(run.begin(), run.end(), [](const Piece &a, const Piece &b) {
            return a.place.left() < b.place.left();
        });
    return runs;
}

QString RowTranscript::text() const {
    QStringList spoken;
    for (const std::vector<Piece> &line : lines()) {
        QString words;
        int right = 0;
        for (const Piece &piece : line) {
            if (!words.isEmpty() && piece.place.left() - right > TouchingGap)
                words += QLatin1Char(' ');
            words += piece.text;
            right = piece.place.left() + piece.place.width();
        }
        spoken.append(words);
    }
    return spoken.join(QStringLiteral(", "));
}

QStringList RowTranscript::pieces() const {
    QStringList all;
    for (const std::vector<Piece> &line : lines())
        for (const Piece &piece : line)
            all.append(piece.text);
    return all;
}
