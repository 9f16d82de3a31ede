#pragma once

#include "data/CallOutcome.h"

#include <QList>

// Records the outcomes of failed calls that the data module reports; installed for its
// lifetime, in place of the listener before it (the main window's way to the login screen).
class RecordingOutcomes : public CallOutcomeListener {
public:
    RecordingOutcomes() { m_previous = installCallOutcomeListener(this); }
    ~RecordingOutcomes() override { installCallOutcomeListener(m_previous); }

    void callFailed(CallOutcome outcome) override { outcomes << outcome; }

    QList<CallOutcome> outcomes;

private:
    CallOutcomeListener *m_previous = nullptr;
};
