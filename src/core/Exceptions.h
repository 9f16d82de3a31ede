#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of every error this program raises: a message meant for the user or the log.
class Exception : public std::exception {
public:
    explicit Exception(const QString &message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A broken contract (a programming error), reported instead of aborting.
class AssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// Throws AssertionFailed with message when condition is false.
void ensure(bool condition, const QString &message);
