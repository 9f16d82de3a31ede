/*
 * Tests the data loader against a scripted peer that records each command it receives, replies as
 * set per method, and can be closed to act as an absent server. A loader must first pass a
 * connection check, which sends HELLO and INTERFACE and keeps the method catalogue that comes
 * back. A data run then opens a connection and sends one method per added record, in order. It
 * closes with STOP even after a failing record. The tests compare these command sequences, check
 * how failures are raised or shown through the recording notifier, and check that the wait cursor
 * is shown and taken back once per call.
 */
#include "DataTestSupport.h"
#include "data/DataLoader.h"
#include "data/DataLoaderError.h"
#include "data/LoginQueries.h"
#include "data/SchoolQueries.h"
#include "protocol/ProtocolError.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedPeer.h"
#include "transport/SocketErrors.h"

#include <QtTest>

namespace {

// The peer's record of a successful check: its open marker, the greeting, the catalogue request,
// STOP and its end marker.
const QStringList CheckCommands{"open", "HELLO", "INTERFACE", "STOP", "end"};

// A reader that addresses a dataset the response does not have.
bool readMissingDataset(Response &response) {
    // Asking for a dataset the response lacks raises MethodParamError, so the test that uses this
    // reader never sees the return value.
    response.dataSet(QStringLiteral("ZAZNAMY"));
    return true;
}

// A school answer with a name and a null address; the run test expects the null address to read
// back as an empty string.
void fillSchool(Response &response) {
    response.param("NAZEV").setString("ZŠ Velmora");
    response.param("ADRESA").setNull();
}

} // namespace

class TestDataLoader : public QObject, ScriptedPeerFixture {
    Q_OBJECT
    std::unique_ptr<DataLoader> m_loader;

    // A loader after a successful connection check; the peer's record starts afresh.
    bool checkedLoader() {
        // The check must return true, and the peer must also have recorded no error.
        return checkConnection([this] { return m_loader->startCommunication(); }) &&
               m_peer->error.isEmpty();
    }

    // The wait cursor was shown once and taken back at the end.
    bool waitCursorBalanced() const {
        // Checks both counts and positions: exactly one begin and one end, with nothing recorded
        // before the begin or after the end.
        const QStringList &calls = m_notifier->calls;
        return calls.count("begin-wait") == 1 && calls.count("end-wait") == 1 &&
               calls.first() == "begin-wait" && calls.last() == "end-wait";
    }

private slots:
    // Each test gets a fresh peer and loader, so no client or catalogue carries over between
    // functions.
    void init() {
        startPeer();
        m_loader = std::make_unique<DataLoader>();
    }
    void cleanup() {
        m_loader.reset();
        stopPeer();
    }

    // Without a checked connection there is no client. loadData fails at once, shows no wait
    // cursor and makes no connection attempt.
    void dataRunBeforeAnyCheckSendsNothing() {
        SchoolInfoQuery rec;
        QVERIFY(m_loader->addRecord(&rec));
        QVERIFY(!m_loader->loadData(QString()));
        QVERIFY(m_notifier->calls.isEmpty());
        QVERIFY(!m_peer->hasPendingClient());
    }

    void recordListKeepsCallersRecords() {
        SchoolInfoQuery first;
        SchoolYearQuery second;
        // A null record is refused. The list then holds the caller's own pointers in the order
        // they were added.
        QVERIFY(!m_loader->addRecord(nullptr));
        QVERIFY(m_loader->addRecord(&first));
        QVERIFY(m_loader->addRecord(&second));
        QCOMPARE(m_loader->dataList(), (QList<MethodRecord *>{&first, &second}));
        QVERIFY(m_loader->clearDataList());
        QVERIFY(m_loader->dataList().isEmpty());
    }

    void connectionCheckFetchesTheCatalogue() {
        // serve(n) lets the peer take n connections, and wait() returns once it has handled them,
        // so the recorded commands are complete before they are compared.
        m_peer->serve(1);
        QVERIFY(m_loader->startCommunication());
        m_peer->wait();
        QCOMPARE(m_peer->error, QString());
        QCOMPARE(m_peer->commands, CheckCommands);
        QVERIFY(m_loader->methodCatalogue() != nullptr);
        // The loader's catalogue must hold as many methods as the peer's.
        QCOMPARE(m_loader->methodCatalogue()->methodList().count(),
                 m_peer->catalogue().methodList().count());
        QVERIFY(m_notifier->messages().isEmpty());
        QVERIFY(waitCursorBalanced());
    }

    // Each row breaks one step of the check. The columns are the method whose reply is replaced,
    // the reply's code and body, the expected box text, the commands the peer sees, and whether
    // the loader's catalogue object changes.
    void failedConnectionChecks_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("catalogueReplaced");
        // A refused greeting stops before INTERFACE but still sends STOP, and the earlier
        // catalogue is kept.
        QTest::newRow("greeting refused")
            << "HELLO" << 207 << "Incompatible client"
            << "Při komunikaci s webovou službou nastala chyba číslo: 207"
            << QStringList{"open", "HELLO", "STOP", "end"} << false;
        // An error code on the catalogue request still ends with STOP, but the loader no longer
        // holds the earlier catalogue object.
        QTest::newRow("catalogue refused")
            << "INTERFACE" << 500 << "XML error"
            << "Při komunikaci s webovou službou nastala chyba číslo: 500" << CheckCommands << true;
        // A catalogue that cannot be read fails with an exception, which skips STOP.
        QTest::newRow("catalogue unreadable")
            << "INTERFACE" << 100 << "<tarvel" << QString()
            << QStringList{"open", "HELLO", "INTERFACE", "end"} << true;
    }
    void failedConnectionChecks() {
        QFETCH(QString, method);
        QFETCH(int, code);
        QFETCH(QString, body);
        QFETCH(QString, message);
        QFETCH(QStringList, commands);
        QFETCH(bool, catalogueReplaced);
        // A first successful check provides a catalogue to compare against, so the last column can
        // tell whether the failing check replaced it.
        QVERIFY(checkedLoader());
        const MethodCatalogue *before = m_loader->methodCatalogue();

        m_peer->setReply(method, code, body);
        m_peer->serve(1);
        QVERIFY(!m_loader->startCommunication());
        m_peer->wait();
        QCOMPARE(m_peer->commands, commands);
        QCOMPARE(m_notifier->messages().size(), 1);
        // The unreadable-catalogue row has no fixed text, so for it only the count of one message
        // is checked.
        if (!message.isEmpty())
            QCOMPARE(m_notifier->messages().first(), "error:" + message);
        QVERIFY(waitCursorBalanced());
        QCOMPARE(m_loader->methodCatalogue() != before, catalogueReplaced);
    }

    void connectionCheckWithoutServerShowsTheFailure() {
        // With the peer closed the check cannot connect. Whatever text the socket reports must
        // still appear after the "error:" prefix, and no catalogue is stored.
        m_peer->close();
        QVERIFY(!m_loader->startCommunication());
        QCOMPARE(m_notifier->messages().size(), 1);
        QVERIFY(m_notifier->messages().first().size() > QString("error:").size());
        QVERIFY(waitCursorBalanced());
        QCOMPARE(m_loader->methodCatalogue(), nullptr);
    }

    // With no records a run still opens a connection, sends STOP and counts as a success.
    void emptyDataRunSendsStopAndSucceeds() {
        QVERIFY(checkedLoader());
        m_peer->serve(1);
        QVERIFY(m_loader->loadData(QString()));
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "STOP", "end"}));
        QVERIFY(waitCursorBalanced());
        QVERIFY(m_notifier->messages().isEmpty());
    }

    void dataRunExecutesRecordsInOrderWithAuthority() {
        QVERIFY(checkedLoader());
        m_peer->setResponse("INFORMACE_SKOLA", fillSchool);
        m_peer->setResponse("INFORMACE_UZIVATEL", [](Response &r) {
            r.param("ZKRATKA").setString("Nov");
            r.param("CELE_JMENO").setString("Jana Nováková");
        });
        SchoolInfoQuery school;
        UserInfoQuery user;
        m_loader->addRecord(&school);
        // Refused, as recordListKeepsCallersRecords shows, so only two methods are sent.
        m_loader->addRecord(nullptr);
        m_loader->addRecord(&user);
        m_peer->serve(1);
        QVERIFY(m_loader->loadData("TOKEN"));
        m_peer->wait();
        QCOMPARE(m_peer->commands,
                 (QStringList{"open", "INFORMACE_SKOLA", "INFORMACE_UZIVATEL", "STOP", "end"}));
        QCOMPARE(school.name(), QString("ZŠ Velmora"));
        QCOMPARE(school.address(), QString());
        QCOMPARE(user.fullName(), QString("Jana Nováková"));

        // The token goes only to the method that requires authority.
        const MethodCatalogue &catalogue = m_peer->catalogue();
        // authorityOf parses the body the peer received and returns the token it carried. An empty
        // result means no token was sent, because this method needs no authority.
        QCOMPARE(authorityOf(catalogue, "INFORMACE_SKOLA", m_peer->bodies["INFORMACE_SKOLA"]),
                 QString());
        std::unique_ptr<Request> request;
        QCOMPARE(authorityOf(catalogue, "INFORMACE_UZIVATEL", m_peer->bodies["INFORMACE_UZIVATEL"],
                             &request),
                 QString("TOKEN"));
        // The user query was sent without a staff member key, and that reaches the server as a
        // null parameter.
        QVERIFY(request->param("PK_PRACOVNIK").isNull());
        QVERIFY(waitCursorBalanced());
    }

    void failingRecordStopsTheRunWithOneStop_data() {
        QTest::addColumn<bool>("raises");
        QTest::newRow("reading raises") << true;
        QTest::newRow("reading returns false") << false;
    }
    void failingRecordStopsTheRunWithOneStop() {
        QFETCH(bool, raises);
        QVERIFY(checkedLoader());
        m_peer->setResponse("INFORMACE_SKOLA", fillSchool);
        // The record either raises while reading its answer or reads and returns false. In both
        // cases the second record is never sent.
        ScriptedRecord first(
            "INFORMACE_SKOLA", raises ? readMissingDataset : [](Response &) { return false; });
        SchoolYearQuery second;
        m_loader->addRecord(&first);
        m_loader->addRecord(&second);
        m_peer->serve(1);
        // The reader's exception comes out of loadData unchanged, and STOP is still sent, as the
        // peer's commands below show.
        if (raises) {
            try {
                m_loader->loadData(QString());
                QFAIL("the run must fail");
            } catch (const MethodParamError &e) {
                QCOMPARE(e.message(), QString("Dataset 'ZAZNAMY' not found"));
            }
        } else {
            QVERIFY(!m_loader->loadData(QString()));
        }
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "INFORMACE_SKOLA", "STOP", "end"}));
        // The failing record read its answer exactly once.
        QCOMPARE(first.readings, 1);
        QVERIFY(waitCursorBalanced());
        // Record failures are left to the caller; the loader itself shows no message.
        QVERIFY(m_notifier->messages().isEmpty());

        // Client and catalogue stay for the next run.
        m_loader->clearDataList();
        m_peer->commands.clear();
        m_peer->serve(1);
        QVERIFY(m_loader->loadData(QString()));
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "STOP", "end"}));
    }

    void answerCodesRaiseWithCodeAndMethod_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("body");
        // Both codes raise DataLoaderError carrying the code, the failing method and the server's
        // body as its message. The record after the failing one is not sent.
        QTest::newRow("login ended") << 203 << "Authorization failed";
        QTest::newRow("server failure") << 500 << "XML error";
    }
    void answerCodesRaiseWithCodeAndMethod() {
        QFETCH(int, code);
        QFETCH(QString, body);
        QVERIFY(checkedLoader());
        m_peer->setReply("INFORMACE_UZIVATEL", code, body);
        UserInfoQuery user;
        SchoolInfoQuery school;
        m_loader->addRecord(&user);
        m_loader->addRecord(&school);
        m_peer->serve(1);
        try {
            m_loader->loadData("TOKEN");
            QFAIL("the run must fail");
        } catch (const DataLoaderError &e) {
            QCOMPARE(e.code(), code);
            QCOMPARE(e.methodName(), QString("INFORMACE_UZIVATEL"));
            QCOMPARE(e.message(), body);
        }
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "INFORMACE_UZIVATEL", "STOP", "end"}));
        QVERIFY(waitCursorBalanced());
    }

    void requestThatCannotBeFilledIsSentButNotRead() {
        QVERIFY(checkedLoader());
        m_peer->setResponse("INFORMACE_SKOLA", fillSchool);
        // The record cannot fill its request. Its method is still sent, its answer is not read,
        // and the run fails before the next record.
        ScriptedRecord rec("INFORMACE_SKOLA", {}, false);
        SchoolYearQuery second;
        m_loader->addRecord(&rec);
        m_loader->addRecord(&second);
        m_peer->serve(1);
        QVERIFY(!m_loader->loadData(QString()));
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "INFORMACE_SKOLA", "STOP", "end"}));
        QCOMPARE(rec.readings, 0);
    }

    // A method the catalogue lacks raises ProtocolError with health code 401 before it is sent;
    // STOP still follows.
    void methodMissingFromTheCatalogueFails() {
        QVERIFY(checkedLoader());
        ScriptedRecord rec("NEZNAMA_METODA");
        m_loader->addRecord(&rec);
        m_peer->serve(1);
        try {
            m_loader->loadData(QString());
            QFAIL("the run must fail");
        } catch (const ProtocolError &e) {
            QCOMPARE(e.healthCode(), 401);
            QCOMPARE(e.message(), QString("Method not found 'NEZNAMA_METODA'"));
        }
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "STOP", "end"}));
    }

    // A check refused at the greeting leaves a client but no catalogue: a run then fails
    // cleanly instead of using a catalogue that is not there.
    void dataRunAfterRefusedGreetingFindsNoMethod() {
        m_peer->setReply("HELLO", 302, "Invalid hello");
        m_peer->serve(1);
        QVERIFY(!m_loader->startCommunication());
        m_peer->wait();
        QCOMPARE(m_loader->methodCatalogue(), nullptr);

        SchoolInfoQuery school;
        m_loader->addRecord(&school);
        m_peer->commands.clear();
        m_peer->serve(1);
        // With no catalogue, the first record's method cannot be found. The run raises, yet the
        // peer still sees STOP.
        QVERIFY_THROWS_EXCEPTION(ProtocolError, m_loader->loadData(QString()));
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "STOP", "end"}));
    }

    // Nobody to send STOP to: the failure to connect comes through unchanged.
    void dataRunWithoutServerRaisesTheConnectionFailure() {
        // The check succeeds first; closing the peer afterwards makes the run's own connection
        // attempt fail.
        QVERIFY(checkedLoader());
        m_peer->close();
        SchoolInfoQuery school;
        m_loader->addRecord(&school);
        // SocketError escapes loadData, and the wait cursor is still taken back.
        QVERIFY_THROWS_EXCEPTION(SocketError, m_loader->loadData(QString()));
        QVERIFY(waitCursorBalanced());
    }

    void savingLogsWritesNoFile() {
        // Saving succeeds while the fixture's settings exist but puts no file in the test
        // directory; without settings it fails.
        QVERIFY(m_loader->saveLogsToFile());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        m_settings.reset();
        QVERIFY(!m_loader->saveLogsToFile());
    }
};

QTEST_GUILESS_MAIN(TestDataLoader)
#include "TestDataLoader.moc"
