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
    QTemporaryDir FDirectory;
    std::unique_ptr<TProcessObjects> FProcessObjects;
    std::unique_ptr<TVMMainForm> FWindow;
};

void TestScreenFit::init() {
    FProcessObjects = std::make_unique<TProcessObjects>(FDirectory.filePath(QStringLiteral("vmw")));
    FWindow = std::make_unique<TVMMainForm>(TScreenRegistry());
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    ProcessPostedEvents();
}

void TestScreenFit::cleanup() {
    FWindow.reset();
    FProcessObjects.reset();
}

void TestScreenFit::windowFitsTheScreen() {
    const QRect available = FWindow->screen()->availableGeometry();
    QVERIFY2(available.height() < 611, "the screen leaves room for the whole window");
    const QRect outer = FWindow->frameGeometry();
    QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                                       .arg(outer.x())
                                                       .arg(outer.y())
                                                       .arg(outer.width())
                                                       .arg(outer.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    // As large as the screen allows, no smaller.
    QCOMPARE(outer.height(), available.height());
    QCOMPARE(FWindow->width(), qMax(584, FWindow->minimumWidth()));
}

void TestScreenFit::iconsAtTheDevicePixelRatio() {
    const qreal ratio = FWindow->devicePixelRatio();
    QVERIFY2(ratio > 1, "the test runs on a scaled screen");
    const QPixmap pixmap = FWindow->Action(TActionKind::OK)->icon().pixmap(QSize(32, 32), ratio);
    QCOMPARE(pixmap.size(), QSize(qCeil(32 * ratio), qCeil(32 * ratio)));
}

void TestScreenFit::titleButtonsKeepTheirIconVisible() {
    QToolButton *button = FWindow->BackButton();
    const QPoint beside(3, button->height() / 2);
    // Shown as a screen with a way back shows it.
    button->parentWidget()->show();
    button->defaultAction()->setVisible(true);
    button->defaultAction()->setEnabled(true);
    button->show();
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseMove(FWindow.get(), button->mapTo(FWindow.get(), button->rect().center()));
    QTRY_VERIFY(button->underMouse());
    QCOMPARE(button->grab().toImage().pixelColor(beside * FWindow->devicePixelRatio()).rgb(),
             QColor(0x1E5F2B).rgb());
    button->setDown(true);
    QCOMPARE(button->grab().toImage().pixelColor(beside * FWindow->devicePixelRatio()).rgb(),
             QColor(0x14431E).rgb());
}

QTEST_MAIN(TestScreenFit)
#include "TestScreenFit.moc"
