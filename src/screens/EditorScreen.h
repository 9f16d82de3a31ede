#pragma once

#include "ui/Screen.h"

class QKeyEvent;
class QPushButton;

// An editing screen with OK and Storno. OK (its button, Enter, the title bar's action) saves
// through save and goes back once the save went through; an OK that arrives while it goes
// back saves nothing more. Storno goes back without saving.
class EditorScreen : public Screen {
public:
    using Screen::Screen;

protected:
    void okButtonClick();
    void cancelButtonClick();
    // Names the editor's OK and Storno buttons and lets their clicks save and go back.
    void connectEditorButtons(QPushButton *ok, QPushButton *cancel);
    // Takes WM_ACTION_OK; false for any other message.
    bool windowMessage(const WindowMessageEvent &message) override;
    // Enter (no modifier or the keypad's, not repeated) and Ctrl+Enter are OK, and Escape is
    // Storno when escapeIsCancel; true when the key was taken.
    bool handleEditorKey(QKeyEvent *event, bool escapeIsCancel);

private:
    bool m_saved = false;
};
