/*
 * Tests the data module, the shared layer above the loader, against the scripted peer. It runs
 * batches of records and turns each failure into a message box through the recording notifier, an
 * outcome recorded by RecordingOutcomes, or both. It builds the authority token from the current
 * user access object, or returns an empty one when none exists. Its higher-level loads fill the
 * school options and the code lists, and the tests check what they send, what survives a failed
 * load, and how lookups answer before and after a load. An instance registers itself in
 * g_dataModule, and a second one cannot be made while it lives.
 */
#include "DataTestSupport.h"
#include "data/DataLoaderError.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/ProtocolAuthority.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedPeer.h"
#include "transport/SocketErrors.h"

#include <QtTest>

namespace {

// A code list answer with one subject (key 3) and one class (key 7), which the lookups below use.
void fillCodeLists(Response &response) {
    DataHolder &subject = response.dataSet("PREDMETY").addRow();
    subject.param("PK_ZAZNAM").setInt(3);
    subject.param("ZKRATKA").setString("M");
    subject.param("NAZEV").setString("Matematika");
    DataHolder &schoolClass = response.dataSet("TRIDY").addRow();
    schoolClass.param("PK_ZAZNAM").setInt(7);
    schoolClass.param("ZKRATKA").setString("1.A");
}

// One grading group with key 4; its display text joins the abbreviation and description as "Aj1,
// skupina 1".
void fillGradingGroups(Response &response) {
    DataHolder &row = response.dataSet("KLAS_SKUPINY").addRow();
    row.param("PK_KLAS_SKUPINA").setInt(4);
    row.param("PK_SKUPINA").setInt(40);
    row.param("ZKRATKA").setString("Aj1");
    row.param("POPIS").setString("skupina 1");
    row.param("OZNACENI_TK").setString("Aj1-TK");
}

// One teacher with key 31, shown as "Nov, Jana Nováková".
void fillTeachers(Response &response) {
    DataHolder &row = response.dataSet("UCITELE").addRow();
    row.param("PK_ZAZNAM").setInt(31);
    row.param("ZKRATKA").setString("Nov");
    row.param("CELE_JMENO").setString("Jana Nováková");
}

} // namespace

class TestDataModule : public QObject, ScriptedPeerFixture {
    Q_OBJECT
    std::unique_ptr<RecordingOutcomes> m_outcomes;
    std::unique_ptr<DataModule> m_dataModule;

    // Unlike the loader test's helper, this one does not also require that the peer recorded no
    // error.
    bool checked() {
        return checkConnection([this] { return m_dataModule->startCommunication(); });
    }

private slots:
    void init() {
        startPeer();
        m_outcomes = std::make_unique<RecordingOutcomes>();
        m_dataModule = std::make_unique<DataModule>();
    }
    void cleanup() {
        m_dataModule.reset();
        m_outcomes.reset();
        stopPeer();
    }

    // Construction stores the instance in g_dataModule. A second construction fails an assertion,
    // surfaced here as AssertionFailed, and destruction clears the global.
    void oneDataModuleAtATime() {
        QCOMPARE(g_dataModule, m_dataModule.get());
        QVERIFY_THROWS_EXCEPTION(AssertionFailed, DataModule());
        m_dataModule.reset();
        QCOMPARE(g_dataModule, nullptr);
    }

    // Maps each kind of failure to what the user sees and the outcome recorded. Kind 0 builds a
    // socket error, 400 a DataLoaderError with only a message, and any other number a
    // DataLoaderError with that code.
    void reportingTable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<CallOutcome>>("outcomes");
        const QList<CallOutcome> error{CallOutcome::Failed};
        // An ended login shows no box; it is only recorded as SessionGone, so the caller can
        // return to the login screen.
        QTest::newRow("login ended")
            << 203 << QStringList() << QList<CallOutcome>{CallOutcome::SessionGone};
        QTest::newRow("server failure")
            << 500 << QStringList{"error:Při komunikaci s webovou službou nastala chyba číslo: 500"}
            << error;
        // A DataLoaderError built from a message alone is reported under code 400.
        QTest::newRow("no answer")
            << 400 << QStringList{"error:Při komunikaci s webovou službou nastala chyba číslo: 400"}
            << error;
        // A socket error is shown with its own text rather than a numbered message.
        QTest::newRow("other failure") << 0 << QStringList{"error:Connection refused"} << error;
    }
    void reportingTable() {
        QFETCH(int, kind);
        QFETCH(QStringList, boxes);
        QFETCH(QList<CallOutcome>, outcomes);
        std::unique_ptr<Exception> failure;
        if (kind == 0)
            failure = std::make_unique<SocketError>("Connection refused");
        else if (kind == 400)
            failure = std::make_unique<DataLoaderError>("no answer");
        else
            failure = std::make_unique<DataLoaderError>(kind, "ROZCESTNIK", "server text");
        m_dataModule->reportLoaderError(failure.get());
        QCOMPARE(m_notifier->messages(), boxes);
        QCOMPARE(m_outcomes->outcomes, outcomes);

        // A null failure is ignored, so the single outcome from the first call stays the only one.
        m_dataModule->reportLoaderError(nullptr);
        QCOMPARE(m_outcomes->outcomes.size(), 1);
    }

    void failedRunsAreReported_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<CallOutcome>("outcome");
        QTest::newRow("203") << 203 << QStringList() << CallOutcome::SessionGone;
        QTest::newRow("500")
            << 500 << QStringList{"error:Při komunikaci s webovou službou nastala chyba číslo: 500"}
            << CallOutcome::Failed;
    }
    void failedRunsAreReported() {
        QFETCH(int, code);
        QFETCH(QStringList, boxes);
        QFETCH(CallOutcome, outcome);
        SchoolOptions options;
        QVERIFY(checked());
        // The options load sends INFORMACE_SKOLA first. Its refusal ends the run before
        // AKTUALNI_SEZONA, and STOP follows.
        m_peer->setReply("INFORMACE_SKOLA", code, "refused");
        m_peer->serve(1);
        QVERIFY(!m_dataModule->loadOptions());
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "INFORMACE_SKOLA", "STOP", "end"}));
        QCOMPARE(m_notifier->messages(), boxes);
        QCOMPARE(m_outcomes->outcomes, QList<CallOutcome>{outcome});
    }

    // A server that answers with something the program cannot read: one Czech sentence, and
    // the detail on the second line.
    void malformedAnswerIsToldInCzech_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("detail");
        QTest::newRow("not XML") << "<tarvel><odpoved" << QString();
        QTest::newRow("another method's answer") << "AKTUALNI_SEZONA" << QString();
    }
    void malformedAnswerIsToldInCzech() {
        QFETCH(QString, body);
        QFETCH(QString, detail);
        SchoolOptions options;
        QVERIFY(checked());
        // For the second row, a proper empty answer for AKTUALNI_SEZONA is built and the method
        // name inside it replaced. INFORMACE_SKOLA then receives a readable answer naming a method
        // the catalogue lacks.
        if (body == QLatin1String("AKTUALNI_SEZONA"))
            m_peer->setReply("INFORMACE_SKOLA", OK_SUCCESS,
                             responseDocument(m_peer->catalogue(), body, [](Response &) {
                             }).replace(body, QStringLiteral("NEZNAMA_METODA")));
        else
            m_peer->setReply("INFORMACE_SKOLA", OK_SUCCESS, body);
        m_peer->serve(1);
        QVERIFY(!m_dataModule->loadOptions());
        m_peer->wait();
        const QStringList boxes = m_notifier->messages();
        QCOMPARE(boxes.size(), 1);
        // The box holds the fixed sentence on its first line and a non-empty technical detail on
        // its second.
        const QStringList lines = boxes.first().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0),
                 QStringLiteral("error:Server poslal odpověď, které program nerozumí."));
        QVERIFY(!lines.at(1).trimmed().isEmpty());
        QVERIFY2(lines.at(1).contains(detail), qPrintable(lines.at(1)));
        QCOMPARE(m_outcomes->outcomes, QList<CallOutcome>{CallOutcome::Failed});
    }

    void socketFailureIsReportedWithItsMessage() {
        QVERIFY(checked());
        // Closing the peer after the check makes the run fail with a SocketError, which must not
        // be shown as the generic code-400 text.
        m_peer->close();
        UserInfoQuery user;
        QVERIFY(!m_dataModule->run({&user}, DataModule::RecordState::AsFilled));
        QCOMPARE(m_notifier->messages().size(), 1);
        QVERIFY(m_notifier->messages().first() !=
                "error:Při komunikaci s webovou službou nastala chyba číslo: 400");
        QCOMPARE(m_outcomes->outcomes, QList<CallOutcome>{CallOutcome::Failed});
        // A failed connection may leave the counts at any value, but every begin-wait must still
        // be matched by an end-wait.
        QCOMPARE(m_notifier->calls.count("begin-wait"), m_notifier->calls.count("end-wait"));
    }

    void recordThatCannotReadIsNotReported() {
        QVERIFY(checked());
        m_peer->setResponse("INFORMACE_SKOLA", [](Response &r) {
            r.param("NAZEV").setNull();
            r.param("ADRESA").setNull();
        });
        // A record whose reading returns false is not a communication failure. The run fails
        // quietly, with no box and no outcome.
        ScriptedRecord rec("INFORMACE_SKOLA", [](Response &) { return false; });
        m_peer->serve(1);
        QVERIFY(!m_dataModule->run({&rec}, DataModule::RecordState::AsFilled));
        m_peer->wait();
        QVERIFY(m_notifier->messages().isEmpty());
        QVERIFY(m_outcomes->outcomes.isEmpty());
    }

    void absentRecordsEndTheOperationAtOnce() {
        // A null record or an empty list ends the call before anything is sent. loadOptions fails
        // here too, with no wait cursor shown and no connection made.
        QVERIFY(!m_dataModule->run({nullptr}, DataModule::RecordState::AsFilled));
        QVERIFY(!m_dataModule->run({}));
        QVERIFY(!m_dataModule->loadOptions());
        QVERIFY(m_notifier->calls.isEmpty());
        QVERIFY(!m_peer->hasPendingClient());
    }

    void loadOptionsFillsTheSchoolDataAndAFailureKeepsIt() {
        // loadOptions is not given this object, yet it fills it; the object stays alive across
        // both loads below.
        SchoolOptions options;
        QVERIFY(checked());
        m_peer->setResponse("INFORMACE_SKOLA", [](Response &r) {
            r.param("NAZEV").setString("ZŠ Velmora");
            r.param("ADRESA").setString("Školní 1");
        });
        m_peer->setResponse("AKTUALNI_SEZONA", [](Response &r) {
            r.param("SKOLNI_ROK").setString("2025/2026");
            r.param("POLOLETI").setInt(1);
        });
        m_peer->serve(1);
        QVERIFY(m_dataModule->loadOptions());
        m_peer->wait();
        QCOMPARE(m_peer->commands,
                 (QStringList{"open", "INFORMACE_SKOLA", "AKTUALNI_SEZONA", "STOP", "end"}));
        QCOMPARE(options.schoolName(), QString("ZŠ Velmora"));
        QCOMPARE(options.halfYearStr(), QString("1"));

        // A failed reload keeps the school, year and term loaded before: the title never
        // shows empty placeholders.
        m_peer->setResponse("INFORMACE_SKOLA", [](Response &r) {
            r.param("NAZEV").setString("ZŠ Jiná");
            r.param("ADRESA").setString("Jinde 2");
        });
        // The second method fails after the first has already answered with a new name and
        // address.
        m_peer->setReply("AKTUALNI_SEZONA", 405, "failed");
        m_peer->serve(1);
        QVERIFY(!m_dataModule->loadOptions());
        m_peer->wait();
        // Those new values from the failed run are not applied; the first load's data remains.
        QCOMPARE(options.schoolName(), QString("ZŠ Velmora"));
        QCOMPARE(options.schoolAddress(), QString("Školní 1"));
        QCOMPARE(options.schoolYear(), QString("2025/2026"));
        QCOMPARE(options.halfYear(), 1);
    }

    void loginKeepsTheInputsTheScreenFilled() {
        QVERIFY(checked());
        // A refused login answer, with every key and the ticket set to zero.
        m_peer->setResponse("PRIHLASIT_UZIVATELE", [](Response &r) {
            r.param("OPERACE").setInt(0);
            r.param("PK_UZIV_INET").setInt(0);
            r.param("TYP_UZIVATELE").setString("");
            r.param("PK_DATA").setInt(0);
            r.param("JIZDENKA").setInt(0);
        });
        // Every input is set as the login screen would set it.
        LoginCall login;
        login.setMark("novak");
        login.setPassword("spatne");
        login.setActivationKey("DEMO7077");
        login.setUserTypes("P");
        login.setAddressMAC("00-11-22-33-44-55");
        login.setLoginType("H");
        login.setClientType(2);
        m_peer->serve(1);
        // The run succeeds; the refusal lives only in the record's answer.
        QVERIFY(m_dataModule->run({&login}, DataModule::RecordState::AsFilled));
        m_peer->wait();
        QVERIFY(!login.isAuthorized());
        // Reading the answer leaves the inputs untouched. The mark stays and reached the server as
        // ZNACKA, and the client type as TYP_KLIENTA.
        QCOMPARE(login.mark(), QString("novak"));
        std::unique_ptr<Request> request;
        authorityOf(m_peer->catalogue(), "PRIHLASIT_UZIVATELE",
                    m_peer->bodies["PRIHLASIT_UZIVATELE"], &request);
        QCOMPARE(request->param("ZNACKA").asString(), QString("novak"));
        QCOMPARE(request->param("TYP_KLIENTA").asInt(), 2);
        QVERIFY(m_notifier->messages().isEmpty());
    }

    void authorityIsBuiltFromTheLoggedInUser() {
        // With no UserAccess object alive, the module builds no token at all.
        QCOMPARE(m_dataModule->buildAuthority(), QString());
        UserAccess access;
        // A fresh UserAccess gives a token that decodes to user 0, ticket 0 and the activation key
        // DEMO7077.
        const QString beforeLogin = ProtocolAuthority::decode(m_dataModule->buildAuthority());
        QCOMPARE(beforeLogin, ProtocolAuthority::plainText(0, 0, "DEMO7077"));

        QVERIFY(checked());
        m_peer->setResponse("PRIHLASIT_UZIVATELE", [](Response &r) {
            r.param("OPERACE").setInt(1);
            r.param("PK_UZIV_INET").setInt(12);
            r.param("TYP_UZIVATELE").setString("P");
            r.param("PK_DATA").setInt(31);
            r.param("JIZDENKA").setInt(-4242);
        });
        m_peer->setResponse("INFORMACE_UZIVATEL", [](Response &r) {
            r.param("ZKRATKA").setString("Nov");
            r.param("CELE_JMENO").setString("Jana Nováková");
        });
        LoginCall login;
        // Two connections are needed, one for the login run and one for the user query.
        m_peer->serve(2);
        QVERIFY(m_dataModule->run({&login}, DataModule::RecordState::AsFilled));
        // Assigning the login stores user 12 and ticket -4242, which the next run's token carries.
        QVERIFY(access.assignLogin(&login));
        UserInfoQuery user;
        user.setStaffMemberKey(login.dataKey());
        QVERIFY(m_dataModule->run({&user}, DataModule::RecordState::AsFilled));
        m_peer->wait();
        const QString token = authorityOf(m_peer->catalogue(), "INFORMACE_UZIVATEL",
                                          m_peer->bodies["INFORMACE_UZIVATEL"]);
        const QString plain = ProtocolAuthority::decode(token);
        QCOMPARE(ProtocolAuthority::user(plain), 12);
        QCOMPARE(ProtocolAuthority::ticket(plain), -4242);
        QCOMPARE(ProtocolAuthority::activationKey(plain), QString("DEMO7077"));
        QCOMPARE(user.fullName(), QString("Jana Nováková"));
    }

    void codeListsAreLoadedAndLookedUp() {
        // Before any load, every lookup answers with null or an empty string.
        QCOMPARE(m_dataModule->codeLists().schoolSubject(3), nullptr);
        QCOMPARE(m_dataModule->codeLists().teacherDisplayText(31), QString());
        QCOMPARE(m_dataModule->codeLists().gradingGroupDisplayText(4), QString());
        QVERIFY(m_dataModule->codeLists().schoolSubjectList().isEmpty());

        QVERIFY(checked());
        m_peer->setResponse("CISELNIKY", fillCodeLists);
        m_peer->setResponse("CISELNIKY_PRUBEZNE", fillGradingGroups);
        m_peer->setResponse("UCITELE", fillTeachers);
        m_peer->serve(1);
        QVERIFY(m_dataModule->loadCodeLists());
        m_peer->wait();
        QCOMPARE(m_peer->commands, (QStringList{"open", "CISELNIKY", "CISELNIKY_PRUBEZNE",
                                                "UCITELE", "STOP", "end"}));
        std::unique_ptr<Request> request;
        authorityOf(m_peer->catalogue(), "CISELNIKY_PRUBEZNE", m_peer->bodies["CISELNIKY_PRUBEZNE"],
                    &request);
        // The code list load sets LOAD_KLAS_SKUPINY and leaves LOAD_PRUB_ZNAMKY false.
        QCOMPARE(request->param("LOAD_KLAS_SKUPINY").asBool(), true);
        QCOMPARE(request->param("LOAD_PRUB_ZNAMKY").asBool(), false);

        QCOMPARE(m_dataModule->codeLists().schoolSubjectList().count(), 1);
        // Display texts join the abbreviation and the name with a comma and a space.
        QCOMPARE(m_dataModule->codeLists().schoolSubjectDisplayText(3), QString("M, Matematika"));
        QCOMPARE(m_dataModule->codeLists().classAbbrev(7), QString("1.A"));
        QCOMPARE(m_dataModule->codeLists().gradingGroupDisplayText(4), QString("Aj1, skupina 1"));
        QCOMPARE(m_dataModule->codeLists().gradingGroupLabelTK(4), QString("Aj1-TK"));
        QCOMPARE(m_dataModule->codeLists().teacherDisplayText(31), QString("Nov, Jana Nováková"));
        QCOMPARE(m_dataModule->codeLists().gradingGroupsList().count(), 1);
        QCOMPARE(m_dataModule->codeLists().teachersList().count(), 1);

        // The next load replaces the lists.
        m_peer->setResponse("UCITELE", [](Response &) {});
        // An empty teacher answer on reload leaves no teacher 31, so the lists are rebuilt rather
        // than merged; subject 3 comes back from CISELNIKY.
        m_peer->serve(1);
        QVERIFY(m_dataModule->loadCodeLists());
        m_peer->wait();
        QCOMPARE(m_dataModule->codeLists().teacher(31), nullptr);
        QCOMPARE(m_dataModule->codeLists().schoolSubjectName(3), QString("Matematika"));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "TestDataModule.moc"
