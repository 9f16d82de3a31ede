#pragma once

#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "ui/ScreenRegistry.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class TBaseFrame;
class TTridniKnihaPrehledRec;
class TProcessObjects;
class TVMMainForm;

// Records the boxes; DuringBox, when set, runs inside each box, where a real box runs its own
// event loop.
class RigNotifier : public TRecordingNotifier {
public:
    void ShowMessage(TMessageKind AKind, const QString &AText) override {
        TRecordingNotifier::ShowMessage(AKind, AText);
        if (DuringBox)
            DuringBox();
    }

    std::function<void()> DuringBox;
};

// The client as the program entry builds it (data module, screens, main window), with its
// program directory and configuration in a temporary directory, its clock at DemoNow() while
// the rig lives, and message boxes recorded instead of shown. Every screen created is logged by
// the message that asked for it.
class ClientRig {
public:
    // The client's clock starts at ANow (the demo day unless a test names its own).
    explicit ClientRig(const QDateTime &ANow = DemoNow());
    ~ClientRig();

    QString Directory() const { return FDirectory.path(); }
    QString ConfigurationPath() const;
    // Writes the configuration file the way a user's earlier save would have.
    void WriteConfiguration(const QString &AKey, const QString &AAddress, quint16 APort) const;
    QString ReadConfiguration() const;

    // Registers AFactory for AMsg in addition to (or instead of) the program's screens; takes
    // effect at Start.
    void Register(unsigned AMsg, TScreenRegistry::TFrameFactory AFactory);
    // Leaves AMsg without a screen, as a number the program has no screen for; takes effect
    // at Start.
    void Unregister(unsigned AMsg);
    // Creates and shows the main window; its first show starts the start-up sequence.
    void Start();
    // Closes the window, then destroys the process objects.
    void Finish();
    // Starts against the tarveld on APort and logs AUser in with the demo password; returns
    // when the dashboard shows.
    void StartToDashboard(quint16 APort, const QString &AUser = DemoUser);
    // At the login screen: logs AUser in with APassword; returns when the dashboard shows.
    void LogInToDashboard(const QString &AUser = DemoUser, const QString &APassword = DemoPassword);
    // From the dashboard: clicks the tile whose first line is ATile; returns when the day of
    // lessons it leads to shows.
    void OpenDay(const QString &ATile);
    // From the dashboard: the teacher's lessons of today ("Dnes vyučuji"), then the first
    // lesson with a class book record for which AWhich holds (all: the first), by a click or
    // by the keys; returns when the lesson shows.
    void OpenTodaysLesson(const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich = {},
                          bool AByKeyboard = false);

    TVMMainForm *Window() const { return FWindow.get(); }
    TBaseFrame *Frame() const;
    template <typename T> T *FrameAs() const { return dynamic_cast<T *>(Frame()); }
    // The messages for which screens were created, in order.
    QList<unsigned> CreatedScreens;
    RigNotifier Notifier;

    // Saves a picture of the window when VM_GUI_SCREENSHOTS names a directory.
    void Screenshot(const QString &AName) const;

private:
    QTemporaryDir FDirectory;
    TScreenRegistry FExtraScreens;
    QList<unsigned> FWithoutScreen;
    std::unique_ptr<TProcessObjects> FProcessObjects;
    std::unique_ptr<TVMMainForm> FWindow;
};
