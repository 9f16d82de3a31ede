// The baseline of the start-up benchmark: an empty Qt Widgets window, started as vmw starts.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("empty-window"));
    QWidget window;
    window.show();
    return QApplication::exec();
}
