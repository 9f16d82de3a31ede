/*
 * Shows the program's notices as modal message boxes and drives the wait cursor. BeginWait and
 * EndWait go through Qt's override-cursor stack, so they must come in pairs.
 */
#include "app/MMessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>

void TMessageBoxNotifier::ShowMessage(TMessageKind AKind, const QString &AText) {
    const bool isError = AKind == TMessageKind::Error;
    // Without a parent the box is centred on the screen.
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information,
                    isError ? QStringLiteral("Error") : QStringLiteral("Information"), AText,
                    QMessageBox::Ok);
    // Blocks in the box's own event loop until the user presses Ok.
    box.exec();
}

void TMessageBoxNotifier::BeginWait() {
    // Pushes onto Qt's stack of override cursors; each call needs one EndWait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMessageBoxNotifier::EndWait() {
    QApplication::restoreOverrideCursor();
}

void TMessageBoxNotifier::ProcessPendingMessages() {
    // Lets queued events, such as repaints, run while the caller is busy.
    QCoreApplication::processEvents();
}
