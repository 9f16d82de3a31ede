#pragma once

#include "core/Utf8Text.h"

#include <QByteArray>
#include <QString>

// The result of one received answer: its health code and its body, kept in UTF-8 as it came
// (the protocol reader parses that directly).
class TAnswer {
public:
    TAnswer() = default;
    TAnswer(int AHealthCode, const QByteArray &AMessageUtf8)
        : FHealthCode(AHealthCode), FMessage(AMessageUtf8) {}

    int GetHealthCode() const { return FHealthCode; }
    QString GetMessage() const { return decodeWellFormed(FMessage); }
    const QByteArray &GetMessageUtf8() const { return FMessage; }

private:
    int FHealthCode = 0;
    QByteArray FMessage;
};
