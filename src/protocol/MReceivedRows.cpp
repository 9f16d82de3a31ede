#include "protocol/MReceivedRows.h"

#include "core/Utf8Text.h"

#include <algorithm>

void TReceivedRows::AppendToText(QByteArrayView AUtf8) {
    const qsizetype start = FUsed;
    // UTF-8 never takes fewer bytes than its UTF-16 takes code units.
    if (start + AUtf8.size() > FTexts.size())
        FTexts.resize(std::max(2 * FTexts.size(), start + AUtf8.size()));
    char16_t *out = decodeUtf8(AUtf8, reinterpret_cast<char16_t *>(FTexts.data()) + start);
    FUsed = out - reinterpret_cast<const char16_t *>(FTexts.constData());
    FValues.back().Length += FUsed - start;
}
