// tarveld under load and against hostile peers: connections that never finish their
// handshake or their message, headers and announced bodies that are too large, a server
// that is busy, password and ticket guessing from another address, sessions bound to their
// address, a hundred clients saving at once, and a store that is missing.

#include "ConcurrentSaves.h"
#include "support/TarvelCaller.h"
#include "support/TarveldProcess.h"

#include "GuessThrottle.h"

#include "core/Messages.h"
#include "protocol/HealthCode.h"
#include "protocol/ProtocolAuthority.h"
#include "transport/SocketErrors.h"
#include "transport/TlsConnection.h"
#include "transport/TransportTexts.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// A plain TCP connection to the port from the loopback address from that says nothing; -1
// when it could not connect.
int silentTcp(quint16 port, const char *from = "127.0.0.1") {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket >= 0 &&
        (::bind(socket, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
         ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// True when the server ends the plain connection before the deadline.
bool tcpClosedByServer(int socket, const QDeadlineTimer &deadline) {
    while (!deadline.hasExpired()) {
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0))) <= 0)
            continue;
        char byte;
        const ssize_t received = ::recv(socket, &byte, 1, 0);
        if (received <= 0)
            return true;
    }
    return false;
}

// Sends start, then one byte of drip every dripMs (none when drip is empty) until the
// server ends the connection; true when it did so before the deadline.
bool tlsClosedByServer(TlsConnection &connection, const QByteArray &start, const QByteArray &drip,
                       int dripMs, const QDeadlineTimer &deadline) {
    try {
        if (!start.isEmpty()) {
            connection.write(start);
            connection.flush();
        }
        qsizetype next = 0;
        while (!deadline.hasExpired()) {
            // Waiting for an answer that never comes paces the drip; the server's end of the
            // connection ends the wait at once.
            if (connection.checkForData(dripMs))
                connection.readByte();
            if (!drip.isEmpty()) {
                connection.write(drip.mid(next++ % drip.size(), 1));
                connection.flush();
            }
        }
    } catch (const SocketError &) {
        return true;
    }
    return false;
}

} // namespace

class TestTarveldHardening : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(m_server.start(error), qPrintable(error));
        QVERIFY2(m_quick.start(error, {QStringLiteral("--handshake-timeout"), QStringLiteral("500"),
                                       QStringLiteral("--idle-timeout"), QStringLiteral("500"),
                                       QStringLiteral("--message-timeout"), QStringLiteral("800"),
                                       QStringLiteral("--login-delay"), QStringLiteral("300")}),
                 qPrintable(error));
    }

    void cleanupTestCase() {
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.log()));
        QVERIFY2(m_quick.isRunning(), qPrintable(m_quick.log()));
    }

    // Neither connections stuck before their handshake nor connections that keep a message
    // going for ever, from another address, take the place of a teacher.
    void teacherLogsInPastHeldConnections() {
        QList<int> silent;
        for (int i = 0; i < 64; ++i)
            silent.append(silentTcp(m_server.port(), "127.0.0.6"));
        // The server may drop some of them already to make room for the others.
        std::vector<std::unique_ptr<TlsConnection>> slow;
        for (int i = 0; i < 64; ++i) {
            try {
                slow.push_back(rawConnection(m_server.port(), QStringLiteral("127.0.0.6")));
                slow.back()->write("B");
                slow.back()->flush();
            } catch (const SocketError &) {
            }
        }
        TarvelCaller teacher(m_server.port());
        const MethodCall login = teacher.login(DemoUser, DemoPassword);
        QCOMPARE(login.code(), OK_SUCCESS);
        QVERIFY(!teacher.token().isEmpty());
        for (const int socket : silent)
            ::close(socket);
    }

    // Each kind of connection that does not finish what it started is ended by the server
    // within its deadline (half a second for the handshake and between messages, 0.8 s for
    // a whole message), however it trickles.
    void stalledConnectionsAreEnded_data() {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("drip");
        QTest::newRow("no handshake") << false << QByteArray() << QByteArray();
        QTest::newRow("silent after the handshake") << true << QByteArray() << QByteArray();
        QTest::newRow("silent after a greeting")
            << true << QByteArray("BRINDLE/1 HELLO\nContent-Size: 0\nConnection: keep\n\n")
            << QByteArray();
        QTest::newRow("header a byte at a time")
            << true << QByteArray() << QByteArray("BRINDLE/1 HELLO\nPeer-type: ");
        QTest::newRow("body a byte at a time")
            << true << QByteArray("BRINDLE/1 HELLO\nContent-Size: 1000\n\n")
            << QByteArray("Client: VM\n");
    }
    void stalledConnectionsAreEnded() {
        QFETCH(bool, tls);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, drip);
        const QDeadlineTimer deadline(10000);
        if (!tls) {
            const int socket = silentTcp(m_quick.port());
            QVERIFY(socket >= 0);
            QVERIFY(tcpClosedByServer(socket, deadline));
            ::close(socket);
            return;
        }
        const std::unique_ptr<TlsConnection> connection = rawConnection(m_quick.port());
        QVERIFY(tlsClosedByServer(*connection, start, drip, 100, deadline));
    }

    // A header of a hundred thousand fields, or with one endless line, ends that connection
    // at once; the server serves others meanwhile.
    void oversizedHeadersAreRefused_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("logged");
        QByteArray fields = "BRINDLE/1 HELLO\n";
        for (int i = 0; i < 100000; ++i)
            fields += "X-Field-" + QByteArray::number(i) + ": 1\n";
        QTest::newRow("100,000 fields") << fields << QStringLiteral("Více než 100 řádků");
        QTest::newRow("one endless line") << "BRINDLE/1 HELLO\nPeer-OS: " + QByteArray(1 << 20, 'x')
                                          << QStringLiteral("Řádek delší než 4096 znaků");
    }
    void oversizedHeadersAreRefused() {
        QFETCH(QByteArray, header);
        QFETCH(QString, logged);
        const std::unique_ptr<TlsConnection> connection = rawConnection(m_server.port());
        QVERIFY(tlsClosedByServer(*connection, header, QByteArray(), 100, QDeadlineTimer(10000)));
        QTRY_VERIFY(m_server.log().contains(logged));
        TarvelCaller caller(m_server.port());
        QCOMPARE(caller.call(QStringLiteral("INFORMACE_SKOLA")).code(), OK_SUCCESS);
    }

    // Before a client has shown a valid token, a message announcing 16 MiB is refused from
    // its header: the server does not wait for, read or hold the body.
    void largeBodiesWithoutTokenAreRefusedUnread() {
        std::vector<std::unique_ptr<TlsConnection>> connections;
        for (int i = 0; i < 64; ++i) {
            connections.push_back(rawConnection(m_server.port()));
            connections.back()->write("BRINDLE/1 KLASIFIKACE_UPRAVA\nContent-Size: 16777216\n"
                                      "Connection: keep\n\n<?xml version=\"1.0\"?>");
            connections.back()->flush();
        }
        for (const auto &connection : connections)
            QVERIFY(tlsClosedByServer(*connection, QByteArray(), QByteArray(), 100,
                                      QDeadlineTimer(10000)));
        QTRY_VERIFY(m_server.log().contains(QStringLiteral("larger than the limit")));
    }

    // With its one place taken by a login that is being delayed, the server answers a
    // newcomer "server busy", which vmw reports in Czech. The delayed login is the sixth
    // wrong password: it is slowed down, and the right password still works afterwards.
    void busyServerAndSlowedPasswordGuessing() {
        TarveldProcess server;
        QString error;
        QVERIFY2(server.start(error, {QStringLiteral("--max-connections"), QStringLiteral("1"),
                                      QStringLiteral("--queue-wait"), QStringLiteral("200"),
                                      QStringLiteral("--login-delay"), QStringLiteral("1000")}),
                 qPrintable(error));
        TarvelCaller caller(server.port());
        const QString wrong = QStringLiteral("not-the-password");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(caller.login(DemoUser, wrong).code(), OK_SUCCESS);
        QVERIFY(caller.token().isEmpty());

        qint64 sixthMs = 0;
        std::thread sixth([&] {
            QElapsedTimer timer;
            timer.start();
            TarvelCaller(server.port()).login(DemoUser, wrong);
            sixthMs = timer.elapsed();
        });
        QTRY_VERIFY(server.log().contains(QStringLiteral("login of 'novakova' delayed")));
        QString busy;
        try {
            const std::unique_ptr<ProtocolClient> client = newClient(server.port());
            client->open();
            client->sendHello(true);
        } catch (const ServerBusy &e) {
            busy = e.message();
        }
        sixth.join();
        QCOMPARE(busy, uiText(&textServerBusy));
        // The sixth try was checked only a second after the fifth failure.
        QVERIFY2(sixthMs >= 900, qPrintable(QString::number(sixthMs)));

        QCOMPARE(caller.login(DemoUser, DemoPassword).code(), OK_SUCCESS);
        QVERIFY(!caller.token().isEmpty());
        QVERIFY(!server.log().contains(wrong));
        QVERIFY(!server.log().contains(DemoPassword));
    }

    // Wrong passwords for a teacher's name from another address, on several connections at
    // once, are slowed down and answered as any wrong password; meanwhile the teacher logs
    // in from her own address within two seconds every time.
    void guessingANameDoesNotLockItsTeacherOut() {
        TarveldProcess server;
        QString error;
        QVERIFY2(server.start(error, {QStringLiteral("--login-delay"), QStringLiteral("200")}),
                 qPrintable(error));
        const QString attacker = QStringLiteral("127.0.0.2");
        std::atomic<bool> attacking{true};
        std::atomic<int> accepted{0};
        std::vector<std::thread> guessers;
        for (int i = 0; i < 3; ++i)
            guessers.emplace_back([&] {
                TarvelCaller guesser(server.port(), attacker);
                while (attacking) {
                    const MethodCall login = guesser.login(DemoUser, QStringLiteral("guess"));
                    if (login.code() != OK_SUCCESS ||
                        login.response->param(QStringLiteral("JIZDENKA")).asInt() != 0)
                        ++accepted;
                }
            });
        QTRY_VERIFY_WITH_TIMEOUT(
            server.log().contains(attacker + QStringLiteral(" login of 'novakova' delayed")),
            10000);
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            TarvelCaller teacher(server.port());
            QCOMPARE(teacher.login(DemoUser, DemoPassword).code(), OK_SUCCESS);
            QVERIFY(!teacher.token().isEmpty());
            QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        }
        attacking = false;
        for (std::thread &guesser : guessers)
            guesser.join();
        QCOMPARE(accepted.load(), 0);
    }

    // Ticket guesses on a new connection each are slowed down all the same: what counts is
    // the address they come from. A teacher's token from elsewhere is answered at once.
    void tokenGuessesAreSlowedPerAddress() {
        TarveldProcess server;
        QString error;
        QVERIFY2(server.start(error, {QStringLiteral("--login-delay"), QStringLiteral("300")}),
                 qPrintable(error));
        TarvelCaller teacher(server.port());
        QCOMPARE(teacher.login(DemoUser, DemoPassword).code(), OK_SUCCESS);
        TarvelCaller guesser(server.port(), QStringLiteral("127.0.0.3"));
        QList<qint64> took;
        for (int i = 0; i < GuessThrottle::FreePairFailures + 2; ++i) {
            const QString guess = ProtocolAuthority::encode(
                teacher.user(), teacher.ticket() ^ (i + 1), DemoActivationKey);
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(guesser.call(QStringLiteral("DNES_VYUCUJI"), guess).code(),
                     SRV_AUTHORIZATION_FAILED);
            took.append(timer.elapsed());
        }
        QVERIFY2(took.last() >= 500, qPrintable(QString::number(took.last())));
        QVERIFY(server.log().contains(
            QStringLiteral("127.0.0.3 token of '%1' delayed").arg(teacher.user())));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(teacher.call(QStringLiteral("DNES_VYUCUJI"), teacher.token()).code(), OK_SUCCESS);
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }

    // Bound to its address, a session serves its own address only.
    void boundSessionRefusesAnotherAddress() {
        TarveldProcess server;
        QString error;
        QVERIFY2(server.start(error, {QStringLiteral("--bind-session-to-address")}),
                 qPrintable(error));
        TarvelCaller teacher(server.port());
        QCOMPARE(teacher.login(DemoUser, DemoPassword).code(), OK_SUCCESS);
        TarvelCaller elsewhere(server.port(), QStringLiteral("127.0.0.4"));
        QCOMPARE(elsewhere.call(QStringLiteral("DNES_VYUCUJI"), teacher.token()).code(),
                 SRV_AUTHORIZATION_FAILED);
        QCOMPARE(teacher.call(QStringLiteral("DNES_VYUCUJI"), teacher.token()).code(), OK_SUCCESS);
    }

    // With its descriptors used up by clients that never start their handshake, tarveld
    // pauses its accepts and tells their failures counted, not one line each; the clients
    // are ended as they time out, its descriptors come back to the idle figure, and a
    // teacher gets in afterwards.
    void descriptorExhaustionIsPacedAndPassed() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The sanitizers' own checks open descriptors (a pipe to probe memory) and fail
        // without them, so the program under test cannot run out of descriptors and live.
        QSKIP("the sanitizers need descriptors of their own");
#endif
        TarveldProcess server;
        QString error;
        QVERIFY2(
            server.start(error, {QStringLiteral("--handshake-timeout"), QStringLiteral("500")}),
            qPrintable(error));
        QVERIFY(server.limitDescriptors(48));
        const int idle = server.descriptorCount();
        QList<int> silent;
        for (int i = 0; i < 80; ++i)
            silent.append(silentTcp(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("accepting a client failed")),
                                 10000);
        const QDeadlineTimer deadline(60000);
        for (const int socket : silent) {
            QVERIFY(tcpClosedByServer(socket, deadline));
            ::close(socket);
        }
        const qsizetype told = server.log().count(QStringLiteral("accepting a client failed"));
        QVERIFY2(told <= 10, qPrintable(QString::number(told)));
        QTRY_VERIFY_WITH_TIMEOUT(server.descriptorCount() <= idle + idle / 5, 30000);
        QElapsedTimer timer;
        timer.start();
        TarvelCaller teacher(server.port());
        QCOMPARE(teacher.login(DemoUser, DemoPassword).code(), OK_SUCCESS);
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    }

    // Five hundred idle connections past their handshake from one address get no more than
    // that address's share of the places: a teacher from another address logs in and saves
    // within two seconds, and tarveld's threads stay bounded.
    void idleConnectionsFromOneAddressAreBounded() {
        TarveldProcess server;
        QString error;
        QVERIFY2(server.start(error), qPrintable(error));
        std::vector<std::unique_ptr<TlsConnection>> idle;
        for (int i = 0; i < 500; ++i) {
            try {
                idle.push_back(rawConnection(server.port(), QStringLiteral("127.0.0.5")));
            } catch (const SocketError &) {
                // Turned away or dropped for a newcomer before the handshake was over.
            }
        }
        QVERIFY(idle.size() >= 400);
        const int threads = server.threadCount();
        QVERIFY2(threads > 0 && threads <= 200, qPrintable(QString::number(threads)));
        QElapsedTimer timer;
        timer.start();
        ConcurrentSaves saves(server.port(), server.databasePath());
        QVERIFY(saves.ready());
        const SaveLoadResult result = saves.run(1, 0, 1);
        QVERIFY2(result.failures.isEmpty(), qPrintable(result.failures.join(QLatin1Char('\n'))));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    }

    // A hundred clients saving at once all succeed: no save fails on a locked store.
    void hundredClientsSaveAtOnce() {
        ConcurrentSaves saves(m_server.port(), m_server.databasePath());
        QVERIFY(saves.ready());
        const SaveLoadResult result = saves.run(100, 0, 2);
        QCOMPARE(result.calls, 200);
        QVERIFY2(result.failures.isEmpty(), qPrintable(result.failures.join(QLatin1Char('\n'))));
    }

    // With fewer open files than its connection limits may need, tarveld does not start and
    // says what to change.
    void tooFewDescriptorsStopTheStart() {
        QTemporaryDir directory;
        QProcess cramped;
        cramped.setChildProcessModifier([] {
            const rlimit few{256, 256};
            ::setrlimit(RLIMIT_NOFILE, &few);
        });
        cramped.start(QStringLiteral(VM_BINARY_DIR "/server/tarveld"),
                      {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                       QStringLiteral("--db"), directory.filePath(QStringLiteral("new.sqlite")),
                       QStringLiteral("--init")});
        QVERIFY(cramped.waitForFinished(30000));
        QCOMPARE(cramped.exitCode(), 1);
        const QByteArray told = cramped.readAllStandardError();
        QVERIFY2(told.contains("may open only 256") && told.contains("LimitNOFILE"),
                 told.constData());
    }

    // Without --init a missing store is not created; a store that goes away while tarveld
    // runs stops it instead of letting it serve an empty school.
    void missingStoreIsNeverCreatedSilently() {
        QTemporaryDir directory;
        QProcess plain;
        plain.start(QStringLiteral(VM_BINARY_DIR "/server/tarveld"),
                    {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                     QStringLiteral("--db"), directory.filePath(QStringLiteral("none.sqlite"))});
        QVERIFY(plain.waitForFinished(30000));
        QCOMPARE(plain.exitCode(), 1);
        QVERIFY(plain.readAllStandardError().contains("--init"));
        QVERIFY(!QFile::exists(directory.filePath(QStringLiteral("none.sqlite"))));

        TarveldProcess server;
        QString error;
        QVERIFY2(server.start(error), qPrintable(error));
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(server.databasePath() + QLatin1String(suffix));
        try {
            TarvelCaller(server.port()).call(QStringLiteral("INFORMACE_SKOLA"));
        } catch (const SocketError &) {
            // The server may stop before it answers.
        }
        QCOMPARE(server.waitForExit(30000), std::optional<int>(EXIT_FAILURE));
        QVERIFY(server.log().contains(QStringLiteral("stopping")));
        QVERIFY(!QFile::exists(server.databasePath()));
    }

private:
    TarveldProcess m_server;
    TarveldProcess m_quick;
};

QTEST_GUILESS_MAIN(TestTarveldHardening)
#include "TestTarveldHardening.moc"
