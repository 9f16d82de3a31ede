#pragma once

#include <QByteArrayView>
#include <QString>

// UTF-8 as a message body must hold it: every character whole and in its shortest form, no
// surrogate code points, nothing beyond U+10FFFF.

// One character taken byte by byte.
class Utf8Character {
public:
    // Starts the character with its first byte; false when no character starts with it.
    bool start(unsigned char lead) {
        if (lead < 0x80)
            return begin(0, lead, 0);
        if ((lead & 0xE0) == 0xC0)
            return begin(1, lead & 0x1F, 0x80);
        if ((lead & 0xF0) == 0xE0)
            return begin(2, lead & 0x0F, 0x800);
        if ((lead & 0xF8) == 0xF0)
            return begin(3, lead & 0x07, 0x10000);
        return false;
    }
    // How many bytes the character still needs.
    int missing() const { return m_missing; }
    // Adds the next byte; false when it does not continue a character.
    bool add(unsigned char byte) {
        if ((byte & 0xC0) != 0x80)
            return false;
        m_code = (m_code << 6) | (byte & 0x3F);
        --m_missing;
        return true;
    }
    // Once complete: whether the character is allowed (shortest form, a scalar value).
    bool isAllowed() const {
        return m_code >= m_smallest && m_code <= 0x10FFFF && (m_code < 0xD800 || m_code > 0xDFFF);
    }
    // Its length in UTF-16 code units: 2 outside the Basic Multilingual Plane, else 1.
    int units() const { return m_code >= 0x10000 ? 2 : 1; }
    // Once complete: its code point.
    char32_t code() const { return m_code; }

private:
    bool begin(int missing, char32_t bits, char32_t smallest) {
        m_missing = missing;
        m_code = bits;
        m_smallest = smallest;
        return true;
    }

    char32_t m_code = 0;
    char32_t m_smallest = 0;
    int m_missing = 0;
};

// The start of a UTF-8 text that holds whole, allowed characters only.
struct Utf8Prefix {
    qsizetype bytes = 0;
    // Its length in UTF-16 code units.
    qsizetype units = 0;
};

// The longest start of text made of whole, allowed characters, ending as soon as it holds
// units code units (a character outside the Basic Multilingual Plane may pass that by one,
// as it does when read byte by byte). It stops before a character that is not allowed or
// is cut off by the end of text.
Utf8Prefix wellFormedPrefix(QByteArrayView text, qsizetype units);

// Decodes into out a start of text made of whole, allowed characters, of at most units code
// units, and returns its length in bytes and units. It goes quickly through text of one- and
// two-byte characters and may stop earlier than wellFormedPrefix would (near the end of text
// or of units, before a malformed character, or where the processor lacks the instructions),
// never later; the rest is for the careful path. out has room for min(units, text's size).
Utf8Prefix decodeWellFormedStart(QByteArrayView text, qsizetype units, char16_t *out);

// Decodes any UTF-8 text into out (room for text's size in code units) and returns the
// end of what it wrote: one- and two-byte characters quickly, the rest through Qt's decoder,
// a malformed sequence as a replacement character; a byte order mark is kept as a character.
char16_t *decodeUtf8(QByteArrayView text, char16_t *out);

// text, whole and allowed characters only (as wellFormedPrefix has found it), as a string.
QString decodeWellFormed(QByteArrayView text);
