#include "transport/SyncPeer.h"

#include "core/TextRoutines.h"

// Starts each peer with the platform name from windowsName and a default identification.
SyncPeer::SyncPeer() : m_hostPlatform(windowsName()), m_peerId(QStringLiteral("Windows peer")) {}
