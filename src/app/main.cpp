#include "app/MTerminationSignals.h"
#include "core/MExceptions.h"
#include "core/MNotifier.h"
#include "data/MProcessObjects.h"
#include "screens/MScreenFactories.h"
#include "ui/MMessageBoxNotifier.h"
#include "ui/MScreenFonts.h"
#include "ui/MScreenRegistry.h"
#include "ui/MVMMain_F.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vmw"));
    TMessageBoxNotifier notifier;
    InstallNotifier(&notifier);
    RegisterScreenFonts();
    QuitOnTerminationSignals(&application);

    int result = 1;
    try {
        // The process objects outlive the window that uses them.
        TProcessObjects processObjects;
        TScreenRegistry registry;
        RegisterScreens(registry);
        TVMMainForm window(std::move(registry));
        window.show();
        result = QApplication::exec();
    } catch (const Exception &e) {
        qCritical("%s", qUtf8Printable(e.Message()));
    }
    InstallNotifier(nullptr);
    return result;
}
