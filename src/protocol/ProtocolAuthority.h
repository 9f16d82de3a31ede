#pragma once

#include "core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A failure of the token's substitution: an empty text or key, or a character outside the
// alphabet.
class EPellowException : public Exception {
public:
    using Exception::Exception;
};

// A token scheme document that does not describe a usable scheme.
class EAuthoritySchemeException : public Exception {
public:
    using Exception::Exception;
};

// The values that client and server share for the authority token: the alphabet (32 distinct
// ASCII letters and digits), the substitution table (32 distinct permutations of the
// alphabet), the 16-character token key and the number offset. They come from a JSON
// document {"alphabet": "...", "table": [32 strings], "key": "...", "offset": N}; the one
// chosen at build time is embedded in vm_protocol.
class TAuthorityScheme {
public:
    static TAuthorityScheme FromJson(const QByteArray &AJson);
    static TAuthorityScheme FromFile(const QString &AFileName);
    // The embedded scheme, loaded once.
    static const TAuthorityScheme &Default();

    const QString &Alphabet() const { return FAlphabet; }
    const QStringList &Table() const { return FTable; }
    const QString &Key() const { return FKey; }
    int Offset() const { return FOffset; }

    // Position of AChar in the alphabet, or -1.
    int IndexOf(QChar AChar) const { return FAlphabet.indexOf(AChar); }

private:
    TAuthorityScheme() = default;

    QString FAlphabet;
    QStringList FTable;
    QString FKey;
    int FOffset = 0;
};

// Base32 with the bit layout of RFC 4648 over the scheme's alphabet, without padding. When the
// input's bits do not fill whole characters, a random byte completes the last one.
QString Base32Encode(const QByteArray &ABytes);
// The inverse; a character outside the alphabet contributes zero bits; a partial last byte
// is dropped.
QByteArray Base32Decode(const QString &AText);

// Keyed substitution over the alphabet: character i of AText goes through the table row chosen
// by character (i mod key length) of AKey.
QString Substitute(const QString &AText, const QString &AKey);
QString Unsubstitute(const QString &AText, const QString &AKey);

// Four random alphabet characters.
QString MakeSalt();

// The authority token: 56 characters that scramble the activation key, the user and the
// ticket (32 characters of plain text) with a random salt.
class TProtocolAuthority {
public:
    static QString Encode(int AUser, int ATicket, const QString &AActivationKey);
    // The 32-character plain text of a token; EPellowException for a token that is not one.
    static QString Decode(const QString &AAuthority);

    // Fields of a plain text; empty or 0 for a text that is not 32 characters long, and 0 for
    // a number field that is not hexadecimal.
    static QString GetActivationKey(const QString &AText);
    static int GetUser(const QString &AText);
    static int GetTicket(const QString &AText);

    // The plain text that Encode scrambles.
    static QString PlainText(int AUser, int ATicket, const QString &AActivationKey);
};
