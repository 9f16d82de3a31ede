#pragma once

#include "core/OwningList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Answer;
class MethodRecord;
class MethodCatalogue;
class Request;
class Response;
class ProtocolClient;

// Carries out the communication runs with the server: the connection check, which greets the
// server and fetches its catalogue of methods, and the data runs, which execute a list of
// method records on one connection. Each run opens its own connection and closes it again.
// The exchange of a run goes on a thread of its own while the caller's thread waits for it
// (waitForCall of the notifier); a wait that is cancelled aborts the connection, and the run
// fails with CommunicationCancelled.
class DataLoader {
public:
    DataLoader();
    ~DataLoader();
    DataLoader(const DataLoader &) = delete;
    DataLoader &operator=(const DataLoader &) = delete;

    // Empties the record list; the records belong to the caller.
    bool clearDataList();
    // Appends a record to the list of the next run; false for no record.
    bool addRecord(MethodRecord *methodRecord);
    const QList<MethodRecord *> &dataList() const { return m_dataList; }

    // Opens a connection to the configured access point, greets the server and replaces the
    // catalogue with the server's. Every failure is shown in an error box; true when greeting
    // and catalogue both succeeded.
    bool startCommunication();
    // Executes the record list in order on one connection, attaching authority to the methods
    // that require it. Stops at the first record that returns false (false); failures of the
    // exchange propagate after the connection is stopped and closed. False at once, without
    // any traffic, before the first connection check.
    bool loadData(const QString &authority);
    // Writes the communication logs that are kept (none are); false without the settings.
    bool saveLogsToFile();
    // True while a run is in progress (its thread may be using the records of the run).
    bool isRunning() const { return m_running; }

    // The catalogue of the last check that got past the greeting; null before.
    MethodCatalogue *methodCatalogue() const { return m_interface.get(); }

private:
    // Type-erased owner, so that one list can collect requests, responses and answers.
    class Garbage {
    public:
        virtual ~Garbage() = default;
    };
    template <typename T> class GarbageOf;
    // Hands item to the garbage list of the run and returns it.
    template <typename T> T *collect(std::unique_ptr<T> item);

    void createClient();
    void createInterface();
    // Runs work, the network part of a run, on a thread of its own and waits for its end;
    // cancelling the wait aborts the connection.
    template <typename TWork> void runOffThread(TWork work);
    // Each returns false with the text of the error box to show after the run in error.
    bool executeHello(QString &error);
    bool executeInterface(QString &error);
    bool executeRecord(MethodRecord *methodRecord, const QString &authority);
    Request *prepareRequest(const QString &methodName, const QString &authority);
    Response *prepareResponse(const QString &methodName);
    // The end of every run's network part: garbage freed, connection closed.
    void finishRun();
    const MethodCatalogue &catalogue() const;

    std::unique_ptr<ProtocolClient> m_client;
    std::unique_ptr<MethodCatalogue> m_interface;
    QList<MethodRecord *> m_dataList;
    OwningList<Garbage> m_garbageList;
    std::unique_ptr<QStringList> m_inLines;
    std::unique_ptr<QStringList> m_outLines;
    bool m_running = false;
};
