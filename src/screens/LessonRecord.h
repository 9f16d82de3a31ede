#pragma once

#include "core/OwningList.h"
#include "screens/EntryRows.h"
#include "ui/Screen.h"

#include <QTabWidget>

#include <memory>

class QPainter;
class OwnerDrawnList;
class LessonPupilsQuery;
class DayOverviewQuery;
class PupilAbsence;
class LessonRecordContext;

// The two tabs, each as wide as half the page control.
class PageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent);
    void setTabWidth(int width);
    // A page named name under the tab text, with list filling it.
    QWidget *addListPage(OwnerDrawnList *list, const UiText &text, const QString &name);
    // The tabs' small grey texts.
    void setTabFont();
};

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

    PageControl *pageControl() const { return m_pageControl; }
    OwnerDrawnList *entryListBox() const { return m_entryListBox; }
    OwnerDrawnList *absenceListBox() const { return m_absenceListBox; }
    const OwningList<EntryRow> &entryList() const { return m_entryList; }
    const EntryRowPainter &entryRowPainter() const { return m_entryRowPainter; }
    int absenceTitleHeight() const { return m_absenceRowPainter.absenceTitleHeight(); }
    int absenceSubTitleHeight() const { return m_absenceRowPainter.absenceSubTitleHeight(); }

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
    void absenceListBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void absenceListBoxKeyUp(int key);
    void absenceListBoxMouseUp(int index, Qt::MouseButton button);
    void openPupilAbsence(const PupilAbsence *pupilAbsence);
    // Edit and History: opens messages[0..2] for the contexts $0473, $0474, $0476.
    void openFromEntry(const unsigned (&messages)[3]);
    void executeMultiChoice();

    PageControl *m_pageControl;
    QWidget *m_entryTabSheet;
    QWidget *m_absenceTabSheet;
    OwnerDrawnList *m_entryListBox;
    OwnerDrawnList *m_absenceListBox;
    std::unique_ptr<DayOverviewQuery> m_dayOverviewQuery;
    std::unique_ptr<LessonPupilsQuery> m_lessonPupilsQuery;
    OwningList<EntryRow> m_entryList;
    int m_classKey = 0;
    QString m_classAbbrev;
    EntryRowPainter m_entryRowPainter;
    PupilAbsenceRowPainter m_absenceRowPainter;
};
