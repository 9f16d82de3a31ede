#pragma once

#include <QString>

// The result of one received answer: its health code and its body.
class TAnswer {
public:
    TAnswer() = default;
    TAnswer(int AHealthCode, const QString &AMessage)
        : FHealthCode(AHealthCode), FMessage(AMessage) {}

    int GetHealthCode() const { return FHealthCode; }
    void SetHealthCode(int AHealthCode) { FHealthCode = AHealthCode; }
    const QString &GetMessage() const { return FMessage; }
    void SetMessage(const QString &AMessage) { FMessage = AMessage; }

private:
    int FHealthCode = 0;
    QString FMessage;
};
