#pragma once

#include "protocol/DataAction.h"

// The input of a server method, with the authority token that authorises the call.
class Request : public DataAction {
public:
    explicit Request(const QString &name) : DataAction(name) {}

    const QString &authority() const { return m_authority; }
    void setAuthority(const QString &authority) { m_authority = authority; }

    // Same name, empty duplicates of parameters and datasets; the authority is not copied.
    std::unique_ptr<Request> duplicate() const;

private:
    QString m_authority;
};
