#include "ui/MessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>

void TMessageBoxNotifier::ShowMessage(TMessageKind AKind, const QString &AText) {
    const bool isError = AKind == TMessageKind::Error;
    // The texts break lines with CR LF; the box wants plain line feeds.
    QString text = AText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without a parent the box is centred on the screen. Messages may quote outside text
    // (server errors), so they are never read as markup.
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information,
                    isError ? QStringLiteral("Error") : QStringLiteral("Information"), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TMessageBoxNotifier::BeginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMessageBoxNotifier::EndWait() {
    QApplication::restoreOverrideCursor();
}

void TMessageBoxNotifier::ProcessPendingMessages() {
    QCoreApplication::processEvents();
}
