// The document reader: a catalogue, a request or a response read into the templates of the
// real catalogue. A document that was accepted must come out of the writer in a form that
// the reader accepts again, with the same values.

#include "FuzzSupport.h"

#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

#include <QFile>

namespace {

const TInterface &Catalogue() {
    static const std::unique_ptr<TInterface> catalogue = [] {
        QFile file(QStringLiteral(":/fuzz/catalogue.xml"));
        if (!file.open(QIODevice::ReadOnly))
            FuzzFailure("the catalogue resource is missing");
        auto result = std::make_unique<TInterface>();
        TProtocolReader reader;
        reader.ReadEntity(*result, QString::fromUtf8(file.readAll()));
        return result;
    }();
    return *catalogue;
}

// The writer breaks up "]]>" inside a value so that it cannot close its section early; such
// values do not come back unchanged, by design.
bool SurvivesWriting(const TMethodParam &AParam) {
    return !AParam.AsNative().contains(QStringLiteral("]]>"));
}

void CompareHolders(const TDataHolder &AOriginal, const TDataHolder &ACopy) {
    const auto &original = AOriginal.GetParamList();
    const auto &copy = ACopy.GetParamList();
    if (original.Count() != copy.Count())
        FuzzFailure("parameter count changed in writing");
    for (int i = 0; i < original.Count(); ++i) {
        const TMethodParam &a = *original.Items(i);
        const TMethodParam &b = *copy.Items(i);
        if (a.IsNull() != b.IsNull())
            FuzzFailure("null changed in writing:", a.GetName());
        if (SurvivesWriting(a) && a.AsNative() != b.AsNative())
            FuzzFailure("value changed in writing:", a.GetName() + QStringLiteral(" '") +
                                                         a.AsNative() + QStringLiteral("' '") +
                                                         b.AsNative() + QLatin1Char('\''));
    }
}

void CompareSources(const TDataSource &AOriginal, const TDataSource &ACopy) {
    CompareHolders(AOriginal, ACopy);
    const auto &original = AOriginal.GetDataSetList();
    const auto &copy = ACopy.GetDataSetList();
    for (int i = 0; i < original.Count(); ++i) {
        const auto &rows = original.Items(i)->GetRowList();
        const auto &copiedRows = copy.Items(i)->GetRowList();
        if (rows.Count() != copiedRows.Count())
            FuzzFailure("row count changed in writing:", original.Items(i)->GetName());
        for (int row = 0; row < rows.Count(); ++row)
            CompareHolders(*rows.Items(row), *copiedRows.Items(row));
    }
}

// Reads ADocument again after writing; the reader must accept what the writer made.
template <typename TEntity> void ReadWritten(TEntity &AEntity, const QString &ADocument) {
    try {
        TProtocolReader reader;
        reader.ReadEntity(AEntity, ADocument);
    } catch (const Exception &e) {
        FuzzFailure("a written document was rejected:", e.Message());
    }
}

void ReadCatalogue(const QString &AText) {
    TInterface catalogue;
    TProtocolReader reader;
    reader.ReadEntity(catalogue, AText);
    if (reader.GetAction() != INTERFACE_RESPONSE)
        return;
    TInterface copy;
    ReadWritten(copy, TProtocolBuilder::BuildXML(catalogue));
    if (copy.GetMethodList().Count() != catalogue.GetMethodList().Count())
        FuzzFailure("method count changed in writing");
}

void ReadRequest(const TMethod &AMethod, const QString &AText) {
    const std::unique_ptr<TRequest> request = AMethod.GetRequest().Duplicate();
    TProtocolReader reader;
    reader.ReadEntity(*request, AText);
    if (reader.GetAction() != DATA_REQUEST)
        return;
    const std::unique_ptr<TRequest> copy = AMethod.GetRequest().Duplicate();
    ReadWritten(*copy, TProtocolBuilder::BuildXML(*request));
    if (copy->GetAuthority() != request->GetAuthority())
        FuzzFailure("authority changed in writing:", request->GetAuthority());
    CompareSources(*request, *copy);
}

void ReadResponse(const TMethod &AMethod, const QString &AText) {
    const std::unique_ptr<TResponse> response = AMethod.GetResponse().Duplicate();
    TProtocolReader reader;
    reader.ReadEntity(*response, AText);
    if (reader.GetAction() != DATA_RESPONSE)
        return;
    const std::unique_ptr<TResponse> copy = AMethod.GetResponse().Duplicate();
    ReadWritten(*copy, TProtocolBuilder::BuildXML(*response));
    CompareSources(*response, *copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
    FuzzInput input(AData, ASize);
    const uint8_t kind = input.TakeByte() % 3;
    const auto &methods = Catalogue().GetMethodList();
    const TMethod &method = *methods.Items(input.TakeByte() % methods.Count());
    const QString text = input.RestAsText();
    ExpectOnlyInputErrors([&] {
        switch (kind) {
        case 0:
            ReadCatalogue(text);
            break;
        case 1:
            ReadRequest(method, text);
            break;
        default:
            ReadResponse(method, text);
            break;
        }
    });
    return 0;
}
