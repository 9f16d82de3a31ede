/*
 * Checks that MessageBoxNotifier shows a box whose title and icon match the message kind, and that
 * "\r\n" in the text comes out as a single "\n". While showMessage blocks in the box's own loop, a
 * 10 ms timer looks for the visible QMessageBox among the top-level widgets, records its title,
 * text and icon, and accepts it so that the call returns.
 */
#include "ui/MessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The boxes that tell the teacher about errors and information speak Czech in their title too.
class TestMessageBoxNotifier : public QObject {
    Q_OBJECT

private slots:
    void boxTitleAndIcon_data();
    void boxTitleAndIcon();
};

void TestMessageBoxNotifier::boxTitleAndIcon_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << true << "Chyba" << int(QMessageBox::Critical);
    QTest::newRow("information") << false << "Informace" << int(QMessageBox::Information);
}

void TestMessageBoxNotifier::boxTitleAndIcon() {
    QFETCH(bool, error);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QString seenTitle;
    QString seenText;
    // -1 is no QMessageBox::Icon value, so a box that is never found fails the icon comparison.
    int seenIcon = -1;
    // The box runs its own loop; it is read and closed from within that loop.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<QMessageBox *>(widget); shown && shown->isVisible())
                box = shown;
        // The first ticks can come before the box is shown; the timer keeps polling until it
        // appears.
        if (box == nullptr)
            return;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = int(box->icon());
        box->accept();
    });
    poll.start();
    MessageBoxNotifier notifier;
    notifier.showMessage(error ? MessageKind::Error : MessageKind::Information,
                         QStringLiteral("Řádek\r\ndruhý"));
    // Reached only after the box was accepted and showMessage returned.
    poll.stop();
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenText, QStringLiteral("Řádek\ndruhý"));
}

QTEST_MAIN(TestMessageBoxNotifier)
#include "TestMessageBoxNotifier.moc"
