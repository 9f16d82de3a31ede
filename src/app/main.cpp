/*
 * Starts the client: it installs the message-box notifier, watches for termination signals, then
 * runs the main window's event loop. An Exception from setup or from the loop is logged, and the
 * exit code stays 1.
 */
#include "app/TerminationSignals.h"
#include "core/Exceptions.h"
#include "core/Notifier.h"
#include "data/ProcessObjects.h"
#include "screens/ScreenFactories.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxNotifier.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vmw"));
    MessageBoxNotifier notifier;
    // The notifier is a local object, so it is uninstalled again before main returns.
    installNotifier(&notifier);
    quitOnTerminationSignals(&application);

    // Stays 1 when an Exception ends the try block before exec returns.
    int result = 1;
    try {
        // The process objects outlive the window that uses them.
        ProcessObjects processObjects;
        ScreenRegistry registry;
        registerScreens(registry);
        MainWindow window(std::move(registry));
        window.show();
        result = QApplication::exec();
    } catch (const Exception &e) {
        qCritical("%s", qUtf8Printable(e.message()));
    }
    // Uninstalled before the local notifier is destroyed.
    installNotifier(nullptr);
    return result;
}
