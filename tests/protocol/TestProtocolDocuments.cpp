/*
 * Checks how ProtocolBuilder writes XML protocol documents and how ProtocolReader reads them back.
 * A fixed catalogue of three methods serves as the template. Tests take copies of it from
 * findMethod, fill them, build a document, and read it into another copy of the same template.
 * They then compare dump() strings or the exact expected XML. Requests and responses differ in one
 * pinned-down rule: a request's CDATA section ends with an extra quote that the request reader
 * removes, while responses keep their sections as they stand. The reader's tolerance of case,
 * unknown elements and duplicates is checked as well.
 */
#include "protocol/HealthCode.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolError.h"
#include "protocol/ProtocolReader.h"

#include <QtTest>

namespace {
// Every built document starts with this prolog, and the reader reports its version as
// interfaceVersion 3.
const QString Prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                      "<tarvel version=\"3.1.0\">");

// Data sources take their params as unique_ptr and keep them.
std::unique_ptr<MethodParam> param(const QString &name, ParamType type) {
    return std::make_unique<MethodParam>(name, type);
}

// A small catalogue: a free login, an authorised method with a dataset, an empty method.
std::unique_ptr<MethodCatalogue> readCatalogue() {
    auto catalogue = std::make_unique<MethodCatalogue>();
    // The second argument is the authorised flag. It is written as authority="free" when false and
    // "required" when true.
    Method *login = catalogue->registerMethod("PRIHLASIT_UZIVATELE", false);
    login->request().addParam(param("ZNACKA", mptString)).addParam(param("HESLO", mptString));
    login->response().addParam(param("JIZDENKA", mptString));
    Method *grades = catalogue->registerMethod("KLASIFIKACE_UPRAVA", true);
    grades->request().addParam(param("PK_SLOUPEC", mptInt));
    auto rows = DataSet::createDataSet("ZNAMKY");
    rows->addParam(param("PK_ZAK", mptInt))
        .addParam(param("DATUM", mptDate))
        .addParam(param("POZNAMKA", mptText));
    // A DataSet's params describe the columns of each row added to it later.
    grades->request().addDataSet(std::move(rows));
    auto pupils = DataSet::createDataSet("ZACI");
    pupils->addParam(param("PK_ZAK", mptInt)).addParam(param("JMENO", mptString));
    grades->response().addParam(param("POCET", mptInt));
    grades->response().addDataSet(std::move(pupils));
    // A method without params is written with empty <request/> and <response/> elements.
    catalogue->registerMethod("STOP_VSE", false);
    return catalogue;
}

// The exact body buildXML writes for readCatalogue(). Methods appear in registration order, and
// params come before datasets in each request and response.
const QString CatalogueBody = QStringLiteral(
    "<method name=\"PRIHLASIT_UZIVATELE\" authority=\"free\"><request><param name=\"ZNACKA\" "
    "type=\"STRING\"/><param name=\"HESLO\" type=\"STRING\"/></request><response><param "
    "name=\"JIZDENKA\" type=\"STRING\"/></response></method>"
    "<method name=\"KLASIFIKACE_UPRAVA\" authority=\"required\"><request><param "
    "name=\"PK_SLOUPEC\" type=\"INT\"/><dataset name=\"ZNAMKY\"><param name=\"PK_ZAK\" "
    "type=\"INT\"/><param name=\"DATUM\" type=\"DATE\"/><param name=\"POZNAMKA\" "
    "type=\"TEXT\"/></dataset></request><response><param name=\"POCET\" type=\"INT\"/><dataset "
    "name=\"ZACI\"><param name=\"PK_ZAK\" type=\"INT\"/><param name=\"JMENO\" "
    "type=\"STRING\"/></dataset></response></method>"
    "<method name=\"STOP_VSE\" authority=\"free\"><request/><response/></method>");

// A filled request of KLASIFIKACE_UPRAVA with two rows.
std::unique_ptr<Request> gradeRequest(const MethodCatalogue &catalogue) {
    auto method = catalogue.findMethod("KLASIFIKACE_UPRAVA");
    // findMethod returns a copy and duplicate() copies its request again, so filling this request
    // leaves the catalogue's template empty.
    auto request = method->request().duplicate();
    request->setAuthority("AB12cd");
    request->param("PK_SLOUPEC").setInt(31);
    DataSet &rows = request->dataSet("ZNAMKY");
    DataHolder &first = rows.addRow();
    first.param("PK_ZAK").setInt(7);
    first.param("DATUM").setDate(QDate(2016, 9, 1));
    first.param("POZNAMKA").setText("písemka");
    DataHolder &second = rows.addRow();
    second.param("PK_ZAK").setInt(8);
    // The null date is later written with null="null" and no content, while the empty text still
    // gets a CDATA section.
    second.param("DATUM").setNull();
    second.param("POZNAMKA").setText("");
    return request;
}

// Flattens params, then each dataset's rows, into one string so two sources can be compared in one
// QCOMPARE. A null is written as name=null; and an empty value as name=[], so the two stay
// distinct.
QString dump(const DataSource &source) {
    QString out;
    for (const auto &param : source.paramList())
        out += param->name() + (param->isNull() ? "=null;" : "=[" + param->asNative() + "];");
    for (const auto &dataSet : source.dataSetList()) {
        out += dataSet->name() + "{";
        for (const auto &row : dataSet->rowList()) {
            out += "(";
            for (const auto &param : row->paramList())
                out +=
                    param->name() + (param->isNull() ? "=null;" : "=[" + param->asNative() + "];");
            out += ")";
        }
        out += "}";
    }
    return out;
}
} // namespace

class TestProtocolDocuments : public QObject {
    Q_OBJECT
private slots:
    // With no argument, buildXML writes the catalogue request, whose body is self-closed. The
    // empty catalogue below writes <body></body> instead.
    void catalogueRequestDocument() {
        QCOMPARE(ProtocolBuilder::buildXML(),
                 Prolog + "<head><request>INTERFACE</request></head><body/></tarvel>");
    }

    void catalogueDocument() {
        const auto catalogue = readCatalogue();
        QCOMPARE(ProtocolBuilder::buildXML(*catalogue),
                 Prolog + "<head><response>INTERFACE</response></head><body>" + CatalogueBody +
                     "</body></tarvel>");
        QCOMPARE(ProtocolBuilder::buildXML(MethodCatalogue()),
                 Prolog + "<head><response>INTERFACE</response></head><body></body></tarvel>");
    }

    void requestDocuments() {
        const auto catalogue = readCatalogue();
        // Text values go into CDATA with one extra quote before the section end, so the empty text
        // becomes a section holding only that quote. Ints and dates are written as plain element
        // text.
        QCOMPARE(ProtocolBuilder::buildXML(*gradeRequest(*catalogue)),
                 Prolog + "<head><request>KLASIFIKACE_UPRAVA</request><authority>AB12cd"
                          "</authority></head><body><param name=\"PK_SLOUPEC\">31</param>"
                          "<dataset name=\"ZNAMKY\"><row><param name=\"PK_ZAK\">7</param><param "
                          "name=\"DATUM\">2016-09-01</param><param name=\"POZNAMKA\"><![CDATA["
                          "písemka\"]]></param></row><row><param name=\"PK_ZAK\">8</param>"
                          "<param name=\"DATUM\" null=\"null\"/><param name=\"POZNAMKA\">"
                          "<![CDATA[\"]]></param></row></dataset></body></tarvel>");
        // No authority element for an empty token; an empty body is written open and closed.
        QCOMPARE(ProtocolBuilder::buildXML(Request("STOP_VSE")),
                 Prolog + "<head><request>STOP_VSE</request></head><body></body></tarvel>");
    }

    // A response writes its string in CDATA with no added quote: the quote before ]]> is the
    // value's own. The & inside the section is not escaped.
    void responseDocument() {
        const auto catalogue = readCatalogue();
        auto response = catalogue->findMethod("KLASIFIKACE_UPRAVA")->response().duplicate();
        response->param("POCET").setInt(2);
        DataSet &pupils = response->dataSet("ZACI");
        DataHolder &row = pupils.addRow();
        row.param("PK_ZAK").setInt(7);
        row.param("JMENO").setString("Novák & syn\"");
        QCOMPARE(ProtocolBuilder::buildXML(*response),
                 Prolog + "<head><response>KLASIFIKACE_UPRAVA</response></head><body><param "
                          "name=\"POCET\">2</param><dataset name=\"ZACI\"><row><param "
                          "name=\"PK_ZAK\">7</param><param name=\"JMENO\"><![CDATA[Novák & "
                          "syn\"]]></param></row></dataset></body></tarvel>");
    }

    // Reading a built catalogue into an empty one and building again must reproduce the document
    // exactly, authority flags included.
    void catalogueRoundTrip() {
        const auto catalogue = readCatalogue();
        const QString document = ProtocolBuilder::buildXML(*catalogue);
        MethodCatalogue read;
        ProtocolReader reader;
        reader.readEntity(read, document);
        QCOMPARE(reader.action(), INTERFACE_RESPONSE);
        QCOMPARE(reader.interfaceVersion(), 3);
        QCOMPARE(read.methodList().count(), 3);
        QVERIFY(read.methodList()[1]->isAuthorized());
        QVERIFY(!read.methodList()[0]->isAuthorized());
        QCOMPARE(ProtocolBuilder::buildXML(read), document);
    }

    // Lookup ignores case, and each call returns a separate copy. Setting a param on one copy
    // leaves the other copy and the registered method empty. An unknown name raises ProtocolError
    // carrying METHOD_NOT_FOUND. An empty name is not registered and yields nullptr.
    void findMethodGivesNewCopies() {
        const auto catalogue = readCatalogue();
        auto first = catalogue->findMethod("klasifikace_uprava");
        auto second = catalogue->findMethod("KLASIFIKACE_UPRAVA");
        QVERIFY(first.get() != second.get());
        QVERIFY(first.get() != catalogue->methodList()[1]);
        QCOMPARE(first->name(), QString("KLASIFIKACE_UPRAVA"));
        QVERIFY(first->isAuthorized());
        first->request().param("PK_SLOUPEC").setInt(1);
        QVERIFY(second->request().param("PK_SLOUPEC").isEmpty());
        QVERIFY(catalogue->methodList()[1]->request().param("PK_SLOUPEC").isEmpty());
        try {
            catalogue->findMethod("NEZNAMA");
            QFAIL("no error");
        } catch (const ProtocolError &e) {
            QCOMPARE(e.healthCode(), int(METHOD_NOT_FOUND));
            QCOMPARE(e.message(), QString("Method not found 'NEZNAMA'"));
        }
        QCOMPARE(catalogue->registerMethod("", true), nullptr);
        QCOMPARE(catalogue->methodList().count(), 3);
        QCOMPARE(ProtocolBuilder::buildXML(*catalogue->duplicate()),
                 ProtocolBuilder::buildXML(*catalogue));
    }

    void requestRoundTrip() {
        const auto catalogue = readCatalogue();
        const auto sent = gradeRequest(*catalogue);
        // The received request starts as an empty copy of the same template. The reader fills it
        // from the document, authority token included, and DATUM reads back as a date.
        auto received = catalogue->findMethod("KLASIFIKACE_UPRAVA")->request().duplicate();
        ProtocolReader reader;
        reader.readEntity(*received, ProtocolBuilder::buildXML(*sent));
        QCOMPARE(reader.action(), DATA_REQUEST);
        QCOMPARE(reader.method(), QString("KLASIFIKACE_UPRAVA"));
        QCOMPARE(received->authority(), QString("AB12cd"));
        QCOMPARE(dump(*received), dump(*sent));
        QCOMPARE(received->dataSet("ZNAMKY").rowList()[0]->param("DATUM").asDate(),
                 QDate(2016, 9, 1));
    }

    // Values travel unchanged both ways: markup, a trailing quote of their own, Czech letters,
    // line breaks, blanks. A "]]>" arrives broken up as "]] >" in its one section.
    void valuesTravelUnchanged_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("arrives");
        const QString mixed = QStringLiteral("<b>Příliš & \"žluťoučký\" kůň\"");
        QTest::newRow("text mixed") << int(mptText) << mixed << mixed;
        QTest::newRow("string mixed") << int(mptString) << mixed << mixed;
        QTest::newRow("plain string with quote") << int(mptString) << "řeč\""
                                                 << "řeč\"";
        QTest::newRow("two quotes at end") << int(mptText) << "a\"\""
                                           << "a\"\"";
        QTest::newRow("line breaks") << int(mptText) << "a\r\nb\nc\r"
                                     << "a\r\nb\nc\r";
        QTest::newRow("blanks only") << int(mptString) << "   "
                                     << "   ";
        QTest::newRow("blob text") << int(mptBlob) << "AAEC\r\nAw=="
                                   << "AAEC\r\nAw==";
        QTest::newRow("close sequence") << int(mptText) << "a]]>b"
                                        << "a]] >b";
        QTest::newRow("brackets at end") << int(mptText) << "x]]"
                                         << "x]]";
    }

    // One CDATA section is expected when the value holds <, > or &, or when the type is not
    // mptString; a plain string is written as element text. Each value passes once through a
    // request and once through a response, and must arrive as given except that ]]> arrives as ]]
    // >.
    void valuesTravelUnchanged() {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(QString, arrives);
        const auto type_ = static_cast<ParamType>(type);

        // A Request built by name alone, with its single param added by hand rather than from a
        // catalogue.
        Request request("ZAPIS");
        request.addParam(param("HODNOTA", type_));
        request.param("HODNOTA").setNative(value);
        const QString requestDocument = ProtocolBuilder::buildXML(request);
        QCOMPARE(requestDocument.count("<![CDATA["),
                 value.contains(QRegularExpression("[<>&]")) || type_ != mptString ? 1 : 0);
        auto readRequest = request.duplicate();
        ProtocolReader requestReader;
        requestReader.readEntity(*readRequest, requestDocument);
        QCOMPARE(readRequest->param("HODNOTA").asNative(), arrives);

        Response response("ZAPIS");
        response.addParam(param("HODNOTA", type_));
        response.param("HODNOTA").setNative(value);
        auto readResponse = response.duplicate();
        ProtocolReader responseReader;
        responseReader.readEntity(*readResponse, ProtocolBuilder::buildXML(response));
        QCOMPARE(readResponse->param("HODNOTA").asNative(), arrives);
    }

    // The reader of requests drops exactly one quote before the end of each section; the
    // reader of responses takes sections as they stand.
    void closingQuoteOnlyInRequests() {
        const QString body = "<body><param name=\"A\"><![CDATA[x\"\"]]></param>"
                             "<param name=\"B\"><![CDATA[y]]></param>"
                             "<param name=\"C\">p<![CDATA[q\"]]>r<![CDATA[s\"]]></param></body>";
        Request request("M");
        for (const char *name : {"A", "B", "C"})
            request.addParam(param(name, mptText));
        ProtocolReader().readEntity(request, Prolog + "<head><request>M</request></head>" + body +
                                                 "</tarvel>");
        // A loses one of its two quotes and B, with none, stays as it is. C joins its text pieces
        // and both sections, each section losing its quote.
        QCOMPARE(dump(request), QString("A=[x\"];B=[y];C=[pqrs];"));
        Response response("M");
        for (const char *name : {"A", "B", "C"})
            response.addParam(param(name, mptText));
        ProtocolReader().readEntity(response, Prolog + "<head><response>M</response></head>" +
                                                  body + "</tarvel>");
        // The response reader keeps every quote and joins the pieces the same way.
        QCOMPARE(dump(response), QString("A=[x\"\"];B=[y];C=[pq\"rs\"];"));
    }

    // Names are matched regardless of case: RESPONSE, pocet, zaci. NAVIC, which the template
    // lacks, is skipped. null="NULL" makes POCET null, while null="no" does not. A param with no
    // content reads as empty, not null. Params may come in any order within a row, and of two
    // PK_ZAK the first is kept. The second ZACI dataset, holding an empty row, leaves the two rows
    // as they are.
    void responseValuesNullsAndRows() {
        const auto catalogue = readCatalogue();
        auto response = catalogue->findMethod("KLASIFIKACE_UPRAVA")->response().duplicate();
        ProtocolReader reader;
        reader.readEntity(*response,
                          Prolog + "<head><RESPONSE>klasifikace_uprava</RESPONSE></head><body>"
                                   "<param name=\"NAVIC\">ignored</param>"
                                   "<PARAM name=\"pocet\" null=\"NULL\"/>"
                                   "<dataset name=\"zaci\"><row><param name=\"PK_ZAK\">1</param>"
                                   "<param name=\"JMENO\" null=\"no\">Eva</param></row><row>"
                                   "<param name=\"JMENO\"/><param name=\"PK_ZAK\">2</param>"
                                   "<param name=\"PK_ZAK\">3</param></row></dataset>"
                                   "<dataset name=\"ZACI\"><row/></dataset></body></tarvel>");
        QCOMPARE(reader.action(), DATA_RESPONSE);
        QCOMPARE(dump(*response),
                 QString("POCET=null;ZACI{(PK_ZAK=[1];JMENO=[Eva];)(PK_ZAK=[2];JMENO=[];)}"));

        auto empty = catalogue->findMethod("KLASIFIKACE_UPRAVA")->response().duplicate();
        // The head names X, not this method, yet the body is still read. A self-closed dataset
        // gives no rows.
        ProtocolReader().readEntity(*empty, Prolog + "<head><response>X</response></head><body>"
                                                     "<param name=\"POCET\">0</param><dataset "
                                                     "name=\"ZACI\"/></body></tarvel>");
        QCOMPARE(empty->dataSet("ZACI").rowCount(), 0);
    }

    // The reader accepts an uppercase root and a non-numeric version. It reads
    // authority="Required" regardless of case, treats a missing authority as not authorised, and
    // skips the <other> element. Writing the method back puts its param before its dataset
    // whatever the read order, and writes the absent response as <response/>.
    void catalogueDetails() {
        MethodCatalogue catalogue;
        ProtocolReader().readEntity(
            catalogue,
            QStringLiteral(
                "<TARVEL version=\"x\"><head><response>interface</response></head><body>"
                "<method name=\"A\" authority=\"Required\"><request><dataset name=\"D\"><param "
                "name=\"C\" type=\"BLOB\"/></dataset><param name=\"P\" type=\"STAMP\"/></request>"
                "</method><method name=\"B\"/><other name=\"Z\"/></body></TARVEL>"));
        QCOMPARE(catalogue.methodList().count(), 2);
        const Method &a = *catalogue.methodList()[0];
        QVERIFY(a.isAuthorized());
        QVERIFY(!catalogue.methodList()[1]->isAuthorized());
        QCOMPARE(a.asXml(), QString("<method name=\"A\" authority=\"required\"><request><param "
                                    "name=\"P\" type=\"STAMP\"/><dataset name=\"D\"><param "
                                    "name=\"C\" type=\"BLOB\"/></dataset></request><response/>"
                                    "</method>"));
    }

    // Reading the catalogue request only sets the reader's action and method name; nothing is
    // asserted about the Response passed in.
    void catalogueRequestReadsNothing() {
        ProtocolReader reader;
        Response response("X");
        reader.readEntity(response, ProtocolBuilder::buildXML());
        QCOMPARE(reader.action(), INTERFACE_REQUEST);
        QCOMPARE(reader.method(), QString("INTERFACE"));
    }
};

QTEST_GUILESS_MAIN(TestProtocolDocuments)
#include "TestProtocolDocuments.moc"
