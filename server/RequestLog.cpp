#include "RequestLog.h"

#include <QDateTime>
#include <QMutexLocker>

#include <cstdio>

namespace {

constexpr int MaxClientText = 64;

QString Clean(const QString &AText, int AMaxLength) {
    QString result;
    for (QChar c : AText.left(AMaxLength))
        result.append(c.isPrint() ? c : QChar(u'?'));
    return AText.size() > AMaxLength ? result + QStringLiteral("...") : result;
}

} // namespace

void RequestLog::Request(const QString &APeer, const QString &AMethod, int ACode,
                         qint64 AMilliseconds, const QString &ADetail) {
    QString line = QStringLiteral("%1 %2 %3 ms")
                       .arg(Clean(AMethod, MaxClientText))
                       .arg(ACode == 0 ? QStringLiteral("-") : QString::number(ACode))
                       .arg(AMilliseconds);
    if (!ADetail.isEmpty())
        line += QStringLiteral(" (%1)").arg(Clean(ADetail, 4 * MaxClientText));
    Write(APeer + QLatin1Char(' ') + line);
}

void RequestLog::Connection(const QString &APeer, const QString &AWhat) {
    Write(APeer + QLatin1Char(' ') + Clean(AWhat, 4 * MaxClientText));
}

void RequestLog::Write(const QString &ALine) {
    const QByteArray text = (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) +
                             QLatin1Char(' ') + ALine + QLatin1Char('\n'))
                                .toUtf8();
    QMutexLocker lock(&FMutex);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}
