#pragma once

#include "protocol/DataAction.h"

// The input of a server method, with the authority token that authorises the call.
class TRequest : public TDataAction {
public:
    explicit TRequest(const QString &AName) : TDataAction(AName) {}

    const QString &GetAuthority() const { return FAuthority; }
    void SetAuthority(const QString &AAuthority) { FAuthority = AAuthority; }

    // Same name, empty duplicates of parameters and datasets; the authority is not copied.
    std::unique_ptr<TRequest> Duplicate() const;

private:
    QString FAuthority;
};
