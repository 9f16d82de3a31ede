#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A tarveld started for a test on a free loopback port with a fresh store (--init) in a temporary
// directory, its school clock at DemoNow() unless the arguments set --today; stopped when the
// object goes. Tests that use it depend on the tarveld target (vm_add_test's TARVELD).
class TarveldProcess {
public:
    TarveldProcess() = default;
    ~TarveldProcess();
    TarveldProcess(const TarveldProcess &) = delete;
    TarveldProcess &operator=(const TarveldProcess &) = delete;

    // Starts tarveld with AExtraArguments on APort (0: a free one) and waits for the line that
    // names its port; false with AError (and the log so far) when it did not come.
    bool Start(QString &AError, const QStringList &AExtraArguments = {}, quint16 APort = 0);
    // Stops tarveld and waits until it has gone; the store stays for a restart.
    void Stop();

    quint16 Port() const { return FPort; }
    QString DatabasePath() const { return FDirectory.filePath(QStringLiteral("school.sqlite")); }
    bool IsRunning() const { return FProcess.state() == QProcess::Running; }
    // Waits up to AMilliseconds for tarveld to end by itself; its exit code, or nothing.
    std::optional<int> WaitForExit(int AMilliseconds);
    // What tarveld wrote to its log so far.
    QString Log();

    // The arguments that start the school's clock at ANow.
    static QStringList ClockArguments(const QDateTime &ANow);

private:
    QString LogPath() const { return FDirectory.filePath(QStringLiteral("tarveld.log")); }

    QTemporaryDir FDirectory;
    QProcess FProcess;
    quint16 FPort = 0;
};
