/*
 * Runs tarveld as a child process for one test, with its store and its log file in a temporary
 * directory owned by the object. start builds the arguments, sends stderr to the log file and
 * reads the port from the first stdout line. The other methods look at the running process through
 * the Linux /proc tree and prlimit. The destructor calls stop, so the process never outlives the
 * object.
 */
#include "support/TarveldProcess.h"

#include "support/DemoFacts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/resource.h>

namespace {

// One limit for both waits in start: the process starting, and each wait for its first output.
constexpr int StartTimeoutMs = 60000;

} // namespace

TarveldProcess::~TarveldProcess() {
    stop();
}

// Gives four arguments: --today with the ISO date, and --time with the time as HH:mm:ss, for
// example 14:05:09.
QStringList TarveldProcess::clockArguments(const QDateTime &now) {
    return {QStringLiteral("--today"), now.date().toString(Qt::ISODate), QStringLiteral("--time"),
            now.time().toString(QStringLiteral("HH:mm:ss"))};
}

bool TarveldProcess::start(QString &error, const QStringList &extraArguments, quint16 port) {
    QStringList arguments{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                          QStringLiteral("--db"), databasePath(), QStringLiteral("--init")};
    // Only the presence of --today is checked. When a test sets it, the default clock arguments
    // are left out entirely.
    if (!extraArguments.contains(QStringLiteral("--today")))
        arguments += clockArguments(demoNow());
    // Reset first, so port() is 0 after any start that fails.
    m_port = 0;
    m_process.setProgram(QStringLiteral(VM_BINARY_DIR "/server/tarveld"));
    // The log goes to a file: a pipe that nobody reads while a test or a benchmark is busy
    // would fill up and stop tarveld at its next log line.
    m_process.setStandardErrorFile(logPath(), QIODevice::Append);
    // Extra arguments come after the fixed ones.
    m_process.setArguments(arguments + extraArguments);
    m_process.start();
    if (!m_process.waitForStarted(StartTimeoutMs)) {
        error = m_process.errorString();
        return false;
    }
    // Only stdout is read here, because stderr goes to the log file. canReadLine waits for a
    // complete line, so a partly written first line keeps the loop waiting.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(StartTimeoutMs)) {
            error = QStringLiteral("tarveld reported no port: %1").arg(log());
            return false;
        }
    }
    static const QRegularExpression listening(
        QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$"));
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QRegularExpressionMatch match = listening.match(line);
    if (!match.hasMatch()) {
        error = QStringLiteral("unexpected first line '%1': %2").arg(line, log());
        return false;
    }
    // A capture that does not parse as a number gives 0, which makes start return false.
    m_port = static_cast<quint16>(match.captured(1).toUInt());
    return m_port != 0;
}

void TarveldProcess::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        // Killed rather than asked to stop; the wait is bounded at 5000 ms.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::optional<int> TarveldProcess::waitForExit(int milliseconds) {
    // A process that has already ended returns its exit code at once. nullopt means it was still
    // running when the time ran out.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(milliseconds))
        return std::nullopt;
    return m_process.exitCode();
}

QString TarveldProcess::log() {
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TarveldProcess::limitDescriptors(int limit) {
    // Soft and hard limits are both set to limit, so the process cannot raise its soft limit
    // again.
    const rlimit descriptors{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    return isRunning() && ::prlimit(static_cast<pid_t>(m_process.processId()), RLIMIT_NOFILE,
                                    &descriptors, nullptr) == 0;
}

int TarveldProcess::threadCount() const {
    // -1 when the process is not running or its status file cannot be read.
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!isRunning() || !status.open(QIODevice::ReadOnly))
        return -1;
    // MultilineOption lets ^ and $ match at each line of the status file rather than only at its
    // ends.
    static const QRegularExpression threads(QStringLiteral("^Threads:\\s+(\\d+)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = threads.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int TarveldProcess::descriptorCount() const {
    if (!isRunning())
        return -1;
    // Each entry of /proc/<pid>/fd is one open descriptor. QDir::System is needed because
    // descriptors for sockets and pipes are links to no file, and QDir would otherwise skip them.
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(m_process.processId()))
                                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                                .size());
}
