/*
 * Exception keeps its message in UTF-8 for what(); ensure throws AssertionFailed.
 */
#include "core/Exceptions.h"

// The UTF-8 copy lives as long as the exception, so what() returns a pointer that stays valid.
Exception::Exception(const QString &message) : m_message(message), m_utf8(message.toStdString()) {}

void ensure(bool condition, const QString &message) {
    if (!condition)
        throw AssertionFailed(message);
}
