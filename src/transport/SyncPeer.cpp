#include "transport/SyncPeer.h"

#include "core/TextRoutines.h"

TSyncPeer::TSyncPeer() : FHostPlatform(GetWindowsName()), FPeerId(QStringLiteral("Windows peer")) {}
