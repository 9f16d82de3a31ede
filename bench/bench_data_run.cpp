// One data run of the client against a local tarveld (open TLS, one method request, the
// response read into its record, STOP, close), against a minimal OpenSSL client that sends the
// same request bytes and reads the same answer bytes from the same server.

#include "BenchSupport.h"
#include "support/DemoFacts.h"
#include "support/TarveldProcess.h"

#include "core/Settings.h"
#include "data/ClassBookQueries.h"
#include "data/DataLoader.h"
#include "data/LoginQueries.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolAuthority.h"
#include "protocol/ProtocolBuilder.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

const QString activationKey = QStringLiteral("DEMO7077");
// The school's today, on which the demo teacher has lessons.
const QDate Day = demoNow().date();

void require(bool condition, const char *what) {
    if (!condition)
        throw std::runtime_error(what);
}

// Logs the demo teacher in through the loader; the token of the session.
QString logIn(DataLoader &loader, int &teacher) {
    LoginCall login;
    login.setMark(QStringLiteral("novakova"));
    login.setPassword(QStringLiteral("demo2024"));
    login.setActivationKey(activationKey);
    login.setUserTypes(QStringLiteral("P"));
    login.setAddressMAC(QStringLiteral("02:00:00:00:00:01"));
    login.setLoginType(QStringLiteral("H"));
    login.setClientType(2);
    loader.clearDataList();
    loader.addRecord(&login);
    require(loader.loadData(QString()) && login.isAuthorized(), "the demo login failed");
    teacher = login.dataKey();
    return ProtocolAuthority::encode(login.userKey(), login.ticket(), activationKey);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    try {
        TarveldProcess server;
        QString error;
        if (!server.start(error))
            throw std::runtime_error(error.toStdString());

        // The client's settings: a program named vmw carries the built-in identity.
        QTemporaryDir programDir;
        Settings settings(programDir.filePath(QStringLiteral("vmw")));
        settings.setTarvelAddress(QStringLiteral("127.0.0.1"));
        settings.setTarvelPort(server.port());
        settings.setActivationKey(activationKey);

        DataLoader loader;
        require(loader.startCommunication(), "the connection check failed");
        int teacher = 0;
        const QString token = logIn(loader, teacher);

        TodayLessonsQuery record;
        record.setTeacherKey(teacher);
        record.setDate(Day);
        const auto dataRun = [&] {
            record.initData();
            loader.clearDataList();
            loader.addRecord(&record);
            require(loader.loadData(token), "the data run failed");
        };

        // The same request as the loader sends, byte for byte; STOP after it.
        const std::unique_ptr<Method> method =
            loader.methodCatalogue()->findMethod(record.methodName());
        const std::unique_ptr<Request> request = method->request().duplicate();
        request->setAuthority(token);
        require(record.dataToRequest(request.get()), "the request could not be filled");
        const QByteArray historyBytes =
            requestBytes(request->name(), ProtocolBuilder::buildXML(*request), true);
        const QByteArray stopBytes = requestBytes(QStringLiteral("STOP"), QString(), false);

        RawTlsClient raw;
        raw.connect(server.port());
        raw.writeAll(historyBytes + stopBytes);
        const QByteArray answer = raw.readUntilClosed();
        require(answer.startsWith("BRINDLE/1 100 "), "the server refused the raw request");
        QByteArray received;
        const auto rawRun = [&] {
            raw.connect(server.port());
            raw.writeAll(historyBytes);
            raw.readExactly(received, answer.size());
            raw.writeAll(stopBytes);
            raw.close();
        };

        Timings clientTimes;
        Timings rawTimes;
        measureAlternately(dataRun, rawRun, clientTimes, rawTimes, 20, 200, 20);
        require(received == answer, "the raw client received another answer");
        require(!record.overviewList().isEmpty(), "the record holds no lesson");

        printComparison(QStringLiteral("One data run of %1 (%2 lessons, %3-byte answer) "
                                       "against tarveld on loopback")
                            .arg(record.methodName())
                            .arg(record.overviewList().count())
                            .arg(answer.size()),
                        QStringLiteral("DataLoader::loadData with its record"), clientTimes,
                        QStringLiteral("raw OpenSSL client, same bytes"), rawTimes);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_data_run: %s\n", e.what());
        return 1;
    }
}
