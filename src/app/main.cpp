#include "app/MMessageBoxNotifier.h"
#include "app/MTerminationSignals.h"
#include "core/MExceptions.h"
#include "core/MSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMainWindow>

#include <memory>

namespace {

// The screens are drawn in Tahoma; Wine's compatible faces stand in for it when installed.
void RegisterTahomaFonts() {
    for (const char *file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString path = QString::fromLatin1(file);
        if (QFileInfo::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vmw"));
    TMessageBoxNotifier notifier;
    InstallNotifier(&notifier);
    RegisterTahomaFonts();
    QuitOnTerminationSignals(&application);

    int result = 1;
    try {
        const auto settings = std::make_unique<TSettings>();
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("vmw"));
        window.show();
        result = QApplication::exec();
    } catch (const Exception &e) {
        qCritical("%s", qUtf8Printable(e.Message()));
    }
    InstallNotifier(nullptr);
    return result;
}
