#pragma once

#include <QString>

// Base of the connection: its socket time-out and the identification of this peer that
// every request carries.
class TSyncPeer {
public:
    TSyncPeer();
    virtual ~TSyncPeer() = default;

    const QString &GetHostPlatform() const { return FHostPlatform; }
    // Milliseconds; the connect and the read time-out of the connection.
    int GetSocketTimeOut() const { return FSocketTimeout; }
    void SetSocketTimeOut(int ATimeout) { FSocketTimeout = ATimeout; }
    bool GetSocketKeepAlive() const { return FSocketKeepAlive; }
    void SetSocketKeepAlive(bool AKeepAlive) { FSocketKeepAlive = AKeepAlive; }
    const QString &GetPeerId() const { return FPeerId; }
    void SetPeerId(const QString &APeerId) { FPeerId = APeerId; }

private:
    int FSocketTimeout = 20000;
    bool FSocketKeepAlive = false;
    QString FHostPlatform;
    QString FPeerId;
};
