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

const QString ActivationKey = QStringLiteral("DEMO7077");
// The school's today, on which the demo teacher has lessons.
const QDate Day = DemoNow().date();

void Require(bool ACondition, const char *AWhat) {
    if (!ACondition)
        throw std::runtime_error(AWhat);
}

// Logs the demo teacher in through the loader; the token of the session.
QString LogIn(TDataLoader &ALoader, int &ATeacher) {
    TPrihlaseniRec login;
    login.SetZnacka(QStringLiteral("novakova"));
    login.SetHeslo(QStringLiteral("demo2024"));
    login.SetAktivacniKlic(ActivationKey);
    login.SetTypyUzivatelu(QStringLiteral("P"));
    login.SetAdresaMAC(QStringLiteral("02:00:00:00:00:01"));
    login.SetTypPrihlaseni(QStringLiteral("H"));
    login.SetTypClient(2);
    ALoader.ClearDataList();
    ALoader.AddDataRec(&login);
    Require(ALoader.LoadData(QString()) && login.IsAuthorized(), "the demo login failed");
    ATeacher = login.PKData();
    return TProtocolAuthority::Encode(login.PKUzivatel(), login.Jizdenka(), ActivationKey);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    try {
        TarveldProcess server;
        QString error;
        if (!server.Start(error))
            throw std::runtime_error(error.toStdString());

        // The client's settings: a program named vmw carries the built-in identity.
        QTemporaryDir programDir;
        TSettings settings(programDir.filePath(QStringLiteral("vmw")));
        settings.SetTarvelAddress(QStringLiteral("127.0.0.1"));
        settings.SetTarvelPort(server.Port());
        settings.SetActivationKey(ActivationKey);

        TDataLoader loader;
        Require(loader.StartCommunication(), "the connection check failed");
        int teacher = 0;
        const QString token = LogIn(loader, teacher);

        TTridniKnihaDnesVyucujiDataRec record;
        record.SetPKUcitel(teacher);
        record.SetDatum(Day);
        const auto dataRun = [&] {
            record.InitData();
            loader.ClearDataList();
            loader.AddDataRec(&record);
            Require(loader.LoadData(token), "the data run failed");
        };

        // The same request as the loader sends, byte for byte; STOP after it.
        const std::unique_ptr<TMethod> method =
            loader.GetInterface()->FindMethod(record.GetMethodName());
        const std::unique_ptr<TRequest> request = method->GetRequest().Duplicate();
        request->SetAuthority(token);
        Require(record.DataToRequest(request.get()), "the request could not be filled");
        const QByteArray requestBytes =
            RequestBytes(request->GetName(), TProtocolBuilder::BuildXML(*request), true);
        const QByteArray stopBytes = RequestBytes(QStringLiteral("STOP"), QString(), false);

        RawTlsClient raw;
        raw.Connect(server.Port());
        raw.WriteAll(requestBytes + stopBytes);
        const QByteArray answer = raw.ReadUntilClosed();
        Require(answer.startsWith("BRINDLE/1 100 "), "the server refused the raw request");
        QByteArray received;
        const auto rawRun = [&] {
            raw.Connect(server.Port());
            raw.WriteAll(requestBytes);
            raw.ReadExactly(received, answer.size());
            raw.WriteAll(stopBytes);
            raw.Close();
        };

        Timings clientTimes;
        Timings rawTimes;
        MeasureAlternately(dataRun, rawRun, clientTimes, rawTimes, 20, 200, 20);
        Require(received == answer, "the raw client received another answer");
        Require(!record.PrehledList().IsEmpty(), "the record holds no lesson");

        PrintComparison(QStringLiteral("One data run of %1 (%2 lessons, %3-byte answer) "
                                       "against tarveld on loopback")
                            .arg(record.GetMethodName())
                            .arg(record.PrehledList().Count())
                            .arg(answer.size()),
                        QStringLiteral("TDataLoader::LoadData with its record"), clientTimes,
                        QStringLiteral("raw OpenSSL client, same bytes"), rawTimes);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_data_run: %s\n", e.what());
        return 1;
    }
}
