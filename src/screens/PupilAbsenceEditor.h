#pragma once

#include "screens/EditorDraft.h"
#include "screens/EditorScreen.h"

#include <memory>

class QLabel;
class QPushButton;
class AbsenceKindBox;
class AbsenceLoad;
class AbsenceSave;
class PupilAbsenceContext;
class PupilAbsence;
class QLineEdit;

// The absence of one pupil in one lesson: the kind of absence, chosen in a drop-down list, and
// a reason. OK saves what changed and returns to the lesson with the pupil selected; Storno
// returns without saving.
class PupilAbsenceEditor : public EditorScreen {
    Q_OBJECT

public:
    explicit PupilAbsenceEditor(QWidget *owner);
    ~PupilAbsenceEditor() override;

    void setScreenProperty() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    // False also when the pupil's stored kind is not among the school's kinds (then no kind
    // is selected).
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    // The chosen kind and reason into the records, and the save of what changed.
    bool save() override;
    void goingBack() override;
    bool confirmLeave() override;
    void keepUnsavedWork() override;

    QLabel *pupilLabel() const { return m_pupilLabel; }
    AbsenceKindBox *absenceKindBox() const { return m_absenceKindBox; }
    QLineEdit *absenceReasonEdit() const { return m_absenceReasonEdit; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    DraftNoticeLabel *draftNotice() const { return m_draft.notice(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PupilAbsenceContext *currentPupilAbsence() const;
    void layoutControls();
    bool saveAbsence();
    // The chosen kind and the reason as typed, as a draft keeps them.
    QJsonObject draftValues() const;
    void applyDraft(const QJsonObject &values);

    QLabel *m_pupilLabel;
    QLabel *m_absenceKindLabel;
    AbsenceKindBox *m_absenceKindBox;
    QLabel *m_absenceReasonLabel;
    QLineEdit *m_absenceReasonEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    std::unique_ptr<PupilAbsence> m_pupilAbsence;
    std::unique_ptr<AbsenceLoad> m_absenceLoad;
    std::unique_ptr<AbsenceSave> m_absenceSave;
    // The reason as loaded: a reason that differs from it only in blanks at either end is kept
    // as it was.
    QString m_loadedReason;
    // A save only over the kinds and the absence the server sent.
    bool m_loaded = false;
    EditorDraft m_draft;
};
