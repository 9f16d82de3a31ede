#pragma once

#include "core/OwningList.h"
#include "screens/LessonPages.h"
#include "ui/Screen.h"

#include <memory>

class OwnerDrawnList;
class LessonPupilsQuery;
class DayOverviewQuery;
class PupilAbsence;
class LessonRecordContext;
class QLabel;

// One lesson of the class book on two pages: "Zápis", the record's fields one per row, and
// "Absence", the lesson's pupils with their absence. From here the teacher opens the entry
// editor for a field, the subject's history, one pupil's absence or the absence sheet.
class LessonRecord : public Screen {
    Q_OBJECT

public:
    explicit LessonRecord(QWidget *owner);
    ~LessonRecord() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    void refresh() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    // Which page is shown.
    bool isLessonRecordEntry() const;
    bool isLessonRecordAbsence() const;
    // A lesson of a class's day that another teacher teaches: shown, not edited.
    bool isReadOnly() const;
    QLabel *readOnlyLabel() const { return m_readOnlyLabel; }

    LessonPages *pageControl() const { return m_pageControl; }
    OwnerDrawnList *entryListBox() const { return m_pageControl->entryList(); }
    OwnerDrawnList *absenceListBox() const { return m_pageControl->absenceList(); }
    const OwningList<EntryRow> &entryList() const { return m_entryList; }
    const EntryRowPainter &entryRowPainter() const { return m_pageControl->entryRowPainter(); }
    int absenceTitleHeight() const {
        return m_pageControl->absenceRowPainter().absenceTitleHeight();
    }
    int absenceSubTitleHeight() const {
        return m_pageControl->absenceRowPainter().absenceSubTitleHeight();
    }

protected:
    bool windowMessage(const WindowMessageEvent &message) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool loadScreenData();
    void fillLists();
    LessonRecordContext *currentLesson() const;
    const EntryRow *selectedEntry() const;
    const PupilAbsence *selectedPupil() const;
    void pageControlChange();
    void absenceListBoxKeyUp(int key);
    void absenceListBoxMouseUp(int index, Qt::MouseButton button);
    void openPupilAbsence(const PupilAbsence *pupilAbsence);
    // Edit and History: opens messages[0..2] for the contexts $0473, $0474, $0476.
    void openFromEntry(const unsigned (&messages)[3]);
    void executeMultiChoice();

    LessonPages *m_pageControl;
    std::unique_ptr<DayOverviewQuery> m_dayOverviewQuery;
    std::unique_ptr<LessonPupilsQuery> m_lessonPupilsQuery;
    OwningList<EntryRow> m_entryList;
    int m_classKey = 0;
    QString m_classAbbrev;
    // Until the lesson's teacher is known, a lesson of a class's day is taken as another's.
    bool m_ownLesson = false;
    QLabel *m_readOnlyLabel;
};
