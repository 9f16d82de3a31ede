#include "ui/MessageBoxNotifier.h"

#include "core/Messages.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void MessageBoxNotifier::showMessage(MessageKind kind, const QString &givenText) {
    const bool isError = kind == MessageKind::Error;
    // The texts break lines with CR LF; the box wants plain line feeds.
    QString text = givenText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without a parent the box is centred on the screen. Messages may quote outside text
    // (server errors), so they are never read as markup.
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information,
                    uiText(isError ? &textBoxTitleError : &textBoxTitleInformation), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The safe answer is the default, so that Enter or Escape pressed by habit loses nothing.
bool MessageBoxNotifier::askQuestion(const QString &text, const QString &accept,
                                     const QString &keep) {
    QMessageBox box(QMessageBox::Question, uiText(&textBoxTitleQuestion), text);
    box.setTextFormat(Qt::PlainText);
    QPushButton *acceptButton = box.addButton(accept, QMessageBox::DestructiveRole);
    QPushButton *keepButton = box.addButton(keep, QMessageBox::RejectRole);
    box.setDefaultButton(keepButton);
    box.setEscapeButton(keepButton);
    box.exec();
    return box.clickedButton() == acceptButton;
}

void MessageBoxNotifier::beginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MessageBoxNotifier::endWait() {
    QApplication::restoreOverrideCursor();
}

void MessageBoxNotifier::processPendingMessages() {
    QCoreApplication::processEvents();
}
