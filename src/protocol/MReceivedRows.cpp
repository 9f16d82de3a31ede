#include "protocol/MReceivedRows.h"

#include <algorithm>

void TReceivedRows::AppendToText(QByteArrayView AUtf8) {
    const qsizetype start = FUsed;
    // UTF-8 never takes fewer bytes than its UTF-16 takes code units.
    if (start + AUtf8.size() > FTexts.size())
        FTexts.resize(std::max(2 * FTexts.size(), start + AUtf8.size()));
    // Values are short: their one- and two-byte characters are decoded here, and only what
    // follows a longer or a malformed one goes through the decoder.
    const auto *bytes = reinterpret_cast<const unsigned char *>(AUtf8.data());
    const qsizetype size = AUtf8.size();
    char16_t *out = reinterpret_cast<char16_t *>(FTexts.data()) + start;
    qsizetype at = 0;
    while (at < size) {
        const unsigned char lead = bytes[at];
        if (lead < 0x80) {
            *out++ = lead;
            ++at;
        } else if (lead >= 0xC2 && lead <= 0xDF && at + 1 < size &&
                   (bytes[at + 1] & 0xC0) == 0x80) {
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[at + 1] & 0x3F));
            at += 2;
        } else {
            break;
        }
    }
    if (at < size)
        out = reinterpret_cast<char16_t *>(
            FDecoder.appendToBuffer(reinterpret_cast<QChar *>(out), AUtf8.sliced(at)));
    FUsed = out - reinterpret_cast<const char16_t *>(FTexts.constData());
    FValues.back().Length += FUsed - start;
}
