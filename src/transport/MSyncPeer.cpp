#include "transport/MSyncPeer.h"

#include "core/MTextRoutines.h"

// Takes the host platform from GetWindowsName and sets a fixed peer identifier.
TSyncPeer::TSyncPeer() : FHostPlatform(GetWindowsName()), FPeerId(QStringLiteral("Windows peer")) {}
