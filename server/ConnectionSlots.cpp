#include "ConnectionSlots.h"

#include "transport/TlsConnection.h"

#include <chrono>

ConnectionSlots::ConnectionSlots(const SlotLimits &ALimits) : FLimits(ALimits) {
    FClock.start();
}

quint64 ConnectionSlots::Admit(TlsConnection &AConnection, const QString &AAddress) {
    std::lock_guard lock(FMutex);
    int unserved = 0;
    int fromAddress = 0;
    for (const auto &[id, entry] : FEntries) {
        if (entry.Stage != Phase::Unserved)
            continue;
        ++unserved;
        if (entry.Address == AAddress)
            ++fromAddress;
    }
    const qint64 now = FClock.elapsed();
    const auto makeRoom = [&](const QString *AOf, int ACount, int ALimit) {
        if (ACount < ALimit)
            return;
        if (!DropOldestUnserved(AOf, now - FLimits.StaleAfterMs) &&
            ACount >= ALimit * FLimits.HardFactor)
            DropOldestUnserved(AOf, now);
    };
    makeRoom(&AAddress, fromAddress, FLimits.MaxUnservedPerAddress);
    makeRoom(nullptr, unserved, FLimits.MaxUnserved);
    const quint64 id = FNextId++;
    FEntries.emplace(id, Entry{&AConnection, AAddress, Phase::Unserved, now});
    return id;
}

bool ConnectionSlots::Serve(quint64 AId) {
    std::unique_lock lock(FMutex);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(FLimits.QueueWaitMs);
    // Past its handshake, the connection no longer counts against the handshake budget.
    if (const auto entry = FEntries.find(AId); entry != FEntries.end())
        entry->second.Stage = Phase::Queued;
    for (;;) {
        const auto entry = FEntries.find(AId);
        // Dropped while waiting for a slot.
        if (entry == FEntries.end())
            return false;
        const qint64 now = FClock.elapsed();
        if (FServed < FLimits.MaxServed || DropLongestWaiting(now)) {
            ++FServed;
            entry->second.Stage = Phase::Waiting;
            entry->second.Since = now;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Woken by a release; a waiting connection may also become old enough to drop.
        FReleased.wait_for(lock, std::chrono::milliseconds(100));
    }
}

void ConnectionSlots::Waiting(quint64 AId) {
    std::lock_guard lock(FMutex);
    const auto entry = FEntries.find(AId);
    if (entry != FEntries.end() && IsServed(entry->second.Stage)) {
        entry->second.Stage = Phase::Waiting;
        entry->second.Since = FClock.elapsed();
    }
}

void ConnectionSlots::Working(quint64 AId) {
    std::lock_guard lock(FMutex);
    const auto entry = FEntries.find(AId);
    if (entry != FEntries.end() && IsServed(entry->second.Stage))
        entry->second.Stage = Phase::Working;
}

void ConnectionSlots::Release(quint64 AId) {
    {
        std::lock_guard lock(FMutex);
        const auto entry = FEntries.find(AId);
        if (entry == FEntries.end())
            return;
        if (IsServed(entry->second.Stage))
            --FServed;
        FEntries.erase(entry);
    }
    FReleased.notify_all();
}

bool ConnectionSlots::IsServed(Phase APhase) {
    return APhase == Phase::Waiting || APhase == Phase::Working;
}

bool ConnectionSlots::DropOldestUnserved(const QString *AAddress, qint64 ASince) {
    auto oldest = FEntries.end();
    for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
        if (it->second.Stage == Phase::Unserved && it->second.Since <= ASince &&
            (!AAddress || it->second.Address == *AAddress) &&
            (oldest == FEntries.end() || it->second.Since < oldest->second.Since))
            oldest = it;
    if (oldest == FEntries.end())
        return false;
    Drop(oldest);
    return true;
}

bool ConnectionSlots::DropLongestWaiting(qint64 ANow) {
    auto longest = FEntries.end();
    for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
        if (it->second.Stage == Phase::Waiting &&
            ANow - it->second.Since >= FLimits.EvictWaitingAfterMs &&
            (longest == FEntries.end() || it->second.Since < longest->second.Since))
            longest = it;
    if (longest == FEntries.end())
        return false;
    Drop(longest);
    return true;
}

void ConnectionSlots::Drop(std::map<quint64, Entry>::iterator AEntry) {
    AEntry->second.Connection->abort();
    if (IsServed(AEntry->second.Stage))
        --FServed;
    FEntries.erase(AEntry);
}
