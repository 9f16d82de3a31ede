#pragma once

#include "support/DemoFacts.h"
#include "support/RecordingNotifier.h"
#include "ui/ScreenRegistry.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Screen;
class ClassBookEntry;
class ProcessObjects;
class MainWindow;

// Records the boxes; duringBox, when set, runs inside each box, where a real box runs its own
// event loop.
class RigNotifier : public RecordingNotifier {
public:
    void showMessage(MessageKind kind, const QString &text) override {
        RecordingNotifier::showMessage(kind, text);
        if (duringBox)
            duringBox();
    }

    std::function<void()> duringBox;
};

// The client as the program entry builds it (data module, screens, main window), with its
// program directory and configuration in a temporary directory, its clock at demoNow() while
// the rig lives, and message boxes recorded instead of shown. Every screen created is logged by
// the message that asked for it.
class ClientRig {
public:
    // The client's clock starts at now (the demo day unless a test names its own).
    explicit ClientRig(const QDateTime &now = demoNow());
    ~ClientRig();

    QString directory() const { return m_directory.path(); }
    QString configurationPath() const;
    // Writes the configuration file the way a user's earlier save would have.
    void writeConfiguration(const QString &key, const QString &address, quint16 port) const;
    QString readConfiguration() const;

    // Registers factory for msg in addition to (or instead of) the program's screens; takes
    // effect at Start.
    void registerScreen(unsigned msg, ScreenRegistry::ScreenFactory factory);
    // Leaves msg without a screen, as a number the program has no screen for; takes effect
    // at Start.
    void unregister(unsigned msg);
    // Creates and shows the main window; its first show starts the start-up sequence.
    void start();
    // Closes the window, then destroys the process objects.
    void finish();
    // Starts against the tarveld on port and logs user in with the demo password; returns
    // when the dashboard shows.
    void startToDashboard(quint16 port, const QString &user = DemoUser);
    // At the login screen: logs user in with password; returns when the dashboard shows.
    void logInToDashboard(const QString &user = DemoUser, const QString &password = DemoPassword);
    // From the dashboard: clicks the tile whose first line is tile; returns when the day of
    // lessons it leads to shows.
    void openDay(const QString &tile);
    // From the dashboard: the teacher's lessons of today ("Dnes vyučuji"), then the first
    // lesson with a class book record for which which holds (all: the first), by a click or
    // by the keys; returns when the lesson shows.
    void openTodaysLesson(const std::function<bool(const ClassBookEntry &)> &which = {},
                          bool byKeyboard = false);

    MainWindow *window() const { return m_window.get(); }
    // Presses and releases key where a teacher's key goes: the focused control, else the
    // window.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    Screen *screen() const;
    template <typename T> T *screenAs() const { return dynamic_cast<T *>(screen()); }
    // The messages for which screens were created, in order.
    QList<unsigned> createdScreens;
    RigNotifier notifier;

    // Saves a picture of the window when VM_GUI_SCREENSHOTS names a directory.
    void screenshot(const QString &name) const;

private:
    QTemporaryDir m_directory;
    ScreenRegistry m_extraScreens;
    // The messages of m_extraScreens, in the order registered; they may lie outside the
    // program's own block.
    QList<unsigned> m_extraMessages;
    QList<unsigned> m_withoutScreen;
    std::unique_ptr<ProcessObjects> m_processObjects;
    std::unique_ptr<MainWindow> m_window;
};
