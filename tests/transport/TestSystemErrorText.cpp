/*
 * Checks that systemErrorText and resolverErrorText turn errno values and getaddrinfo codes into
 * fixed Czech phrases for the listed network failures, and fall back to the system's own text for
 * any other code. Each pair of _data and test slots runs once per row, and QFETCH reads that row's
 * columns.
 */
#include "transport/SystemErrorText.h"

#include <QtTest>

#include <netdb.h>

#include <cerrno>
#include <cstring>

// The network failures a teacher meets are told in Czech; the rare rest keep the system's text.
class TestSystemErrorText : public QObject {
    Q_OBJECT

private slots:
    void systemErrors_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << ECONNREFUSED << "server spojení odmítl";
        QTest::newRow("network unreachable") << ENETUNREACH << "síť je nedostupná";
        QTest::newRow("host unreachable") << EHOSTUNREACH << "server je nedostupný";
        QTest::newRow("reset") << ECONNRESET << "spojení bylo přerušeno";
        // ECONNRESET and EPIPE are expected to give the same phrase, so both count as a broken
        // connection.
        QTest::newRow("broken pipe") << EPIPE << "spojení bylo přerušeno";
        QTest::newRow("timed out") << ETIMEDOUT << "vypršel čas pro spojení";
        // The expected text is built from strerror at run time, so the row holds under any system
        // locale.
        QTest::newRow("other") << ENOENT << QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    void systemErrors() {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(systemErrorText(error), text);
    }

    void resolverErrors_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown name") << EAI_NONAME << "takový název serveru neexistuje";
        QTest::newRow("try again")
            << EAI_AGAIN << "název serveru teď nelze přeložit, zkuste to znovu";
        // As with ENOENT above, the fallback text comes from gai_strerror itself, read as local
        // 8-bit.
        QTest::newRow("other") << EAI_MEMORY << QString::fromLocal8Bit(gai_strerror(EAI_MEMORY));
    }
    void resolverErrors() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(resolverErrorText(code), text);
    }
};

QTEST_APPLESS_MAIN(TestSystemErrorText)
#include "TestSystemErrorText.moc"
