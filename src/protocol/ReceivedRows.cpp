#include "protocol/ReceivedRows.h"

#include "core/Utf8Text.h"

#include <algorithm>

void ReceivedRows::reserveTexts(qsizetype textUnits) {
    // Resizing leaves the new units unwritten, so the pages beyond the texts stay untouched.
    if (textUnits > m_texts.size())
        m_texts.resize(textUnits);
}

void ReceivedRows::squeeze() {
    m_texts.truncate(m_used);
    m_texts.squeeze();
}

void ReceivedRows::makeRoom(qsizetype units) {
    if (m_used + units > m_texts.size())
        m_texts.resize(std::max(2 * m_texts.size(), m_used + units));
}

void ReceivedRows::appendToText(const char *utf8) {
    // Most values are short ASCII: copied while they are read, without measuring them first.
    constexpr qsizetype Ahead = 32;
    makeRoom(Ahead);
    char16_t *out = reinterpret_cast<char16_t *>(m_texts.data()) + m_used;
    qsizetype i = 0;
    for (; i < Ahead; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0 || c >= 0x80)
            break;
        out[i] = c;
    }
    m_used += i;
    m_values.back().length += i;
    // Stopped at its end, or before a longer character or beyond the copied stretch.
    if (utf8[i] != 0)
        appendToText(QByteArrayView(utf8 + i));
}

void ReceivedRows::appendToText(QByteArrayView utf8) {
    const qsizetype start = m_used;
    // UTF-8 never takes fewer bytes than its UTF-16 takes code units.
    makeRoom(utf8.size());
    char16_t *out = decodeUtf8(utf8, reinterpret_cast<char16_t *>(m_texts.data()) + start);
    m_used = out - reinterpret_cast<const char16_t *>(m_texts.constData());
    m_values.back().length += m_used - start;
}
