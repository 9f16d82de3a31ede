#pragma once

#include <QByteArrayView>
#include <QString>

// UTF-8 as a message body must hold it: every character whole and in its shortest form, no
// surrogate code points, nothing beyond U+10FFFF.

// One character taken byte by byte.
class Utf8Character {
public:
    // Starts the character with its first byte; false when no character starts with it.
    bool start(unsigned char ALead) {
        if (ALead < 0x80)
            return begin(0, ALead, 0);
        if ((ALead & 0xE0) == 0xC0)
            return begin(1, ALead & 0x1F, 0x80);
        if ((ALead & 0xF0) == 0xE0)
            return begin(2, ALead & 0x0F, 0x800);
        if ((ALead & 0xF8) == 0xF0)
            return begin(3, ALead & 0x07, 0x10000);
        return false;
    }
    // How many bytes the character still needs.
    int missing() const { return FMissing; }
    // Adds the next byte; false when it does not continue a character.
    bool add(unsigned char AByte) {
        if ((AByte & 0xC0) != 0x80)
            return false;
        FCode = (FCode << 6) | (AByte & 0x3F);
        --FMissing;
        return true;
    }
    // Once complete: whether the character is allowed (shortest form, a scalar value).
    bool isAllowed() const {
        return FCode >= FSmallest && FCode <= 0x10FFFF && (FCode < 0xD800 || FCode > 0xDFFF);
    }
    // Its length in UTF-16 code units: 2 outside the Basic Multilingual Plane, else 1.
    int units() const { return FCode >= 0x10000 ? 2 : 1; }
    // Once complete: its code point.
    char32_t code() const { return FCode; }

private:
    bool begin(int AMissing, char32_t ABits, char32_t ASmallest) {
        FMissing = AMissing;
        FCode = ABits;
        FSmallest = ASmallest;
        return true;
    }

    char32_t FCode = 0;
    char32_t FSmallest = 0;
    int FMissing = 0;
};

// The start of a UTF-8 text that holds whole, allowed characters only.
struct Utf8Prefix {
    qsizetype bytes = 0;
    // Its length in UTF-16 code units.
    qsizetype units = 0;
};

// The longest start of AText made of whole, allowed characters, ending as soon as it holds
// AUnits code units (a character outside the Basic Multilingual Plane may pass that by one,
// as it does when read byte by byte). It stops before a character that is not allowed or
// is cut off by the end of AText.
Utf8Prefix wellFormedPrefix(QByteArrayView AText, qsizetype AUnits);

// Decodes into AOut a start of AText made of whole, allowed characters, of at most AUnits code
// units, and returns its length in bytes and units. It goes quickly through text of one- and
// two-byte characters and may stop earlier than wellFormedPrefix would (near the end of AText
// or of AUnits, before a malformed character, or where the processor lacks the instructions),
// never later; the rest is for the careful path. AOut has room for min(AUnits, AText's size).
Utf8Prefix decodeWellFormedStart(QByteArrayView AText, qsizetype AUnits, char16_t *AOut);

// Decodes any UTF-8 AText into AOut (room for AText's size in code units) and returns the
// end of what it wrote: one- and two-byte characters quickly, the rest through Qt's decoder,
// a malformed sequence as a replacement character; a byte order mark is kept as a character.
char16_t *decodeUtf8(QByteArrayView AText, char16_t *AOut);

// AText, whole and allowed characters only (as wellFormedPrefix has found it), as a string.
QString decodeWellFormed(QByteArrayView AText);
