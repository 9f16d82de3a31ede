#pragma once

#include "core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A failure of the token's substitution: an empty text or key, or a character outside the
// alphabet.
class SubstitutionError : public Exception {
public:
    using Exception::Exception;
};

// A token scheme document that does not describe a usable scheme.
class AuthoritySchemeError : public Exception {
public:
    using Exception::Exception;
};

// The values that client and server share for the authority token: the alphabet (32 distinct
// ASCII letters and digits), the substitution table (32 distinct permutations of the
// alphabet), the 16-character token key and the number offset. They come from a JSON
// document {"alphabet": "...", "table": [32 strings], "key": "...", "offset": N}; the one
// chosen at build time is embedded in vm_protocol.
class AuthorityScheme {
public:
    static AuthorityScheme fromJson(const QByteArray &json);
    static AuthorityScheme fromFile(const QString &fileName);
    // The embedded scheme, loaded once.
    static const AuthorityScheme &defaultValue();

    const QString &alphabet() const { return m_alphabet; }
    const QStringList &table() const { return m_table; }
    const QString &key() const { return m_key; }
    int offset() const { return m_offset; }

    // Position of ch in the alphabet, or -1.
    int indexOf(QChar ch) const { return m_alphabet.indexOf(ch); }

private:
    AuthorityScheme() = default;

    QString m_alphabet;
    QStringList m_table;
    QString m_key;
    int m_offset = 0;
};

// Base32 with the bit layout of RFC 4648 over the scheme's alphabet, without padding. When the
// input's bits do not fill whole characters, a random byte completes the last one.
QString base32Encode(const QByteArray &bytes);
// The inverse; a character outside the alphabet contributes zero bits; a partial last byte
// is dropped.
QByteArray base32Decode(const QString &text);

// Keyed substitution over the alphabet: character i of text goes through the table row chosen
// by character (i mod key length) of key.
QString substitute(const QString &text, const QString &key);
QString unsubstitute(const QString &text, const QString &key);

// Four random alphabet characters.
QString makeSalt();

// The authority token: 56 characters that scramble the activation key, the user and the
// ticket (32 characters of plain text) with a random salt.
class ProtocolAuthority {
public:
    static QString encode(int user, int ticket, const QString &activationKey);
    // The 32-character plain text of a token; SubstitutionError for a token that is not one.
    static QString decode(const QString &authority);

    // Fields of a plain text; empty or 0 for a text that is not 32 characters long, and 0 for
    // a number field that is not hexadecimal.
    static QString activationKey(const QString &text);
    static int user(const QString &text);
    static int ticket(const QString &text);

    // The plain text that Encode scrambles.
    static QString plainText(int user, int ticket, const QString &activationKey);
};
