#pragma once

#include <functional>

// Runs the event loop until ACondition holds or ATimeoutMs have passed; true when it holds.
bool WaitUntil(const std::function<bool()> &ACondition, int ATimeoutMs = 60000);

// Lets what is posted run, and what that posts in turn, without waiting for any timer: events
// are processed in rounds until a round finds nothing more to do.
void ProcessPostedEvents();
