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

// Also the count main checks: after each read the record must hold exactly this many rows.
constexpr int RowCount = 10000;
const QString MethodName = QStringLiteral("TK_HISTORIE_PREDMET");

// Parses the method catalogue from a compiled-in Qt resource, and throws before any timing if the
// resource is absent.
std::unique_ptr<MethodCatalogue> readCatalogue() {
    QFile file(QStringLiteral(":/bench/catalogue.xml"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the catalogue resource is missing");
    auto catalogue = std::make_unique<MethodCatalogue>();
    ProtocolReader reader;
    reader.readEntity(*catalogue, QString::fromUtf8(file.readAll()));
    return catalogue;
}

// A history as a server sends it: lessons on consecutive school days with Czech topics,
// notes on some and additional notes over several lines on a few.
QString historyDocument(const Method &method) {
    static const QStringList topics = {
        QStringLiteral("Opakování: sčítání a odčítání zlomků"),
        QStringLiteral("Slovní úlohy o pohybu"),
        QStringLiteral("Písemná práce č. 2 – lineární rovnice"),
        QStringLiteral("Shodnost trojúhelníků, věty sss, sus, usu"),
        QStringLiteral("Procenta a úroky v praxi"),
    };
    // Fills a copy of the method's response template, so the method keeps its empty form.
    const std::unique_ptr<Response> response = method.response().duplicate();
    DataSet &rows = response->dataSet(QStringLiteral("ZAZNAMY"));
    const QDate first(2023, 9, 4);
    for (int i = 0; i < RowCount; ++i) {
        DataHolder &row = rows.addRow();
        row.param(QStringLiteral("PK")).setInt(100000 + i);
        // Every third row has no group; the others alternate 41 and 42, so row 1 gives 41 and row
        // 2 gives 42.
        if (i % 3 == 0)
            row.param(QStringLiteral("PK_SKUPINA")).setNull();
        else
            row.param(QStringLiteral("PK_SKUPINA")).setInt(40 + i % 3);
        // Five rows share each date: rows 0–4 fall on the first date and row 7 on the next day, so
        // 10,000 rows span 2,000 calendar days.
        row.param(QStringLiteral("DATUM")).setDate(first.addDays(i / 5));
        row.param(QStringLiteral("PK_HODINA")).setInt(1 + i % 8);
        row.param(QStringLiteral("PK_TRIDA")).setInt(12);
        row.param(QStringLiteral("PK_KLAS_SKUPINA")).setNull();
        row.param(QStringLiteral("PK_PREDMET")).setInt(7);
        row.param(QStringLiteral("PK_UCITEL")).setInt(3 + i % 2);
        row.param(QStringLiteral("PORADI")).setInt(1 + i);
        row.param(QStringLiteral("TEMA")).setString(topics.at(i % topics.size()));
        row.param(QStringLiteral("VYUKA")).setInt(i % 17 == 0 ? 1 : 0);
        // Every fourth row has a note, every tenth a two-line entry with markup characters, and
        // every fifth an AKCE of 2, so the document mixes nulls, plain text and longer text.
        if (i % 4 == 0)
            row.param(QStringLiteral("POZNAMKA")).setString(QStringLiteral("Chyběl projektor."));
        else
            row.param(QStringLiteral("POZNAMKA")).setNull();
        if (i % 10 == 0)
            row.param(QStringLiteral("ZAPISNIK"))
                .setText(QStringLiteral(
                    "Domácí úkol: str. 42, cv. 3–5.\nTest příští týden <opakování>."));
        else
            row.param(QStringLiteral("ZAPISNIK")).setNull();
        row.param(QStringLiteral("AKCE")).setInt(i % 5 == 0 ? 2 : 0);
    }
    // This serialised XML is the one input both timed sides read.
    return ProtocolBuilder::buildXML(*response);
}

} // namespace

int main() {
    try {
        const std::unique_ptr<MethodCatalogue> catalogue = readCatalogue();
        const std::unique_ptr<Method> method = catalogue->findMethod(MethodName);
        const QString document = historyDocument(*method);
        // Encoded once outside the timing, so neither side pays for the conversion.
        const QByteArray utf8 = document.toUtf8();

        SubjectHistoryQuery record;
        // Each run starts from a fresh response copy. The record is reused, so the count check
        // fails if its list holds anything but RowCount rows after a read.
        const auto readIntoRecord = [&] {
            const std::unique_ptr<Response> response = method->response().duplicate();
            ProtocolReader reader;
            // As the client reads an answer: from the UTF-8 text that came.
            reader.readEntity(*response, utf8);
            if (!record.responseToData(response.get()) || record.recordsList().count() != RowCount)
                throw std::runtime_error("the record did not read every row");
        };
        // Only builds pugixml's document tree, with no conversion into records.
        const auto parseAlone = [&] {
            pugi::xml_document parsed;
            if (!parsed.load_buffer(utf8.constData(), static_cast<std::size_t>(utf8.size()),
                                    pugi::parse_default, pugi::encoding_utf8))
                throw std::runtime_error("pugixml rejected the document");
        };

        Timings recordTimes;
        Timings parseTimes;
        // Runs at least 10 pairs and at most 60, and stops after 15 s once the minimum is reached.
        measureAlternately(readIntoRecord, parseAlone, recordTimes, parseTimes, 10, 60, 15);
        // Throughput is counted per byte of UTF-8 text.
        printComparison(QStringLiteral("Reading a %1-row %2 response (%3 bytes) into its record")
                            .arg(RowCount)
                            .arg(MethodName)
                            .arg(utf8.size()),
                        QStringLiteral("ProtocolReader + responseToData"), recordTimes,
                        QStringLiteral("pugixml parsing the same text alone"), parseTimes,
                        utf8.size());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_response_read: %s\n", e.what());
        return 1;
    }
}
