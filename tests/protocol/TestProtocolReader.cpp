/*
 * Exercises ProtocolReader against hand-written and generated XML documents. Each case reads a
 * document into a newly built catalogue, request or response, then checks either the values that
 * land in the entity's holders and row views or the health code and message of the ProtocolError
 * it throws. A data-driven table feeds outcomeOf, which turns a read into an empty string on
 * success or "code message" on refusal, so every refusal is compared as one string. The other
 * slots cover case-insensitive lookup of names, text decoding, reuse of one reader, deep nesting,
 * very large inputs, DTD entities and randomly damaged copies of documents written by
 * ProtocolBuilder.
 */
#include "protocol/DataRow.h"
#include "protocol/HealthCode.h"
#include "protocol/ParamValues.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolError.h"
#include "protocol/ProtocolReader.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// The XML declaration that doc puts in front of every document it builds; cases that need text
// without it, or with a DOCTYPE, write the document by hand.
const QString Prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

// Wraps head and body in the root element with the version attribute the reader insists on. An
// empty body comes out as "<body></body>", which rowTextsOfEveryKind relies on when it splices raw
// bytes in by replacing that exact text.
QString doc(const QString &head, const QString &body) {
    return Prolog + "<tarvel version=\"3.1.0\"><head>" + head + "</head><body>" + body +
           "</body></tarvel>";
}

// Shorthand so that template columns can be passed straight into addParam; the returned unique_ptr
// is moved into the holder that receives it.
std::unique_ptr<MethodParam> param(const QString &name, ParamType type) {
    return std::make_unique<MethodParam>(name, type);
}

// Adds the dataset RADKY with the columns columns to response.
void addRows(Response &response, const QList<std::pair<QString, ParamType>> &columns) {
    // The dataset name is fixed in upper case here, and rowValues checks that a document spelling
    // it in lower case still finds it.
    auto rows = DataSet::createDataSet("RADKY");
    for (const auto &[name, type] : columns)
        rows->addParam(param(name, type));
    response.addDataSet(std::move(rows));
}

// The response template used by the value cases: PK (INT), JMENO (STRING), dataset RADKY
// with column X (INT).
std::unique_ptr<Response> responseTemplate() {
    // Each call builds a new template, so values read in one case can never be seen by another.
    // The shape matches the response source in damagedDocuments: PK, JMENO and RADKY with X.
    auto response = std::make_unique<Response>("M");
    response->addParam(param("PK", mptInt)).addParam(param("JMENO", mptString));
    auto rows = DataSet::createDataSet("RADKY");
    rows->addParam(param("X", mptInt));
    response->addDataSet(std::move(rows));
    return response;
}

// Chooses the kind of empty entity outcomeOf reads into. defects_data stores it as int because its
// table column is declared int, and defects casts it back.
enum Target { ToInterface, ToRequest, ToResponse };

// Reads document into a fresh entity of the given kind; "" on success, else "code message".
QString outcomeOf(Target target, const QString &document) {
    // Only ProtocolError is caught. Any other exception leaves outcomeOf and fails the calling
    // slot, so the damaged documents also show that nothing but protocol errors escapes the
    // reader.
    try {
        // A new reader for every call, so nothing from one document can affect how the next is
        // read.
        ProtocolReader reader;
        switch (target) {
        case ToInterface: {
            MethodCatalogue catalogue;
            reader.readEntity(catalogue, document);
            break;
        }
        case ToRequest: {
            // A request named M whose one parameter is PK as INT, the same shape as the request
            // source in damagedDocuments.
            Request request("M");
            request.addParam(param("PK", mptInt));
            reader.readEntity(request, document);
            break;
        }
        case ToResponse:
            // The template is a temporary destroyed at the end of the statement; only whether the
            // read throws matters here.
            reader.readEntity(*responseTemplate(), document);
            break;
        }
    } catch (const ProtocolError &e) {
        // Code and message joined by one space, so a refusal with code 505 and message X becomes
        // "505 X", the form of every expected outcome in defects_data.
        return QString::number(e.healthCode()) + " " + e.message();
    }
    // No expected refusal in the table is an empty string, so an empty string unambiguously means
    // the document was read.
    return QString();
}
} // namespace

class TestProtocolReader : public QObject {
    Q_OBJECT
private slots:
    // Each row names the entity to read into, the document text and the exact outcome. The rows
    // run from parser failures, through checks of the envelope and of catalogue attributes, to
    // template lookups and mismatches of entity kind.
    void defects_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("outcome");
        // values is a body that satisfies the response template: PK, JMENO and an empty RADKY
        // dataset. Several rows reuse or trim it.
        const QString resp = "<response>M</response>";
        const QString values = "<param name=\"PK\">1</param><param name=\"JMENO\">a</param>"
                               "<dataset name=\"RADKY\"/>";
        QTest::newRow("empty text") << int(ToResponse) << ""
                                    << "500 EXmlParseError: No document element found at offset 0";
        QTest::newRow("unclosed") << int(ToResponse) << "<tarvel version=\"1\"><head>"
                                  << "500 EXmlParseError: Start-end tags mismatch at offset 25";
        // A second root after a complete, otherwise valid document is still refused by the parser.
        QTest::newRow("two roots") << int(ToResponse) << doc(resp, values) + "<tarvel/>"
                                   << "500 EXmlParseError: More than one root element";
        QTest::newRow("bad attribute") << int(ToResponse) << "<tarvel version=1/>"
                                       << "500 EXmlParseError: Error parsing element attribute "
                                          "at offset 16";
        // The parser accepts this text; the refusal comes from the check of the root element's
        // name, with a code of its own.
        QTest::newRow("wrong root") << int(ToResponse) << "<tarvelx version=\"1\"/>"
                                    << "503 Missing element 'tarvel'";
        // A missing version and an empty one are told apart: absence is reported as a missing
        // element with 501, while an empty value is reported as a missing attribute with 504.
        QTest::newRow("no version") << int(ToResponse) << "<tarvel><head/><body/></tarvel>"
                                    << "501 Missing element 'version'";
        QTest::newRow("empty version") << int(ToResponse) << "<tarvel version=\"\"/>"
                                       << "504 Missing attribute 'version' in element 'tarvel'";
        // Envelope element names are matched with case, so HEAD does not count as head. Parameter
        // names in data are matched without case, as rowValues shows.
        QTest::newRow("no head") << int(ToResponse)
                                 << "<tarvel version=\"1\"><HEAD/><body/></tarvel>"
                                 << "501 Missing element 'head'";
        QTest::newRow("no body") << int(ToResponse)
                                 << "<tarvel version=\"1\"><head/><bodyx/></tarvel>"
                                 << "501 Missing element 'body'";
        // An authority element alone does not make an action; head needs request or response.
        QTest::newRow("no action") << int(ToResponse) << doc("<authority>x</authority>", "")
                                   << "510 Missing element 'request' or 'response'";
        QTest::newRow("no method name") << int(ToResponse) << doc("<response/>", "")
                                        << "505 Method name not specified in 'request' or "
                                           "'response'";
        // When head holds both actions, the later element decides. Here the empty request after a
        // named response leaves the method name unspecified.
        QTest::newRow("last action counts")
            << int(ToResponse) << doc("<response>M</response><request/>", "")
            << "505 Method name not specified in 'request' or "
               "'response'";
        // An empty name attribute counts as missing, just as an empty version does.
        QTest::newRow("method without name")
            << int(ToInterface) << doc("<response>INTERFACE</response>", "<method name=\"\"/>")
            << "505 Missing attribute 'name' in element 'method'";
        QTest::newRow("dataset without name")
            << int(ToInterface)
            << doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><response><dataset/></response></method>")
            << "506 Missing attribute 'name' in element 'dataset'";
        QTest::newRow("param without name")
            << int(ToInterface)
            << doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><request><param type=\"INT\"/></request></method>")
            << "507 Missing attribute 'name' in element 'param'";
        // Inside a dataset, a param needs a type as well as a name.
        QTest::newRow("column without type")
            << int(ToInterface)
            << doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><request><dataset name=\"D\"><param name=\"P\"/>"
                   "</dataset></request></method>")
            << "508 Missing attribute 'type' in element 'param'";
        // Type names are matched with case, so a lower-case type is refused as invalid rather than
        // taken as STRING.
        QTest::newRow("lower-case type")
            << int(ToInterface)
            << doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><request><param name=\"P\" type=\"string\"/></request>"
                   "</method>")
            << "509 Invalid parameter type 'string' of parameter 'P'";
        // The template's names are looked up in the body, and the first one not found is reported:
        // here JMENO, because JMENOX does not match it.
        QTest::newRow("missing parameter")
            << int(ToResponse)
            << doc(resp, "<param name=\"PK\">1</param><param name=\"JMENOX\">a</param>"
                         "<dataset name=\"RADKY\"/>")
            << "502 Element 'param' named 'JMENO' not found";
        // Neither a dataset of another name nor a nameless one stands in for RADKY.
        QTest::newRow("missing dataset")
            << int(ToResponse)
            << doc(resp, "<param name=\"PK\">1</param><param name=\"JMENO\">a</param>"
                         "<dataset name=\"JINE\"/><dataset><row/></dataset>")
            << "502 Element 'dataset' named 'RADKY' not found";
        // Dropping the last two characters removes the "/>" that closes the empty dataset. The tag
        // stays open, so a row can be put inside it, and that row has Y but not X.
        QTest::newRow("missing column in a row")
            << int(ToResponse)
            << doc(resp, values.left(values.size() - 2) + "><row><param name=\"Y\"/></row>"
                                                          "</dataset>")
            << "502 Element 'param' named 'X' not found";
        // A nameless param is refused when the lookup meets it while wanted names are still
        // unmatched. The next row shows it is ignored once every wanted name was matched before
        // it.
        QTest::newRow("nameless param met first")
            << int(ToResponse)
            << doc(resp, "<param name=\"PK\">1</param><param>?</param><param name=\"JMENO\"/>"
                         "<dataset name=\"RADKY\"/>")
            << "501 Missing element 'name'";
        QTest::newRow("nameless param after the matches")
            << int(ToResponse) << doc(resp, values + "<param>?</param>") << "";
        // The mismatch message names the expected entity kind and reports the kind actually found
        // as a number.
        QTest::newRow("response into request") << int(ToRequest) << doc(resp, values)
                                               << "301 Entity mismatch, expecting 'TRequest' but "
                                                  "found '2'";
        QTest::newRow("request into response")
            << int(ToResponse) << doc("<request>M</request>", values)
            << "301 Entity mismatch, expecting 'TResponse' but found '1'";
        // A response for the method INTERFACE is taken as a catalogue, not as a response of that
        // name, so it cannot be read into a response.
        QTest::newRow("catalogue into response")
            << int(ToResponse) << doc("<response>INTERFACE</response>", "")
            << "301 Entity mismatch, expecting 'TResponse' but found '4'";
        QTest::newRow("data into catalogue")
            << int(ToInterface) << doc(resp, "")
            << "301 Entity mismatch, expecting 'TInterface' but found '2'";
    }

    void defects() {
        // The target was stored as int and is cast back to Target. The whole outcome string is
        // compared, so code and message must both match.
        QFETCH(int, target);
        QFETCH(QString, document);
        QFETCH(QString, outcome);
        QCOMPARE(outcomeOf(static_cast<Target>(target), document), outcome);
    }

    void authorityOfARequest() {
        Request request("M");
        ProtocolReader reader;
        // Two authority elements surround the request, and the later one wins. It is kept both on
        // the request and on the reader.
        reader.readEntity(request, doc("<authority>T1</authority><request>M</request>"
                                       "<authority>T2</authority>",
                                       ""));
        QCOMPARE(request.authority(), QString("T2"));
        QCOMPARE(reader.authority(), QString("T2"));
        // A reader used again starts from nothing.
        Request next("M");
        // This document has no authority element, so a non-empty authority on next could only have
        // been carried over from the earlier read.
        reader.readEntity(next, doc("<request>M</request>", ""));
        QCOMPARE(next.authority(), QString());
    }

    // Each row's values are found by name without regard to case, in any order, the first
    // match counting; a name outside ASCII is compared by Unicode case folding. Read through
    // a row view or as holders, the rows hold the same values.
    void rowValues() {
        Response response("M");
        addRows(response, {{"PK", mptInt}, {"TEXT", mptString}});
        ProtocolReader reader;
        // The dataset is named in lower case, and the rows give their columns in varying case and
        // order. Row three starts with an unknown X, writes PK through a character reference
        // outside ASCII, marks TEXT null and repeats PK as 9. Row four uses CDATA both alone and
        // between plain text.
        reader.readEntity(
            response, doc("<response>M</response>",
                          "<dataset name=\"radky\">"
                          "<row><param name=\"PK\">1</param><param name=\"TEXT\">a</param></row>"
                          "<row><param name=\"text\">b</param><param name=\"pk\">2</param></row>"
                          "<row><param name=\"X\"/><param name=\"P&#x212A;\">3</param>"
                          "<param name=\"TEXT\" null=\"NULL\"/><param name=\"PK\">9</param></row>"
                          "<row><param name=\"PK\"><![CDATA[4]]></param>"
                          "<param name=\"TEXT\">c<![CDATA[<d>]]>e</param></row>"
                          "</dataset>"));
        // Row three reads 3, not 9: its name outside ASCII matches PK only through case folding,
        // and that first match wins over the later plain PK. Its null TEXT reads as the empty
        // string. Row four's CDATA is joined with the text around it.
        const QList<int> keys = {1, 2, 3, 4};
        const QStringList texts = {"a", "b", "", "c<d>e"};

        // The view walks the dataset's rows in document order. next() must be called before the
        // first row can be read, and it returns false once the rows are used up.
        DataRow row(response.dataSet("RADKY"));
        for (int i = 0; i < keys.size(); ++i) {
            QVERIFY(row.next());
            // Asked in another order on every other row.
            if (i % 2 == 0) {
                QCOMPARE(readInt(row, "PK"), keys[i]);
                QCOMPARE(readString(row, "TEXT"), texts[i]);
            } else {
                QCOMPARE(readString(row, "TEXT"), texts[i]);
                QCOMPARE(readInt(row, "PK"), keys[i]);
            }
            // Y is in no row, and PK is an INT column, so asking for it as a string throws as
            // well.
            QVERIFY_THROWS_EXCEPTION(MethodParamError, readInt(row, "Y"));
            QVERIFY_THROWS_EXCEPTION(MethodParamError, readString(row, "PK"));
        }
        QVERIFY(!row.next());

        // The same values, read back through the holders the reader created, one per row in
        // document order.
        const auto &holders = response.dataSet("RADKY").rowList();
        QCOMPARE(holders.count(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(holders[i]->param("PK").asInt(), keys[i]);
            // Only row three's TEXT is null, and asNative of that null compares equal to the empty
            // string.
            QCOMPARE(holders[i]->param("TEXT").isNull(), i == 2);
            QCOMPARE(holders[i]->param("TEXT").asNative(), texts[i]);
        }
    }

    // Values of every kind of text as the bytes came (the parser passes malformed UTF-8 on),
    // and the null attribute wherever it stands: each value reads as the decoder reads the
    // same bytes, a malformed sequence as a replacement character.
    void rowTextsOfEveryKind() {
        // Raw byte values, put into the document without escaping. They cover empty text, ASCII,
        // well-formed multibyte text, a leading byte-order mark, malformed sequences, blanks, and
        // ASCII runs just short of, at and past 32 bytes.
        const QList<QByteArray> values = {
            "",
            "plain ASCII",
            "\xC5\xBD\xC3\xA1"
            "ci p\xC5\x99\xC3\xAD"
            "klad",
            "cena 5 \xE2\x82\xAC",
            "a \xF0\x9F\x98\x80 b",
            "\xEF\xBB\xBF"
            "BOM first",
            "a\xC0\xAF"
            "b",
            "\x80x\xC3",
            "\xC3\xA1\xE2\x82",
            "  ",
            // ASCII up to, at and past a stretch of 32 bytes, then other characters.
            QByteArray(31, 'a') + "\xC5\xBD",
            QByteArray(32, 'b') + "\xC5\xBD",
            QByteArray(33, 'c') + "\xC0",
            QByteArray(64, 'd'),
        };
        // The rows are built as bytes rather than QString, so malformed sequences reach the reader
        // unchanged instead of being replaced during a conversion.
        QByteArray rows;
        for (const QByteArray &value : values)
            rows += "<row><param name=\"TEXT\">" + value + "</param></row>";
        // The null attribute before the name, in another case, empty, a second name, a null
        // attribute outside ASCII; text around a comment.
        rows += "<row><param null=\"NuLL\" name=\"TEXT\">x</param></row>"
                "<row><param name=\"TEXT\" null=\"\">y</param></row>"
                "<row><param name=\"TEXT\" name2=\"PK\">z</param></row>"
                "<row><param name=\"TEXT\" null=\"nu\xC5\x82l\">w</param></row>"
                "<row><param name=\"TEXT\">v<!-- note -->u</param></row>";
        Response response("M");
        addRows(response, {{"TEXT", mptString}});
        ProtocolReader reader;
        // The envelope is made as a QString and encoded as UTF-8, and then the byte rows replace
        // its empty body. This relies on doc writing an empty body as exactly "<body></body>".
        reader.readEntity(response, doc("<response>M</response>", QString())
                                        .toUtf8()
                                        .replace("<body></body>", "<body><dataset name=\"RADKY\">" +
                                                                      rows + "</dataset></body>"));

        DataRow row(response.dataSet("RADKY"));
        for (const QByteArray &value : values) {
            QVERIFY(row.next());
            // A new stateless decoder for each value, so an incomplete sequence at the end of one
            // value cannot join with the next. ConvertInitialBom keeps a leading byte-order mark
            // as a character instead of dropping it, matching what the reader is expected to
            // return.
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless |
                                       QStringDecoder::Flag::ConvertInitialBom);
            QCOMPARE(readString(row, "TEXT"), QString(decoder.decode(value)));
        }
        QVERIFY(row.next());
        // The null attribute counts even before the name and in mixed case, so this row has no
        // value at all.
        QVERIFY(!row.valued(QStringLiteral("TEXT")));
        QVERIFY(row.next());
        // An empty null attribute does not make the value null; the text is read.
        QCOMPARE(readString(row, "TEXT"), QStringLiteral("y"));
        QVERIFY(row.next());
        // An unknown attribute next to name is ignored and does not change which column is meant.
        QCOMPARE(readString(row, "TEXT"), QStringLiteral("z"));
        QVERIFY(row.next());
        // A null attribute whose value lies outside ASCII is not taken as null.
        QCOMPARE(readString(row, "TEXT"), QStringLiteral("w"));
        QVERIFY(row.next());
        // The comment is dropped, and the text on both sides of it is joined.
        QCOMPARE(readString(row, "TEXT"), QStringLiteral("vu"));
        QVERIFY(!row.next());
    }

    // A row view remembers where each name asked for was found; a name asked for on a later
    // row in the same turn is still another name, even when the earlier one's string is gone.
    void namesAskedOnLaterRows() {
        Response response("M");
        addRows(response, {{"PK", mptInt}, {"ID", mptInt}});
        ProtocolReader reader;
        reader.readEntity(response,
                          doc("<response>M</response>",
                              "<dataset name=\"RADKY\">"
                              "<row><param name=\"PK\">1</param><param name=\"ID\">2</param></row>"
                              "<row><param name=\"PK\">3</param><param name=\"ID\">4</param></row>"
                              "<row><param name=\"PK\">5</param><param name=\"ID\">6</param></row>"
                              "</dataset>"));
        DataRow row(response.dataSet("RADKY"));
        // Names made afresh for each call, of the same length, so that each could take the
        // place that the one before it had.
        const auto fresh = [](const char *name) { return QString::fromLatin1(name); };
        QVERIFY(row.next());
        // PK is asked for only on row one. ID is first asked for on row two, so the view learns
        // its place only then.
        QCOMPARE(readInt(row, fresh("PK")), 1);
        QVERIFY(row.next());
        // ID on row two holds 4; a lookup that mistook the new ID string for the freed PK string
        // would give 3 here.
        QCOMPARE(readInt(row, fresh("ID")), 4);
        QVERIFY(row.next());
        const QString key = QStringLiteral("PK");
        // A long-lived name asked for on row three still finds PK and its value 5.
        QCOMPARE(readInt(row, key), 5);
    }

    // Deep nesting must neither overflow the stack nor be mistaken for content.
    void deepNesting() {
        const int depth = 500000;
        const QString open = QString("<a>").repeated(depth);
        const QString close = QString("</a>").repeated(depth);
        // Unknown elements nested half a million deep inside a param and inside the dataset are
        // skipped as a whole. The read succeeds, and the empty RADKY dataset still satisfies the
        // template.
        QCOMPARE(outcomeOf(ToResponse, doc("<response>M</response>",
                                           "<param name=\"PK\">" + open + close +
                                               "</param><param name=\"JMENO\">x</param>"
                                               "<dataset name=\"RADKY\">" +
                                               open + close + "</dataset>")),
                 QString());
        // Opening tags without closing ones fail in the parser. Its message is not fixed here, so
        // only the code prefix is checked.
        QVERIFY(outcomeOf(ToResponse, doc("<response>M</response>", open)).startsWith("500 "));
        // The same nesting without any envelope passes the parser and is refused by the check of
        // the root element.
        QCOMPARE(outcomeOf(ToInterface, open + close), QString("503 Missing element 'tarvel'"));
    }

    void hugeDocuments() {
        // Four million copies of a character that takes two bytes in UTF-8, so the value's size in
        // bytes is double its length in characters.
        const QString big = QString(4 * 1024 * 1024, QChar(0x17E)); // "ž"
        auto response = responseTemplate();
        ProtocolReader reader;
        QString rows;
        // Each row's X is its own index, so the last of the 100000 rows must hold 99999.
        for (int i = 0; i < 100000; ++i)
            rows += "<row><param name=\"X\">" + QString::number(i) + "</param></row>";
        reader.readEntity(*response,
                          doc("<response>M</response>",
                              "<param name=\"PK\">1</param><param name=\"JMENO\">" + big +
                                  "</param><dataset name=\"RADKY\">" + rows + "</dataset>"));
        QCOMPARE(response->param("JMENO").asString(), big);
        QCOMPARE(response->dataSet("RADKY").rowCount(), 100000);
        QCOMPARE(response->dataSet("RADKY").rowList()[99999]->param("X").asInt(), 99999);

        // Many elements the template does not ask for cost one pass, not one pass per column.
        QString noise = QString("<param name=\"N\"/>").repeated(200000);
        // Only success is asserted here. The 200000 unknown params come before the wanted names,
        // so each wanted name has to be found past all of them.
        QCOMPARE(outcomeOf(ToResponse, doc("<response>M</response>",
                                           noise + "<param name=\"PK\">1</param><param "
                                                   "name=\"JMENO\"/><dataset name=\"RADKY\"/>")),
                 QString());
    }

    void entitiesAreNotExpanded() {
        // Each entity after a refers eight times to the one before it. If declared entities were
        // expanded, j would grow to 10 × 8^9 = 1342177280 characters.
        QString doctype = "<!DOCTYPE tarvel [<!ENTITY a \"aaaaaaaaaa\">";
        for (int i = 1; i < 10; ++i)
            doctype += QString("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">")
                           .arg(QChar('a' + i))
                           .arg(QChar('a' + i - 1));
        doctype += "]>";
        auto response = responseTemplate();
        ProtocolReader reader;
        reader.readEntity(*response,
                          doctype + "<tarvel version=\"1\"><head><response>M</response></head>"
                                    "<body><param name=\"PK\">1</param><param name=\"JMENO\">&j;"
                                    "&amp;</param><dataset name=\"RADKY\"/></body></tarvel>");
        // The reference to j stays as literal text, while the predefined &amp; still becomes &.
        // Only declared entities are left unexpanded.
        QCOMPARE(response->param("JMENO").asString(), QString("&j;&"));
    }

    // Damaged copies of valid documents: every one is read or refused with a protocol error.
    void damagedDocuments() {
        // One method M, with request and response templates matching those outcomeOf reads into.
        // The catalogue and duplicated, filled copies of both templates are written by
        // ProtocolBuilder as the undamaged sources.
        auto catalogue = std::make_unique<MethodCatalogue>();
        Method *method = catalogue->registerMethod("M", true);
        method->request().addParam(param("PK", mptInt));
        auto rows = DataSet::createDataSet("RADKY");
        rows->addParam(param("X", mptInt));
        method->response().addParam(param("PK", mptInt)).addParam(param("JMENO", mptString));
        method->response().addDataSet(std::move(rows));
        auto response = method->response().duplicate();
        response->param("PK").setInt(1);
        // JMENO holds markup characters, so its text in the source has to be escaped.
        response->param("JMENO").setString("<x>");
        // One row whose X is null, so the response source carries a null attribute that the edits
        // can damage.
        response->dataSet("RADKY").addRow().param("X").setNull();
        auto request = method->request().duplicate();
        request->param("PK").setInt(5);
        request->setAuthority("T");
        const QStringList sources = {ProtocolBuilder::buildXML(*catalogue),
                                     ProtocolBuilder::buildXML(*response),
                                     ProtocolBuilder::buildXML(*request)};
        // Edits draw on XML syntax characters, a control character, line breaks and a few letters.
        const QString alphabet = "<>/=\"'![]&;? \x01\r\nabc";
        // A fixed seed damages the documents the same way on every run, so a failing round can be
        // repeated.
        QRandomGenerator random(20160901);
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            // The rounds cycle through catalogue, response and request; each round starts from a
            // fresh copy.
            QString doc = sources[round % 3];
            // One to four edits per round, since bounded(4) yields 0 to 3.
            const int edits = 1 + random.bounded(4);
            for (int e = 0; e < edits; ++e) {
                // Positions run from 0 to the size inclusive, so inserting at the very end, and
                // truncating to the full length, can both happen.
                const int at = random.bounded(doc.size() + 1);
                switch (random.bounded(4)) {
                case 0:
                    doc.insert(at, alphabet[random.bounded(alphabet.size())]);
                    break;
                case 1:
                    // Removes one to eight characters. Near the end, QString::remove stops at the
                    // last character.
                    doc.remove(at, 1 + random.bounded(8));
                    break;
                case 2:
                    doc.truncate(at);
                    break;
                default:
                    // Copies a slice of 0 to 39 characters from anywhere in the document to
                    // another place; mid at the size yields an empty string.
                    doc.insert(at, doc.mid(random.bounded(doc.size() + 1), random.bounded(40)));
                }
            }
            // Every damaged document is read into all three kinds of entity. outcomeOf lets only
            // ProtocolError through as a refusal, so any other exception fails the slot.
            for (int target = ToInterface; target <= ToResponse; ++target) {
                const QString outcome = outcomeOf(static_cast<Target>(target), doc);
                if (!outcome.isEmpty())
                    ++refused;
            }
        }
        // At least one refusal shows that the damage reached the reader; how many damaged
        // documents are still read is not checked.
        QVERIFY(refused > 0);
    }
};

QTEST_GUILESS_MAIN(TestProtocolReader)
#include "TestProtocolReader.moc"
