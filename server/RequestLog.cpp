/*
 * Formats log lines and writes each whole line to standard error under one mutex, prefixed with
 * the local time in ISO form with milliseconds. Client texts pass through clean. Method names are
 * cut to 64 characters and details and connection texts to 256. Characters that are not printable
 * become '?', and a cut text gets "...".
 */
#include "RequestLog.h"

#include <QDateTime>
#include <QMutexLocker>

#include <cstdio>

namespace {

constexpr int MaxClientText = 64;

QString clean(const QString &text, int maxLength) {
    QString result;
    for (QChar c : text.left(maxLength))
        result.append(c.isPrint() ? c : QChar(u'?'));
    return text.size() > maxLength ? result + QStringLiteral("...") : result;
}

} // namespace

void RequestLog::request(const QString &peer, const QString &method, int code, qint64 milliseconds,
                         const QString &detail) {
    // A code of 0 is written as "-", marking a request that got no answer.
    QString line = QStringLiteral("%1 %2 %3 ms")
                       .arg(clean(method, MaxClientText))
                       .arg(code == 0 ? QStringLiteral("-") : QString::number(code))
                       .arg(milliseconds);
    if (!detail.isEmpty())
        line += QStringLiteral(" (%1)").arg(clean(detail, 4 * MaxClientText));
    write(peer + QLatin1Char(' ') + line);
}

void RequestLog::connection(const QString &peer, const QString &what) {
    write(peer + QLatin1Char(' ') + clean(what, 4 * MaxClientText));
}

void RequestLog::write(const QString &line) {
    // The line is formatted before the lock is taken, so the lock covers only the write and the
    // flush.
    const QByteArray text = (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) +
                             QLatin1Char(' ') + line + QLatin1Char('\n'))
                                .toUtf8();
    QMutexLocker lock(&m_mutex);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    // Flushing puts each line out at once, so lines from different threads do not interleave.
    std::fflush(stderr);
}
