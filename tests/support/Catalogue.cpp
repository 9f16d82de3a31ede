/*
 * Loads the server's method catalogue from the XML file in the source tree and hands out requests
 * and responses of its methods as new objects the caller owns. responseDocument lets a test fill a
 * response and write it with ProtocolBuilder. receivedResponse then reads that document back with
 * ProtocolReader into a second response from the catalogue, so the values pass through real
 * writing and reading. An unreadable file, an empty catalogue or an unknown method ends the
 * process through qFatal.
 */
#include "support/Catalogue.h"

#include "protocol/Method.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

#include <QFile>

namespace {

// Aborts the whole run when the catalogue lacks givenMethod, so every caller may dereference the
// result without a check.
std::unique_ptr<Method> methodOf(const MethodCatalogue &catalogue, const QString &givenMethod) {
    std::unique_ptr<Method> method = catalogue.findMethod(givenMethod);
    if (!method)
        qFatal("The catalogue has no method %s", qPrintable(givenMethod));
    return method;
}

} // namespace

QString serverCatalogueXml() {
    QFile file(QStringLiteral(VM_SOURCE_DIR "/server/catalogue.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read the catalogue %s: %s", qPrintable(file.fileName()),
               qPrintable(file.errorString()));
    return QString::fromUtf8(file.readAll());
}

std::unique_ptr<MethodCatalogue> serverCatalogue() {
    auto catalogue = std::make_unique<MethodCatalogue>();
    ProtocolReader reader;
    reader.readEntity(*catalogue, serverCatalogueXml());
    if (catalogue->methodList().isEmpty())
        qFatal("The catalogue %s holds no method", VM_SOURCE_DIR "/server/catalogue.xml");
    return catalogue;
}

std::unique_ptr<Request> requestOf(const MethodCatalogue &catalogue, const QString &method) {
    // The unique_ptr hands ownership to the caller, so a test may fill the result without touching
    // the catalogue's own method.
    return methodOf(catalogue, method)->request().duplicate();
}

std::unique_ptr<Response> responseOf(const MethodCatalogue &catalogue, const QString &method) {
    return methodOf(catalogue, method)->response().duplicate();
}

QString responseDocument(const MethodCatalogue &catalogue, const QString &method,
                         const std::function<void(Response &)> &fill) {
    const std::unique_ptr<Response> response = responseOf(catalogue, method);
    fill(*response);
    return ProtocolBuilder::buildXML(*response);
}

std::unique_ptr<Response> receivedResponse(const MethodCatalogue &catalogue, const QString &method,
                                           const std::function<void(Response &)> &fill) {
    const QString document = responseDocument(catalogue, method, fill);
    // A second response, obtained separately, receives the parsed document, so the result holds
    // only what came through the document and nothing fill set directly.
    std::unique_ptr<Response> response = responseOf(catalogue, method);
    ProtocolReader reader;
    reader.readEntity(*response, document);
    return response;
}
