#pragma once

#include "screens/EditorDraft.h"
#include "screens/EditorScreen.h"

#include <QDate>
#include <memory>

class QDateEdit;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class GradeColumnInfoQuery;
class GradeSave;
class MemoTypingLimit;
class OwnerDrawnBox;
class GradeEditContext;
class PupilGrade;

// The grade editor of a column of individually set grades ($046F for a class, $0470 for a
// group): one pupil's grade with its own date and note. OK saves and goes back to the grade
// sheet; Storno goes back without saving.
class GradeEditor : public EditorScreen {
    Q_OBJECT

public:
    // What the teacher edits, read and set in one piece.
    struct ValueSet {
        int gradeKey = 0;
        QDate date;
        QString note;
    };

    explicit GradeEditor(QWidget *owner);
    ~GradeEditor() override;

    void setScreenProperty() override;
    bool checkData() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    // Saves what was changed; true when there was nothing to save or the server saved it.
    bool save() override;
    void goingBack() override;
    bool confirmLeave() override;
    void keepUnsavedWork() override;

    // The chosen grade (0 for none), the picked date and the note as typed.
    ValueSet editedValues() const;
    // Selects the grade (none when it is not offered), and sets the date and the note.
    void setEditedValues(const ValueSet &values);

    QLabel *pupilLabel() const { return m_pupilLabel; }
    OwnerDrawnBox *gradeBox() const { return m_gradeBox; }
    QDateEdit *datePicker() const { return m_datePicker; }
    QPlainTextEdit *noteMemo() const { return m_noteMemo; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    DraftNoticeLabel *draftNotice() const { return m_draft.notice(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    GradeEditContext *currentGrade() const;
    bool loadScreenData();
    void fillControls();
    void selectGrade(int gradeKey);
    // The note to send: the one shown at loading when the teacher left it as it was (whole,
    // whatever its length or line ends), else the memo's text.
    QString noteToSave() const;
    // The date to send: none for a grade stored without one while the teacher leaves the date
    // shown for it as it is, else the picked date.
    QDate dateToSave(const QDate &picked) const;
    // The edited values as a draft keeps them.
    QJsonObject draftValues() const;
    void gradeBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);

    QLabel *m_pupilLabel;
    QLabel *m_gradeLabel;
    OwnerDrawnBox *m_gradeBox;
    QLabel *m_dateLabel;
    QDateEdit *m_datePicker;
    QLabel *m_noteLabel;
    QPlainTextEdit *m_noteMemo;
    MemoTypingLimit *m_noteLimit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    std::unique_ptr<GradeColumnInfoQuery> m_gradeColumnInfoQuery;
    std::unique_ptr<PupilGrade> m_pupilGrade;
    std::unique_ptr<GradeSave> m_gradeSave;
    QString m_shownNote;
    QDate m_shownDate;
    int m_gradeHeight = 0;
    int m_noGradeHeight = 0;
    int m_noGradeTop = 0;
    // A save only over a loaded pupil and column.
    bool m_loaded = false;
    EditorDraft m_draft;
};
