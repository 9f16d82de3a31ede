#pragma once

#include "core/OwningList.h"
#include "protocol/Method.h"

// The server's catalogue of methods, in catalogue order.
class TInterface {
public:
    TInterface() = default;
    TInterface(const TInterface &) = delete;
    TInterface &operator=(const TInterface &) = delete;

    // Appends AMethod, which the catalogue then owns.
    void AddMethod(std::unique_ptr<TMethod> AMethod);
    // A new method appended and returned; null, and nothing added, for an empty name.
    TMethod *RegisterMethod(const QString &AName, bool AAuthorized);
    // A new copy of the first method named AName without regard to case, owned by the
    // caller; EProtocolException 401 when there is none.
    std::unique_ptr<TMethod> FindMethod(const QString &AName) const;
    const TExList<TMethod> &GetMethodList() const { return FMethods; }
    // A new catalogue with a copy of every method.
    std::unique_ptr<TInterface> Duplicate() const;

private:
    TExList<TMethod> FMethods;
};
