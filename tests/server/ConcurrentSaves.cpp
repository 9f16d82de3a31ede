/*
 * Puts load on a running server. The constructor logs the demo user in and then reads, from the
 * store file, a class, a subject, the first column of that class's whole-class group, the group's
 * pupils and the first three marks. run starts one thread per client. Each thread calls the
 * grade-saving method until both the time and the minimum number of calls are reached, then merges
 * its latencies and failures into one SaveLoadResult under a mutex. p99Ms sorts a copy of those
 * latencies to report the 99th percentile.
 */
#include "ConcurrentSaves.h"

#include "SchoolStore.h"

#include "protocol/HealthCode.h"

#include <QElapsedTimer>

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

// The first column of every row, as int, in the order the query returns them.
QList<int> keys(SchoolStore &store, const QString &sql, const QVariantList &values) {
    StoreQuery query = store.exec(sql, values);
    QList<int> keys;
    while (query.next())
        keys.append(query.value(0).toInt());
    return keys;
}

} // namespace

double SaveLoadResult::p99Ms() const {
    if (latenciesUs.empty())
        return 0;
    // Sorts a copy, so the stored order of latencies is left as it was.
    std::vector<qint64> sorted = latenciesUs;
    std::sort(sorted.begin(), sorted.end());
    // The index is size·99/100, capped at the last element: 250 latencies give index 247, and 50
    // give 49, the largest.
    const size_t index = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    return sorted[index] / 1000.0;
}

ConcurrentSaves::ConcurrentSaves(quint16 port, const QString &databasePath) : m_caller(port) {
    // When the login fails, every member keeps its default and ready() stays false.
    if (m_caller.login(DemoUser, DemoPassword).code() != OK_SUCCESS || m_caller.token().isEmpty())
        return;
    SchoolStore store(databasePath);
    m_class = store.value(QStringLiteral("SELECT pk FROM trida WHERE zkratka = '1.A'")).toInt();
    m_subject = store.value(QStringLiteral("SELECT pk FROM predmet WHERE zkratka = 'ČJ'")).toInt();
    const int group = store
                          .value(QStringLiteral("SELECT pk FROM skupina WHERE pk_trida = ? AND "
                                                "cela_trida = 1"),
                                 {m_class})
                          .toInt();
    m_column = store
                   .value(QStringLiteral("SELECT min(pk) FROM sloupec WHERE pk_skupina = ? AND "
                                         "pk_predmet = ?"),
                          {group, m_subject})
                   .toInt();
    m_pupils = keys(store,
                    QStringLiteral("SELECT pk_zak FROM skupina_zak WHERE pk_skupina = ? "
                                   "ORDER BY pk_zak"),
                    {group});
    m_marks = keys(store, QStringLiteral("SELECT pk FROM znamka ORDER BY pk LIMIT 3"), {});
    // Ready only when a column was found and there are pupils to grade and marks to give.
    m_ready = m_column != 0 && !m_pupils.isEmpty() && !m_marks.isEmpty();
}

SaveLoadResult ConcurrentSaves::run(int clients, int durationMs, int minCallsPerClient) {
    SaveLoadResult result;
    std::mutex resultMutex;
    // All threads share the one token from the login in the constructor.
    const QString token = m_caller.token();
    QElapsedTimer clock;
    clock.start();
    // Each thread gathers its latencies and failures locally and touches result only once, at the
    // end, under resultMutex.
    const auto client = [&](int client) {
        // Clients share pupils when there are more clients than pupils: with three pupils, client
        // 5 grades the third one.
        const int pupil = m_pupils.at(client % m_pupils.size());
        std::vector<qint64> latencies;
        QStringList failures;
        // The loop goes on while either condition holds, so a client makes at least
        // minCallsPerClient calls even after the time is up.
        for (int call = 0; call < minCallsPerClient || clock.elapsed() < durationMs; ++call) {
            QElapsedTimer timer;
            timer.start();
            try {
                const MethodCall save = m_caller.call(
                    QStringLiteral("KLASIFIKACE_UPRAVA"), token, [&](Request &request) {
                        request.param(QStringLiteral("PK_ZAK")).setInt(pupil);
                        request.param(QStringLiteral("PK_UCITEL")).setInt(m_caller.staffMember());
                        request.param(QStringLiteral("PK_PREDMET")).setInt(m_subject);
                        request.param(QStringLiteral("PK_TRIDA")).setInt(m_class);
                        request.param(QStringLiteral("PK_SLOUPEC")).setInt(m_column);
                        request.param(QStringLiteral("PK_ZNAMKA"))
                            .setInt(m_marks.at(call % m_marks.size()));
                        request.param(QStringLiteral("DATUM")).setDate(QDate(2025, 3, 14));
                        request.param(QStringLiteral("PK_UZIV_INET")).setInt(m_caller.user());
                        request.param(QStringLiteral("CLIENT")).setInt(2);
                    });
                if (save.code() != OK_SUCCESS)
                    failures.append(QStringLiteral("%1: %2")
                                        .arg(save.code())
                                        .arg(save.answer ? save.answer->message() : QString()));
            } catch (const Exception &e) {
                failures.append(e.message());
            }
            // Failed calls and exceptions are timed as well, so every iteration adds exactly one
            // sample.
            latencies.push_back(timer.nsecsElapsed() / 1000);
        }
        std::lock_guard lock(resultMutex);
        // calls equals the number of samples this thread gathered.
        result.calls += static_cast<qint64>(latencies.size());
        result.latenciesUs.insert(result.latenciesUs.end(), latencies.begin(), latencies.end());
        result.failures += failures;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back(client, i);
    for (std::thread &thread : threads)
        thread.join();
    // The seconds cover the whole run, including starting and joining the threads.
    result.seconds = clock.nsecsElapsed() / 1e9;
    return result;
}
