#pragma once

#include "core/OwningList.h"
#include "protocol/Method.h"

// The server's catalogue of methods, in catalogue order.
class MethodCatalogue {
public:
    MethodCatalogue() = default;
    MethodCatalogue(const MethodCatalogue &) = delete;
    MethodCatalogue &operator=(const MethodCatalogue &) = delete;

    // Appends method, which the catalogue then owns.
    void addMethod(std::unique_ptr<Method> method);
    // A new method appended and returned; null, and nothing added, for an empty name.
    Method *registerMethod(const QString &name, bool authorized);
    // A new copy of the first method named name without regard to case, owned by the
    // caller; ProtocolError 401 when there is none.
    std::unique_ptr<Method> findMethod(const QString &name) const;
    const OwningList<Method> &methodList() const { return m_methods; }
    // A new catalogue with a copy of every method.
    std::unique_ptr<MethodCatalogue> duplicate() const;

private:
    OwningList<Method> m_methods;
};
