#include "core/Utf8Text.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// The length in bytes of the whole, allowed character at the start of text, read into
// character; 0 for none.
qsizetype wholeCharacter(const unsigned char *text, qsizetype size, Utf8Character &character) {
    if (!character.start(text[0]) || character.missing() >= size)
        return 0;
    qsizetype length = 1;
    while (character.missing() > 0)
        if (!character.add(text[length++]))
            return 0;
    return character.isAllowed() ? length : 0;
}

// The quick part of wellFormedPrefix: a start of text, never longer than it, checked and
// counted block by block; empty where the processor lacks the instructions.
Utf8Prefix checkedStart(QByteArrayView text, qsizetype units);

} // namespace

Utf8Prefix wellFormedPrefix(QByteArrayView givenText, qsizetype givenUnits) {
    const auto *text = reinterpret_cast<const unsigned char *>(givenText.data());
    const qsizetype size = givenText.size();
    // Block by block as far as that goes, then character by character.
    const Utf8Prefix quick = checkedStart(givenText, givenUnits);
    qsizetype pos = quick.bytes;
    qsizetype units = quick.units;
    while (units < givenUnits && pos < size) {
        // A run of ASCII, one unit per byte, eight bytes at a time where it can.
        const qsizetype asciiEnd = pos + std::min(size - pos, givenUnits - units);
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
        Utf8Character character;
        const qsizetype length = wholeCharacter(text + pos, size - pos, character);
        if (length == 0)
            break;
        pos += length;
        units += character.units();
    }
    return {pos, units};
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <array>
#include <immintrin.h>

namespace {

// Shuffles for eight bytes of one- and two-byte characters, one for each pattern of
// continuation bytes among them (bits 0 to 7) and a ninth bit for the byte after them: the
// n-th character goes to the n-th 16-bit lane, a one-byte character as its byte, a two-byte
// one as its first byte above its second; the unused lanes are zero.
using PairShuffles = std::array<std::array<std::int8_t, 16>, 512>;

constexpr PairShuffles makePairShuffles() {
    PairShuffles shuffles{};
    for (int pattern = 0; pattern < 512; ++pattern) {
        int lane = 0;
        for (int at = 0; at < 8; ++at) {
            if (pattern & (1 << at))
                continue;
            const bool twoBytes = (pattern & (1 << (at + 1))) != 0;
            shuffles[pattern][2 * lane] = static_cast<std::int8_t>(twoBytes ? at + 1 : at);
            shuffles[pattern][2 * lane + 1] = static_cast<std::int8_t>(twoBytes ? at : -128);
            ++lane;
        }
        for (; lane < 8; ++lane)
            shuffles[pattern][2 * lane] = shuffles[pattern][2 * lane + 1] = -128;
    }
    return shuffles;
}

constexpr PairShuffles Shuffles = makePairShuffles();

// The characters among the first eight of bytes (and the byte after them), their
// continuation bytes as pattern says, as code units into out (eight lanes written);
// returns how many are characters. A lane holds 110xxxxx 10yyyyyy or 00000000 0zzzzzzz, so
// its low seven bits and the five above the top two give the code unit alike.
__attribute__((target("ssse3,popcnt"))) int decodeEight(__m128i bytes, unsigned pattern,
                                                        char16_t *out) {
    const __m128i pairs = _mm_shuffle_epi8(
        bytes, _mm_loadu_si128(reinterpret_cast<const __m128i *>(Shuffles[pattern].data())));
    const __m128i units =
        _mm_or_si128(_mm_and_si128(pairs, _mm_set1_epi16(0x007F)),
                     _mm_and_si128(_mm_srli_epi16(pairs, 2), _mm_set1_epi16(0x07C0)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), units);
    return __builtin_popcount(~pattern & 0xFF);
}

// Characters one by one from pos until one ends at or beyond blockEnd, counted into units
// and, with Decode, written to out as code units; false, with pos at it, at a character
// that is not whole or not allowed.
template <bool Decode>
bool takeCharacters(const unsigned char *text, qsizetype size, qsizetype &pos, qsizetype blockEnd,
                    qsizetype &units, char16_t *out) {
    while (pos < blockEnd) {
        Utf8Character character;
        const qsizetype length = wholeCharacter(text + pos, size - pos, character);
        if (length == 0)
            return false;
        if constexpr (Decode) {
            const char32_t code = character.code();
            if (character.units() == 2) {
                out[units] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                out[units + 1] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                out[units] = static_cast<char16_t>(code);
            }
        }
        units += character.units();
        pos += length;
    }
    return true;
}

// Both block scans below go through text of one- and two-byte characters a block at a time
// and take a block with any other character character by character. A two-byte character
// whose first byte ends one block takes its second byte from the next, which then starts one
// byte later.

// Decodes sixteen bytes at a time into out.
__attribute__((target("ssse3,popcnt"))) Utf8Prefix
decodeBlocks(const unsigned char *text, qsizetype size, qsizetype givenUnits, char16_t *out) {
    qsizetype pos = 0;
    qsizetype units = 0;
    unsigned carry = 0;
    // Each block reads at most 24 bytes and writes at most 17 units (fifteen of ASCII and a
    // four-byte character).
    while (pos + 24 <= size && units + 17 <= givenUnits) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + pos));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (high == 0 && carry == 0) {
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + units),
                             _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + units + 8),
                             _mm_unpackhi_epi8(bytes, zero));
            pos += 16;
            units += 16;
            continue;
        }
        const auto continuation = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xC0))),
                           _mm_set1_epi8(static_cast<char>(0x80)))));
        // Leads of three- and four-byte characters, and bytes that start none or only an
        // overlong form (C0, C1, F5 and above).
        const auto other = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(static_cast<char>(0xE0))), bytes),
            _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xFE))),
                           _mm_set1_epi8(static_cast<char>(0xC0))))));
        const unsigned leads = high & ~continuation;
        const unsigned carryOut = leads >> 15;
        if (other == 0 && continuation == (((leads << 1) | carry) & 0xFFFF) &&
            (carryOut == 0 || (text[pos + 16] & 0xC0) == 0x80)) {
            // The ninth bit: whether the byte after the eight continues their last character.
            units +=
                decodeEight(bytes, (continuation & 0xFF) | ((leads << 1) & 0x100), out + units);
            units += decodeEight(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text + pos + 8)),
                                 (continuation >> 8) | (carryOut << 8), out + units);
            carry = carryOut;
            pos += 16;
            continue;
        }
        // The end of a two-byte character carried over is already decoded.
        const qsizetype blockEnd = pos + 16;
        pos += carry;
        carry = 0;
        if (!takeCharacters<true>(text, size, pos, blockEnd, units, out))
            return {pos, units};
    }
    return {pos + carry, units};
}

// Checks and counts thirty-two bytes at a time.
__attribute__((target("avx2,popcnt"))) Utf8Prefix
checkBlocks(const unsigned char *text, qsizetype size, qsizetype givenUnits) {
    qsizetype pos = 0;
    qsizetype units = 0;
    unsigned carry = 0;
    // Each block reads at most 35 bytes and counts at most 33 units (31 of ASCII and a
    // four-byte character).
    while (pos + 35 <= size && units + 33 <= givenUnits) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + pos));
        const auto high = static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
        if (high == 0 && carry == 0) {
            pos += 32;
            units += 32;
            continue;
        }
        const auto continuation = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_cmpeq_epi8(_mm256_and_si256(bytes, _mm256_set1_epi8(static_cast<char>(0xC0))),
                              _mm256_set1_epi8(static_cast<char>(0x80)))));
        // As decodeBlocks finds them.
        const auto other = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
            _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(static_cast<char>(0xE0))),
                              bytes),
            _mm256_cmpeq_epi8(_mm256_and_si256(bytes, _mm256_set1_epi8(static_cast<char>(0xFE))),
                              _mm256_set1_epi8(static_cast<char>(0xC0))))));
        const std::uint32_t leads = high & ~continuation;
        const std::uint32_t carryOut = leads >> 31;
        if (other == 0 && continuation == ((leads << 1) | carry) &&
            (carryOut == 0 || (text[pos + 32] & 0xC0) == 0x80)) {
            units += __builtin_popcount(~continuation);
            carry = carryOut;
            pos += 32;
            continue;
        }
        // The end of a two-byte character carried over is already counted.
        const qsizetype blockEnd = pos + 32;
        pos += carry;
        carry = 0;
        if (!takeCharacters<false>(text, size, pos, blockEnd, units, nullptr))
            return {pos, units};
    }
    return {pos + carry, units};
}

bool hasDecodeInstructions() {
    static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return has;
}

bool hasCheckInstructions() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return has;
}

Utf8Prefix checkedStart(QByteArrayView text, qsizetype units) {
    if (!hasCheckInstructions())
        return {};
    return checkBlocks(reinterpret_cast<const unsigned char *>(text.data()), text.size(), units);
}

} // namespace

Utf8Prefix decodeWellFormedStart(QByteArrayView text, qsizetype units, char16_t *out) {
    if (!hasDecodeInstructions())
        return {};
    return decodeBlocks(reinterpret_cast<const unsigned char *>(text.data()), text.size(), units,
                        out);
}

#else

namespace {

Utf8Prefix checkedStart(QByteArrayView, qsizetype) {
    return {};
}

} // namespace

Utf8Prefix decodeWellFormedStart(QByteArrayView, qsizetype, char16_t *) {
    return {};
}

#endif

char16_t *decodeUtf8(QByteArrayView text, char16_t *givenOut) {
    const Utf8Prefix quick = decodeWellFormedStart(text, text.size(), givenOut);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype size = text.size();
    char16_t *out = givenOut + quick.units;
    qsizetype at = quick.bytes;
    // What the blocks leave, often a short text whole: its one- and two-byte characters here.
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
    if (at == size)
        return out;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return reinterpret_cast<char16_t *>(
        decoder.appendToBuffer(reinterpret_cast<QChar *>(out), text.sliced(at)));
}

QString decodeWellFormed(QByteArrayView givenText) {
    QString text(givenText.size(), Qt::Uninitialized);
    const char16_t *end = decodeUtf8(givenText, reinterpret_cast<char16_t *>(text.data()));
    text.truncate(end - reinterpret_cast<const char16_t *>(text.constData()));
    return text;
}
