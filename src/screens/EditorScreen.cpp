#include "screens/EditorScreen.h"

#include "core/WindowMessages.h"
#include "ui/WindowMessageEvent.h"

#include <QKeyEvent>
#include <QPushButton>

void EditorScreen::okButtonClick() {
    postWindowMessage(this, WM_ACTION_OK);
}

void EditorScreen::cancelButtonClick() {
    postToMainWindow(WM_ACTION_BACK);
}

void EditorScreen::connectEditorButtons(QPushButton *ok, QPushButton *cancel) {
    ok->setObjectName(QStringLiteral("OKButton"));
    cancel->setObjectName(QStringLiteral("StornoButton"));
    connect(ok, &QPushButton::clicked, this, [this] { okButtonClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
}

bool EditorScreen::windowMessage(const WindowMessageEvent &message) {
    if (message.msg() != WM_ACTION_OK)
        return false;
    if (!m_saved && save() && parentWidget() != nullptr) {
        m_saved = true;
        postToMainWindow(WM_ACTION_BACK);
    }
    return true;
}

bool EditorScreen::handleEditorKey(QKeyEvent *event, bool escapeIsCancel) {
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (!plain || event->isAutoRepeat())
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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
