#pragma once

#include "SessionTable.h"

#include <QString>

#include <optional>

class GuessThrottle;
class SchoolStore;

// The session an authority token stands for: the token must decode, carry the school's
// activation key (as the token writes it, filled with "0" to 8 characters) and name the
// ticket of a live session of its user that may be used from address. Nothing for any other
// token. The token holds no secret but the ticket (the scrambling has a fixed key, the
// activation key and the user are known to every client), and the ticket has 31 bits at
// most, so tokens that could meet a session are checked at the pace guesses allows for
// their user and address.
std::optional<Session> sessionOfToken(SchoolStore &store, SessionTable &sessions,
                                      GuessThrottle &guesses, const QString &token,
                                      const QString &address);
