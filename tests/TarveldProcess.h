#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A tarveld started for a test on a free loopback port with a fresh store in a temporary
// directory; stopped when the object goes. Tests that use it depend on the tarveld target.
class TarveldProcess {
public:
    TarveldProcess() = default;
    ~TarveldProcess() { Stop(); }
    TarveldProcess(const TarveldProcess &) = delete;
    TarveldProcess &operator=(const TarveldProcess &) = delete;

    // Starts tarveld with AExtraArguments on APort (0: a free one); false with AError when it
    // did not report its port.
    bool Start(QString &AError, const QStringList &AExtraArguments = {}, quint16 APort = 0) {
        FProcess.setProgram(QStringLiteral(VM_BINARY_DIR "/server/tarveld"));
        FProcess.setArguments(QStringList{QStringLiteral("--listen"),
                                          QStringLiteral("127.0.0.1:%1").arg(APort),
                                          QStringLiteral("--db"), DatabasePath()} +
                              AExtraArguments);
        FProcess.start();
        if (!FProcess.waitForStarted(StartTimeoutMs)) {
            AError = FProcess.errorString();
            return false;
        }
        while (!FProcess.canReadLine()) {
            if (!FProcess.waitForReadyRead(StartTimeoutMs)) {
                AError = QStringLiteral("tarveld reported no port: %1").arg(Log());
                return false;
            }
        }
        static const QRegularExpression listening(
            QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$"));
        const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
        const QRegularExpressionMatch match = listening.match(line);
        if (!match.hasMatch()) {
            AError = QStringLiteral("unexpected first line '%1'").arg(line);
            return false;
        }
        FPort = static_cast<quint16>(match.captured(1).toUInt());
        return FPort != 0;
    }

    // Stops tarveld and waits until it has gone; the store stays for a restart.
    void Stop() {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }

    quint16 Port() const { return FPort; }
    QString DatabasePath() const { return FDirectory.filePath(QStringLiteral("school.sqlite")); }
    bool IsRunning() const { return FProcess.state() == QProcess::Running; }
    // What tarveld wrote to its log so far.
    QString Log() {
        FLog += FProcess.readAllStandardError();
        return QString::fromUtf8(FLog);
    }

private:
    static constexpr int StartTimeoutMs = 60000;

    QTemporaryDir FDirectory;
    QProcess FProcess;
    quint16 FPort = 0;
    QByteArray FLog;
};
