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

    // Adds handler; a second handler for the same method is a programming error.
    void add(std::unique_ptr<MethodHandler> handler);
    // The handler of methodName, or null.
    const MethodHandler *find(const QString &methodName) const;
    QStringList methodNames() const;

private:
    std::map<QString, std::unique_ptr<const MethodHandler>> m_handlers;
};

// Registers the handler of every method tarveld carries out.
void registerMethodHandlers(HandlerRegistry &registry);
