// tarveld over real TLS: commands, the catalogue, failures of requests, several clients,
// and clients that misbehave.

#include "support/TarvelCaller.h"
#include "support/TarveldProcess.h"

#include "protocol/HealthCode.h"
#include "transport/SocketErrors.h"
#include "transport/TlsConnection.h"

#include <QFile>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// "NAME:TYPE ..." of a holder's parameters, then " DATASET(NAME:TYPE ...)" per dataset.
QString describe(const DataSource &source) {
    // Parameters come first and datasets after them, each in catalogue order. The expected strings
    // are compared exactly, so any change of order in the catalogue fails the test even when the
    // members are the same.
    QStringList parts;
    for (const auto &param : source.paramList())
        parts.append(param->name() + QLatin1Char(':') + typeName(param->type()));
    // Each dataset becomes NAME( followed by its columns and a closing bracket. For example,
    // TK_ZAZNAM_UPRAVIT_LOAD's response gives its five parameters, then "TEMATA_ODUCENA(DATUM:DATE
    // TEMA:STRING) TEMATA_OSNOVA(TEMA:STRING)".
    for (const auto &dataSet : source.dataSetList()) {
        QStringList columns;
        for (const auto &column : dataSet->paramList())
            columns.append(column->name() + QLatin1Char(':') + typeName(column->type()));
        parts.append(dataSet->name() + QLatin1Char('(') + columns.join(QLatin1Char(' ')) +
                     QLatin1Char(')'));
    }
    // A source with no parameters and no datasets yields an empty string, which is what rows with
    // an empty request, such as INFORMACE_SKOLA, expect.
    return parts.join(QLatin1Char(' '));
}

// A greeting answered with 100 on a fresh connection: the server still serves.
bool serverAnswersHello(quint16 port) {
    const std::unique_ptr<ProtocolClient> client = newClient(port);
    client->open();
    const std::unique_ptr<Answer> answer = client->sendHello(true);
    // Stop is sent before close whatever the answer was, so the check leaves no half-open session
    // behind on the server.
    client->sendStop();
    client->close();
    return answer->healthCode() == OK_SUCCESS;
}

} // namespace

// Every slot shares one tarveld process, started once in initTestCase. QtTest runs the slots in
// declaration order, which is why the slot that restarts the server comes last.
class TestTarveldProtocol : public QObject {
    Q_OBJECT

private slots:
    // If the server cannot start, the whole test case aborts and the error text is shown as the
    // failure message.
    void initTestCase() {
        QString error;
        QVERIFY2(m_server.start(error), qPrintable(error));
    }

    // This runs after all slots. It catches a server that died because of any of the misbehaving
    // clients below, and it prints the server log when it fails.
    void cleanupTestCase() { QVERIFY2(m_server.isRunning(), qPrintable(m_server.log())); }

    void helloInterfaceStop() {
        const std::unique_ptr<ProtocolClient> client = newClient(m_server.port());
        client->open();
        const std::unique_ptr<Answer> hello = client->sendHello(true);
        QCOMPARE(hello->healthCode(), 100);
        QVERIFY(hello->message().contains(QStringLiteral("tarveld")));
        // The interface is requested first and then received into the catalogue. receiveInterface
        // returns the answer whose code is checked.
        client->requestInterface(true);
        MethodCatalogue catalogue;
        QCOMPARE(client->receiveInterface(catalogue)->healthCode(), 100);
        // The 25 equals the number of rows in catalogueHasEveryMethodWithItsParameters_data, so a
        // method added to the server needs a new row there and a new count here.
        QCOMPARE(catalogue.methodList().count(), 25);
        client->sendStop();
        client->close();
    }

    void malformedGreetingIs302_data() {
        QTest::addColumn<QString>("greeting");
        // An empty string, a text with no version, and plain prose must each be rejected as a
        // greeting.
        QTest::newRow("empty") << QString();
        QTest::newRow("no version") << QStringLiteral("Client: VM/Windows");
        QTest::newRow("prose") << QStringLiteral("hello there");
    }
    void malformedGreetingIs302() {
        QFETCH(QString, greeting);
        const std::unique_ptr<ProtocolClient> client = newClient(m_server.port());
        client->open();
        // The HELLO command is sent by hand with the chosen body, instead of through sendHello, so
        // that the greeting text is under the test's control.
        client->send(QStringLiteral("HELLO"), greeting, true);
        const std::unique_ptr<Answer> answer = client->receive();
        QCOMPARE(answer->healthCode(), 302);
        // A rejection must also carry an explanatory message, not just the code.
        QVERIFY(!answer->message().isEmpty());
        client->sendStop();
        client->close();
    }

    // Each row's tag is the method name; the test slot reads it back through currentDataTag. The
    // columns hold whether the method needs authorization and the expected describe() text of its
    // request and response.
    void catalogueHasEveryMethodWithItsParameters_data() {
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("response");
        const auto row = [](const char *name, bool authorized, const char *request,
                            const char *response) {
            QTest::newRow(name) << authorized << QString::fromLatin1(request)
                                << QString::fromLatin1(response);
        };
        // Only the first three methods are callable without authorization; every later row expects
        // isAuthorized to be true.
        row("INFORMACE_SKOLA", false, "", "NAZEV:STRING ADRESA:STRING");
        row("AKTUALNI_SEZONA", false, "", "SKOLNI_ROK:STRING POLOLETI:INT");
        row("PRIHLASIT_UZIVATELE", false,
            "ZNACKA:STRING HESLO:STRING AKTIVACNI_KLIC:STRING TYPY_UZIVATELU:STRING "
            "ADRESA_MAC:STRING TYP_PRIHLASENI:STRING TYP_KLIENTA:INT",
            "OPERACE:INT PK_UZIV_INET:INT TYP_UZIVATELE:STRING PK_DATA:INT JIZDENKA:INT");
        row("INFORMACE_UZIVATEL", true, "PK_PRACOVNIK:INT", "ZKRATKA:STRING CELE_JMENO:STRING");
        row("CISELNIKY", true, "",
            "PREDMETY(PK_ZAZNAM:INT ZKRATKA:STRING NAZEV:STRING) "
            "TRIDY(PK_ZAZNAM:INT ZKRATKA:STRING) "
            "PRUBEZNE_ZNAMKY(PK_ZAZNAM:INT ZKRATKA:STRING HODNOTA:FLOAT) "
            "VYUCOVACI_HODINY(PK_HODINA:INT ZKRATKA:STRING ZACATEK_HOD:INT ZACATEK_MIN:INT "
            "KONEC_HOD:INT KONEC_MIN:INT)");
        row("CISELNIKY_PRUBEZNE", true, "LOAD_KLAS_SKUPINY:BOOL LOAD_PRUB_ZNAMKY:BOOL",
            "KLAS_SKUPINY(PK_KLAS_SKUPINA:INT PK_SKUPINA:INT ZKRATKA:STRING POPIS:STRING "
            "OZNACENI_TK:STRING) PRUBEZNE_ZNAMKY(PK_ZNAMKA:INT ZKRATKA:STRING HODNOTA:FLOAT)");
        row("UCITELE", true, "", "UCITELE(PK_ZAZNAM:INT ZKRATKA:STRING CELE_JMENO:STRING)");
        row("ROZCESTNIK", true, "PK_UCITEL:INT",
            "TRIDNI_KNIHY(PK_SKUPINA:INT PK_TRIDA:INT TRIDA_ZKRATKA:STRING) "
            "KLASIFIKACE(PK_SKUPINA:INT PK_TRIDA:INT TRIDA_ZKRATKA:STRING PK_PREDMET:INT "
            "PREDMET_ZKRATKA:STRING PREDMET_NAZEV:STRING) "
            "KLAS_SKUPINY(PK_SKUPINA:INT PK_KLAS_SKUPINA:INT KLAS_SKUPINA_ZKRATKA:STRING "
            "KLAS_SKUPINA_POPIS:STRING PK_PREDMET:INT PREDMET_ZKRATKA:STRING "
            "PREDMET_NAZEV:STRING)");
        row("PRAVE_VYUCUJI", true, "PK_UCITEL:INT DATUM:DATE CAS:TIME",
            "TRIDNI_KNIHY(DATUM:DATE CAS:TIME PK_HODINA:INT PK_ZAZNAM:INT PK_SKUPINA:INT "
            "PK_PREDMET:INT PREDMET_ZKRATKA:STRING PREDMET_NAZEV:STRING PK_TRIDA:INT "
            "TRIDA_ZKRATKA:STRING PK_KLAS_SKUPINA:INT KLAS_SKUPINA_ZKRATKA:STRING "
            "KLAS_SKUPINA_POPIS:STRING)");
        row("TRIDNI_KNIHA_PREHLED_DEN", true,
            "PK_SKUPINA:INT DATUM:DATE PK_TRIDA:INT PK_KLAS_SKUPINA:INT PK_ZAZNAM:INT",
            "ZAZNAMY(PK_ZAZNAM:INT PK_HODINA:INT PK_PREDMET:INT PK_UCITEL:INT PORADI:INT "
            "TEMA:STRING VYUKA:INT POZNAMKA:STRING ZAPISNIK:TEXT PK_KLAS_SKUPINA:INT "
            "KLAS_SKUPINA_ZKRATKA:STRING KLAS_SKUPINA_POPIS:STRING)");
        row("DNES_VYUCUJI", true, "PK_UCITEL:INT DATUM:DATE",
            "ZAZNAMY(PK_ZAZNAM:INT PK_SKUPINA:INT PK_TRIDA:INT DATUM:DATE PK_UCITEL:INT "
            "PK_KLAS_SKUPINA:INT PK_HODINA:INT PK_PREDMET:INT PORADI:INT TEMA:STRING "
            "VYUKA:INT POZNAMKA:STRING ZAPISNIK:TEXT KLAS_SKUPINA_ZKRATKA:STRING "
            "KLAS_SKUPINA_POPIS:STRING)");
        row("TK_ZAZNAM_UPRAVIT_LOAD", true, "PK_ZAZNAM:INT",
            "PORADI:INT PORADI_NAVRH:INT TEMA:STRING POZNAMKA:STRING ZAPISNIK:TEXT "
            "TEMATA_ODUCENA(DATUM:DATE TEMA:STRING) TEMATA_OSNOVA(TEMA:STRING)");
        row("TK_ZAZNAM_UPRAVIT_SAVE", true,
            "PK_ZAZNAM:INT PORADI:INT TEMA:STRING POZNAMKA:STRING ZAPISNIK:TEXT "
            "PK_UZIV_INET:INT CLIENT:INT",
            "ZMENENO:INT");
        row("TK_HISTORIE_PREDMET", true, "PK_PREDMET:INT PK_TRIDA:INT PK_KLAS_SKUPINA:INT",
            "ZAZNAMY(PK:INT PK_SKUPINA:INT DATUM:DATE PK_HODINA:INT PK_TRIDA:INT "
            "PK_KLAS_SKUPINA:INT PK_PREDMET:INT PK_UCITEL:INT PORADI:INT TEMA:STRING VYUKA:INT "
            "POZNAMKA:STRING ZAPISNIK:TEXT AKCE:INT)");
        row("TK_ABSENCE_ZACI_LIST", true,
            "PK_SKUPINA:INT PK_TRIDA:INT PK_KLAS_SKUPINA:INT DATUM:DATE PK_HODINA:INT",
            "ABSENCE(PK_ZAZNAM:INT PK_ZAK:INT KATALOGOVE_CISLO:INT CELE_JMENO:STRING "
            "PRIJMENI:STRING JMENO:STRING DUVOD:STRING PK_DRUH:INT ZKRATKA:STRING NAZEV:STRING "
            "TYP:INT ABSENCE_Z_OV:INT)");
        row("TK_ABSENCE_UPRAVIT_LOAD", true, "PK_ZAZNAM:INT",
            "PK_DRUH:INT DUVOD:STRING DRUHY_ABSENCE(PK_DRUH:INT ZKRATKA:STRING NAZEV:STRING "
            "TYP:INT ABSENCE_Z_OV:INT)");
        row("TK_ABSENCE_UPRAVIT_SAVE", true,
            "PK_UZIV_INET:INT CLIENT:INT ABSENCE_PRIDAT(PK_SKUPINA:INT DATUM:DATE PK_HODINA:INT "
            "PK_ZAK:INT PK_DRUH:INT DUVOD:STRING) ABSENCE_UPRAVIT(PK_ZAZNAM:INT PK_DRUH:INT "
            "DUVOD:STRING) ABSENCE_SMAZAT(PK_ZAZNAM:INT)",
            "ZMENENO:INT");
        row("SEZNAM_SLOUPCU", true, "PK_SKUPINA:INT PK_TRIDA:INT PK_PREDMET:INT",
            "SLOUPCE(PK_ZAZNAM:INT PORADI:INT ZNAMKA_ZMENA:BOOL ZKOUSENI:STRING VAHA:INT "
            "PK_UCITEL:INT POPIS:STRING POZNAMKA:STRING DATUM:DATE)");
        row("INFORMACE_SLOUPEC", true, "PK_ZAZNAM:INT",
            "PORADI:INT ZNAMKA_ZMENA:BOOL ZKOUSENI:STRING PK_ZKOUSENI:INT VAHA:INT "
            "PK_UCITEL:INT POPIS:STRING POZNAMKA:STRING DATUM:DATE");
        row("SEZNAM_ZAKU", true, "PK_SKUPINA:INT PK_TRIDA:INT PK_PREDMET:INT",
            "ZACI(PK_ZAZNAM:INT CELE_JMENO:STRING KATALOGOVE_CISLO:INT)");
        // A request can carry a dataset as well as plain parameters: SEZNAM_ZNAMEK expects four
        // parameters followed by ZACI(PK_ZAK:INT).
        row("SEZNAM_ZNAMEK", true,
            "PK_SKUPINA:INT PK_TRIDA:INT PK_PREDMET:INT PK_SLOUPEC:INT ZACI(PK_ZAK:INT)",
            "ZACI(PK_ZAK:INT PK_ZNAMKA:INT PK_KLASIFIKACE:INT POZNAMKA:STRING DATUM:DATE)");
        row("KLASIFIKACE_ZAZNAM", true, "PK_ZAK:INT PK_PREDMET:INT PK_TRIDA:INT PK_SLOUPEC:INT",
            "PK_ZNAMKA:INT PREDMET_ZKRATKA:STRING PREDMET_NAZEV:STRING TRIDA_ZKRATKA:STRING "
            "POZNAMKA:STRING DATUM:DATE");
        row("KLASIFIKACE_UPRAVA", true,
            "PK_ZAK:INT PK_UCITEL:INT PK_PREDMET:INT PK_TRIDA:INT PK_SLOUPEC:INT PK_ZNAMKA:INT "
            "PK_ZKOUSENI:INT DATUM:DATE POZNAMKA:STRING PK_UZIV_INET:INT CLIENT:INT",
            "ZMENENO:INT");
        row("KLAS_SLOUPEC_PRIDAT_LOAD", true,
            "PK_SKUPINA:INT PK_TRIDA:INT PK_KLAS_SKUPINA:INT PK_PREDMET:INT",
            "PORADI:INT TYPY_ZKOUSENI(PK_ZKOUSENI:INT ZKRATKA:STRING VAHA:INT POPIS:TEXT)");
        row("KLAS_SLOUPEC_PRIDAT_SAVE", true,
            "PK_SKUPINA:INT PK_TRIDA:INT PK_KLAS_SKUPINA:INT PK_PREDMET:INT PORADI:INT "
            "PK_ZKOUSENI:INT ZNAMKA_ZMENA:INT DATUM:DATE PK_UCITEL:INT POZNAMKA:TEXT "
            "PK_UZIV_INET:INT CLIENT:INT",
            "ZMENENO:INT");
    }
    void catalogueHasEveryMethodWithItsParameters() {
        QFETCH(bool, authorized);
        QFETCH(QString, request);
        QFETCH(QString, response);
        // The caller is created on the first row and the same TarvelCaller is reused for every
        // later row.
        if (!m_caller)
            m_caller = std::make_unique<TarvelCaller>(m_server.port());
        // The data tag doubles as the method name, so a mistyped row name fails on the name
        // comparison below.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const std::unique_ptr<Method> method = m_caller->catalogue().findMethod(name);
        QCOMPARE(method->name(), name);
        QCOMPARE(method->isAuthorized(), authorized);
        // Request and response are compared through describe(), so the names, the types and their
        // order must all match.
        QCOMPARE(describe(method->request()), request);
        QCOMPARE(describe(method->response()), response);
    }

    void failedRequestsAnswerTheirCode_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("code");
        // This head names INFORMACE_SKOLA. The "no body element" row uses it without a body to get
        // 501. The "document of another method" row sends it under AKTUALNI_SEZONA with a body,
        // and the mismatch between command and document gives 402.
        const QString head = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><tarvel version=\"3.1.0\"><head>"
            "<request>INFORMACE_SKOLA</request></head>");
        // An unknown method name is answered with 401 before any body is looked at.
        QTest::newRow("unknown method") << "NO_SUCH_METHOD" << QString() << 401;
        // The truncated "<tarvel" is not well-formed XML and is answered with 500.
        QTest::newRow("not XML") << "INFORMACE_SKOLA"
                                 << "<tarvel" << 500;
        QTest::newRow("no body element") << "INFORMACE_SKOLA" << head + "</tarvel>" << 501;
        // A well-formed document whose root is not tarvel gives 503.
        QTest::newRow("other root")
            << "INFORMACE_SKOLA" << QStringLiteral("<other version=\"1\"/>") << 503;
        // A head with no request element gives 510.
        QTest::newRow("head without request")
            << "INFORMACE_SKOLA"
            << QStringLiteral("<tarvel version=\"3.1.0\"><head/><body/></tarvel>") << 510;
        // INFORMACE_UZIVATEL requires PK_PRACOVNIK:INT, so an empty body is answered with 502.
        QTest::newRow("missing parameter")
            << "INFORMACE_UZIVATEL"
            << QStringLiteral("<tarvel version=\"3.1.0\"><head><request>INFORMACE_UZIVATEL"
                              "</request></head><body/></tarvel>")
            << 502;
        QTest::newRow("document of another method")
            << "AKTUALNI_SEZONA" << head + "<body/></tarvel>" << 402;
    }
    void failedRequestsAnswerTheirCode() {
        QFETCH(QString, method);
        QFETCH(QString, body);
        QFETCH(int, code);
        const std::unique_ptr<ProtocolClient> client = newClient(m_server.port());
        client->open();
        client->send(method, body, true);
        const std::unique_ptr<Answer> answer = client->receive();
        QCOMPARE(answer->healthCode(), code);
        // Every failure code must come with a non-empty message.
        QVERIFY(!answer->message().isEmpty());
        // The connection goes on after a failed request.
        QCOMPARE(client->sendHello(true)->healthCode(), 100);
        client->sendStop();
        client->close();
    }

    void twoClientsAtOnce() {
        const std::unique_ptr<ProtocolClient> first = newClient(m_server.port());
        const std::unique_ptr<ProtocolClient> second = newClient(m_server.port());
        first->open();
        QCOMPARE(first->sendHello(true)->healthCode(), 100);
        // The first connection stays open while the second is served from start to end.
        second->open();
        QCOMPARE(second->sendHello(true)->healthCode(), 100);
        second->requestInterface(true);
        MethodCatalogue secondCatalogue;
        QCOMPARE(second->receiveInterface(secondCatalogue)->healthCode(), 100);
        second->sendStop();
        second->close();
        first->requestInterface(true);
        MethodCatalogue firstCatalogue;
        QCOMPARE(first->receiveInterface(firstCatalogue)->healthCode(), 100);
        // Both connections must see the same number of methods, so serving the second did not
        // disturb the first's session.
        QCOMPARE(firstCatalogue.methodList().count(), secondCatalogue.methodList().count());
        first->sendStop();
        first->close();
    }

    void clientWithoutCertificateIsRefused() {
        // The second argument, false, makes the client that this slot expects the server to
        // refuse.
        const std::unique_ptr<ProtocolClient> client = newClient(m_server.port(), false);
        // The flag becomes true only if a SocketError is thrown, either at open or at the first
        // hello.
        bool refused = false;
        try {
            // With TLS 1.3 the refusal may show only at the first read.
            client->open();
            client->sendHello(true);
        } catch (const SocketError &) {
            refused = true;
        }
        // Close is called on both paths, whether the client was refused or not.
        client->close();
        QVERIFY(refused);
        // After the refusal, the server must still serve a fresh client.
        QVERIFY(serverAnswersHello(m_server.port()));
        // QTRY_VERIFY polls, because the server may write this log line after the client has
        // already seen the failure.
        QTRY_VERIFY(m_server.log().contains(QStringLiteral("Klient nepředložil certifikát.")));
    }

    void garbageOverTlsEndsOnlyThatConnection() {
        const std::unique_ptr<TlsConnection> connection = rawConnection(m_server.port());
        // The explicit length, 28, covers the 27 visible characters plus the terminating zero
        // byte, so that byte is sent as well.
        connection->write(QByteArray("GET / HTTP/1.1\nHost: x\n\n\x01\x02\x03", 28));
        connection->flush();
        // The garbage connection is still open here, so the server must serve others while holding
        // it.
        QVERIFY(serverAnswersHello(m_server.port()));
        connection->close();
        // The log shows the server rejected the text as a protocol name.
        QTRY_VERIFY(m_server.log().contains(QStringLiteral("Invalid protocol name")));
    }

    void connectionStoppingMidBodyBlocksNoOne() {
        const std::unique_ptr<TlsConnection> connection = rawConnection(m_server.port());
        // The header announces 100 body bytes, but only the 23 of "Client: half a greeting"
        // follow, so the server is left waiting for 77 more.
        connection->write(
            "BRINDLE/1 HELLO\nContent-Size: 100\nConnection: keep\n\nClient: half a greeting");
        connection->flush();
        // While that connection waits for the rest of its body, others are served.
        QVERIFY(serverAnswersHello(m_server.port()));
        // Besides a bare hello, a full method call must also succeed while the stalled connection
        // is held.
        TarvelCaller caller(m_server.port());
        QCOMPARE(caller.call(QStringLiteral("INFORMACE_SKOLA")).code(), 100);
        connection->close();
        // Closing the stalled connection must be logged as a dropped connection. The final hello
        // below then shows the server is still serving.
        QTRY_VERIFY(m_server.log().contains(QStringLiteral("connection dropped")));
        QVERIFY(serverAnswersHello(m_server.port()));
    }

    void plainTcpGarbageEndsOnlyThatConnection() {
        // A plain TCP socket sends bytes to the TLS port without any handshake.
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(socket >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_server.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        const char garbage[] = "BRINDLE/1 HELLO\nContent-Size: 5\n\nhello";
        // The "- 1" leaves out the terminating zero byte. The check only requires that some bytes
        // were accepted.
        QVERIFY(::send(socket, garbage, sizeof garbage - 1, 0) > 0);
        ::close(socket);
        QVERIFY(serverAnswersHello(m_server.port()));
    }

    // A returning client resumes its TLS session; after a restart of tarveld, which has
    // forgotten its sessions, it makes a full handshake. Last, since it restarts the server.
    void returningClientResumesItsSession() {
        QList<int> codes;
        QList<bool> resumed;
        // Each greeting opens a new connection. It records whether the TLS session was resumed
        // right after open and before any command, and then records the hello code.
        const auto greet = [&] {
            const std::unique_ptr<ProtocolClient> client = newClient(m_server.port());
            client->open();
            resumed.append(client->client()->sessionResumed());
            codes.append(client->sendHello(true)->healthCode());
            client->sendStop();
            client->close();
        };
        greet();
        greet();
        // The port is saved before stop, so the restarted server listens on the same port and the
        // later clients reach it as before.
        const quint16 port = m_server.port();
        m_server.stop();
        QString error;
        QVERIFY2(m_server.start(error, {}, port), qPrintable(error));
        greet();
        greet();
        // All four greetings, two before the restart and two after, must be answered with
        // OK_SUCCESS.
        QCOMPARE(codes, QList<int>(4, OK_SUCCESS));
        // The first entry is left unchecked. The second must resume (true), the third, after the
        // restart, makes a full handshake (false), and the fourth resumes the new session (true).
        QCOMPARE(resumed.mid(1), QList<bool>({true, false, true}));
    }

private:
    TarveldProcess m_server;
    // This stays null until the first catalogue row needs it, and it is then kept for the rest of
    // the test case.
    std::unique_ptr<TarvelCaller> m_caller;
};

// This runs the tests without a GUI application object. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTarveldProtocol)
#include "TestTarveldProtocol.moc"
