#include "protocol/Method.h"

#include "protocol/XmlText.h"

namespace {
// "<tag>declarations</tag>", or "<tag/>" when there are none.
QString DeclarationElement(const QString &ATag, const TDataAction &AAction) {
    const QString declarations = AAction.AsXml(false);
    if (declarations.isEmpty())
        return QLatin1Char('<') + ATag + QStringLiteral("/>");
    return QLatin1Char('<') + ATag + QLatin1Char('>') + declarations + QStringLiteral("</") + ATag +
           QLatin1Char('>');
}
} // namespace

TMethod::TMethod(const QString &AName, bool AAuthorized)
    : FName(AName), FAuthorized(AAuthorized), FRequest(std::make_unique<TRequest>(AName)),
      FResponse(std::make_unique<TResponse>(AName)) {}

QString TMethod::AsXml() const {
    return QStringLiteral("<method name=\"") + XmlEscapedName(FName) +
           QStringLiteral("\" authority=\"") +
           (FAuthorized ? QStringLiteral("required") : QStringLiteral("free")) +
           QStringLiteral("\">") + DeclarationElement(QStringLiteral("request"), *FRequest) +
           DeclarationElement(QStringLiteral("response"), *FResponse) + QStringLiteral("</method>");
}

std::unique_ptr<TMethod> TMethod::Duplicate() const {
    auto copy = std::make_unique<TMethod>(FName, FAuthorized);
    FRequest->DuplicateTo(*copy->FRequest);
    FResponse->DuplicateTo(*copy->FResponse);
    return copy;
}
