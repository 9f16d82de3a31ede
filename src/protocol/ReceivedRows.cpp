#include "protocol/ReceivedRows.h"

#include "core/Utf8Text.h"

#include <algorithm>

void TReceivedRows::ReserveTexts(qsizetype ATextUnits) {
    // Resizing leaves the new units unwritten, so the pages beyond the texts stay untouched.
    if (ATextUnits > FTexts.size())
        FTexts.resize(ATextUnits);
}

void TReceivedRows::Squeeze() {
    FTexts.truncate(FUsed);
    FTexts.squeeze();
}

void TReceivedRows::MakeRoom(qsizetype AUnits) {
    if (FUsed + AUnits > FTexts.size())
        FTexts.resize(std::max(2 * FTexts.size(), FUsed + AUnits));
}

void TReceivedRows::AppendToText(const char *AUtf8) {
    // Most values are short ASCII: copied while they are read, without measuring them first.
    constexpr qsizetype Ahead = 32;
    MakeRoom(Ahead);
    char16_t *out = reinterpret_cast<char16_t *>(FTexts.data()) + FUsed;
    qsizetype i = 0;
    for (; i < Ahead; ++i) {
        const auto c = static_cast<unsigned char>(AUtf8[i]);
        if (c == 0 || c >= 0x80)
            break;
        out[i] = c;
    }
    FUsed += i;
    FValues.back().Length += i;
    // Stopped at its end, or before a longer character or beyond the copied stretch.
    if (AUtf8[i] != 0)
        AppendToText(QByteArrayView(AUtf8 + i));
}

void TReceivedRows::AppendToText(QByteArrayView AUtf8) {
    const qsizetype start = FUsed;
    // UTF-8 never takes fewer bytes than its UTF-16 takes code units.
    MakeRoom(AUtf8.size());
    char16_t *out = decodeUtf8(AUtf8, reinterpret_cast<char16_t *>(FTexts.data()) + start);
    FUsed = out - reinterpret_cast<const char16_t *>(FTexts.constData());
    FValues.back().Length += FUsed - start;
}
