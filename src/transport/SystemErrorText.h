#pragma once

#include <QString>

// What a teacher reads when the network fails: the common failures in Czech, any other in the
// system's own words.

// The text of a system error number (errno).
QString systemErrorText(int error);
// The text of a failure of resolving a server's name (a getaddrinfo code).
QString resolverErrorText(int code);
