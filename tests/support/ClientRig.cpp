/*
 * Drives the client GUI in tests. The constructor sets the shared Clock. start() builds the
 * process objects in a temporary directory and a MainWindow whose registry wraps each factory so
 * that it logs its message in createdScreens. The navigation helpers click or press keys through
 * login, dashboard, day and lesson, each waiting up to WaitMs for the next screen. finish()
 * destroys the window before the process objects. QVERIFY and QCOMPARE return from a helper on
 * failure, so a helper that calls another checks QTest::currentTestFailed() before going on.
 */
#include "support/ClientRig.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookItems.h"
#include "data/ProcessObjects.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonRecord.h"
#include "screens/LoginScreen.h"
#include "screens/ScreenFactories.h"
#include "support/Wait.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

// The block of messages the program's screens are registered for.
QList<unsigned> programMessages() {
    QList<unsigned> messages;
    // Every number from WM_ACCESS_POINT to WM_UNWRITTEN_LESSONS inclusive; if the first were above
    // the last, the list would be empty.
    for (unsigned message = WM_ACCESS_POINT; message <= WM_UNWRITTEN_LESSONS; ++message)
        messages << message;
    return messages;
}

// Upper bound in milliseconds for each QTRY wait for a screen to appear.
constexpr int WaitMs = 60000;

} // namespace

ClientRig::ClientRig(const QDateTime &now) {
    Clock::set(now);
}

ClientRig::~ClientRig() {
    finish();
    // Runs after finish(), so the window and process objects are gone before the clock is given a
    // null QDateTime.
    Clock::set(QDateTime());
}

QString ClientRig::configurationPath() const {
    return m_directory.filePath(QStringLiteral("vmw.cfg"));
}

void ClientRig::writeConfiguration(const QString &key, const QString &address, quint16 port) const {
    QFile file(configurationPath());
    // On failure QVERIFY returns from this void method, leaving the file unwritten and the test
    // marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Aktivační klíč=%1\r\nAdresa=%2\r\nPort=%3\r\n")
                   .arg(key, address)
                   .arg(port)
                   .toUtf8());
}

QString ClientRig::readConfiguration() const {
    QFile file(configurationPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder decoder("windows-1250");
    return decoder.decode(file.readAll());
}

void ClientRig::registerScreen(unsigned msg, ScreenRegistry::ScreenFactory factory) {
    m_extraScreens.registerScreen(msg, std::move(factory));
    m_extraMessages << msg;
}

void ClientRig::unregister(unsigned msg) {
    m_withoutScreen << msg;
}

void ClientRig::start() {
    // Named vmw, so that the settings prepare the client identity as the program does.
    m_processObjects =
        std::make_unique<ProcessObjects>(m_directory.filePath(QStringLiteral("vmw")));
    ScreenRegistry screens;
    registerScreens(screens);
    ScreenRegistry logged;
    // Extra messages come first, so the logged check keeps the first registration of a message. An
    // extra factory replaces the program's whenever m_extraScreens has the message. Messages in
    // m_withoutScreen, or with no factory in either registry, stay unregistered.
    for (const unsigned message : m_extraMessages + programMessages()) {
        const ScreenRegistry &source = m_extraScreens.contains(message) ? m_extraScreens : screens;
        if (!source.contains(message) || m_withoutScreen.contains(message) ||
            logged.contains(message))
            continue;
        // source is captured by value, a copy of whichever registry it named, so the factory still
        // works after the local screens registry ends with start(). this is captured too, so the
        // rig must outlive the window; finish() ensures that.
        logged.registerScreen(message, [this, source, message](QWidget *owner) {
            createdScreens << message;
            return source.create(message, owner);
        });
    }
    m_window = std::make_unique<MainWindow>(std::move(logged));
    m_window->show();
    // The window must be exposed and then active before keys are sent, because pressKey and the
    // navigation helpers aim at the focus widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void ClientRig::pressKey(int key, Qt::KeyboardModifiers modifiers) const {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : m_window.get(), static_cast<Qt::Key>(key),
                    modifiers);
}

void ClientRig::startToDashboard(quint16 port, const QString &user) {
    writeConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), port);
    start();
    logInToDashboard(user, DemoPassword);
}

void ClientRig::logInToDashboard(const QString &user, const QString &password) {
    QTRY_VERIFY_WITH_TIMEOUT(screenAs<LoginScreen>() != nullptr, WaitMs);
    processPostedEvents();
    auto *login = screenAs<LoginScreen>();
    login->userNameEdit()->setText(user);
    login->passwordEdit()->setText(password);
    // Return in the password edit submits the login; success is judged only by the dashboard
    // appearing within WaitMs.
    QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(screenAs<Dashboard>() != nullptr, WaitMs);
    processPostedEvents();
}

void ClientRig::openDay(const QString &givenTile) {
    auto *dashboard = screenAs<Dashboard>();
    QVERIFY(dashboard != nullptr);
    int tile = -1;
    for (int i = 0; i < dashboard->objectList().count() && tile < 0; ++i)
        if (dashboard->tileLines(i).value(0) == givenTile)
            tile = i;
    // tile is still -1 when no tile's first line equals givenTile; QVERIFY2 then fails with the
    // name as its message.
    QVERIFY2(tile >= 0, qPrintable(givenTile));
    QTest::mouseClick(dashboard->objectList()[tile]->m_panel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screenAs<DayOverview>() != nullptr, WaitMs);
    processPostedEvents();
}

void ClientRig::openTodaysLesson(const std::function<bool(const ClassBookEntry &)> &which,
                                 bool byKeyboard) {
    openDay(QStringLiteral("Dnes vyučuji"));
    if (QTest::currentTestFailed())
        return;
    auto *day = screenAs<DayOverview>();
    int row = -1;
    // Takes the first row that has a class book record and that which accepts; an empty which
    // accepts any. Rows without a record are skipped.
    for (int i = 0; i < day->objectList().count() && row < 0; ++i)
        if (const ClassBookEntry *record = day->objectList()[i]->classBook())
            if (!which || which(*record))
                row = i;
    QVERIFY(row >= 0);
    if (byKeyboard) {
        const auto key = [this](Qt::Key key) {
            QWidget *target = QApplication::focusWidget();
            QTest::keyClick(target != nullptr ? target : m_window.get(), key);
        };
        key(Qt::Key_Home);
        // The guard caps the presses at 100, so a selection that stops moving cannot hang the
        // test; QCOMPARE then reports where it stopped. For example, row 3 needs three presses if
        // each press moves one row.
        for (int guard = 0; day->itemIndex() < row && guard < 100; ++guard)
            key(Qt::Key_Down);
        QCOMPARE(day->itemIndex(), row);
        key(Qt::Key_Return);
    } else {
        OwnerDrawnList *list = day->scrollBox();
        // Scrolling first puts the row's rectangle inside the viewport, where the click at its
        // centre lands.
        list->scrollIntoView(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
    }
    QTRY_VERIFY_WITH_TIMEOUT(screenAs<LessonRecord>() != nullptr, WaitMs);
    processPostedEvents();
}

void ClientRig::finish() {
    // Safe to run twice, once explicitly and once from the destructor, because resetting an empty
    // unique_ptr does nothing.
    m_window.reset();
    m_processObjects.reset();
}

Screen *ClientRig::screen() const {
    // Null before start() and after finish().
    return m_window ? m_window->activeScreen() : nullptr;
}

void ClientRig::screenshot(const QString &name) const {
    const QString directory = qEnvironmentVariable("VM_GUI_SCREENSHOTS");
    // Screenshots are saved only when the environment variable names a directory and the window
    // exists.
    if (directory.isEmpty() || !m_window)
        return;
    m_window->grab().save(QStringLiteral("%1/vmw-%2.png").arg(directory, name));
}
