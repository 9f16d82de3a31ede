#pragma once

#include "core/Settings.h"
#include "data/CallOutcome.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/MethodRecord.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/ProtocolReader.h"
#include "protocol/Request.h"
#include "protocol/Response.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/RecordingOutcomes.h"
#include "support/ScriptedPeer.h"
#include "support/TarveldProcess.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// A record of any method with scripted behaviour: dataToRequest answers requestOk, and the
// response goes to readResponse (true when none is given). It counts its readings.
class ScriptedRecord : public MethodRecord {
public:
    explicit ScriptedRecord(const QString &methodName,
                            std::function<bool(Response &)> readResponse = {},
                            bool requestOk = true)
        : m_methodName(methodName), m_readResponse(std::move(readResponse)),
          m_requestOk(requestOk) {}

    QString methodName() const override { return m_methodName; }
    bool dataToRequest(Request *request) override { return request != nullptr && m_requestOk; }
    bool responseToData(Response *response) override {
        ++readings;
        if (response == nullptr)
            return false;
        return m_readResponse ? m_readResponse(*response) : true;
    }

    int readings = 0;

private:
    QString m_methodName;
    std::function<bool(Response &)> m_readResponse;
    bool m_requestOk;
};

Q_DECLARE_METATYPE(CallOutcome)

// The settings of a client named vmw (so it carries the built-in identity) in a temporary
// program directory, pointed at 127.0.0.1:port.
inline std::unique_ptr<Settings> clientSettings(const QTemporaryDir &dir, int port,
                                                const QString &activationKey = DemoActivationKey) {
    auto settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("vmw")));
    settings->setTarvelAddress(QStringLiteral("127.0.0.1"));
    settings->setTarvelPort(port);
    settings->setActivationKey(activationKey);
    return settings;
}

// The authority token of a request document, read as the server reads it; request, when
// given, receives the request with its values.
inline QString authorityOf(const MethodCatalogue &catalogue, const QString &method,
                           const QString &body, std::unique_ptr<Request> *givenRequest = nullptr) {
    std::unique_ptr<Request> request = catalogue.findMethod(method)->request().duplicate();
    ProtocolReader reader;
    reader.readEntity(*request, body);
    if (givenRequest != nullptr)
        *givenRequest = std::move(request);
    return reader.authority();
}

// The data module and what it works with against a real tarveld with the demo school, for a
// test class that derives from it next to QObject: startLive in initTestCase, stopLive in
// cleanupTestCase.
class LiveDataFixture {
protected:
    void startLive() {
        QString error;
        QVERIFY2(m_server.start(error), qPrintable(error));
        m_settings = clientSettings(m_dir, m_server.port());
        m_notifier = std::make_unique<RecordingNotifier>();
        m_outcomes = std::make_unique<RecordingOutcomes>();
        m_dataModule = std::make_unique<DataModule>();
        m_options = std::make_unique<SchoolOptions>();
        m_userAccess = std::make_unique<UserAccess>();
    }
    void stopLive() {
        m_userAccess.reset();
        m_options.reset();
        m_dataModule.reset();
        m_outcomes.reset();
        m_notifier.reset();
        m_settings.reset();
    }
    // Forgets what was reported so far.
    void clearReports() {
        m_notifier->calls.clear();
        m_outcomes->outcomes.clear();
    }

    // The login as the login screen fills it.
    bool logIn(LoginCall &login, const QString &user, const QString &password) {
        login.initData();
        login.setMark(user);
        login.setPassword(password);
        login.setActivationKey(m_settings->activationKey());
        login.setUserTypes(QStringLiteral("P"));
        login.setAddressMAC(m_settings->macAddress());
        login.setLoginType(QStringLiteral("H"));
        login.setClientType(m_settings->client());
        return m_dataModule->run({&login}, DataModule::RecordState::AsFilled);
    }

    bool nothingReported() const {
        return m_notifier->messages().isEmpty() && m_outcomes->outcomes.isEmpty();
    }
    QString reported() const {
        QStringList lines = m_notifier->messages();
        for (const CallOutcome outcome : m_outcomes->outcomes)
            lines << QStringLiteral("outcome %1").arg(int(outcome));
        return lines.join(QLatin1Char('\n'));
    }

    TarveldProcess m_server;
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<RecordingNotifier> m_notifier;
    std::unique_ptr<RecordingOutcomes> m_outcomes;
    std::unique_ptr<DataModule> m_dataModule;
    std::unique_ptr<SchoolOptions> m_options;
    std::unique_ptr<UserAccess> m_userAccess;
};

// A client's settings and notifier pointed at a scripted peer, made afresh for each test: a
// test class derives from it next to QObject, calls startPeer in init and stopPeer in cleanup,
// after it has let go of what it made on top.
class ScriptedPeerFixture {
protected:
    void startPeer() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_peer = std::make_unique<ScriptedPeer>();
        m_settings = clientSettings(*m_dir, m_peer->port());
        m_notifier = std::make_unique<RecordingNotifier>();
    }
    void stopPeer() {
        m_notifier.reset();
        m_settings.reset();
        m_peer.reset();
        m_dir.reset();
    }
    // Runs startCommunication against one connection of the peer; afterwards the peer's
    // record and the notifier's calls start afresh. What startCommunication returned.
    bool checkConnection(const std::function<bool()> &startCommunication) {
        m_peer->serve(1);
        const bool checked = startCommunication();
        m_peer->wait();
        m_peer->commands.clear();
        m_notifier->calls.clear();
        return checked;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPeer> m_peer;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<RecordingNotifier> m_notifier;
};
