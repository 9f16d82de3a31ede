/*
 * Drives the data module through one whole session against a live server: connection check, school
 * options, a refused login and an accepted login, code lists, then logout. All test functions
 * share a fixture started once in initTestCase. They therefore rely on QtTest running slots in
 * declaration order. codeLists needs the user key that loginWithTheDemoTeacher stores in the user
 * access object, and the logout test has to come last. Reports are cleared before each function,
 * so each one checks only its own messages and outcomes.
 */
#include "DataTestSupport.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/MethodCatalogue.h"
#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "support/TarveldProcess.h"

#include <QtTest>

// The data module against a real tarveld with the demo school, over TLS with the identity
// and trust anchor that the client carries.
class TestDataLive : public QObject, LiveDataFixture {
    Q_OBJECT
private slots:
    // The server is started once for the class, not once per function, because later functions use
    // the session state that earlier ones leave behind.
    void initTestCase() { startLive(); }
    void cleanupTestCase() { stopLive(); }
    // Runs before every test function, so assertions on messages and outcomes see only what that
    // function caused.
    void init() { clearReports(); }

    void connectionCheck() {
        QVERIFY(m_dataModule->startCommunication());
        QVERIFY2(m_notifier->messages().isEmpty(), qPrintable(m_notifier->messages().join('\n')));
    }

    void schoolData() {
        QVERIFY(m_dataModule->loadOptions());
        QVERIFY(nothingReported());
        QVERIFY(!m_options->schoolName().isEmpty());
        QVERIFY(!m_options->schoolYear().isEmpty());
        QVERIFY(m_options->halfYear() == 1 || m_options->halfYear() == 2);
        QCOMPARE(m_options->halfYearStr(), QString::number(m_options->halfYear()));
    }

    // Runs before any login, so the server refuses the protected method. The result is a
    // SessionGone outcome with no message box.
    void protectedMethodBeforeLoginEndsAtTheLoginScreen() {
        QVERIFY(!m_dataModule->loadCodeLists());
        QVERIFY(m_notifier->messages().isEmpty());
        QCOMPARE(m_outcomes->outcomes, QList<CallOutcome>{CallOutcome::SessionGone});
    }

    // A wrong password is an ordinary answer. logIn succeeds, the call is only unauthorized, and
    // nothing is reported.
    void refusedLoginIsNoFailure() {
        LoginCall login;
        QVERIFY(logIn(login, DemoUser, QStringLiteral("spatne-heslo")));
        QVERIFY(!login.isAuthorized());
        QVERIFY(nothingReported());
    }

    void loginWithTheDemoTeacher() {
        LoginCall login;
        QVERIFY(logIn(login, DemoUser, DemoPassword));
        QVERIFY(nothingReported());
        QVERIFY(login.isAuthorized());
        // Storing the login in the user access object makes later runs carry its ticket, which the
        // query below and codeLists depend on.
        QVERIFY(m_userAccess->assignLogin(&login));
        QCOMPARE(m_userAccess->ticket(), login.ticket());

        UserInfoQuery user;
        // The login's data key selects the staff member whose details are asked for.
        user.setStaffMemberKey(login.dataKey());
        QVERIFY(m_dataModule->run({&user}, DataModule::RecordState::AsFilled));
        QVERIFY(nothingReported());
        QVERIFY(m_userAccess->assignUser(&user));
        QCOMPARE(m_userAccess->abbrev(), QString("NOV"));
        QVERIFY2(m_userAccess->fullName().contains(QString("Nováková")),
                 qPrintable(m_userAccess->fullName()));
    }

    void codeLists() {
        // Depends on loginWithTheDemoTeacher having run first; a zero user key means nobody is
        // logged in.
        QVERIFY(m_userAccess->userKey() != 0);
        QVERIFY(m_dataModule->loadCodeLists());
        QVERIFY(nothingReported());
        QVERIFY(!m_dataModule->codeLists().schoolSubjectList().isEmpty());
        QVERIFY(!m_dataModule->codeLists().classesList().isEmpty());
        QVERIFY(!m_dataModule->codeLists().gradesList().isEmpty());
        QVERIFY(!m_dataModule->codeLists().lessonSlotsList().isEmpty());
        QVERIFY(!m_dataModule->codeLists().gradingGroupsList().isEmpty());
        QVERIFY(!m_dataModule->codeLists().teachersList().isEmpty());

        const Teacher *teacher = m_dataModule->codeLists().teacher(m_userAccess->staffMemberKey());
        QVERIFY(teacher != nullptr);
        QCOMPARE(teacher->m_abbrev, QString("NOV"));
        // Each listed subject must be found again by its own key, so the list and the key lookup
        // agree.
        for (const auto &subject : m_dataModule->codeLists().schoolSubjectList())
            QCOMPARE(m_dataModule->codeLists().schoolSubject(subject->m_subjectKey)->m_subjectKey,
                     subject->m_subjectKey);
        // Every slot time must look like "8:00 - 8:45": one or two hour digits, two minute digits,
        // and a hyphen with a space on each side.
        for (const auto &period : m_dataModule->codeLists().lessonSlotsList())
            QVERIFY2(QRegularExpression("^\\d{1,2}:\\d\\d - \\d{1,2}:\\d\\d$")
                         .match(period->timeStr())
                         .hasMatch(),
                     qPrintable(period->timeStr()));
        // Taking the first group relies on the non-empty check above.
        const GradingGroup *group = m_dataModule->codeLists().gradingGroupsList().first();
        QCOMPARE(m_dataModule->codeLists().gradingGroupDisplayText(group->gradingGroupKey()),
                 group->displayText());
    }

    // After logout the token is built from zeros, which the server refuses.
    void logoutEndsAtTheLoginScreen() {
        // Resets the user data as logout does, so the next protected call is refused and ends as
        // SessionGone.
        QVERIFY(m_userAccess->initUserData());
        QVERIFY(!m_dataModule->loadCodeLists());
        QCOMPARE(m_outcomes->outcomes, QList<CallOutcome>{CallOutcome::SessionGone});
    }
};

QTEST_GUILESS_MAIN(TestDataLive)
#include "TestDataLive.moc"
