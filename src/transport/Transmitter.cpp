#include "transport/Transmitter.h"

#include "protocol/HealthCode.h"
#include "transport/SocketWriter.h"

namespace {

QString FieldLine(const QString &AName, const QString &AValue) {
    return QStringLiteral("%1: %2").arg(AName, AValue);
}

} // namespace

TTransmitter::TTransmitter(const QString &APeerType, const QString &APeerOS) {
    FPeerType = APeerType;
    FPeerOS = APeerOS;
}

void TTransmitter::PerformRequest(const QString &AMessage, const QString &AMethod,
                                  bool AKeepAlive) {
    FMessage = AMessage;
    FMethod = AMethod;
    FKeepAlive = AKeepAlive;
}

void TTransmitter::PerformResponse(const QString &AMessage, int AHealtCode) {
    FMessage = AMessage;
    FMethod.clear();
    FHealthCode = AHealtCode;
}

void TTransmitter::Transmit(TSocketWriter *AWriter) {
    Assert(AWriter != nullptr, QStringLiteral("No writer (null)"));
    Assert(!FMethod.isEmpty() || FHealthCode != 0, QStringLiteral("Uninitialized transmitter."));
    const bool request = !FMethod.isEmpty();
    const QString version = QString::number(BrindleProtocolVersion);
    if (request) {
        AWriter->WritePrefix(QStringLiteral("%1/%2 %3").arg(BrindleProtocolName, version, FMethod));
        AWriter->WritePrefix(FieldLine(QStringLiteral("Client-type"), QStringLiteral("VMW")));
        AWriter->WritePrefix(FieldLine(QStringLiteral("Client-version"), QStringLiteral("3.1.2")));
    } else {
        AWriter->WritePrefix(QStringLiteral("%1/%2 %3 %4")
                                 .arg(BrindleProtocolName, version, QString::number(FHealthCode),
                                      HealthCodeName(FHealthCode)));
    }
    AWriter->WritePrefix(
        FieldLine(QStringLiteral("Content-Size"), QString::number(FMessage.size())));
    if (request)
        AWriter->WritePrefix(
            FieldLine(QStringLiteral("Connection"),
                      FKeepAlive ? QStringLiteral("keep") : QStringLiteral("close")));
    if (!FPeerType.isEmpty())
        AWriter->WritePrefix(FieldLine(QStringLiteral("Peer-type"), FPeerType));
    if (!FPeerOS.isEmpty())
        AWriter->WritePrefix(FieldLine(QStringLiteral("Peer-OS"), FPeerOS));
    AWriter->WritePrefixNull();
    AWriter->LongWrite(FMessage);
    AWriter->Flush();
}
