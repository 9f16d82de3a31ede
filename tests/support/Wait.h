#pragma once

#include <functional>

// Runs the event loop until condition holds or timeoutMs have passed; true when it holds.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 60000);

// Lets what is posted run, and what that posts in turn, without waiting for any timer: events
// are processed in rounds until a round finds nothing more to do.
void processPostedEvents();
