#include "core/Exceptions.h"

Exception::Exception(const QString &AMessage) : FMessage(AMessage), FUtf8(AMessage.toStdString()) {}

void Assert(bool ACondition, const QString &AMessage) {
    if (!ACondition)
        throw EAssertionFailed(AMessage);
}
