#include "support/TarveldProcess.h"

#include "support/DemoFacts.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int StartTimeoutMs = 60000;

} // namespace

TarveldProcess::~TarveldProcess() {
    Stop();
}

QStringList TarveldProcess::ClockArguments(const QDateTime &ANow) {
    return {QStringLiteral("--today"), ANow.date().toString(Qt::ISODate), QStringLiteral("--time"),
            ANow.time().toString(QStringLiteral("HH:mm:ss"))};
}

bool TarveldProcess::Start(QString &AError, const QStringList &AExtraArguments, quint16 APort) {
    QStringList arguments{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(APort),
                          QStringLiteral("--db"), DatabasePath(), QStringLiteral("--init")};
    if (!AExtraArguments.contains(QStringLiteral("--today")))
        arguments += ClockArguments(DemoNow());
    FPort = 0;
    FProcess.setProgram(QStringLiteral(VM_BINARY_DIR "/server/tarveld"));
    // The log goes to a file: a pipe that nobody reads while a test or a benchmark is busy
    // would fill up and stop tarveld at its next log line.
    FProcess.setStandardErrorFile(LogPath(), QIODevice::Append);
    FProcess.setArguments(arguments + AExtraArguments);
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
        AError = QStringLiteral("unexpected first line '%1': %2").arg(line, Log());
        return false;
    }
    FPort = static_cast<quint16>(match.captured(1).toUInt());
    return FPort != 0;
}

void TarveldProcess::Stop() {
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

std::optional<int> TarveldProcess::WaitForExit(int AMilliseconds) {
    if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(AMilliseconds))
        return std::nullopt;
    return FProcess.exitCode();
}

QString TarveldProcess::Log() {
    QFile file(LogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
