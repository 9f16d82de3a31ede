#pragma once

#include "screens/EditorDraft.h"
#include "screens/EditorScreen.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class SuggestionEdit;
class OwnerDrawnList;
class SpinEdit;
class LessonEntryLoad;
class LessonEntrySave;

// The teacher's entry of one lesson: topic (with the topics already taught in the subject as
// suggestions), order of the lesson in the subject, note and additional information. OK saves
// and goes back to the lesson; Storno goes back without saving. Enter in a one-line box is OK,
// Escape is Storno (or closes the open suggestions first, see SuggestionEdit).
class LessonEntryEditor : public EditorScreen {
    Q_OBJECT

public:
    explicit LessonEntryEditor(QWidget *owner);
    ~LessonEntryEditor() override;

    void setScreenProperty() override;
    void setWindowProperty(QWidget *window) override;
    void screenResize() override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    bool save() override;
    void goingBack() override;
    bool confirmLeave() override;
    void keepUnsavedWork() override;

    QLabel *topicLabel() const { return m_topicLabel; }
    QLineEdit *topicEdit() const { return m_topicEdit; }
    QLabel *orderLabel() const { return m_orderLabel; }
    SpinEdit *orderEdit() const { return m_orderEdit; }
    QLabel *noteLabel() const { return m_noteLabel; }
    QLineEdit *noteEdit() const { return m_noteEdit; }
    QLabel *notebookLabel() const { return m_notebookLabel; }
    QPlainTextEdit *notebookMemo() const { return m_notebookMemo; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    OwnerDrawnList *topicListBox() const { return m_topicListBox; }
    SuggestionEdit *topicSuggestionEdit() const { return m_topicSuggestionEdit.get(); }
    QScrollArea *scrollBox() const { return m_scrollBox; }
    int topicHeight() const { return m_topicHeight; }
    int dateHeight() const { return m_dateHeight; }
    DraftNoticeLabel *draftNotice() const { return m_draft.notice(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutControls();
    bool loadScreenData();
    void fillControls();
    bool fillSave();
    // What the teacher has in the four boxes, as a draft keeps it.
    QJsonObject draftValues() const;
    void applyDraft(const QJsonObject &values);
    void screenClick();
    void focusChanged(QWidget *now);
    void topicListBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);

    QScrollArea *m_scrollBox;
    QWidget *m_content;
    QLabel *m_topicLabel;
    QLineEdit *m_topicEdit;
    QLabel *m_orderLabel;
    SpinEdit *m_orderEdit;
    QLabel *m_noteLabel;
    QLineEdit *m_noteEdit;
    QLabel *m_notebookLabel;
    QPlainTextEdit *m_notebookMemo;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    OwnerDrawnList *m_topicListBox;
    std::unique_ptr<LessonEntryLoad> m_lessonEntryLoad;
    std::unique_ptr<LessonEntrySave> m_lessonEntrySave;
    std::unique_ptr<SuggestionEdit> m_topicSuggestionEdit;
    EditorDraft m_draft;
    int m_topicHeight = 0;
    int m_dateHeight = 0;
    // A save overwrites every field, so it is allowed only over a loaded entry.
    bool m_loaded = false;
};
