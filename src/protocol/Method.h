#pragma once

#include "protocol/Request.h"
#include "protocol/Response.h"

// One server method of the catalogue: its name, whether calls carry an authority token, and
// the templates of its request and response (names, types, datasets; no values).
class Method {
public:
    Method(const QString &name, bool authorized);
    Method(const Method &) = delete;
    Method &operator=(const Method &) = delete;

    const QString &name() const { return m_name; }
    bool isAuthorized() const { return m_authorized; }
    Request &request() const { return *m_request; }
    Response &response() const { return *m_response; }

    // The method element of the catalogue document.
    QString asXml() const;
    // Same name and authority, with empty duplicates of both templates.
    std::unique_ptr<Method> duplicate() const;

private:
    QString m_name;
    bool m_authorized;
    std::unique_ptr<Request> m_request;
    std::unique_ptr<Response> m_response;
};
