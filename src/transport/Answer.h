#pragma once

#include "core/Utf8Text.h"

#include <QByteArray>
#include <QString>

// The result of one received answer: its health code and its body, kept in UTF-8 as it came
// (the protocol reader parses that directly).
class Answer {
public:
    Answer() = default;
    Answer(int healthCode, const QByteArray &messageUtf8)
        : m_healthCode(healthCode), m_message(messageUtf8) {}

    int healthCode() const { return m_healthCode; }
    QString message() const { return decodeWellFormed(m_message); }
    const QByteArray &messageUtf8() const { return m_message; }

private:
    int m_healthCode = 0;
    QByteArray m_message;
};
