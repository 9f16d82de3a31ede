#include "ConcurrentSaves.h"

#include "SchoolStore.h"

#include "protocol/HealthCode.h"

#include <QElapsedTimer>

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

QList<int> Keys(SchoolStore &AStore, const QString &ASql, const QVariantList &AValues) {
    StoreQuery query = AStore.Exec(ASql, AValues);
    QList<int> keys;
    while (query.next())
        keys.append(query.value(0).toInt());
    return keys;
}

} // namespace

double SaveLoadResult::P99Ms() const {
    if (LatenciesUs.empty())
        return 0;
    std::vector<qint64> sorted = LatenciesUs;
    std::sort(sorted.begin(), sorted.end());
    const size_t index = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    return sorted[index] / 1000.0;
}

ConcurrentSaves::ConcurrentSaves(quint16 APort, const QString &ADatabasePath) : FCaller(APort) {
    if (FCaller.Login(DemoUser, DemoPassword).Code() != OK_SUCCESS || FCaller.Token().isEmpty())
        return;
    SchoolStore store(ADatabasePath);
    FClass = store.Value(QStringLiteral("SELECT pk FROM trida WHERE zkratka = '1.A'")).toInt();
    FSubject = store.Value(QStringLiteral("SELECT pk FROM predmet WHERE zkratka = 'ČJ'")).toInt();
    const int group = store
                          .Value(QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND "
                                                "cela_trida = 1"),
                                 {FClass})
                          .toInt();
    FColumn = store
                  .Value(QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND "
                                        "pk_predmet = ?"),
                         {group, FSubject})
                  .toInt();
    FPupils = Keys(store,
                   QStringLiteral("SELECT pk_zak FROM skupina_zak WHERE pk_skupina = ? "
                                  "ORDER BY pk_zak"),
                   {group});
    FMarks = Keys(store, QStringLiteral("SELECT pk FROM znamka ORDER BY pk LIMIT 3"), {});
    FReady = FColumn != 0 && !FPupils.isEmpty() && !FMarks.isEmpty();
}

SaveLoadResult ConcurrentSaves::Run(int AClients, int ADurationMs, int AMinCallsPerClient) {
    SaveLoadResult result;
    std::mutex resultMutex;
    const QString token = FCaller.Token();
    QElapsedTimer clock;
    clock.start();
    const auto client = [&](int AClient) {
        const int pupil = FPupils.at(AClient % FPupils.size());
        std::vector<qint64> latencies;
        QStringList failures;
        for (int call = 0; call < AMinCallsPerClient || clock.elapsed() < ADurationMs; ++call) {
            QElapsedTimer timer;
            timer.start();
            try {
                const MethodCall save = FCaller.Call(
                    QStringLiteral("KLASIFIKACE_UPRAVA"), token, [&](TRequest &ARequest) {
                        ARequest.GetParam(QStringLiteral("PK_ZAK")).SetInt(pupil);
                        ARequest.GetParam(QStringLiteral("PK_UCITEL")).SetInt(FCaller.Pracovnik());
                        ARequest.GetParam(QStringLiteral("PK_PREDMET")).SetInt(FSubject);
                        ARequest.GetParam(QStringLiteral("PK_TRIDA")).SetInt(FClass);
                        ARequest.GetParam(QStringLiteral("PK_SLOUPEC")).SetInt(FColumn);
                        ARequest.GetParam(QStringLiteral("PK_ZNAMKA"))
                            .SetInt(FMarks.at(call % FMarks.size()));
                        ARequest.GetParam(QStringLiteral("DATUM")).SetDate(QDate(2025, 3, 14));
                        ARequest.GetParam(QStringLiteral("PK_UZIV_INET")).SetInt(FCaller.User());
                        ARequest.GetParam(QStringLiteral("CLIENT")).SetInt(2);
                    });
                if (save.Code() != OK_SUCCESS)
                    failures.append(QStringLiteral("%1: %2")
                                        .arg(save.Code())
                                        .arg(save.Answer ? save.Answer->GetMessage() : QString()));
            } catch (const Exception &e) {
                failures.append(e.Message());
            }
            latencies.push_back(timer.nsecsElapsed() / 1000);
        }
        std::lock_guard lock(resultMutex);
        result.Calls += static_cast<qint64>(latencies.size());
        result.LatenciesUs.insert(result.LatenciesUs.end(), latencies.begin(), latencies.end());
        result.Failures += failures;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < AClients; ++i)
        threads.emplace_back(client, i);
    for (std::thread &thread : threads)
        thread.join();
    result.Seconds = clock.nsecsElapsed() / 1e9;
    return result;
}
