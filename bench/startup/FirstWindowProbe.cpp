// Loaded into a Qt Widgets program (LD_PRELOAD) to time its start-up: when the program's
// first window is shown, the probe writes the monotonic clock in nanoseconds to the file
// descriptor named by VM_FIRST_WINDOW_FD and ends the program's event loop.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include <string>

namespace {

class FirstWindowProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (m_done || event->type() != QEvent::Show)
            return false;
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow())
            return false;
        m_done = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::string line =
            std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
        if (const char *fd = std::getenv("VM_FIRST_WINDOW_FD"))
            (void)::write(std::atoi(fd), line.data(), line.size());
        // Let the window come up fully (layout, first paint), then end as the user would.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return false;
    }

private:
    bool m_done = false;
};

void installProbe() {
    QCoreApplication::instance()->installEventFilter(
        new FirstWindowProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
