#pragma once

#include "protocol/Request.h"
#include "protocol/Response.h"

// One server method of the catalogue: its name, whether calls carry an authority token, and
// the templates of its request and response (names, types, datasets; no values).
class TMethod {
public:
    TMethod(const QString &AName, bool AAuthorized);
    TMethod(const TMethod &) = delete;
    TMethod &operator=(const TMethod &) = delete;

    const QString &GetName() const { return FName; }
    bool IsAuthorized() const { return FAuthorized; }
    TRequest &GetRequest() const { return *FRequest; }
    TResponse &GetResponse() const { return *FResponse; }

    // The method element of the catalogue document.
    QString AsXml() const;
    // Same name and authority, with empty duplicates of both templates.
    std::unique_ptr<TMethod> Duplicate() const;

private:
    QString FName;
    bool FAuthorized;
    std::unique_ptr<TRequest> FRequest;
    std::unique_ptr<TResponse> FResponse;
};
