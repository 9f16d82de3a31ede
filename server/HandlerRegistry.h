#pragma once

#include "MethodHandler.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// The handlers of the server's methods, found by method name without regard to case.
// Filled once at start-up, then only read (by every connection at once).
class HandlerRegistry {
public:
    HandlerRegistry() = default;
    HandlerRegistry(const HandlerRegistry &) = delete;
    HandlerRegistry &operator=(const HandlerRegistry &) = delete;

    // Adds AHandler; a second handler for the same method is a programming error.
    void Add(std::unique_ptr<MethodHandler> AHandler);
    // The handler of AMethodName, or null.
    const MethodHandler *Find(const QString &AMethodName) const;
    QStringList MethodNames() const;

private:
    std::map<QString, std::unique_ptr<const MethodHandler>> FHandlers;
};

// Registers the handler of every method tarveld carries out.
void RegisterMethodHandlers(HandlerRegistry &ARegistry);
