#include "protocol/HealthCode.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolError.h"
#include "protocol/ProtocolReader.h"

#include <QtTest>

namespace {
const QString Prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                      "<tarvel version=\"3.1.0\">");

std::unique_ptr<TMethodParam> Param(const QString &AName, TMethodParamType AType) {
    return std::make_unique<TMethodParam>(AName, AType);
}

// A small catalogue: a free login, an authorised method with a dataset, an empty method.
std::unique_ptr<TInterface> Catalogue() {
    auto catalogue = std::make_unique<TInterface>();
    TMethod *login = catalogue->RegisterMethod("PRIHLASIT_UZIVATELE", false);
    login->GetRequest().AddParam(Param("ZNACKA", mptString)).AddParam(Param("HESLO", mptString));
    login->GetResponse().AddParam(Param("JIZDENKA", mptString));
    TMethod *grades = catalogue->RegisterMethod("KLASIFIKACE_UPRAVA", true);
    grades->GetRequest().AddParam(Param("PK_SLOUPEC", mptInt));
    auto rows = TDataSet::CreateDataSet("ZNAMKY");
    rows->AddParam(Param("PK_ZAK", mptInt))
        .AddParam(Param("DATUM", mptDate))
        .AddParam(Param("POZNAMKA", mptText));
    grades->GetRequest().AddDataSet(std::move(rows));
    auto pupils = TDataSet::CreateDataSet("ZACI");
    pupils->AddParam(Param("PK_ZAK", mptInt)).AddParam(Param("JMENO", mptString));
    grades->GetResponse().AddParam(Param("POCET", mptInt));
    grades->GetResponse().AddDataSet(std::move(pupils));
    catalogue->RegisterMethod("STOP_VSE", false);
    return catalogue;
}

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
std::unique_ptr<TRequest> GradeRequest(const TInterface &ACatalogue) {
    auto method = ACatalogue.FindMethod("KLASIFIKACE_UPRAVA");
    auto request = method->GetRequest().Duplicate();
    request->SetAuthority("AB12cd");
    request->GetParam("PK_SLOUPEC").SetInt(31);
    TDataSet &rows = request->GetDataSet("ZNAMKY");
    TDataHolder &first = rows.AddRow();
    first.GetParam("PK_ZAK").SetInt(7);
    first.GetParam("DATUM").SetDate(QDate(2016, 9, 1));
    first.GetParam("POZNAMKA").SetText("písemka");
    TDataHolder &second = rows.AddRow();
    second.GetParam("PK_ZAK").SetInt(8);
    second.GetParam("DATUM").SetNull();
    second.GetParam("POZNAMKA").SetText("");
    return request;
}

QString Dump(const TDataSource &ASource) {
    QString out;
    for (const auto &param : ASource.GetParamList())
        out += param->GetName() + (param->IsNull() ? "=null;" : "=[" + param->AsNative() + "];");
    for (const auto &dataSet : ASource.GetDataSetList()) {
        out += dataSet->GetName() + "{";
        for (const auto &row : dataSet->GetRowList()) {
            out += "(";
            for (const auto &param : row->GetParamList())
                out += param->GetName() +
                       (param->IsNull() ? "=null;" : "=[" + param->AsNative() + "];");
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
    void catalogueRequestDocument() {
        QCOMPARE(TProtocolBuilder::BuildXML(),
                 Prolog + "<head><request>INTERFACE</request></head><body/></tarvel>");
    }

    void catalogueDocument() {
        const auto catalogue = Catalogue();
        QCOMPARE(TProtocolBuilder::BuildXML(*catalogue),
                 Prolog + "<head><response>INTERFACE</response></head><body>" + CatalogueBody +
                     "</body></tarvel>");
        QCOMPARE(TProtocolBuilder::BuildXML(TInterface()),
                 Prolog + "<head><response>INTERFACE</response></head><body></body></tarvel>");
    }

    void requestDocuments() {
        const auto catalogue = Catalogue();
        QCOMPARE(TProtocolBuilder::BuildXML(*GradeRequest(*catalogue)),
                 Prolog + "<head><request>KLASIFIKACE_UPRAVA</request><authority>AB12cd"
                          "</authority></head><body><param name=\"PK_SLOUPEC\">31</param>"
                          "<dataset name=\"ZNAMKY\"><row><param name=\"PK_ZAK\">7</param><param "
                          "name=\"DATUM\">2016-09-01</param><param name=\"POZNAMKA\"><![CDATA["
                          "písemka\"]]></param></row><row><param name=\"PK_ZAK\">8</param>"
                          "<param name=\"DATUM\" null=\"null\"/><param name=\"POZNAMKA\">"
                          "<![CDATA[\"]]></param></row></dataset></body></tarvel>");
        // No authority element for an empty token; an empty body is written open and closed.
        QCOMPARE(TProtocolBuilder::BuildXML(TRequest("STOP_VSE")),
                 Prolog + "<head><request>STOP_VSE</request></head><body></body></tarvel>");
    }

    void responseDocument() {
        const auto catalogue = Catalogue();
        auto response = catalogue->FindMethod("KLASIFIKACE_UPRAVA")->GetResponse().Duplicate();
        response->GetParam("POCET").SetInt(2);
        TDataSet &pupils = response->GetDataSet("ZACI");
        TDataHolder &row = pupils.AddRow();
        row.GetParam("PK_ZAK").SetInt(7);
        row.GetParam("JMENO").SetString("Novák & syn\"");
        QCOMPARE(TProtocolBuilder::BuildXML(*response),
                 Prolog + "<head><response>KLASIFIKACE_UPRAVA</response></head><body><param "
                          "name=\"POCET\">2</param><dataset name=\"ZACI\"><row><param "
                          "name=\"PK_ZAK\">7</param><param name=\"JMENO\"><![CDATA[Novák & "
                          "syn\"]]></param></row></dataset></body></tarvel>");
    }

    void catalogueRoundTrip() {
        const auto catalogue = Catalogue();
        const QString document = TProtocolBuilder::BuildXML(*catalogue);
        TInterface read;
        TProtocolReader reader;
        reader.ReadEntity(read, document);
        QCOMPARE(reader.GetAction(), INTERFACE_RESPONSE);
        QCOMPARE(reader.GetInterfaceVersion(), 3);
        QCOMPARE(read.GetMethodList().Count(), 3);
        QVERIFY(read.GetMethodList()[1]->IsAuthorized());
        QVERIFY(!read.GetMethodList()[0]->IsAuthorized());
        QCOMPARE(TProtocolBuilder::BuildXML(read), document);
    }

    void findMethodGivesNewCopies() {
        const auto catalogue = Catalogue();
        auto first = catalogue->FindMethod("klasifikace_uprava");
        auto second = catalogue->FindMethod("KLASIFIKACE_UPRAVA");
        QVERIFY(first.get() != second.get());
        QVERIFY(first.get() != catalogue->GetMethodList()[1]);
        QCOMPARE(first->GetName(), QString("KLASIFIKACE_UPRAVA"));
        QVERIFY(first->IsAuthorized());
        first->GetRequest().GetParam("PK_SLOUPEC").SetInt(1);
        QVERIFY(second->GetRequest().GetParam("PK_SLOUPEC").IsEmpty());
        QVERIFY(catalogue->GetMethodList()[1]->GetRequest().GetParam("PK_SLOUPEC").IsEmpty());
        try {
            catalogue->FindMethod("NEZNAMA");
            QFAIL("no error");
        } catch (const EProtocolException &e) {
            QCOMPARE(e.GetHealthCode(), int(METHOD_NOT_FOUND));
            QCOMPARE(e.Message(), QString("Method not found 'NEZNAMA'"));
        }
        QCOMPARE(catalogue->RegisterMethod("", true), nullptr);
        QCOMPARE(catalogue->GetMethodList().Count(), 3);
        QCOMPARE(TProtocolBuilder::BuildXML(*catalogue->Duplicate()),
                 TProtocolBuilder::BuildXML(*catalogue));
    }

    void requestRoundTrip() {
        const auto catalogue = Catalogue();
        const auto sent = GradeRequest(*catalogue);
        auto received = catalogue->FindMethod("KLASIFIKACE_UPRAVA")->GetRequest().Duplicate();
        TProtocolReader reader;
        reader.ReadEntity(*received, TProtocolBuilder::BuildXML(*sent));
        QCOMPARE(reader.GetAction(), DATA_REQUEST);
        QCOMPARE(reader.GetMethod(), QString("KLASIFIKACE_UPRAVA"));
        QCOMPARE(received->GetAuthority(), QString("AB12cd"));
        QCOMPARE(Dump(*received), Dump(*sent));
        QCOMPARE(received->GetDataSet("ZNAMKY").GetRowList()[0]->GetParam("DATUM").AsDate(),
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

    void valuesTravelUnchanged() {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(QString, arrives);
        const auto type_ = static_cast<TMethodParamType>(type);

        TRequest request("ZAPIS");
        request.AddParam(Param("HODNOTA", type_));
        request.GetParam("HODNOTA").SetNative(value);
        const QString requestDocument = TProtocolBuilder::BuildXML(request);
        QCOMPARE(requestDocument.count("<![CDATA["),
                 value.contains(QRegularExpression("[<>&]")) || type_ != mptString ? 1 : 0);
        auto readRequest = request.Duplicate();
        TProtocolReader requestReader;
        requestReader.ReadEntity(*readRequest, requestDocument);
        QCOMPARE(readRequest->GetParam("HODNOTA").AsNative(), arrives);

        TResponse response("ZAPIS");
        response.AddParam(Param("HODNOTA", type_));
        response.GetParam("HODNOTA").SetNative(value);
        auto readResponse = response.Duplicate();
        TProtocolReader responseReader;
        responseReader.ReadEntity(*readResponse, TProtocolBuilder::BuildXML(response));
        QCOMPARE(readResponse->GetParam("HODNOTA").AsNative(), arrives);
    }

    // The reader of requests drops exactly one quote before the end of each section; the
    // reader of responses takes sections as they stand.
    void closingQuoteOnlyInRequests() {
        const QString body = "<body><param name=\"A\"><![CDATA[x\"\"]]></param>"
                             "<param name=\"B\"><![CDATA[y]]></param>"
                             "<param name=\"C\">p<![CDATA[q\"]]>r<![CDATA[s\"]]></param></body>";
        TRequest request("M");
        for (const char *name : {"A", "B", "C"})
            request.AddParam(Param(name, mptText));
        TProtocolReader().ReadEntity(request, Prolog + "<head><request>M</request></head>" + body +
                                                  "</tarvel>");
        QCOMPARE(Dump(request), QString("A=[x\"];B=[y];C=[pqrs];"));
        TResponse response("M");
        for (const char *name : {"A", "B", "C"})
            response.AddParam(Param(name, mptText));
        TProtocolReader().ReadEntity(response, Prolog + "<head><response>M</response></head>" +
                                                   body + "</tarvel>");
        QCOMPARE(Dump(response), QString("A=[x\"\"];B=[y];C=[pq\"rs\"];"));
    }

    void responseValuesNullsAndRows() {
        const auto catalogue = Catalogue();
        auto response = catalogue->FindMethod("KLASIFIKACE_UPRAVA")->GetResponse().Duplicate();
        TProtocolReader reader;
        reader.ReadEntity(*response,
                          Prolog + "<head><RESPONSE>klasifikace_uprava</RESPONSE></head><body>"
                                   "<param name=\"NAVIC\">ignored</param>"
                                   "<PARAM name=\"pocet\" null=\"NULL\"/>"
                                   "<dataset name=\"zaci\"><row><param name=\"PK_ZAK\">1</param>"
                                   "<param name=\"JMENO\" null=\"no\">Eva</param></row><row>"
                                   "<param name=\"JMENO\"/><param name=\"PK_ZAK\">2</param>"
                                   "<param name=\"PK_ZAK\">3</param></row></dataset>"
                                   "<dataset name=\"ZACI\"><row/></dataset></body></tarvel>");
        QCOMPARE(reader.GetAction(), DATA_RESPONSE);
        QCOMPARE(Dump(*response),
                 QString("POCET=null;ZACI{(PK_ZAK=[1];JMENO=[Eva];)(PK_ZAK=[2];JMENO=[];)}"));

        auto empty = catalogue->FindMethod("KLASIFIKACE_UPRAVA")->GetResponse().Duplicate();
        TProtocolReader().ReadEntity(*empty, Prolog + "<head><response>X</response></head><body>"
                                                      "<param name=\"POCET\">0</param><dataset "
                                                      "name=\"ZACI\"/></body></tarvel>");
        QCOMPARE(empty->GetDataSet("ZACI").GetRowCount(), 0);
    }

    void catalogueDetails() {
        TInterface catalogue;
        TProtocolReader().ReadEntity(
            catalogue,
            QStringLiteral(
                "<TARVEL version=\"x\"><head><response>interface</response></head><body>"
                "<method name=\"A\" authority=\"Required\"><request><dataset name=\"D\"><param "
                "name=\"C\" type=\"BLOB\"/></dataset><param name=\"P\" type=\"STAMP\"/></request>"
                "</method><method name=\"B\"/><other name=\"Z\"/></body></TARVEL>"));
        QCOMPARE(catalogue.GetMethodList().Count(), 2);
        const TMethod &a = *catalogue.GetMethodList()[0];
        QVERIFY(a.IsAuthorized());
        QVERIFY(!catalogue.GetMethodList()[1]->IsAuthorized());
        QCOMPARE(a.AsXml(), QString("<method name=\"A\" authority=\"required\"><request><param "
                                    "name=\"P\" type=\"STAMP\"/><dataset name=\"D\"><param "
                                    "name=\"C\" type=\"BLOB\"/></dataset></request><response/>"
                                    "</method>"));
    }

    void catalogueRequestReadsNothing() {
        TProtocolReader reader;
        TResponse response("X");
        reader.ReadEntity(response, TProtocolBuilder::BuildXML());
        QCOMPARE(reader.GetAction(), INTERFACE_REQUEST);
        QCOMPARE(reader.GetMethod(), QString("INTERFACE"));
    }
};

QTEST_GUILESS_MAIN(TestProtocolDocuments)
#include "TestProtocolDocuments.moc"
