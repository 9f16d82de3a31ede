#pragma once

struct SlotLimits;

// The descriptors tarveld may have open at once with its connection limits: a socket for
// every connection the slots keep (in the handshake, waiting for a place, served), the
// store's files for the thread of each and for the threads kept waiting, and a reserve for
// the listener, the log and the libraries.
int descriptorsNeeded(const SlotLimits &limits, int keptWorkers);

// Makes sure the process may open needed descriptors, raising its own limit up to what the
// system allows it when it must; throws Exception, naming both figures and what to change,
// when even that is less.
void ensureDescriptors(int needed);
