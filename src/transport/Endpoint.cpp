#include "transport/Endpoint.h"

QString EndpointText(const QString &AAddress, quint16 APort) {
    const QString port = QString::number(APort);
    return AAddress.contains(QLatin1Char(':'))
               ? QLatin1Char('[') + AAddress + QStringLiteral("]:") + port
               : AAddress + QLatin1Char(':') + port;
}
