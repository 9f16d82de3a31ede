/*
 * Writes one framed message through a SocketWriter: a head of text lines, an empty line, then the
 * message body. performRequest() or performResponse() must run first to set the message and the
 * kind; transmit() picks the kind by whether a method is set. A request head names the method and
 * carries client, size and connection fields; an answer head names the health code and its name.
 * The peer fields are written only when they are non-empty.
 */
#include "transport/Transmitter.h"

#include "protocol/HealthCode.h"
#include "transport/SocketWriter.h"

namespace {

// One head field as "name: value".
QString fieldLine(const QString &name, const QString &value) {
    return QStringLiteral("%1: %2").arg(name, value);
}

} // namespace

Transmitter::Transmitter(const QString &peerType, const QString &peerOS) {
    m_peerType = peerType;
    m_peerOS = peerOS;
}

// Sets the method, which makes transmit() write a request; the health code left by an earlier
// response is not reset.
void Transmitter::performRequest(const QString &message, const QString &method, bool keepAlive) {
    m_message = message;
    m_method = method;
    m_keepAlive = keepAlive;
}

// Clears the method so that transmit() writes an answer with this code.
void Transmitter::performResponse(const QString &message, int healtCode) {
    m_message = message;
    m_method.clear();
    m_healthCode = healtCode;
}

void Transmitter::transmit(SocketWriter *writer) {
    ensure(writer != nullptr, QStringLiteral("No writer (null)"));
    // Fails when neither a method nor a non-zero health code was set.
    ensure(!m_method.isEmpty() || m_healthCode != 0, QStringLiteral("Uninitialized transmitter."));
    const bool request = !m_method.isEmpty();
    const QString version = QString::number(FramingProtocolVersion);
    if (request) {
        writer->writePrefix(QStringLiteral("%1/%2 %3").arg(FramingProtocolName, version, m_method));
        writer->writePrefix(fieldLine(QStringLiteral("Client-type"), QStringLiteral("VMW")));
        writer->writePrefix(fieldLine(QStringLiteral("Client-version"), QStringLiteral("3.1.2")));
    } else {
        writer->writePrefix(QStringLiteral("%1/%2 %3 %4")
                                .arg(FramingProtocolName, version, QString::number(m_healthCode),
                                     healthCodeName(m_healthCode)));
    }
    // The size written is QString::size() of the message.
    writer->writePrefix(
        fieldLine(QStringLiteral("Content-Size"), QString::number(m_message.size())));
    if (request)
        writer->writePrefix(fieldLine(QStringLiteral("Connection"), m_keepAlive
                                                                        ? QStringLiteral("keep")
                                                                        : QStringLiteral("close")));
    if (!m_peerType.isEmpty())
        writer->writePrefix(fieldLine(QStringLiteral("Peer-type"), m_peerType));
    if (!m_peerOS.isEmpty())
        writer->writePrefix(fieldLine(QStringLiteral("Peer-OS"), m_peerOS));
    // The empty line that ends the head must come before the body, or the reader would take the
    // body for more fields.
    writer->writePrefixNull();
    writer->longWrite(m_message);
    writer->flush();
}
