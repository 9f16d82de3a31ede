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
class QRadioButton;
class MemoTypingLimit;
class OwnerDrawnBox;
class AddColumnLoad;
class AddColumnSave;
class SpinEdit;

// A new grade column for the class ($0471) or classification group ($0472) and subject of the
// column list: the server's order number, a kind of examination, whether each grade carries its
// own date or all share the column's date and teacher, and a note. OK saves and goes back to
// the column list; Storno goes back without saving.
class AddColumnEditor : public EditorScreen {
    Q_OBJECT

public:
    // What the teacher edits, read and set in one piece.
    struct ValueSet {
        int order = 0;
        int examinationKey = 0;
        bool isGradeChange = true;
        QDate date;
        int teacherKey = 0;
        QString note;
    };

    explicit AddColumnEditor(QWidget *owner);
    ~AddColumnEditor() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    bool checkData() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    // Saves the new column; true when the server added it.
    bool save() override;
    void goingBack() override;
    bool confirmLeave() override;
    void keepUnsavedWork() override;

    // The values as the controls hold them (the kind and teacher 0 when none is selected).
    ValueSet editedValues() const;
    // Sets the controls (a kind or teacher not offered leaves none selected).
    void setEditedValues(const ValueSet &values);

    SpinEdit *ordinalNumberEdit() const { return m_ordinalNumberEdit; }
    OwnerDrawnBox *examinationBox() const { return m_examinationBox; }
    QRadioButton *gradeIndividualRadioButton() const { return m_gradeIndividualRadioButton; }
    QRadioButton *gradeSameRadioButton() const { return m_gradeSameRadioButton; }
    QDateEdit *datePicker() const { return m_datePicker; }
    OwnerDrawnBox *teacherBox() const { return m_teacherBox; }
    QPlainTextEdit *noteMemo() const { return m_noteMemo; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    DraftNoticeLabel *draftNotice() const { return m_draft.notice(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool loadScreenData();
    void fillControls();
    // Shows or hides the date and the teacher by the mode, and moves the note and buttons.
    void modeLayout();
    // The edited values as a draft keeps them; the order number is the server's proposal of
    // the moment and is left out.
    QJsonObject draftValues() const;
    void placeMemo(int top);
    void selectItem(OwnerDrawnBox *box, int key);
    void examinationBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void teacherBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);

    QLabel *m_ordinalNumberLabel;
    SpinEdit *m_ordinalNumberEdit;
    QLabel *m_examinationLabel;
    OwnerDrawnBox *m_examinationBox;
    QLabel *m_gradePropertiesLabel;
    QRadioButton *m_gradeIndividualRadioButton;
    QRadioButton *m_gradeSameRadioButton;
    QLabel *m_dateLabel;
    QDateEdit *m_datePicker;
    QLabel *m_teacherLabel;
    OwnerDrawnBox *m_teacherBox;
    QLabel *m_noteLabel;
    QPlainTextEdit *m_noteMemo;
    MemoTypingLimit *m_noteLimit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    std::unique_ptr<AddColumnLoad> m_addColumnLoad;
    std::unique_ptr<AddColumnSave> m_addColumnSave;
    int m_noteMemoTop = 0;
    bool m_isLoadData = false;
    int m_examinationHeight = 0;
    int m_weightWidth = 0;
    int m_teacherHeight = 0;
    int m_teacherAbbrevWidth = 0;
    // A save only after a successful load.
    bool m_loaded = false;
    EditorDraft m_draft;
};
