#pragma once

#include "screens/PupilGradePainter.h"
#include "ui/Screen.h"

#include <memory>

class QPainter;
class GradeColumnInfoQuery;
class GradeSave;
class OwnerDrawnList;
class GradeSheetContext;
class GradeQuery;
class GradesQuery;
class PupilGrade;
class PupilsQuery;
class GradeCancelOverlay;
class GradePicker;

// The grade sheet of one column ($046D for a class, $046E for a group): every pupil with the
// grade in that column. In an ordinary column the grade picker gives a grade that is saved at
// once; a column of individually set grades opens the grade editor instead. Delete or a right
// click on a pupil with a grade opens the cancel overlay.
class GradeSheet : public Screen {
    Q_OBJECT

public:
    explicit GradeSheet(QWidget *owner);
    ~GradeSheet() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool isPickData() const override;
    bool load() override;
    // Offers the quick grades of the column that the server has not confirmed.
    void shown(unsigned message) override;
    TitleBarContent titleBar(const NavigationContext *context) const override;

    OwnerDrawnList *listBox() const { return m_listBox; }
    const GradeColumnInfoQuery &recIS() const { return *m_gradeColumnInfoQuery; }
    // The picker once it was opened; null before.
    GradePicker *pickGradesScreen() const { return m_pickGradesScreen; }
    // The cancel overlay once it was opened; null before.
    GradeCancelOverlay *gradeCancelScreen() const { return m_gradeCancelScreen; }
    // The texts of row index as painted: catalogue number, name, date, note, grade.
    QStringList rowTexts(int index) const;

protected:
    bool windowMessage(const WindowMessageEvent &message) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    GradeSheetContext *currentColumn() const;
    bool loadSheet();
    PupilGrade *selectedPupil() const;
    void listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void listBoxKeyUp(int key);
    void listBoxMouseUp(int index, Qt::MouseButton button);
    void openGrade(PupilGrade *pupilGrade);
    void openCancel(const PupilGrade *pupilGrade);
    void hideOverlays();
    void savePickedGrade();
    // Saves gradeKey for pupilGrade with the column's date, teacher and note, kept as a draft
    // until the server confirms it; true when it did.
    bool saveQuickGrade(PupilGrade *pupilGrade, int gradeKey);
    void offerUnsavedGrades();
    void loadGrade(PupilGrade *pupilGrade);
    // The class key of the requests: the class's, or the group's negated.
    int gradingClassKey() const;

    OwnerDrawnList *m_listBox;
    std::unique_ptr<GradeColumnInfoQuery> m_gradeColumnInfoQuery;
    std::unique_ptr<PupilsQuery> m_pupilsQuery;
    std::unique_ptr<GradesQuery> m_gradesQuery;
    std::unique_ptr<GradeSave> m_gradeSave;
    std::unique_ptr<GradeQuery> m_gradeQuery;
    GradePicker *m_pickGradesScreen = nullptr;
    GradeCancelOverlay *m_gradeCancelScreen = nullptr;
    PupilGradePainter m_pupilPainter;
};
