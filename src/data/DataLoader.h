#pragma once

#include "core/OwningList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TAnswer;
class TDataRec;
class TInterface;
class TRequest;
class TResponse;
class TTarvelClient;

// Carries out the communication runs with the server: the connection check, which greets the
// server and fetches its catalogue of methods, and the data runs, which execute a list of
// method records on one connection. Each run opens its own connection and closes it again.
// The exchange of a run goes on a thread of its own while the caller's thread waits for it
// (WaitForCall of the notifier); a wait that is cancelled aborts the connection, and the run
// fails with ECommunicationCancelled.
class TDataLoader {
public:
    TDataLoader();
    ~TDataLoader();
    TDataLoader(const TDataLoader &) = delete;
    TDataLoader &operator=(const TDataLoader &) = delete;

    // Empties the record list; the records belong to the caller.
    bool ClearDataList();
    // Appends a record to the list of the next run; false for no record.
    bool AddDataRec(TDataRec *ARecD);
    const QList<TDataRec *> &DataList() const { return FDataList; }

    // Opens a connection to the configured access point, greets the server and replaces the
    // catalogue with the server's. Every failure is shown in an error box; true when greeting
    // and catalogue both succeeded.
    bool StartCommunication();
    // Executes the record list in order on one connection, attaching AAuthority to the methods
    // that require it. Stops at the first record that returns false (false); failures of the
    // exchange propagate after the connection is stopped and closed. False at once, without
    // any traffic, before the first connection check.
    bool LoadData(const QString &AAuthority);
    // Writes the communication logs that are kept (none are); false without the settings.
    bool SaveLogsToFile();
    // True while a run is in progress (its thread may be using the records of the run).
    bool IsRunning() const { return FRunning; }

    // The catalogue of the last check that got past the greeting; null before.
    TInterface *GetInterface() const { return FInterface.get(); }

private:
    // Type-erased owner, so that one list can collect requests, responses and answers.
    class TGarbage {
    public:
        virtual ~TGarbage() = default;
    };
    template <typename T> class TGarbageOf;
    // Hands AItem to the garbage list of the run and returns it.
    template <typename T> T *Collect(std::unique_ptr<T> AItem);

    void CreateClient();
    void CreateInterface();
    // Runs AWork, the network part of a run, on a thread of its own and waits for its end;
    // cancelling the wait aborts the connection.
    template <typename TWork> void RunOffThread(TWork AWork);
    // Each returns false with the text of the error box to show after the run in AError.
    bool ExecuteHello(QString &AError);
    bool ExecuteInterface(QString &AError);
    bool ExecuteDataRec(TDataRec *ARec, const QString &AAuthority);
    TRequest *PrepareRequest(const QString &AMethodName, const QString &AAuthority);
    TResponse *PrepareResponse(const QString &AMethodName);
    // The end of every run's network part: garbage freed, connection closed.
    void FinishRun();
    const TInterface &Catalogue() const;

    std::unique_ptr<TTarvelClient> FClient;
    std::unique_ptr<TInterface> FInterface;
    QList<TDataRec *> FDataList;
    TExList<TGarbage> FGarbageList;
    std::unique_ptr<QStringList> FInLines;
    std::unique_ptr<QStringList> FOutLines;
    bool FRunning = false;
};
