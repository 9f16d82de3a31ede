/*
 * Checks MainWindow on the scaled screen that the test environment provides: the window fills the
 * free height, keeps its width, and draws icons and title buttons at device pixel size. init
 * creates ProcessObjects on a path in a temporary directory, then shows a MainWindow built from an
 * empty ScreenRegistry and waits until it is exposed and posted events have run. cleanup destroys
 * the window before the ProcessObjects it was created after.
 */
#include "support/Wait.h"

#include "data/ProcessObjects.h"
#include "ui/MainWindow.h"
#include "ui/ScreenRegistry.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The main window on a laptop's screen at a high scale (the test's environment sets the screen
// and the scale): the window fits the screen's free area and its icons are drawn at the screen's
// real pixel size.
class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowFitsTheScreen();
    void iconsAtTheDevicePixelRatio();
    void titleButtonsKeepTheirIconVisible();

private:
    // Lives as long as the test object, so every init's path lies in the same directory.
    QTemporaryDir m_directory;
    std::unique_ptr<ProcessObjects> m_processObjects;
    std::unique_ptr<MainWindow> m_window;
};

void TestScreenFit::init() {
    m_processObjects =
        std::make_unique<ProcessObjects>(m_directory.filePath(QStringLiteral("vmw")));
    m_window = std::make_unique<MainWindow>(ScreenRegistry());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    processPostedEvents();
}

void TestScreenFit::cleanup() {
    m_window.reset();
    m_processObjects.reset();
}

void TestScreenFit::windowFitsTheScreen() {
    const QRect available = m_window->screen()->availableGeometry();
    // Fails on a screen whose free height is 611 px or more, so the checks below run only on the
    // low screen the environment sets.
    QVERIFY2(available.height() < 611, "the screen leaves room for the whole window");
    const QRect outer = m_window->frameGeometry();
    QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                                       .arg(outer.x())
                                                       .arg(outer.y())
                                                       .arg(outer.width())
                                                       .arg(outer.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    // As large as the screen allows, no smaller.
    QCOMPARE(outer.height(), available.height());
    // The width is 584 px unless the window's minimum width is larger.
    QCOMPARE(m_window->width(), qMax(584, m_window->minimumWidth()));
}

void TestScreenFit::iconsAtTheDevicePixelRatio() {
    const qreal ratio = m_window->devicePixelRatio();
    QVERIFY2(ratio > 1, "the test runs on a scaled screen");
    const QPixmap pixmap =
        m_window->action(TitleBarAction::OK)->icon().pixmap(QSize(32, 32), ratio);
    // A 32 × 32 request at the window's ratio must give device pixels rounded up, for example 48 ×
    // 48 at a ratio of 1.5.
    QCOMPARE(pixmap.size(), QSize(qCeil(32 * ratio), qCeil(32 * ratio)));
}

void TestScreenFit::titleButtonsKeepTheirIconVisible() {
    QToolButton *button = m_window->backButton();
    // A point 3 px in from the left edge at mid-height, beside the icon, where the button's
    // background colour shows.
    const QPoint beside(3, button->height() / 2);
    // Shown as a screen with a way back shows it.
    button->parentWidget()->show();
    button->defaultAction()->setVisible(true);
    button->defaultAction()->setEnabled(true);
    button->show();
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    // Hovering gives the button its hover colour, checked next.
    QTest::mouseMove(m_window.get(), button->mapTo(m_window.get(), button->rect().center()));
    QTRY_VERIFY(button->underMouse());
    // grab returns an image in device pixels, so the logical point is scaled by the ratio.
    QCOMPARE(button->grab().toImage().pixelColor(beside * m_window->devicePixelRatio()).rgb(),
             QColor(0x1E5F2B).rgb());
    // The pressed state must paint a different colour at the same point.
    button->setDown(true);
    QCOMPARE(button->grab().toImage().pixelColor(beside * m_window->devicePixelRatio()).rgb(),
             QColor(0x14431E).rgb());
}

QTEST_MAIN(TestScreenFit)
#include "TestScreenFit.moc"
