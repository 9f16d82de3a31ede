/*
 * Maps errno values and getaddrinfo codes to user texts. Codes that mean the same to a user share
 * one prepared text, and any other code falls back to the system's message, converted from the
 * local encoding.
 */
#include "transport/SystemErrorText.h"

#include "core/Messages.h"
#include "transport/TransportTexts.h"

#include <netdb.h>

#include <cerrno>
#include <cstring>

QString systemErrorText(int error) {
    switch (error) {
    case ECONNREFUSED:
        return uiText(&textSystemRefused);
    case ENETUNREACH:
    case ENETDOWN:
        return uiText(&textSystemNetworkUnreachable);
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return uiText(&textSystemHostUnreachable);
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
        return uiText(&textSystemReset);
    case ETIMEDOUT:
        return uiText(&textSystemTimedOut);
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString resolverErrorText(int code) {
    switch (code) {
    case EAI_NONAME:
    case EAI_FAIL:
        return uiText(&textResolverUnknownName);
    case EAI_AGAIN:
        return uiText(&textResolverTryAgain);
    default:
        // gai_strerror belongs to the resolver; errno-based strerror would not describe these
        // codes.
        return QString::fromLocal8Bit(gai_strerror(code));
    }
}
