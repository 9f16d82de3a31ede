#include "protocol/MethodCatalogue.h"

#include "protocol/HealthCode.h"
#include "protocol/ProtocolError.h"

void TInterface::AddMethod(std::unique_ptr<TMethod> AMethod) {
    Assert(AMethod != nullptr, QStringLiteral("No method (null)"));
    FMethods.Add(std::move(AMethod));
}

TMethod *TInterface::RegisterMethod(const QString &AName, bool AAuthorized) {
    if (AName.isEmpty())
        return nullptr;
    auto method = std::make_unique<TMethod>(AName, AAuthorized);
    TMethod *result = method.get();
    FMethods.Add(std::move(method));
    return result;
}

std::unique_ptr<TMethod> TInterface::FindMethod(const QString &AName) const {
    for (const auto &method : FMethods)
        if (!method->GetName().isEmpty() &&
            method->GetName().compare(AName, Qt::CaseInsensitive) == 0)
            return method->Duplicate();
    throw EProtocolException(METHOD_NOT_FOUND, QStringLiteral("Method not found '%1'").arg(AName));
}

std::unique_ptr<TInterface> TInterface::Duplicate() const {
    auto copy = std::make_unique<TInterface>();
    for (const auto &method : FMethods)
        copy->AddMethod(method->Duplicate());
    return copy;
}
