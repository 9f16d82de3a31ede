#pragma once

#include "protocol/DataAction.h"

// The output of a server method.
class TResponse : public TDataAction {
public:
    explicit TResponse(const QString &AName) : TDataAction(AName) {}

    // Same name, empty duplicates of parameters and datasets.
    std::unique_ptr<TResponse> Duplicate() const;
};
