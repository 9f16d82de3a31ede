#include "support/Catalogue.h"

#include "protocol/Method.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

#include <QFile>

namespace {

std::unique_ptr<TMethod> MethodOf(const TInterface &ACatalogue, const QString &AMethod) {
    std::unique_ptr<TMethod> method = ACatalogue.FindMethod(AMethod);
    if (!method)
        qFatal("The catalogue has no method %s", qPrintable(AMethod));
    return method;
}

} // namespace

QString ServerCatalogueXml() {
    QFile file(QStringLiteral(VM_SOURCE_DIR "/server/catalogue.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read the catalogue %s: %s", qPrintable(file.fileName()),
               qPrintable(file.errorString()));
    return QString::fromUtf8(file.readAll());
}

std::unique_ptr<TInterface> ServerCatalogue() {
    auto catalogue = std::make_unique<TInterface>();
    TProtocolReader reader;
    reader.ReadEntity(*catalogue, ServerCatalogueXml());
    if (catalogue->GetMethodList().IsEmpty())
        qFatal("The catalogue %s holds no method", VM_SOURCE_DIR "/server/catalogue.xml");
    return catalogue;
}

std::unique_ptr<TRequest> RequestOf(const TInterface &ACatalogue, const QString &AMethod) {
    return MethodOf(ACatalogue, AMethod)->GetRequest().Duplicate();
}

std::unique_ptr<TResponse> ResponseOf(const TInterface &ACatalogue, const QString &AMethod) {
    return MethodOf(ACatalogue, AMethod)->GetResponse().Duplicate();
}

QString ResponseDocument(const TInterface &ACatalogue, const QString &AMethod,
                         const std::function<void(TResponse &)> &AFill) {
    const std::unique_ptr<TResponse> response = ResponseOf(ACatalogue, AMethod);
    AFill(*response);
    return TProtocolBuilder::BuildXML(*response);
}

std::unique_ptr<TResponse> ReceivedResponse(const TInterface &ACatalogue, const QString &AMethod,
                                            const std::function<void(TResponse &)> &AFill) {
    const QString document = ResponseDocument(ACatalogue, AMethod, AFill);
    std::unique_ptr<TResponse> response = ResponseOf(ACatalogue, AMethod);
    TProtocolReader reader;
    reader.ReadEntity(*response, document);
    return response;
}
