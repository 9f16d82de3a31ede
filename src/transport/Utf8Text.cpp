#include "transport/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// The length in bytes of the whole, allowed character at the start of AText; 0 for none.
qsizetype wholeCharacter(const unsigned char *AText, qsizetype ASize, int &AUnits) {
    Utf8Character character;
    if (!character.start(AText[0]) || character.missing() >= ASize)
        return 0;
    qsizetype length = 1;
    while (character.missing() > 0)
        if (!character.add(AText[length++]))
            return 0;
    if (!character.isAllowed())
        return 0;
    AUnits = character.units();
    return length;
}

} // namespace

Utf8Prefix wellFormedPrefix(QByteArrayView AText, qsizetype AUnits) {
    const auto *text = reinterpret_cast<const unsigned char *>(AText.data());
    const qsizetype size = AText.size();
    qsizetype pos = 0;
    qsizetype units = 0;
    while (units < AUnits && pos < size) {
        // A run of ASCII, one unit per byte, eight bytes at a time where it can.
        const qsizetype asciiEnd = pos + std::min(size - pos, AUnits - units);
        const qsizetype start = pos;
        for (std::uint64_t word; pos + 8 <= asciiEnd; pos += 8) {
            std::memcpy(&word, text + pos, sizeof word);
            if (word & HighBits)
                break;
        }
        while (pos < asciiEnd && text[pos] < 0x80)
            ++pos;
        units += pos - start;
        if (pos == asciiEnd)
            continue;
        int characterUnits = 0;
        const qsizetype length = wholeCharacter(text + pos, size - pos, characterUnits);
        if (length == 0)
            break;
        pos += length;
        units += characterUnits;
    }
    return {pos, units};
}

qsizetype wholeCharactersEnd(QByteArrayView AText) {
    const qsizetype size = AText.size();
    // The last character starts at most three bytes before the end.
    for (qsizetype lead = size - 1; lead >= 0 && lead >= size - 4; --lead) {
        const auto byte = static_cast<unsigned char>(AText[lead]);
        if ((byte & 0xC0) == 0x80)
            continue;
        Utf8Character character;
        if (character.start(byte) && lead + 1 + character.missing() > size)
            return lead;
        break;
    }
    return size;
}
