// The document reader: a catalogue, a request or a response read into the templates of the
// real catalogue. A document that was accepted must come out of the writer in a form that
// the reader accepts again, with the same values.

#include "FuzzSupport.h"

#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

#include <QFile>

namespace {

// Read once, on the first run, and shared by every later run; its methods give the templates that
// input is read into. A missing resource aborts.
const MethodCatalogue &catalogue() {
    static const std::unique_ptr<MethodCatalogue> catalogue = [] {
        QFile file(QStringLiteral(":/fuzz/catalogue.xml"));
        if (!file.open(QIODevice::ReadOnly))
            fuzzFailure("the catalogue resource is missing");
        auto result = std::make_unique<MethodCatalogue>();
        ProtocolReader reader;
        reader.readEntity(*result, QString::fromUtf8(file.readAll()));
        return result;
    }();
    return *catalogue;
}

// The writer breaks up "]]>" inside a value so that it cannot close its section early; such
// values do not come back unchanged, by design.
bool survivesWriting(const MethodParam &param) {
    return !param.asNative().contains(QStringLiteral("]]>"));
}

// Parameters are paired by position. Counts and null flags must match; values are compared as
// native text, except where "]]>" was broken up.
void compareHolders(const DataHolder &givenOriginal, const DataHolder &givenCopy) {
    const auto &original = givenOriginal.paramList();
    const auto &copy = givenCopy.paramList();
    if (original.count() != copy.count())
        fuzzFailure("parameter count changed in writing");
    for (int i = 0; i < original.count(); ++i) {
        const MethodParam &a = *original.items(i);
        const MethodParam &b = *copy.items(i);
        if (a.isNull() != b.isNull())
            fuzzFailure("null changed in writing:", a.name());
        if (survivesWriting(a) && a.asNative() != b.asNative())
            fuzzFailure("value changed in writing:", a.name() + QStringLiteral(" '") +
                                                         a.asNative() + QStringLiteral("' '") +
                                                         b.asNative() + QLatin1Char('\''));
    }
}

// Datasets are paired by index of the original's list, then rows by index within each dataset.
void compareSources(const DataSource &givenOriginal, const DataSource &givenCopy) {
    compareHolders(givenOriginal, givenCopy);
    const auto &original = givenOriginal.dataSetList();
    const auto &copy = givenCopy.dataSetList();
    for (int i = 0; i < original.count(); ++i) {
        const auto &rows = original.items(i)->rowList();
        const auto &copiedRows = copy.items(i)->rowList();
        if (rows.count() != copiedRows.count())
            fuzzFailure("row count changed in writing:", original.items(i)->name());
        for (int row = 0; row < rows.count(); ++row)
            compareHolders(*rows.items(row), *copiedRows.items(row));
    }
}

// Reads document again after writing; the reader must accept what the writer made.
template <typename TEntity> void readWritten(TEntity &entity, const QString &document) {
    // A rejection here is turned into a crash at once, because the text came from the writer and
    // not from the input.
    try {
        ProtocolReader reader;
        reader.readEntity(entity, document);
    } catch (const Exception &e) {
        fuzzFailure("a written document was rejected:", e.message());
    }
}

void readCatalogue(const QString &text) {
    MethodCatalogue catalogue;
    ProtocolReader reader;
    reader.readEntity(catalogue, text);
    // Only documents the reader took as a catalogue are written back; other accepted actions are
    // left there.
    if (reader.action() != INTERFACE_RESPONSE)
        return;
    MethodCatalogue copy;
    readWritten(copy, ProtocolBuilder::buildXML(catalogue));
    // Only the number of methods is compared for catalogues.
    if (copy.methodList().count() != catalogue.methodList().count())
        fuzzFailure("method count changed in writing");
}

void readRequest(const Method &method, const QString &text) {
    // A duplicate is filled, so the shared template stays untouched from run to run; the copy is
    // another duplicate of it.
    const std::unique_ptr<Request> request = method.request().duplicate();
    ProtocolReader reader;
    reader.readEntity(*request, text);
    if (reader.action() != DATA_REQUEST)
        return;
    const std::unique_ptr<Request> copy = method.request().duplicate();
    readWritten(*copy, ProtocolBuilder::buildXML(*request));
    // The authority is compared on its own, as compareSources covers parameters and datasets only.
    if (copy->authority() != request->authority())
        fuzzFailure("authority changed in writing:", request->authority());
    compareSources(*request, *copy);
}

void readResponse(const Method &method, const QString &text) {
    const std::unique_ptr<Response> response = method.response().duplicate();
    ProtocolReader reader;
    reader.readEntity(*response, text);
    if (reader.action() != DATA_RESPONSE)
        return;
    const std::unique_ptr<Response> copy = method.response().duplicate();
    readWritten(*copy, ProtocolBuilder::buildXML(*response));
    compareSources(*response, *copy);
}

} // namespace

extern "C" int llvmFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    // The first byte picks the kind of document modulo 3, the second a method of the catalogue
    // modulo its count.
    const uint8_t kind = input.takeByte() % 3;
    const auto &methods = catalogue().methodList();
    const Method &method = *methods.items(input.takeByte() % methods.count());
    const QString text = input.restAsText();
    // Rejections of the input are expected on all three paths; only broken contracts, other
    // exceptions and failed round trips are findings.
    expectOnlyInputErrors([&] {
        switch (kind) {
        case 0:
            readCatalogue(text);
            break;
        case 1:
            readRequest(method, text);
            break;
        default:
            readResponse(method, text);
            break;
        }
    });
    return 0;
}
