#pragma once

#include "screens/PupilGradePainter.h"
#include "ui/Screen.h"

#include <memory>

class QPainter;
class QPushButton;
class GradeSave;
class PupilGrade;

// The overlay over the grade sheet in which the teacher confirms that a pupil's grade in the
// column is cancelled: the pupil's row as the sheet draws it, "Zrušit hodnocení" and "Storno".
// Confirming sends the grade change with no grade; the sheet then reloads the row.
class GradeCancelOverlay : public Screen {
    Q_OBJECT

public:
    explicit GradeCancelOverlay(QWidget *owner);
    ~GradeCancelOverlay() override;

    void setScreenProperty() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;

    // A copy of pupilGrade becomes the overlay's pupil; false for none.
    bool setPupilGrade(const PupilGrade *pupilGrade);
    // Sends the cancel; true only when the server cancelled the grade. Nothing is sent, and
    // the answer is false, without a pupil or a grade sheet's context.
    bool cancelGrade();

    const PupilGrade *recSPZ() const { return m_pupilGrade.get(); }
    QWidget *pupilBox() const { return m_pupilBox; }
    QPushButton *cancelGradeButton() const { return m_cancelGradeButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pupilBoxPaint(QPainter &painter, const QRect &box);
    void cancelGradeButtonClick();
    void cancelButtonClick();

    QWidget *m_pupilBox;
    QPushButton *m_cancelGradeButton;
    QPushButton *m_cancelButton;
    std::unique_ptr<PupilGrade> m_pupilGrade;
    std::unique_ptr<GradeSave> m_gradeSave;
    PupilGradePainter m_pupilPainter;
};
