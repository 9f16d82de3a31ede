#pragma once

#include "protocol/DataAction.h"

// The output of a server method.
class Response : public DataAction {
public:
    explicit Response(const QString &name) : DataAction(name) {}

    // Same name, empty duplicates of parameters and datasets.
    std::unique_ptr<Response> duplicate() const;
};
