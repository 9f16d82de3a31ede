#pragma once

#include "SessionTable.h"

#include <QString>

#include <optional>

class SchoolStore;

// The session an authority token stands for: the token must decode, carry the school's
// activation key (as the token writes it, filled with "0" to 8 characters) and name the
// ticket of a live session of its user. Nothing for any other token.
std::optional<Session> sessionOfToken(SchoolStore &store, SessionTable &sessions,
                                      const QString &token);
