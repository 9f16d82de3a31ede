/*
 * Holds the server's methods in the order added and hands out per-call copies: findMethod returns
 * a duplicate, so filling its request never changes the catalogue's template.
 */
#include "protocol/MethodCatalogue.h"

#include "protocol/HealthCode.h"
#include "protocol/ProtocolError.h"

void MethodCatalogue::addMethod(std::unique_ptr<Method> method) {
    // A null method is refused before the list takes ownership.
    ensure(method != nullptr, QStringLiteral("No method (null)"));
    m_methods.add(std::move(method));
}

Method *MethodCatalogue::registerMethod(const QString &name, bool authorized) {
    if (name.isEmpty())
        return nullptr;
    auto method = std::make_unique<Method>(name, authorized);
    Method *result = method.get();
    // The raw pointer is taken before ownership moves into the list, and it stays valid as long as
    // the list keeps the method.
    m_methods.add(std::move(method));
    return result;
}

std::unique_ptr<Method> MethodCatalogue::findMethod(const QString &name) const {
    // A linear search in catalogue order, so of two names differing only in case the earlier one
    // wins; methods with empty names, which addMethod can admit, never match.
    for (const auto &method : m_methods)
        if (!method->name().isEmpty() && method->name().compare(name, Qt::CaseInsensitive) == 0)
            return method->duplicate();
    throw ProtocolError(METHOD_NOT_FOUND, QStringLiteral("Method not found '%1'").arg(name));
}

std::unique_ptr<MethodCatalogue> MethodCatalogue::duplicate() const {
    auto copy = std::make_unique<MethodCatalogue>();
    for (const auto &method : m_methods)
        copy->addMethod(method->duplicate());
    return copy;
}
