#pragma once

#include <QString>

// Base of the connection: its socket time-out and the identification of this peer that
// every request carries.
class SyncPeer {
public:
    SyncPeer();
    virtual ~SyncPeer() = default;

    const QString &hostPlatform() const { return m_hostPlatform; }
    // Milliseconds; the connect and the read time-out of the connection.
    int socketTimeOut() const { return m_socketTimeout; }
    void setSocketTimeOut(int timeout) { m_socketTimeout = timeout; }
    bool socketKeepAlive() const { return m_socketKeepAlive; }
    void setSocketKeepAlive(bool keepAlive) { m_socketKeepAlive = keepAlive; }
    const QString &peerId() const { return m_peerId; }
    void setPeerId(const QString &peerId) { m_peerId = peerId; }

private:
    int m_socketTimeout = 20000;
    bool m_socketKeepAlive = false;
    QString m_hostPlatform;
    QString m_peerId;
};
