/*
 * Gives editing screens shared OK and Storno handling. The OK button and the Enter keys post
 * WM_ACTION_OK to the screen, and windowMessage turns that message into a save followed by
 * WM_ACTION_BACK to the main window. Storno posts WM_ACTION_BACK at once.
 */
#include "screens/EditorScreen.h"

#include "core/Messages.h"
#include "core/WindowMessages.h"
#include "ui/UiTexts.h"
#include "ui/WindowMessageEvent.h"

#include <QKeyEvent>
#include <QPushButton>

void EditorScreen::okButtonClick() {
    // OK is posted rather than saved here, so every OK source goes through windowMessage and its
    // m_saved guard.
    postWindowMessage(this, WM_ACTION_OK);
}

void EditorScreen::cancelButtonClick() {
    postToMainWindow(WM_ACTION_BACK);
}

void EditorScreen::connectEditorButtons(QPushButton *ok, QPushButton *cancel) {
    ok->setObjectName(QStringLiteral("OKButton"));
    cancel->setObjectName(QStringLiteral("StornoButton"));
    ok->setToolTip(resStringFmt(&textToolTipKey, {uiText(&textHintOK), uiText(&textKeyOK)}));
    cancel->setToolTip(
        resStringFmt(&textToolTipKey, {uiText(&textHintCancel), uiText(&textKeyCancel)}));
    connect(ok, &QPushButton::clicked, this, [this] { okButtonClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
}

bool EditorScreen::windowMessage(const WindowMessageEvent &message) {
    if (message.msg() != WM_ACTION_OK)
        return false;
    // After the first successful save, m_saved stays true, so an OK already queued before the
    // screen goes back saves nothing more. A failed save leaves it false, so OK can be tried
    // again. Without a parent widget, the save runs but nothing goes back.
    if (!m_saved && save() && parentWidget() != nullptr) {
        m_saved = true;
        postToMainWindow(WM_ACTION_BACK);
    }
    return true;
}

bool EditorScreen::handleEditorKey(QKeyEvent *event, bool escapeIsCancel) {
    // The keypad flag is masked off so the keypad's Enter counts as having no modifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Held keys repeat key-downs; these are not taken, so holding Enter does not post OK again and
    // again.
    if (event->isAutoRepeat())
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter is OK on every editor, also from a note where Enter starts a new line.
    if (enter && modifiers == Qt::ControlModifier) {
        event->accept();
        okButtonClick();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    if (enter) {
        event->accept();
        okButtonClick();
        return true;
    }
    if (escapeIsCancel && event->key() == Qt::Key_Escape) {
        event->accept();
        cancelButtonClick();
        return true;
    }
    return false;
}
