#pragma once

#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "screens/EditorDraft.h"
#include "screens/LoginScreen.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QtTest>

#include <functional>

// The steps of the draft tests: a save that fails, either because the server has forgotten the
// login ("session": tarveld restarted, it answers 203) or because it is not there ("server":
// tarveld stopped); logging in again; and what a restored editor shows.
class DraftSteps {
public:
    static constexpr int WaitMs = 60000;

    // server serves rig's client and starts again with serverArguments; the client's clock
    // goes back to now before each failed save, so that the draft's time is known, and notice
    // is the notice that time gives.
    DraftSteps(TarveldProcess &server, ClientRig &rig, const QStringList &serverArguments,
               const QDateTime &now, const QString &notice)
        : m_server(server), m_rig(rig), m_serverArguments(serverArguments), m_now(now),
          m_notice(notice) {}

    // The rows "OK" and "Storno" of a column "then": how a test leaves the restored editor.
    static void addThenRows() {
        QTest::addColumn<QString>("then");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Storno") << "storno";
    }

    // Makes the next call fail how ("session" or "server").
    void breakServer(const QString &how) {
        const quint16 port = m_server.port();
        m_server.stop();
        if (how == QLatin1String("session")) {
            QString error;
            QVERIFY2(m_server.start(error, m_serverArguments, port), qPrintable(error));
        }
        Clock::set(m_now);
    }

    // Waits for the login screen after the failed save, brings the server back and logs user
    // in again.
    void comeBack(const QString &how, const QString &user = DemoUser,
                  const QString &password = DemoPassword) {
        QTRY_VERIFY_WITH_TIMEOUT(m_rig.screenAs<LoginScreen>() != nullptr, WaitMs);
        processPostedEvents();
        if (how == QLatin1String("session")) {
            // The automatic logout, told on the login screen without a box.
            QVERIFY(m_rig.screenAs<LoginScreen>()->errorMemo()->isVisible());
            QCOMPARE(m_rig.notifier.messages(), QStringList());
        } else {
            QCOMPARE(m_rig.notifier.messages().size(), 1);
            const quint16 port = m_server.port();
            QString error;
            QVERIFY2(m_server.start(error, m_serverArguments, port), qPrintable(error));
        }
        m_rig.notifier.calls.clear();
        m_rig.logInToDashboard(user, password);
    }

    // Breaks the server how, saves by save and comes back to the dashboard.
    void saveIntoFailure(const std::function<void()> &save,
                         const QString &how = QStringLiteral("session")) {
        breakServer(how);
        save();
        comeBack(how);
    }
    // The same, saving by a click on AOK.
    void saveIntoFailure(QAbstractButton *ok, const QString &how = QStringLiteral("session")) {
        saveIntoFailure([ok] { QTest::mouseClick(ok, Qt::LeftButton); }, how);
    }

    // Clicks button and waits until the screen TFrame shows.
    template <typename TFrame> void clickTo(QAbstractButton *button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_rig.screenAs<TFrame>() != nullptr, WaitMs);
        processPostedEvents();
    }

    // Storno on an editor holding a restored draft: asked, the teacher throws it away; waits
    // until the screen TFrame shows.
    template <typename TFrame> void discardTo(QAbstractButton *storno) {
        const int questions = m_rig.notifier.questions().size();
        m_rig.notifier.answers = {true};
        clickTo<TFrame>(storno);
        QCOMPARE(m_rig.notifier.questions().size(), questions + 1);
    }

    // editor shows the notice of a restored draft, left of its OK button.
    template <typename TEditor> void checkNotice(const TEditor *editor) const {
        QVERIFY(editor->draftNotice()->isVisible());
        QCOMPARE(editor->draftNotice()->text(), m_notice);
        QVERIFY(editor->draftNotice()->geometry().right() < editor->okButton()->x());
    }

    QString notice() const { return m_notice; }

    QStringList draftFiles() const {
        return QDir(m_rig.directory()).entryList({QStringLiteral("vmw-drafts-*")}, QDir::Files);
    }

    // After OK or Storno on a restored editor: no draft is left and no box was shown.
    void checkNothingLeft() const {
        QCOMPARE(draftFiles(), QStringList());
        QCOMPARE(m_rig.notifier.messages(), QStringList());
    }

private:
    TarveldProcess &m_server;
    ClientRig &m_rig;
    const QStringList m_serverArguments;
    const QDateTime m_now;
    const QString m_notice;
};
