#pragma once

#include "core/Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Errors of the message framing.
class EBrindleException : public Exception {
public:
    using Exception::Exception;
};

// A message whose header announces a body larger than the receiver takes; nothing of the
// body has been read.
class EMessageTooLarge : public EBrindleException {
public:
    EMessageTooLarge(const QString &AMessage, int ASize)
        : EBrindleException(AMessage), FSize(ASize) {}
    // The announced size, in UTF-16 code units.
    int Size() const { return FSize; }

private:
    int FSize;
};

inline const QString BrindleProtocolName = QStringLiteral("BRINDLE");
inline constexpr int BrindleProtocolVersion = 1;

// The body of the server-failure answer (health code 200) of a server that turns a client
// away for load.
inline const QString ServerBusyText = QStringLiteral("server busy");

// The header fields of one message, names compared without regard to case.
class THeaderFields {
public:
    // A name already present takes the new value; an empty value removes the name.
    void SetValue(const QString &AName, const QString &AValue);
    // Empty when the name is not present.
    QString Value(const QString &AName) const;

private:
    // Keyed by the case-folded name, so that a header of many lines is read in linear time.
    QHash<QString, QString> FFields;
};

// Base of the transmitter and the receiver of messages: the peer's type and platform.
class TBrindle {
public:
    TBrindle() = default;
    virtual ~TBrindle() = default;

    const QString &GetPeerType() const { return FPeerType; }
    const QString &GetPeerOS() const { return FPeerOS; }

    // The fields of every line after the first: the name runs to the first colon (the
    // whole line without one), the value from there to the next colon, unchanged.
    static THeaderFields ParseHeaderLines(const QStringList &ALines);

protected:
    QString FPeerType;
    QString FPeerOS;
};
