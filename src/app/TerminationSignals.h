#pragma once

class QObject;

// Ends the event loop on SIGINT, SIGTERM and SIGHUP, so that the program shuts down normally
// (and removes its client identity files) instead of dying where it stands. parent owns the
// notifier that watches for the signals.
void quitOnTerminationSignals(QObject *parent);
