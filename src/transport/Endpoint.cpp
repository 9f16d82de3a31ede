/*
 * Formats an address and port as one endpoint text, putting brackets around any address that
 * contains a colon.
 */
#include "transport/Endpoint.h"

QString endpointText(const QString &address, quint16 givenPort) {
    const QString port = QString::number(givenPort);
    // A colon can only be part of an IPv6 address, so "::1" and 443 give "[::1]:443".
    return address.contains(QLatin1Char(':'))
               ? QLatin1Char('[') + address + QStringLiteral("]:") + port
               : address + QLatin1Char(':') + port;
}
