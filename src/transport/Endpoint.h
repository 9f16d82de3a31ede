#pragma once

#include <QString>

// An address and a port as messages and logs name a peer or a listening socket: "ADDR:PORT",
// with brackets around an IPv6 address.
QString endpointText(const QString &address, quint16 port);
