#include "screens/EditorScreen.h"

#include "core/WindowMessages.h"
#include "ui/WindowMessageEvent.h"

#include <QKeyEvent>
#include <QPushButton>

void TEditorFrame::OKButtonClick() {
    PostWindowMessage(this, WM_ACTION_OK);
}

void TEditorFrame::StornoButtonClick() {
    PostToMainForm(WM_ACTION_BACK);
}

void TEditorFrame::ConnectEditorButtons(QPushButton *AOK, QPushButton *AStorno) {
    AOK->setObjectName(QStringLiteral("OKButton"));
    AStorno->setObjectName(QStringLiteral("StornoButton"));
    connect(AOK, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(AStorno, &QPushButton::clicked, this, [this] { StornoButtonClick(); });
}

bool TEditorFrame::WindowMessage(const TWindowMessageEvent &AMessage) {
    if (AMessage.Msg() != WM_ACTION_OK)
        return false;
    if (!FSaved && GetData() && parentWidget() != nullptr) {
        FSaved = true;
        PostToMainForm(WM_ACTION_BACK);
    }
    return true;
}

bool TEditorFrame::HandleEditorKey(QKeyEvent *AEvent, bool AEscapeIsStorno) {
    const bool plain =
        AEvent->modifiers() == Qt::NoModifier || AEvent->modifiers() == Qt::KeypadModifier;
    if (!plain || AEvent->isAutoRepeat())
        return false;
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        AEvent->accept();
        OKButtonClick();
        return true;
    }
    if (AEscapeIsStorno && AEvent->key() == Qt::Key_Escape) {
        AEvent->accept();
        StornoButtonClick();
        return true;
    }
    return false;
}
