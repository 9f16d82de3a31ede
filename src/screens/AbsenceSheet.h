#pragma once

#include "core/OwningList.h"
#include "screens/EditorDraft.h"
#include "screens/LessonPages.h"
#include "ui/Screen.h"

#include <QSvgRenderer>

#include <memory>

class QPushButton;
class OwnerDrawnList;
class AbsenceSheetContext;
class LessonPupilsQuery;
class AbsenceLoad;
class AbsenceSave;
class DayOverviewQuery;
class PupilAbsence;
class AbsenceKindPicker;

// The absence of several pupils of one lesson at once: the teacher ticks pupils, presses OK and
// picks one kind of absence in the absence type picker; every ticked pupil gets that kind, and
// what differs from the loaded state goes to the server in one save. A second page shows the
// lesson's record as the lesson record view does.
class AbsenceSheet : public Screen {
    Q_OBJECT

public:
    explicit AbsenceSheet(QWidget *owner);
    ~AbsenceSheet() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    bool isPickData() const override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    void goingBack() override;
    bool confirmLeave() override;
    void keepUnsavedWork() override;

    LessonPages *pageControl() const { return m_pageControl; }
    OwnerDrawnList *entryListBox() const { return m_pageControl->entryList(); }
    OwnerDrawnList *absenceListBox() const { return m_pageControl->absenceList(); }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The picker; null until the first OK.
    AbsenceKindPicker *absenceKindPickerScreen() const { return m_absenceKindPickerScreen; }
    const LessonPupilsQuery &recAZ() const { return *m_lessonPupilsQuery; }
    // The size of the tick boxes.
    QSize checkedImageSize() const;
    DraftNoticeLabel *draftNotice() const { return m_draft.notice(); }

protected:
    bool windowMessage(const WindowMessageEvent &message) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AbsenceSheetContext *currentAbsence() const;
    bool loadScreenData();
    void fillLists();
    // The tick box at the right of a pupil's row.
    void drawPick(QPainter &painter, const QRect &rect, const PupilAbsence &pupil, bool selected);
    void absenceListBoxKeyUp(int key);
    void absenceListBoxMouseUp(int index, Qt::MouseButton button);
    void togglePick(int index);
    void executeOK();
    void closePick();
    // Saves the ticked pupils with the kind kindKey; nothing is sent when nothing changes.
    bool saveAbsence(int kindKey);
    // The ticked pupils and the kind chosen for them, as a draft keeps them.
    QJsonObject draftValues(int kindKey) const;
    void applyDraft(const QJsonObject &values);
    void okButtonClick();
    void cancelButtonClick();

    LessonPages *m_pageControl;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QSvgRenderer m_checkedImage;
    QSvgRenderer m_clearImage;
    QSvgRenderer m_checkedSelectedImage;
    QSvgRenderer m_clearSelectedImage;
    std::unique_ptr<DayOverviewQuery> m_dayOverviewQuery;
    std::unique_ptr<LessonPupilsQuery> m_lessonPupilsQuery;
    std::unique_ptr<AbsenceLoad> m_absenceLoad;
    std::unique_ptr<AbsenceSave> m_absenceSave;
    OwningList<EntryRow> m_entryList;
    AbsenceKindPicker *m_absenceKindPickerScreen = nullptr;
    int m_classKey = 0;
    QString m_classAbbrev;
    EditorDraft m_draft;
    // The kind the picker offers first: none, or the one of a restored draft or of the last
    // save tried.
    int m_draftKindKey = 0;
};
