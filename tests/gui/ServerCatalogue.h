#pragma once

#include "protocol/MInterface.h"
#include "protocol/MMethod.h"
#include "protocol/MProtocolReader.h"
#include "protocol/MRequest.h"
#include "protocol/MResponse.h"

#include <QFile>

#include <memory>

// The method catalogue that tarveld offers, read from its source file.
inline std::unique_ptr<TInterface> ServerCatalogue() {
    QFile file(QStringLiteral(VM_SOURCE_DIR "/server/catalogue.xml"));
    auto catalogue = std::make_unique<TInterface>();
    if (file.open(QIODevice::ReadOnly)) {
        TProtocolReader reader;
        reader.ReadEntity(*catalogue, QString::fromUtf8(file.readAll()));
    }
    return catalogue;
}

// Empty request and response of AMethod, as the loader prepares them.
inline std::unique_ptr<TRequest> RequestOf(const TInterface &ACatalogue, const QString &AMethod) {
    return ACatalogue.FindMethod(AMethod)->GetRequest().Duplicate();
}

inline std::unique_ptr<TResponse> ResponseOf(const TInterface &ACatalogue, const QString &AMethod) {
    return ACatalogue.FindMethod(AMethod)->GetResponse().Duplicate();
}
