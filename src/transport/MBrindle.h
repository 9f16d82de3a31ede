#pragma once

#include "core/MExceptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Errors of the message framing.
class EBrindleException : public Exception {
public:
    using Exception::Exception;
};

inline const QString BrindleProtocolName = QStringLiteral("BRINDLE");
inline constexpr int BrindleProtocolVersion = 1;

// The header fields of one message, names compared without regard to case.
class THeaderFields {
public:
    // A name already present takes the new value; an empty value removes the name.
    void SetValue(const QString &AName, const QString &AValue);
    // Empty when the name is not present.
    QString Value(const QString &AName) const;

private:
    qsizetype IndexOf(const QString &AName) const;

    QList<QPair<QString, QString>> FFields;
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
