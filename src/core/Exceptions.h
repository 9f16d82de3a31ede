#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of every error this program raises: a message meant for the user or the log.
class Exception : public std::exception {
public:
    explicit Exception(const QString &AMessage);

    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// A broken contract (a programming error), reported instead of aborting.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// Throws EAssertionFailed with AMessage when ACondition is false.
void Assert(bool ACondition, const QString &AMessage);
