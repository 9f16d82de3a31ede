#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A tarveld started for a test on a free loopback port with a fresh store (--init) in a temporary
// directory, its school clock at demoNow() unless the arguments set --today; stopped when the
// object goes. Tests that use it depend on the tarveld target (vm_add_test's TARVELD).
class TarveldProcess {
public:
    TarveldProcess() = default;
    ~TarveldProcess();
    TarveldProcess(const TarveldProcess &) = delete;
    TarveldProcess &operator=(const TarveldProcess &) = delete;

    // Starts tarveld with extraArguments on port (0: a free one) and waits for the line that
    // names its port; false with error (and the log so far) when it did not come.
    bool start(QString &error, const QStringList &extraArguments = {}, quint16 port = 0);
    // Stops tarveld and waits until it has gone; the store stays for a restart.
    void stop();

    quint16 port() const { return m_port; }
    QString databasePath() const { return m_directory.filePath(QStringLiteral("school.sqlite")); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Lowers the descriptors the running tarveld may have open to limit; false when it could
    // not.
    bool limitDescriptors(int limit);
    // What the running tarveld has: threads and open descriptors (-1 when unknown).
    int threadCount() const;
    int descriptorCount() const;
    // Waits up to milliseconds for tarveld to end by itself; its exit code, or nothing.
    std::optional<int> waitForExit(int milliseconds);
    // What tarveld wrote to its log so far.
    QString log();

    // The arguments that start the school's clock at now.
    static QStringList clockArguments(const QDateTime &now);

private:
    QString logPath() const { return m_directory.filePath(QStringLiteral("tarveld.log")); }

    QTemporaryDir m_directory;
    QProcess m_process;
    quint16 m_port = 0;
};
