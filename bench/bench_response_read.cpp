// Reading a large response document (10,000 rows of a subject's class-book history) into
// its record, against pugixml parsing the same text alone.

#include "BenchSupport.h"

#include "data/ClassBookQueries.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

#include <QFile>

#include <pugixml.hpp>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

constexpr int Rows = 10000;
const QString Method = QStringLiteral("TK_HISTORIE_PREDMET");

std::unique_ptr<TInterface> Catalogue() {
    QFile file(QStringLiteral(":/bench/catalogue.xml"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the catalogue resource is missing");
    auto catalogue = std::make_unique<TInterface>();
    TProtocolReader reader;
    reader.ReadEntity(*catalogue, QString::fromUtf8(file.readAll()));
    return catalogue;
}

// A history as a server sends it: lessons on consecutive school days with Czech topics,
// notes on some and additional notes over several lines on a few.
QString HistoryDocument(const TMethod &AMethod) {
    static const QStringList topics = {
        QStringLiteral("Opakování: sčítání a odčítání zlomků"),
        QStringLiteral("Slovní úlohy o pohybu"),
        QStringLiteral("Písemná práce č. 2 – lineární rovnice"),
        QStringLiteral("Shodnost trojúhelníků, věty sss, sus, usu"),
        QStringLiteral("Procenta a úroky v praxi"),
    };
    const std::unique_ptr<TResponse> response = AMethod.GetResponse().Duplicate();
    TDataSet &rows = response->GetDataSet(QStringLiteral("ZAZNAMY"));
    const QDate first(2023, 9, 4);
    for (int i = 0; i < Rows; ++i) {
        TDataHolder &row = rows.AddRow();
        row.GetParam(QStringLiteral("PK")).SetInt(100000 + i);
        if (i % 3 == 0)
            row.GetParam(QStringLiteral("PK_SKUPINA")).SetNull();
        else
            row.GetParam(QStringLiteral("PK_SKUPINA")).SetInt(40 + i % 3);
        row.GetParam(QStringLiteral("DATUM")).SetDate(first.addDays(i / 5));
        row.GetParam(QStringLiteral("PK_HODINA")).SetInt(1 + i % 8);
        row.GetParam(QStringLiteral("PK_TRIDA")).SetInt(12);
        row.GetParam(QStringLiteral("PK_KLAS_SKUPINA")).SetNull();
        row.GetParam(QStringLiteral("PK_PREDMET")).SetInt(7);
        row.GetParam(QStringLiteral("PK_UCITEL")).SetInt(3 + i % 2);
        row.GetParam(QStringLiteral("PORADI")).SetInt(1 + i);
        row.GetParam(QStringLiteral("TEMA")).SetString(topics.at(i % topics.size()));
        row.GetParam(QStringLiteral("VYUKA")).SetInt(i % 17 == 0 ? 1 : 0);
        if (i % 4 == 0)
            row.GetParam(QStringLiteral("POZNAMKA")).SetString(QStringLiteral("Chyběl projektor."));
        else
            row.GetParam(QStringLiteral("POZNAMKA")).SetNull();
        if (i % 10 == 0)
            row.GetParam(QStringLiteral("ZAPISNIK"))
                .SetText(QStringLiteral(
                    "Domácí úkol: str. 42, cv. 3–5.\nTest příští týden <opakování>."));
        else
            row.GetParam(QStringLiteral("ZAPISNIK")).SetNull();
        row.GetParam(QStringLiteral("AKCE")).SetInt(i % 5 == 0 ? 2 : 0);
    }
    return TProtocolBuilder::BuildXML(*response);
}

} // namespace

int main() {
    try {
        const std::unique_ptr<TInterface> catalogue = Catalogue();
        const std::unique_ptr<TMethod> method = catalogue->FindMethod(Method);
        const QString document = HistoryDocument(*method);
        const QByteArray utf8 = document.toUtf8();

        TTridniKnihaHistoriePredmetDataRec record;
        const auto readIntoRecord = [&] {
            const std::unique_ptr<TResponse> response = method->GetResponse().Duplicate();
            TProtocolReader reader;
            // As the client reads an answer: from the UTF-8 text that came.
            reader.ReadEntity(*response, utf8);
            if (!record.ResponseToData(response.get()) || record.ZaznamyList().Count() != Rows)
                throw std::runtime_error("the record did not read every row");
        };
        const auto parseAlone = [&] {
            pugi::xml_document parsed;
            if (!parsed.load_buffer(utf8.constData(), static_cast<std::size_t>(utf8.size()),
                                    pugi::parse_default, pugi::encoding_utf8))
                throw std::runtime_error("pugixml rejected the document");
        };

        Timings recordTimes;
        Timings parseTimes;
        MeasureAlternately(readIntoRecord, parseAlone, recordTimes, parseTimes, 10, 60, 15);
        PrintComparison(QStringLiteral("Reading a %1-row %2 response (%3 bytes) into its record")
                            .arg(Rows)
                            .arg(Method)
                            .arg(utf8.size()),
                        QStringLiteral("TProtocolReader + ResponseToData"), recordTimes,
                        QStringLiteral("pugixml parsing the same text alone"), parseTimes,
                        utf8.size());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_response_read: %s\n", e.what());
        return 1;
    }
}
