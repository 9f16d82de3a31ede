/*
 * Walks the interface list from getifaddrs, looking only at link-layer entries that are not the
 * loopback. It formats the first non-zero six-byte hardware address as upper-case hexadecimal
 * pairs. The list is freed before any result is returned, except when listing itself fails.
 */
#include "core/NetworkAdapter.h"

#include <QStringList>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

constexpr int AddressBytes = 6;

QString formatAddress(const unsigned char *address) {
    QStringList parts;
    for (int i = 0; i < AddressBytes; ++i)
        parts << QStringLiteral("%1").arg(address[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(u'-');
}

} // namespace

QString firstAdapterAddress() {
    ifaddrs *interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return QStringLiteral("mac not found");

    bool anyAdapter = false;
    QString result;
    for (const ifaddrs *entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        // The link-layer entry of each interface carries its hardware address.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        // This is set before the address checks, so an adapter without a usable address still
        // counts.
        anyAdapter = true;
        const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
        const unsigned char *address = link->sll_addr;
        // Addresses shorter than six bytes, and all-zero addresses, are skipped in favour of a
        // later interface.
        if (link->sll_halen < AddressBytes ||
            std::all_of(address, address + AddressBytes, [](unsigned char b) { return b == 0; }))
            continue;
        result = formatAddress(address);
        break;
    }
    // Freed after the loop; result already holds its own formatted text.
    freeifaddrs(interfaces);

    if (!result.isEmpty())
        return result;
    return anyAdapter ? QStringLiteral("MAC not found") : QString();
}
