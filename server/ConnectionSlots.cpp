/*
 * Tracks each live connection in one map keyed by an increasing id, all under one mutex. admit
 * registers a connection as Unserved, serve gives it a slot (Waiting) or queues it, waiting and
 * working switch a served entry between Waiting and Working, leaving marks a turned-away one, and
 * release erases it. Room is made by drop, which aborts another entry's socket and erases that
 * entry, so an id can vanish at any time and every method looks it up first. Only takeSlot and
 * forget change the served counts, and each release wakes every queued serve call.
 */
#include "ConnectionSlots.h"

#include "transport/TlsConnection.h"

#include <algorithm>
#include <chrono>

// The clock starts here, so every since stamp is in milliseconds from construction.
ConnectionSlots::ConnectionSlots(const SlotLimits &limits) : m_limits(limits) {
    m_clock.start();
}

quint64 ConnectionSlots::admit(TlsConnection &connection, const QString &address) {
    std::lock_guard lock(m_mutex);
    // Only connections still in their handshake are counted, so queued, served and leaving ones
    // never make a newcomer's predecessor go.
    const auto [unserved, fromAddress] = count({Phase::Unserved}, address);
    const qint64 now = m_clock.elapsed();
    // Below the limit nothing happens. At the limit, the oldest entry at least staleAfterMs old
    // goes; if none is stale, the oldest goes regardless of age only once the count reaches
    // hardFactor times the limit. With maxUnserved 32 and hardFactor 8, a 33rd young connection is
    // let in with no drop, and a 257th makes the oldest go.
    const auto makeRoom = [&](const QString *of, int count, int limit) {
        if (count < limit)
            return;
        if (!dropOldest(Phase::Unserved, of, now - m_limits.staleAfterMs) &&
            count >= limit * m_limits.hardFactor)
            dropOldest(Phase::Unserved, of, now);
    };
    // The address is checked first, so a crowded address loses one of its own connections before
    // the global limit touches another address; unserved was counted before that drop.
    makeRoom(&address, fromAddress, m_limits.maxUnservedPerAddress);
    makeRoom(nullptr, unserved, m_limits.maxUnserved);
    // Ids start at 1 and only grow, so a released id is never reused and later calls with it find
    // nothing.
    const quint64 id = m_nextId++;
    m_entries.emplace(id, Entry{&connection, address, Phase::Unserved, now});
    return id;
}

bool ConnectionSlots::serve(quint64 id) {
    std::unique_lock lock(m_mutex);
    // The deadline is fixed once, before any wait, so all wake-ups together stay within
    // queueWaitMs.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limits.queueWaitMs);
    const auto entry = m_entries.find(id);
    if (entry == m_entries.end())
        return false;
    if (takeSlot(entry->second))
        return true;
    // The first value of the pair is the number queued over all addresses; when maxQueued already
    // wait, the call returns false at once and the entry stays Unserved.
    if (count({Phase::Queued}, entry->second.address).first >= m_limits.maxQueued)
        return false;
    // Past its handshake, the connection no longer counts against the handshake budget.
    entry->second.stage = Phase::Queued;
    for (;;) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Woken by a release; a waiting connection may also become old enough to drop.
        m_released.wait_for(lock, std::chrono::milliseconds(100));
        // The lock was given up during the wait, so the entry is looked up again instead of
        // reusing the old iterator.
        const auto queued = m_entries.find(id);
        // Dropped while waiting for a slot.
        if (queued == m_entries.end())
            return false;
        if (takeSlot(queued->second))
            return true;
    }
}

// An address at maxServedPerAddress can take a slot only by evicting one of its own long-waiting
// connections, which also frees a global slot. Otherwise it takes a free global slot or evicts any
// address's long-waiting connection. An eviction lowers the counts through forget before they are
// raised here.
bool ConnectionSlots::takeSlot(Entry &entry) {
    const qint64 now = m_clock.elapsed();
    const bool taken = m_servedFrom.value(entry.address) >= m_limits.maxServedPerAddress
                           ? dropLongestWaiting(now, &entry.address)
                           : m_served < m_limits.maxServed || dropLongestWaiting(now, nullptr);
    if (taken) {
        // Resetting since means the newly served connection cannot itself be evicted until
        // evictWaitingAfterMs has passed.
        entry.stage = Phase::Waiting;
        entry.since = now;
        ++m_served;
        ++m_servedFrom[entry.address];
    }
    return taken;
}

void ConnectionSlots::waiting(quint64 id) {
    std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(id);
    // Only served entries change phase; an unserved, queued or leaving entry keeps its phase, so
    // the slot counts stay right.
    if (entry != m_entries.end() && isServed(entry->second.stage)) {
        entry->second.stage = Phase::Waiting;
        entry->second.since = m_clock.elapsed();
    }
}

void ConnectionSlots::working(quint64 id) {
    std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(id);
    if (entry != m_entries.end() && isServed(entry->second.stage))
        entry->second.stage = Phase::Working;
}

void ConnectionSlots::leaving(quint64 id) {
    std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(id);
    if (entry == m_entries.end())
        return;
    const qint64 now = m_clock.elapsed();
    entry->second.stage = Phase::Leaving;
    entry->second.since = now;
    const QString address = entry->second.address;
    // At most one leaving entry goes per call. It is taken from this address when the address is
    // over its share, else from all when the total is over; passing now makes age irrelevant.
    const auto [all, fromAddress] = count({Phase::Leaving}, address);
    if (fromAddress > m_limits.maxLeavingPerAddress)
        dropOldest(Phase::Leaving, &address, now);
    else if (all > m_limits.maxLeaving)
        dropOldest(Phase::Leaving, nullptr, now);
}

void ConnectionSlots::release(quint64 id) {
    {
        std::lock_guard lock(m_mutex);
        const auto entry = m_entries.find(id);
        if (entry == m_entries.end())
            return;
        forget(entry);
    }
    // The notification comes after the lock is released, so woken serve calls can take the mutex
    // at once; every queued caller rechecks, because each may come from a different address.
    m_released.notify_all();
}

bool ConnectionSlots::isServed(Phase phase) {
    return phase == Phase::Waiting || phase == Phase::Working;
}

// The scan is linear; on equal since values the entry with the lower id is kept, because only a
// strictly older entry replaces the pick.
bool ConnectionSlots::dropOldest(Phase phase, const QString *address, qint64 since) {
    auto oldest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.stage == phase && it->second.since <= since &&
            (!address || it->second.address == *address) &&
            (oldest == m_entries.end() || it->second.since < oldest->second.since))
            oldest = it;
    if (oldest == m_entries.end())
        return false;
    drop(oldest);
    return true;
}

// Only Waiting entries are candidates, never Working ones, so a connection busy with a message
// keeps its slot however long it takes.
bool ConnectionSlots::dropLongestWaiting(qint64 now, const QString *address) {
    auto longest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.stage == Phase::Waiting &&
            now - it->second.since >= m_limits.evictWaitingAfterMs &&
            (!address || it->second.address == *address) &&
            (longest == m_entries.end() || it->second.since < longest->second.since))
            longest = it;
    if (longest == m_entries.end())
        return false;
    drop(longest);
    return true;
}

void ConnectionSlots::drop(std::map<quint64, Entry>::iterator entry) {
    // The abort shuts down a socket that another thread serves. Because the entry is erased here,
    // a later release of this id finds nothing and returns.
    entry->second.connection->abort();
    forget(entry);
}

void ConnectionSlots::forget(std::map<quint64, Entry>::iterator entry) {
    // Only Waiting and Working entries hold a slot, so only they lower the counts. An address is
    // removed from the hash at zero, so the hash holds only addresses with served connections.
    if (isServed(entry->second.stage)) {
        --m_served;
        if (--m_servedFrom[entry->second.address] == 0)
            m_servedFrom.remove(entry->second.address);
    }
    m_entries.erase(entry);
}

// Returns {all, fromAddress}; fromAddress counts only entries in the given phases.
std::pair<int, int> ConnectionSlots::count(std::initializer_list<Phase> phases,
                                           const QString &address) const {
    int all = 0;
    int fromAddress = 0;
    for (const auto &[id, entry] : m_entries) {
        if (std::find(phases.begin(), phases.end(), entry.stage) == phases.end())
            continue;
        ++all;
        if (entry.address == address)
            ++fromAddress;
    }
    return {all, fromAddress};
}
