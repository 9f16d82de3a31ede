#include "protocol/DataRow.h"
#include "protocol/HealthCode.h"
#include "protocol/ParamValues.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolError.h"
#include "protocol/ProtocolReader.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
const QString Prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

QString Doc(const QString &AHead, const QString &ABody) {
    return Prolog + "<tarvel version=\"3.1.0\"><head>" + AHead + "</head><body>" + ABody +
           "</body></tarvel>";
}

std::unique_ptr<TMethodParam> Param(const QString &AName, TMethodParamType AType) {
    return std::make_unique<TMethodParam>(AName, AType);
}

// Adds the dataset RADKY with the columns AColumns to AResponse.
void AddRows(TResponse &AResponse, const QList<std::pair<QString, TMethodParamType>> &AColumns) {
    auto rows = TDataSet::CreateDataSet("RADKY");
    for (const auto &[name, type] : AColumns)
        rows->AddParam(Param(name, type));
    AResponse.AddDataSet(std::move(rows));
}

// The response template used by the value cases: PK (INT), JMENO (STRING), dataset RADKY
// with column X (INT).
std::unique_ptr<TResponse> ResponseTemplate() {
    auto response = std::make_unique<TResponse>("M");
    response->AddParam(Param("PK", mptInt)).AddParam(Param("JMENO", mptString));
    auto rows = TDataSet::CreateDataSet("RADKY");
    rows->AddParam(Param("X", mptInt));
    response->AddDataSet(std::move(rows));
    return response;
}

enum Target { ToInterface, ToRequest, ToResponse };

// Reads ADocument into a fresh entity of the given kind; "" on success, else "code message".
QString Outcome(Target ATarget, const QString &ADocument) {
    try {
        TProtocolReader reader;
        switch (ATarget) {
        case ToInterface: {
            TInterface catalogue;
            reader.ReadEntity(catalogue, ADocument);
            break;
        }
        case ToRequest: {
            TRequest request("M");
            request.AddParam(Param("PK", mptInt));
            reader.ReadEntity(request, ADocument);
            break;
        }
        case ToResponse:
            reader.ReadEntity(*ResponseTemplate(), ADocument);
            break;
        }
    } catch (const EProtocolException &e) {
        return QString::number(e.GetHealthCode()) + " " + e.Message();
    }
    return QString();
}
} // namespace

class TestProtocolReader : public QObject {
    Q_OBJECT
private slots:
    void defects_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("outcome");
        const QString resp = "<response>M</response>";
        const QString values = "<param name=\"PK\">1</param><param name=\"JMENO\">a</param>"
                               "<dataset name=\"RADKY\"/>";
        QTest::newRow("empty text") << int(ToResponse) << ""
                                    << "500 EXmlParseError: No document element found at offset 0";
        QTest::newRow("unclosed") << int(ToResponse) << "<tarvel version=\"1\"><head>"
                                  << "500 EXmlParseError: Start-end tags mismatch at offset 25";
        QTest::newRow("two roots") << int(ToResponse) << Doc(resp, values) + "<tarvel/>"
                                   << "500 EXmlParseError: More than one root element";
        QTest::newRow("bad attribute") << int(ToResponse) << "<tarvel version=1/>"
                                       << "500 EXmlParseError: Error parsing element attribute "
                                          "at offset 16";
        QTest::newRow("wrong root") << int(ToResponse) << "<tarvelx version=\"1\"/>"
                                    << "503 Missing element 'tarvel'";
        QTest::newRow("no version") << int(ToResponse) << "<tarvel><head/><body/></tarvel>"
                                    << "501 Missing element 'version'";
        QTest::newRow("empty version") << int(ToResponse) << "<tarvel version=\"\"/>"
                                       << "504 Missing attribute 'version' in element 'tarvel'";
        QTest::newRow("no head") << int(ToResponse)
                                 << "<tarvel version=\"1\"><HEAD/><body/></tarvel>"
                                 << "501 Missing element 'head'";
        QTest::newRow("no body") << int(ToResponse)
                                 << "<tarvel version=\"1\"><head/><bodyx/></tarvel>"
                                 << "501 Missing element 'body'";
        QTest::newRow("no action") << int(ToResponse) << Doc("<authority>x</authority>", "")
                                   << "510 Missing element 'request' or 'response'";
        QTest::newRow("no method name") << int(ToResponse) << Doc("<response/>", "")
                                        << "505 Method name not specified in 'request' or "
                                           "'response'";
        QTest::newRow("last action counts")
            << int(ToResponse) << Doc("<response>M</response><request/>", "")
            << "505 Method name not specified in 'request' or "
               "'response'";
        QTest::newRow("method without name")
            << int(ToInterface) << Doc("<response>INTERFACE</response>", "<method name=\"\"/>")
            << "505 Missing attribute 'name' in element 'method'";
        QTest::newRow("dataset without name")
            << int(ToInterface)
            << Doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><response><dataset/></response></method>")
            << "506 Missing attribute 'name' in element 'dataset'";
        QTest::newRow("param without name")
            << int(ToInterface)
            << Doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><request><param type=\"INT\"/></request></method>")
            << "507 Missing attribute 'name' in element 'param'";
        QTest::newRow("column without type")
            << int(ToInterface)
            << Doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><request><dataset name=\"D\"><param name=\"P\"/>"
                   "</dataset></request></method>")
            << "508 Missing attribute 'type' in element 'param'";
        QTest::newRow("lower-case type")
            << int(ToInterface)
            << Doc("<response>INTERFACE</response>",
                   "<method name=\"A\"><request><param name=\"P\" type=\"string\"/></request>"
                   "</method>")
            << "509 Invalid parameter type 'string' of parameter 'P'";
        QTest::newRow("missing parameter")
            << int(ToResponse)
            << Doc(resp, "<param name=\"PK\">1</param><param name=\"JMENOX\">a</param>"
                         "<dataset name=\"RADKY\"/>")
            << "502 Element 'param' named 'JMENO' not found";
        QTest::newRow("missing dataset")
            << int(ToResponse)
            << Doc(resp, "<param name=\"PK\">1</param><param name=\"JMENO\">a</param>"
                         "<dataset name=\"JINE\"/><dataset><row/></dataset>")
            << "502 Element 'dataset' named 'RADKY' not found";
        QTest::newRow("missing column in a row")
            << int(ToResponse)
            << Doc(resp, values.left(values.size() - 2) + "><row><param name=\"Y\"/></row>"
                                                          "</dataset>")
            << "502 Element 'param' named 'X' not found";
        QTest::newRow("nameless param met first")
            << int(ToResponse)
            << Doc(resp, "<param name=\"PK\">1</param><param>?</param><param name=\"JMENO\"/>"
                         "<dataset name=\"RADKY\"/>")
            << "501 Missing element 'name'";
        QTest::newRow("nameless param after the matches")
            << int(ToResponse) << Doc(resp, values + "<param>?</param>") << "";
        QTest::newRow("response into request") << int(ToRequest) << Doc(resp, values)
                                               << "301 Entity mismatch, expecting 'TRequest' but "
                                                  "found '2'";
        QTest::newRow("request into response")
            << int(ToResponse) << Doc("<request>M</request>", values)
            << "301 Entity mismatch, expecting 'TResponse' but found '1'";
        QTest::newRow("catalogue into response")
            << int(ToResponse) << Doc("<response>INTERFACE</response>", "")
            << "301 Entity mismatch, expecting 'TResponse' but found '4'";
        QTest::newRow("data into catalogue")
            << int(ToInterface) << Doc(resp, "")
            << "301 Entity mismatch, expecting 'TInterface' but found '2'";
    }

    void defects() {
        QFETCH(int, target);
        QFETCH(QString, document);
        QFETCH(QString, outcome);
        QCOMPARE(Outcome(static_cast<Target>(target), document), outcome);
    }

    void authorityOfARequest() {
        TRequest request("M");
        TProtocolReader reader;
        reader.ReadEntity(request, Doc("<authority>T1</authority><request>M</request>"
                                       "<authority>T2</authority>",
                                       ""));
        QCOMPARE(request.GetAuthority(), QString("T2"));
        QCOMPARE(reader.GetAuthority(), QString("T2"));
        // A reader used again starts from nothing.
        TRequest next("M");
        reader.ReadEntity(next, Doc("<request>M</request>", ""));
        QCOMPARE(next.GetAuthority(), QString());
    }

    // Each row's values are found by name without regard to case, in any order, the first
    // match counting; a name outside ASCII is compared by Unicode case folding. Read through
    // a row view or as holders, the rows hold the same values.
    void rowValues() {
        TResponse response("M");
        AddRows(response, {{"PK", mptInt}, {"TEXT", mptString}});
        TProtocolReader reader;
        reader.ReadEntity(
            response, Doc("<response>M</response>",
                          "<dataset name=\"radky\">"
                          "<row><param name=\"PK\">1</param><param name=\"TEXT\">a</param></row>"
                          "<row><param name=\"text\">b</param><param name=\"pk\">2</param></row>"
                          "<row><param name=\"X\"/><param name=\"P&#x212A;\">3</param>"
                          "<param name=\"TEXT\" null=\"NULL\"/><param name=\"PK\">9</param></row>"
                          "<row><param name=\"PK\"><![CDATA[4]]></param>"
                          "<param name=\"TEXT\">c<![CDATA[<d>]]>e</param></row>"
                          "</dataset>"));
        const QList<int> keys = {1, 2, 3, 4};
        const QStringList texts = {"a", "b", "", "c<d>e"};

        TDataRow row(response.GetDataSet("RADKY"));
        for (int i = 0; i < keys.size(); ++i) {
            QVERIFY(row.Next());
            // Asked in another order on every other row.
            if (i % 2 == 0) {
                QCOMPARE(ReadInt(row, "PK"), keys[i]);
                QCOMPARE(ReadString(row, "TEXT"), texts[i]);
            } else {
                QCOMPARE(ReadString(row, "TEXT"), texts[i]);
                QCOMPARE(ReadInt(row, "PK"), keys[i]);
            }
            QVERIFY_THROWS_EXCEPTION(EMethodParamException, ReadInt(row, "Y"));
            QVERIFY_THROWS_EXCEPTION(EMethodParamException, ReadString(row, "PK"));
        }
        QVERIFY(!row.Next());

        const auto &holders = response.GetDataSet("RADKY").GetRowList();
        QCOMPARE(holders.Count(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(holders[i]->GetParam("PK").AsInt(), keys[i]);
            QCOMPARE(holders[i]->GetParam("TEXT").IsNull(), i == 2);
            QCOMPARE(holders[i]->GetParam("TEXT").AsNative(), texts[i]);
        }
    }

    // Values of every kind of text as the bytes came (the parser passes malformed UTF-8 on),
    // and the null attribute wherever it stands: each value reads as the decoder reads the
    // same bytes, a malformed sequence as a replacement character.
    void rowTextsOfEveryKind() {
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
        TResponse response("M");
        AddRows(response, {{"TEXT", mptString}});
        TProtocolReader reader;
        reader.ReadEntity(response, Doc("<response>M</response>", QString())
                                        .toUtf8()
                                        .replace("<body></body>", "<body><dataset name=\"RADKY\">" +
                                                                      rows + "</dataset></body>"));

        TDataRow row(response.GetDataSet("RADKY"));
        for (const QByteArray &value : values) {
            QVERIFY(row.Next());
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless |
                                       QStringDecoder::Flag::ConvertInitialBom);
            QCOMPARE(ReadString(row, "TEXT"), QString(decoder.decode(value)));
        }
        QVERIFY(row.Next());
        QVERIFY(!row.Valued(QStringLiteral("TEXT")));
        QVERIFY(row.Next());
        QCOMPARE(ReadString(row, "TEXT"), QStringLiteral("y"));
        QVERIFY(row.Next());
        QCOMPARE(ReadString(row, "TEXT"), QStringLiteral("z"));
        QVERIFY(row.Next());
        QCOMPARE(ReadString(row, "TEXT"), QStringLiteral("w"));
        QVERIFY(row.Next());
        QCOMPARE(ReadString(row, "TEXT"), QStringLiteral("vu"));
        QVERIFY(!row.Next());
    }

    // A row view remembers where each name asked for was found; a name asked for on a later
    // row in the same turn is still another name, even when the earlier one's string is gone.
    void namesAskedOnLaterRows() {
        TResponse response("M");
        AddRows(response, {{"PK", mptInt}, {"ID", mptInt}});
        TProtocolReader reader;
        reader.ReadEntity(response,
                          Doc("<response>M</response>",
                              "<dataset name=\"RADKY\">"
                              "<row><param name=\"PK\">1</param><param name=\"ID\">2</param></row>"
                              "<row><param name=\"PK\">3</param><param name=\"ID\">4</param></row>"
                              "<row><param name=\"PK\">5</param><param name=\"ID\">6</param></row>"
                              "</dataset>"));
        TDataRow row(response.GetDataSet("RADKY"));
        // Names made afresh for each call, of the same length, so that each could take the
        // place that the one before it had.
        const auto fresh = [](const char *AName) { return QString::fromLatin1(AName); };
        QVERIFY(row.Next());
        QCOMPARE(ReadInt(row, fresh("PK")), 1);
        QVERIFY(row.Next());
        QCOMPARE(ReadInt(row, fresh("ID")), 4);
        QVERIFY(row.Next());
        const QString pk = QStringLiteral("PK");
        QCOMPARE(ReadInt(row, pk), 5);
    }

    // Deep nesting must neither overflow the stack nor be mistaken for content.
    void deepNesting() {
        const int depth = 500000;
        const QString open = QString("<a>").repeated(depth);
        const QString close = QString("</a>").repeated(depth);
        QCOMPARE(Outcome(ToResponse,
                         Doc("<response>M</response>", "<param name=\"PK\">" + open + close +
                                                           "</param><param name=\"JMENO\">x</param>"
                                                           "<dataset name=\"RADKY\">" +
                                                           open + close + "</dataset>")),
                 QString());
        QVERIFY(Outcome(ToResponse, Doc("<response>M</response>", open)).startsWith("500 "));
        QCOMPARE(Outcome(ToInterface, open + close), QString("503 Missing element 'tarvel'"));
    }

    void hugeDocuments() {
        const QString big = QString(4 * 1024 * 1024, QChar(0x17E)); // "ž"
        auto response = ResponseTemplate();
        TProtocolReader reader;
        QString rows;
        for (int i = 0; i < 100000; ++i)
            rows += "<row><param name=\"X\">" + QString::number(i) + "</param></row>";
        reader.ReadEntity(*response,
                          Doc("<response>M</response>",
                              "<param name=\"PK\">1</param><param name=\"JMENO\">" + big +
                                  "</param><dataset name=\"RADKY\">" + rows + "</dataset>"));
        QCOMPARE(response->GetParam("JMENO").AsString(), big);
        QCOMPARE(response->GetDataSet("RADKY").GetRowCount(), 100000);
        QCOMPARE(response->GetDataSet("RADKY").GetRowList()[99999]->GetParam("X").AsInt(), 99999);

        // Many elements the template does not ask for cost one pass, not one pass per column.
        QString noise = QString("<param name=\"N\"/>").repeated(200000);
        QCOMPARE(Outcome(ToResponse, Doc("<response>M</response>",
                                         noise + "<param name=\"PK\">1</param><param "
                                                 "name=\"JMENO\"/><dataset name=\"RADKY\"/>")),
                 QString());
    }

    void entitiesAreNotExpanded() {
        QString doctype = "<!DOCTYPE tarvel [<!ENTITY a \"aaaaaaaaaa\">";
        for (int i = 1; i < 10; ++i)
            doctype += QString("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">")
                           .arg(QChar('a' + i))
                           .arg(QChar('a' + i - 1));
        doctype += "]>";
        auto response = ResponseTemplate();
        TProtocolReader reader;
        reader.ReadEntity(*response,
                          doctype + "<tarvel version=\"1\"><head><response>M</response></head>"
                                    "<body><param name=\"PK\">1</param><param name=\"JMENO\">&j;"
                                    "&amp;</param><dataset name=\"RADKY\"/></body></tarvel>");
        QCOMPARE(response->GetParam("JMENO").AsString(), QString("&j;&"));
    }

    // Damaged copies of valid documents: every one is read or refused with a protocol error.
    void damagedDocuments() {
        auto catalogue = std::make_unique<TInterface>();
        TMethod *method = catalogue->RegisterMethod("M", true);
        method->GetRequest().AddParam(Param("PK", mptInt));
        auto rows = TDataSet::CreateDataSet("RADKY");
        rows->AddParam(Param("X", mptInt));
        method->GetResponse().AddParam(Param("PK", mptInt)).AddParam(Param("JMENO", mptString));
        method->GetResponse().AddDataSet(std::move(rows));
        auto response = method->GetResponse().Duplicate();
        response->GetParam("PK").SetInt(1);
        response->GetParam("JMENO").SetString("<x>");
        response->GetDataSet("RADKY").AddRow().GetParam("X").SetNull();
        auto request = method->GetRequest().Duplicate();
        request->GetParam("PK").SetInt(5);
        request->SetAuthority("T");
        const QStringList sources = {TProtocolBuilder::BuildXML(*catalogue),
                                     TProtocolBuilder::BuildXML(*response),
                                     TProtocolBuilder::BuildXML(*request)};
        const QString alphabet = "<>/=\"'![]&;? \x01\r\nabc";
        QRandomGenerator random(20160901);
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            QString doc = sources[round % 3];
            const int edits = 1 + random.bounded(4);
            for (int e = 0; e < edits; ++e) {
                const int at = random.bounded(doc.size() + 1);
                switch (random.bounded(4)) {
                case 0:
                    doc.insert(at, alphabet[random.bounded(alphabet.size())]);
                    break;
                case 1:
                    doc.remove(at, 1 + random.bounded(8));
                    break;
                case 2:
                    doc.truncate(at);
                    break;
                default:
                    doc.insert(at, doc.mid(random.bounded(doc.size() + 1), random.bounded(40)));
                }
            }
            for (int target = ToInterface; target <= ToResponse; ++target) {
                const QString outcome = Outcome(static_cast<Target>(target), doc);
                if (!outcome.isEmpty())
                    ++refused;
            }
        }
        QVERIFY(refused > 0);
    }
};

QTEST_GUILESS_MAIN(TestProtocolReader)
#include "TestProtocolReader.moc"
