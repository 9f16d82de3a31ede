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

    // AServer serves ARig's client and starts again with AServerArguments; the client's clock
    // goes back to ANow before each failed save, so that the draft's time is known, and ANotice
    // is the notice that time gives.
    DraftSteps(TarveldProcess &AServer, ClientRig &ARig, const QStringList &AServerArguments,
               const QDateTime &ANow, const QString &ANotice)
        : FServer(AServer), FRig(ARig), FServerArguments(AServerArguments), FNow(ANow),
          FNotice(ANotice) {}

    // The rows "OK" and "Storno" of a column "then": how a test leaves the restored editor.
    static void AddThenRows() {
        QTest::addColumn<QString>("then");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Storno") << "storno";
    }

    // Makes the next call fail AHow ("session" or "server").
    void BreakServer(const QString &AHow) {
        const quint16 port = FServer.Port();
        FServer.Stop();
        if (AHow == QLatin1String("session")) {
            QString error;
            QVERIFY2(FServer.Start(error, FServerArguments, port), qPrintable(error));
        }
        TClock::Set(FNow);
    }

    // Waits for the login screen after the failed save, brings the server back and logs AUser
    // in again.
    void ComeBack(const QString &AHow, const QString &AUser = DemoUser,
                  const QString &APassword = DemoPassword) {
        QTRY_VERIFY_WITH_TIMEOUT(FRig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
        ProcessPostedEvents();
        if (AHow == QLatin1String("session")) {
            // The automatic logout, told on the login screen without a box.
            QVERIFY(FRig.FrameAs<TPrihlaseniFrame>()->ErrorMemo()->isVisible());
            QCOMPARE(FRig.Notifier.Messages(), QStringList());
        } else {
            QCOMPARE(FRig.Notifier.Messages().size(), 1);
            const quint16 port = FServer.Port();
            QString error;
            QVERIFY2(FServer.Start(error, FServerArguments, port), qPrintable(error));
        }
        FRig.Notifier.Calls.clear();
        FRig.LogInToDashboard(AUser, APassword);
    }

    // Breaks the server AHow, saves by ASave and comes back to the dashboard.
    void SaveIntoFailure(const std::function<void()> &ASave,
                         const QString &AHow = QStringLiteral("session")) {
        BreakServer(AHow);
        ASave();
        ComeBack(AHow);
    }
    // The same, saving by a click on AOK.
    void SaveIntoFailure(QAbstractButton *AOK, const QString &AHow = QStringLiteral("session")) {
        SaveIntoFailure([AOK] { QTest::mouseClick(AOK, Qt::LeftButton); }, AHow);
    }

    // Clicks AButton and waits until the screen TFrame shows.
    template <typename TFrame> void ClickTo(QAbstractButton *AButton) {
        QTest::mouseClick(AButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FRig.FrameAs<TFrame>() != nullptr, WaitMs);
        ProcessPostedEvents();
    }

    // AEditor shows the notice of a restored draft, left of its OK button.
    template <typename TEditor> void CheckNotice(const TEditor *AEditor) const {
        QVERIFY(AEditor->DraftNotice()->isVisible());
        QCOMPARE(AEditor->DraftNotice()->text(), FNotice);
        QVERIFY(AEditor->DraftNotice()->geometry().right() < AEditor->OKButton()->x());
    }

    QString Notice() const { return FNotice; }

    QStringList DraftFiles() const {
        return QDir(FRig.Directory()).entryList({QStringLiteral("vmw-drafts-*")}, QDir::Files);
    }

    // After OK or Storno on a restored editor: no draft is left and no box was shown.
    void CheckNothingLeft() const {
        QCOMPARE(DraftFiles(), QStringList());
        QCOMPARE(FRig.Notifier.Messages(), QStringList());
    }

private:
    TarveldProcess &FServer;
    ClientRig &FRig;
    const QStringList FServerArguments;
    const QDateTime FNow;
    const QString FNotice;
};
