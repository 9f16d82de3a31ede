/*
 * Works out how many file descriptors tarveld's connection limits may need and makes sure the
 * process may open that many; descriptorsNeeded supplies the figure that ensureDescriptors checks.
 */
#include "DescriptorBudget.h"

#include "ConnectionSlots.h"

#include "core/Exceptions.h"

#include <sys/resource.h>

namespace {

// The database, its write-ahead log and its shared index.
constexpr int StoreFiles = 3;
constexpr int Reserve = 64;

} // namespace

int descriptorsNeeded(const SlotLimits &limits, int keptWorkers) {
    const int connections = limits.maxUnserved * limits.hardFactor + limits.maxQueued +
                            limits.maxServed + limits.maxLeaving;
    // For example, with 100 connections and 4 kept workers this gives 64 + 100 * 4 + 4 * 3 = 476.
    return Reserve + connections * (1 + StoreFiles) + keptWorkers * StoreFiles;
}

void ensureDescriptors(int needed) {
    rlimit descriptors{};
    // If the limit can't be read, no check is made and nothing is thrown.
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0)
        return;
    const rlim_t wanted = static_cast<rlim_t>(needed);
    // Only a finite soft limit below the need is raised, and only when the hard limit allows the
    // whole need.
    if (descriptors.rlim_cur != RLIM_INFINITY && descriptors.rlim_cur < wanted &&
        (descriptors.rlim_max == RLIM_INFINITY || descriptors.rlim_max >= wanted)) {
        descriptors.rlim_cur = wanted;
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
        ::getrlimit(RLIMIT_NOFILE, &descriptors);
    }
    if (descriptors.rlim_cur != RLIM_INFINITY && descriptors.rlim_cur < wanted)
        throw Exception(
            QStringLiteral("With its connection limits tarveld may need %1 open files, but it "
                           "may open only %2; raise LimitNOFILE in tarveld.service (ulimit -n "
                           "outside systemd) or lower --max-connections")
                .arg(needed)
                .arg(static_cast<qulonglong>(descriptors.rlim_cur)));
}
