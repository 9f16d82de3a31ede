#pragma once

#include "ui/Screen.h"

class QKeyEvent;
class QPushButton;

// An editing screen with OK and Storno. OK (its button, Enter, the title bar's action) saves
// through GetData and goes back once the save went through; an OK that arrives while it goes
// back saves nothing more. Storno goes back without saving.
class TEditorFrame : public TBaseFrame {
public:
    using TBaseFrame::TBaseFrame;

protected:
    void OKButtonClick();
    void StornoButtonClick();
    // Names the editor's OK and Storno buttons and lets their clicks save and go back.
    void ConnectEditorButtons(QPushButton *AOK, QPushButton *AStorno);
    // Takes WM_ACTION_OK; false for any other message.
    bool WindowMessage(const TWindowMessageEvent &AMessage) override;
    // Enter (no modifier or the keypad's, not repeated) is OK, and Escape is Storno when
    // AEscapeIsStorno; true when the key was taken.
    bool HandleEditorKey(QKeyEvent *AEvent, bool AEscapeIsStorno);

private:
    bool FSaved = false;
};
