#pragma once

// How a server call went wrong, as the data module reports it. Where the user goes then is not
// the data module's business: the main window listens and decides.
enum class CallOutcome {
    // The call failed; the user has been told why.
    Failed,
    // The server no longer accepts the login: the user was logged out.
    SessionGone,
};

// Hears the outcome of every failed call; installed by the main window for its lifetime.
class CallOutcomeListener {
public:
    virtual ~CallOutcomeListener() = default;

    // Runs inside the failed call, with its screen still at work: anything that changes the
    // screens must be queued, not done at once.
    virtual void callFailed(CallOutcome outcome) = 0;
};

// Installs listener (not owned; null uninstalls) and returns the one installed before.
CallOutcomeListener *installCallOutcomeListener(CallOutcomeListener *listener);
CallOutcomeListener *installedCallOutcomeListener();
