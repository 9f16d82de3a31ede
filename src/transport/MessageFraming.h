#pragma once

#include "core/Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Errors of the message framing.
class FramingError : public Exception {
public:
    using Exception::Exception;
};

// A message whose header announces a body larger than the receiver takes; nothing of the
// body has been read.
class MessageTooLarge : public FramingError {
public:
    MessageTooLarge(const QString &message, int size) : FramingError(message), m_size(size) {}
    // The announced size, in UTF-16 code units.
    int size() const { return m_size; }

private:
    int m_size;
};

inline const QString FramingProtocolName = QStringLiteral("BRINDLE");
inline constexpr int FramingProtocolVersion = 1;

// The body of the server-failure answer (health code 200) of a server that turns a client
// away for load.
inline const QString ServerBusyText = QStringLiteral("server busy");

// The header fields of one message, names compared without regard to case.
class HeaderFields {
public:
    // A name already present takes the new value; an empty value removes the name.
    void setValue(const QString &name, const QString &value);
    // Empty when the name is not present.
    QString value(const QString &name) const;

private:
    // Keyed by the case-folded name, so that a header of many lines is read in linear time.
    QHash<QString, QString> m_fields;
};

// Base of the transmitter and the receiver of messages: the peer's type and platform.
class MessageFraming {
public:
    MessageFraming() = default;
    virtual ~MessageFraming() = default;

    const QString &peerType() const { return m_peerType; }
    const QString &peerOS() const { return m_peerOS; }

    // The fields of every line after the first: the name runs to the first colon (the
    // whole line without one), the value from there to the next colon, unchanged.
    static HeaderFields parseHeaderLines(const QStringList &lines);

protected:
    QString m_peerType;
    QString m_peerOS;
};
